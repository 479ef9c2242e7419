#pragma once
// The host message being handled, as the framework's callbacks see it (hdi::core::Plugin::currentMessage).

#include "platform/suites/runtime/messages.h"

#include <cstdint>
#include <string>

namespace hdi::core {

// Framework message types of the host messages a plug-in can take.
enum MessageType : int {
    kUnknownMessage = 0,
    kActionMessage = 10,            // "Action Manager" / "Do Action"
    kPluginArtNotifyEditsMessage = 390,  // "AI Plugin Group" / "AI Notify Edits"
    kPluginArtUpdateMessage = 400,  // "AI Plugin Group" / "AI Update"
    kTransformAgainMessage = 800,   // "AI Transform Again" / "AI Go"
};

// The type of a caller/selector pair; kUnknownMessage for anything else.
MessageType messageTypeOf(const std::string& caller, const std::string& selector);

class Message {
public:
    Message(std::string caller, std::string selector, void* data);

    MessageType type() const { return type_; }
    const std::string& caller() const { return caller_; }
    const std::string& selector() const { return selector_; }
    void* data() const { return data_; }

    // "Do Action": the value block (read it through the action manager suite) and the host's show-dialog flag.
    AIActionValueBlock* actionParameters() const;
    bool showDialog() const;
    std::string actionEventId() const;

    // Plug-in art messages: the document model's id of the plug-in art (0 for other messages).
    std::uint64_t pluginArtId() const;

private:
    std::string caller_;
    std::string selector_;
    void* data_;
    MessageType type_;
};

}  // namespace hdi::core
