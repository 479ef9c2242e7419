/*
 * Holds the plug-in's subscriptions and picks the callback for a host message. Notifiers and keys
 * are registered with the host when added, and the handle it returns is what later messages are
 * matched against. Annotators must already carry a host handle, and message handlers are found by
 * type alone. Notifier and annotator states are shared with their wrapper objects, so a handle or
 * flag changed here shows there too. clear() empties the four tables and resets those shared
 * states.
 */
#include "platform/framework/dispatcher.h"

#include "platform/framework/annotator.h"
#include "platform/framework/notifier.h"
#include "platform/framework/notifier_state.h"
#include "platform/framework/plugin.h"
#include "platform/framework/runtime_internal.h"

#include <algorithm>

namespace hdi::core {

struct Dispatcher::State {
    std::vector<std::shared_ptr<Notifier::State>> notifiers;
    std::map<int, CallbackHolder> handlers;
    std::vector<std::shared_ptr<Annotator::State>> annotators;
    struct Key {
        int code = 0;
        QorHandle host = 0;
        CallbackHolder callback;
    };
    std::map<std::uint32_t, Key> keys;
    // Ids start at 1 because registerKey() returns 0 for failure.
    std::uint32_t nextKey = 1;
};

Dispatcher::Dispatcher() : s_(std::make_unique<State>()) {}
Dispatcher::~Dispatcher() = default;

// The handle is written into the shared state only once the host has accepted, so a failed add
// leaves the notifier as it was and it can be tried again.
bool Dispatcher::addNotifier(const Notifier& notifier) {
    const auto& st = notifier.state();
    if (!st || hasNotifier(notifier)) return false;
    const auto* ns = internal::notifierSuite();
    if (!ns) return false;
    QorHandle h = 0;
    if (ns->addNotifier(internal::pluginRef(), notifierName(st->code).c_str(), &h) != kQorNoErr || h == 0) return false;
    st->host = h;
    // A notifier disabled before it was added is registered first and then switched off, since
    // there is no handle to switch off until then.
    if (!st->enabled) ns->setNotifierActive(h, false);
    s_->notifiers.push_back(st);
    return true;
}

bool Dispatcher::removeNotifier(const Notifier& notifier) {
    const auto& st = notifier.state();
    auto it = std::find(s_->notifiers.begin(), s_->notifiers.end(), st);
    if (!st || it == s_->notifiers.end()) return false;
    if (const auto* ns = internal::notifierSuite(); ns && st->host) ns->removeNotifier(st->host);
    // With the handle at 0, a dispatchNotifier() loop already running over its own copy of the
    // list no longer matches this notifier to a nonzero handle.
    st->host = 0;
    s_->notifiers.erase(it);
    return true;
}

bool Dispatcher::hasNotifier(const Notifier& notifier) const {
    const auto& st = notifier.state();
    return st && std::find(s_->notifiers.begin(), s_->notifiers.end(), st) != s_->notifiers.end();
}

bool Dispatcher::addMessageHandler(int type, const Callback& handler) {
    if (type != kActionMessage && type != kPluginArtNotifyEditsMessage && type != kPluginArtUpdateMessage &&
        type != kTransformAgainMessage)
        return false;
    s_->handlers[type] = handler;
    // Plug-in art messages come to the owner of a plug-in group.
    if (type == kPluginArtNotifyEditsMessage || type == kPluginArtUpdateMessage)
        if (auto* p = Plugin::get()) p->pluginGroup();
    return true;
}

bool Dispatcher::removeMessageHandler(int type) { return s_->handlers.erase(type) != 0; }
bool Dispatcher::hasMessageHandler(int type) const { return s_->handlers.count(type) != 0; }

bool Dispatcher::addAnnotator(const Annotator& annotator) {
    const auto& st = annotator.state();
    // The dispatched flag lives in the annotator's state, so a second add is refused without
    // searching the list.
    if (!st || st->host == 0 || st->dispatched) return false;
    st->dispatched = true;
    s_->annotators.push_back(st);
    return true;
}

bool Dispatcher::removeAnnotator(const Annotator& annotator) {
    const auto& st = annotator.state();
    auto it = std::find(s_->annotators.begin(), s_->annotators.end(), st);
    if (!st || it == s_->annotators.end()) return false;
    st->dispatched = false;
    s_->annotators.erase(it);
    return true;
}

std::uint32_t Dispatcher::registerKey(int keyCode, const Callback& callback) {
    const auto* ks = internal::keySuite();
    if (!ks) return 0;
    QorHandle h = 0;
    if (ks->registerKey(internal::pluginRef(), keyCode, &h) != kQorNoErr || h == 0) return 0;
    // The caller gets this counter value, not the host handle: if 1 and 2 were given out and 1 is
    // unregistered, the next key still gets 3.
    const std::uint32_t id = s_->nextKey++;
    s_->keys[id] = State::Key{keyCode, h, callback};
    return id;
}

bool Dispatcher::unregisterKey(std::uint32_t handle) {
    auto it = s_->keys.find(handle);
    if (it == s_->keys.end()) return false;
    if (const auto* ks = internal::keySuite()) ks->unregisterKey(it->second.host);
    s_->keys.erase(it);
    return true;
}

bool Dispatcher::isKeyRegistered(std::uint32_t handle) const { return s_->keys.count(handle) != 0; }

bool Dispatcher::dispatchNotifier(const QorNotifierMessage& message) {
    bool handled = false;
    // Copy first: a callback may add or remove notifiers.
    const auto notifiers = s_->notifiers;
    for (const auto& st : notifiers) {
        // Handle and enabled flag are read afresh for each entry, so a notifier disabled by an
        // earlier callback of the same message is skipped.
        if (st->host != message.notifier || !st->enabled) continue;
        CallbackHolder cb = st->callback;
        cb();
        handled = true;
    }
    return handled;
}

bool Dispatcher::dispatchMessage(MessageType type) {
    auto it = s_->handlers.find(type);
    if (it == s_->handlers.end()) return false;
    // The callback runs from a local copy because the handler may remove itself, which erases the
    // entry the iterator points to.
    CallbackHolder cb = it->second;
    cb();
    return true;
}

bool Dispatcher::dispatchKey(const QorKeyMessage& message) {
    // The map is ordered by id, so the host's registration handle needs a linear search. The loop
    // must end after the callback, which may unregister the very key it stands on.
    for (const auto& [id, key] : s_->keys) {
        if (key.host != message.registration) continue;
        CallbackHolder cb = key.callback;
        cb();
        return true;
    }
    return false;
}

bool Dispatcher::dispatchAnnotation(const QorAnnotatorMessage& message) {
    for (const auto& st : s_->annotators) {
        if (st->host != message.annotator) continue;
        CallbackHolder cb = st->draw;
        // The previous context is put back rather than zeroed, so a nested annotation leaves the
        // outer one's context in place.
        const QorHandle prev = internal::currentDrawContext();
        internal::setCurrentDrawContext(message.drawContext);
        cb();
        internal::setCurrentDrawContext(prev);
        return true;
    }
    return false;
}

void Dispatcher::clear() {
    if (const auto* ns = internal::notifierSuite())
        for (const auto& st : s_->notifiers)
            if (st->host) ns->removeNotifier(st->host);
    // This follows the removal loop, which needs the handles, and runs even without a notifier
    // suite.
    for (const auto& st : s_->notifiers) st->host = 0;
    s_->notifiers.clear();
    if (const auto* ks = internal::keySuite())
        for (const auto& [id, key] : s_->keys) ks->unregisterKey(key.host);
    s_->keys.clear();
    for (const auto& st : s_->annotators) st->dispatched = false;
    s_->annotators.clear();
    s_->handlers.clear();
}

}  // namespace hdi::core
