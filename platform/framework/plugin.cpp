/*
 * Holds the module's current plug-in object, draw context and last tool event, and runs the
 * callbacks set for the life cycle, menu updates and timers. The internal functions give the
 * framework that shared state without a Plugin at hand. A scheduled callback stays in timers_
 * under the host's handle until runTimer runs it, or cancelScheduledCallback or cleanUp drops it.
 */
#include "platform/framework/plugin.h"

#include "platform/framework/runtime_internal.h"

namespace hdi::core {

namespace {
Plugin* gPlugin = nullptr;
QorHandle gDrawContext = 0;
QorToolMessage gLastToolEvent{};
}  // namespace

namespace internal {
void* pluginRef() { return gPlugin ? gPlugin->pluginRef() : nullptr; }
QorHandle currentDrawContext() { return gDrawContext; }
void setCurrentDrawContext(QorHandle context) { gDrawContext = context; }
const QorToolMessage& lastToolEvent() { return gLastToolEvent; }
void setLastToolEvent(const QorToolMessage& m) { gLastToolEvent = m; }
}  // namespace internal

Plugin::Plugin(void* pluginRef) : ref_(pluginRef) {
    // The first object stays the one get() returns; a second does not replace it.
    if (!gPlugin) gPlugin = this;
}

Plugin::~Plugin() {
    // Comes first, so that get() and internal::pluginRef() still answer while the dispatcher is
    // cleared.
    cleanUp();
    if (gPlugin == this) gPlugin = nullptr;
}

Plugin* Plugin::get() { return gPlugin; }

void Plugin::setStartupCallback(const Callback& cb) { startup_ = cb; }
void Plugin::setPostStartupCallback(const Callback& cb) { postStartup_ = cb; }
void Plugin::setPreShutdownCallback(const Callback& cb) { preShutdown_ = cb; }
void Plugin::setShutdownCallback(const Callback& cb) { shutdown_ = cb; }
void Plugin::setMenuUpdateCallback(const Callback& cb) { menuUpdate_ = cb; }

void Plugin::setName(const std::string& name) {
    name_ = name;
    if (const auto* app = internal::applicationSuite()) app->setPluginName(ref_, name.c_str());
}

std::uint64_t Plugin::scheduleCallback(const Callback& cb, double seconds) {
    const auto* timers = internal::timerSuite();
    if (!timers) return 0;
    QorHandle h = 0;
    if (timers->scheduleTimer(ref_, seconds, &h) != kQorNoErr || h == 0) return 0;
    timers_[h] = cb;
    return h;
}

bool Plugin::cancelScheduledCallback(std::uint64_t id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    // Erased before the host is told: should the timer still fire, runTimer finds no entry and
    // returns false.
    timers_.erase(it);
    if (const auto* timers = internal::timerSuite()) timers->cancelTimer(id);
    return true;
}

std::size_t Plugin::scheduledCallbackCount() const { return timers_.size(); }

bool Plugin::runTimer(QorHandle timer) {
    auto it = timers_.find(timer);
    if (it == timers_.end()) return false;
    CallbackHolder cb = std::move(it->second);  // one shot: gone before it runs, so it may schedule again
    timers_.erase(it);
    cb();
    return true;
}

void Plugin::setUndoText(const std::string& undoText, const std::string& redoText) {
    if (const auto* undo = internal::undoSuite()) undo->setUndoText(undoText.c_str(), redoText.c_str());
}

// Once made, the group is reused, and a later setName leaves groupName_ as it was. A failure
// leaves group_ at 0, so the next call tries again.
QorHandle Plugin::pluginGroup() {
    if (group_ != 0) return group_;
    const auto* app = internal::applicationSuite();
    if (!app) return 0;
    const std::string name = name_.empty() ? std::string("Plug-in Group") : name_;
    if (app->addPluginGroup(ref_, name.c_str(), &group_) != kQorNoErr) group_ = 0;
    if (group_ != 0) groupName_ = name;
    return group_;
}

void Plugin::runStartup() {
    // Runs a copy, so a callback that sets a new startup callback does not overwrite the holder
    // being called; the other life-cycle runs do likewise.
    CallbackHolder cb = startup_;
    cb();
}
void Plugin::runPostStartup() {
    CallbackHolder cb = postStartup_;
    cb();
}
void Plugin::runPreShutdown() {
    CallbackHolder cb = preShutdown_;
    cb();
}
void Plugin::runShutdown() {
    CallbackHolder cb = shutdown_;
    cb();
}
void Plugin::runMenuUpdate() {
    CallbackHolder cb = menuUpdate_;
    cb();
}

// Pending callbacks are dropped without being run, even when there is no timer suite to cancel
// them with.
void Plugin::cleanUp() {
    if (const auto* timers = internal::timerSuite())
        for (const auto& [h, cb] : timers_) timers->cancelTimer(h);
    timers_.clear();
    dispatcher_.clear();
}

}  // namespace hdi::core
