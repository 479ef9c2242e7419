#pragma once
// The framework's plug-in object: created on the first "SP Interface"/"Startup", deleted after the exit hook.
// It holds the four life-cycle callbacks, the event dispatcher, the menu-update callback and the scheduled
// one-shot callbacks, and knows the host message being handled.

#include "platform/framework/callback.h"
#include "platform/framework/dispatcher.h"
#include "platform/framework/message.h"
#include "platform/suites/runtime/handles.h"

#include <cstdint>
#include <map>
#include <string>

namespace hdi::core {

class Plugin {
public:
    explicit Plugin(void* pluginRef);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The plug-in object of this module; nullptr outside start-up .. shut-down.
    static Plugin* get();

    void setStartupCallback(const Callback& cb);
    void setPostStartupCallback(const Callback& cb);
    void setPreShutdownCallback(const Callback& cb);
    void setShutdownCallback(const Callback& cb);
    // Called before the host shows its menus.
    void setMenuUpdateCallback(const Callback& cb);

    void setName(const std::string& name);
    const std::string& name() const { return name_; }

    Dispatcher& dispatcher() { return dispatcher_; }

    // The host message being handled; nullptr between messages.
    const Message* currentMessage() const { return current_; }

    // Runs cb once, on the main thread, after `seconds` of host time. Returns an id for cancelling, 0 on failure.
    std::uint64_t scheduleCallback(const Callback& cb, double seconds);
    bool cancelScheduledCallback(std::uint64_t id);
    std::size_t scheduledCallbackCount() const;

    // The texts of the undo step the current event makes.
    void setUndoText(const std::string& undoText, const std::string& redoText);

    // The plug-in group that owns this plug-in's plug-in art (made on first use).
    QorHandle pluginGroup();
    const std::string& pluginGroupName() const { return groupName_; }

    void* pluginRef() const { return ref_; }

    // --- used by the entry point ---
    void runStartup();
    void runPostStartup();
    void runPreShutdown();
    void runShutdown();
    void runMenuUpdate();
    bool runTimer(QorHandle timer);
    // Cleans up what the framework registered on the plug-in's behalf.
    void cleanUp();

    class MessageScope {
    public:
        MessageScope(Plugin& p, const Message& m) : p_(p), prev_(p.current_) { p.current_ = &m; }
        ~MessageScope() { p_.current_ = prev_; }
        MessageScope(const MessageScope&) = delete;
        MessageScope& operator=(const MessageScope&) = delete;

    private:
        Plugin& p_;
        const Message* prev_;
    };

private:
    void* ref_;
    std::string name_;
    std::string groupName_;
    QorHandle group_ = 0;
    CallbackHolder startup_, postStartup_, preShutdown_, shutdown_, menuUpdate_;
    Dispatcher dispatcher_;
    const Message* current_ = nullptr;
    std::map<QorHandle, CallbackHolder> timers_;
};

}  // namespace hdi::core
