// The plug-in's exported entry point: turns the host's messages into the framework's life-cycle events and
// callbacks.

#include "platform/framework/client_hooks.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/plugin.h"
#include "platform/framework/resources.h"
#include "platform/framework/runtime_internal.h"
#include "platform/framework/tool.h"

#include <cstring>

namespace hdi::core {

namespace {

Plugin* gOwned = nullptr;  // the plug-in object this entry point created
// Both stay 0 until the host accepts the registration, and shutdown() removes only nonzero ones.
QorHandle gStartedNotifier = 0;
QorHandle gShutdownNotifier = 0;

// A null on either side is no match, even against another null.
bool is(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

QorErr startup(SPMessageData* data) {
    // This comes before the check for a repeated Startup, so the newest basic suite pointer is
    // taken over even when the plug-in object already exists.
    internal::setBasicSuite(data->basic);
    if (gOwned) return kQorNoErr;  // a second Startup changes nothing
    // The host has the plug-in's pictures before anything that names them is made.
    internal::handResourcesToHost(data->pluginRef);
    gOwned = new Plugin(data->pluginRef);
    // When the callbacks are refused the plug-in object is undone again, so gOwned is null and
    // PluginMain() answers later messages as unhandled.
    if (!qor::registerPluginCallbacks(gOwned)) {
        delete gOwned;
        gOwned = nullptr;
        internal::releaseCachedSuites();
        return kQorBadParameter;
    }
    // The framework's own start-up: it follows the application's start and shut-down.
    if (const auto* ns = internal::notifierSuite()) {
        ns->addNotifier(data->pluginRef, kApplicationStartedNotifier, &gStartedNotifier);
        ns->addNotifier(data->pluginRef, kApplicationShutdownNotifier, &gShutdownNotifier);
    }
    gOwned->runStartup();
    return kQorNoErr;
}

// The order matters: the plug-in's own shutdown code runs while its registrations still stand,
// then menu items and tools go while suites can still be fetched. The suites are released after
// the plug-in object is deleted, and the basic suite is cleared last. A Shutdown without a
// Startup, or a second one, succeeds and does nothing.
QorErr shutdown() {
    if (!gOwned) return kQorNoErr;
    gOwned->runShutdown();
    // The framework's own clean-up: menu items, tools, the dispatcher's registrations, timers.
    if (const auto* ns = internal::notifierSuite()) {
        if (gStartedNotifier) ns->removeNotifier(gStartedNotifier);
        if (gShutdownNotifier) ns->removeNotifier(gShutdownNotifier);
    }
    gStartedNotifier = gShutdownNotifier = 0;
    MenuItem::forgetAll();
    Tool::forgetAll();
    gOwned->cleanUp();
    qor::destroyPluginObject();
    delete gOwned;
    gOwned = nullptr;
    internal::releaseCachedSuites();
    internal::setBasicSuite(nullptr);
    return kQorNoErr;
}

QorErr notify(QorNotifierMessage* m) {
    // The test against 0 keeps a message with no handle from matching a framework notifier that
    // was never registered.
    if (m->notifier != 0 && m->notifier == gStartedNotifier) {
        gOwned->runPostStartup();
        return kQorNoErr;
    }
    if (m->notifier != 0 && m->notifier == gShutdownNotifier) {
        gOwned->runPreShutdown();
        return kQorNoErr;
    }
    // Other notifiers belong to the plug-in and are matched by the dispatcher; if none of them
    // runs, the host is told the message was unhandled.
    return gOwned->dispatcher().dispatchNotifier(*m) ? kQorNoErr : kQorUnhandledMsg;
}

// The caller string decides which structure the untyped message is cast to, so each cast must stay
// behind its own caller test.
QorErr dispatch(const char* caller, const char* selector, void* message) {
    if (is(caller, kNotifierCaller)) return notify(static_cast<QorNotifierMessage*>(message));
    if (is(caller, kMenuCaller)) {
        auto* m = static_cast<QorMenuMessage*>(message);
        // An update request goes to the plug-in as a whole and counts as handled, whereas a chosen
        // item needs a matching entry in the MenuItem registry.
        if (is(selector, kUpdateMenuItemSelector)) {
            gOwned->runMenuUpdate();
            return kQorNoErr;
        }
        if (is(selector, kGoMenuItemSelector)) return MenuItem::dispatch(m->item) ? kQorNoErr : kQorUnhandledMsg;
        return kQorUnhandledMsg;
    }
    if (is(caller, kToolCaller))
        return Tool::dispatch(selector, *static_cast<QorToolMessage*>(message)) ? kQorNoErr : kQorUnhandledMsg;
    if (is(caller, kTimerCaller))
        return gOwned->runTimer(static_cast<QorTimerMessage*>(message)->timer) ? kQorNoErr : kQorUnhandledMsg;
    if (is(caller, kAnnotationCaller))
        return gOwned->dispatcher().dispatchAnnotation(*static_cast<QorAnnotatorMessage*>(message)) ? kQorNoErr
                                                                                                  : kQorUnhandledMsg;
    if (is(caller, kKeyCaller))
        return gOwned->dispatcher().dispatchKey(*static_cast<QorKeyMessage*>(message)) ? kQorNoErr : kQorUnhandledMsg;
    // Callers without a branch above are translated to a framework message type, which then needs
    // a handler added through addMessageHandler().
    const MessageType type = messageTypeOf(caller ? caller : "", selector ? selector : "");
    if (type != kUnknownMessage) return gOwned->dispatcher().dispatchMessage(type) ? kQorNoErr : kQorUnhandledMsg;
    return kQorUnhandledMsg;
}

}  // namespace

}  // namespace hdi::core

extern "C" __attribute__((visibility("default"))) QorErr PluginMain(const char* caller, const char* selector,
                                                                    void* message) {
    using namespace hdi::core;
    if (!caller || !selector || !message) return kQorBadParameter;
    // The cast reads nothing; data is used only once the caller and selector show that this is a
    // Startup.
    auto* data = static_cast<SPMessageData*>(message);
    if (is(caller, kSPInterfaceCaller)) {
        if (is(selector, kSPStartupSelector)) return startup(data);
        if (is(selector, kSPShutdownSelector)) return shutdown();
        return kQorUnhandledMsg;
    }
    // Messages before Startup or after Shutdown end here, so the functions below can use gOwned
    // without testing it.
    if (!gOwned) return kQorUnhandledMsg;
    const Message current(caller, selector, message);
    // The scope is destroyed before the message it was given, as locals go in reverse order.
    // Shutdown, which deletes gOwned, has already returned above and so never runs under this
    // call's scope.
    Plugin::MessageScope scope(*gOwned, current);
    return dispatch(caller, selector, message);
}
