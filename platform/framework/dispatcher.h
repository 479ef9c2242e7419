#pragma once
// The plug-in's event dispatcher: notifiers, handlers of host messages by framework message type, annotators
// and key hooks.

#include "platform/framework/callback.h"
#include "platform/framework/message.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace hdi::core {

class Notifier;
class Annotator;

class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Subscribes the notifier with the host; false for an empty notifier or one added already.
    bool addNotifier(const Notifier& notifier);
    bool removeNotifier(const Notifier& notifier);
    bool hasNotifier(const Notifier& notifier) const;

    // One handler per message type; adding again replaces it.
    bool addMessageHandler(int type, const Callback& handler);
    bool removeMessageHandler(int type);
    bool hasMessageHandler(int type) const;

    bool addAnnotator(const Annotator& annotator);
    bool removeAnnotator(const Annotator& annotator);

    // Key hooks: the key code is delivered to the callback until unregistered. Returns 0 when the host refuses.
    std::uint32_t registerKey(int keyCode, const Callback& callback);
    bool unregisterKey(std::uint32_t handle);
    bool isKeyRegistered(std::uint32_t handle) const;

    // Used by the entry point.
    bool dispatchNotifier(const QorNotifierMessage& message);
    bool dispatchMessage(MessageType type);
    bool dispatchKey(const QorKeyMessage& message);
    bool dispatchAnnotation(const QorAnnotatorMessage& message);
    // Gives every subscription back to the host.
    void clear();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace hdi::core
