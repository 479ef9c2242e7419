/*
 * Sorts a host message into a framework type by its caller and selector, once, at construction,
 * and uses that type to read the untyped data. Each payload accessor casts the pointer only when
 * the type names the struct behind it and the pointer is not null; otherwise it gives null, false,
 * an empty string or 0.
 */
#include "platform/framework/message.h"

#include <utility>

namespace hdi::core {

MessageType messageTypeOf(const std::string& caller, const std::string& selector) {
    if (caller == kActionManagerCaller && selector == kDoActionSelector) return kActionMessage;
    if (caller == kPluginGroupCaller && selector == kPluginGroupNotifyEditsSelector) return kPluginArtNotifyEditsMessage;
    if (caller == kPluginGroupCaller && selector == kPluginGroupUpdateSelector) return kPluginArtUpdateMessage;
    if (caller == kTransformAgainCaller && selector == kTransformAgainSelector) return kTransformAgainMessage;
    return kUnknownMessage;
}

// The type is worked out from the members, as the parameters are already moved from; type_ must
// stay declared after caller_ and selector_.
Message::Message(std::string caller, std::string selector, void* data)
    : caller_(std::move(caller)), selector_(std::move(selector)), data_(data), type_(messageTypeOf(caller_, selector_)) {}

AIActionValueBlock* Message::actionParameters() const {
    return type_ == kActionMessage && data_ ? static_cast<const QorActionMessage*>(data_)->parameters : nullptr;
}

bool Message::showDialog() const {
    return type_ == kActionMessage && data_ && static_cast<const QorActionMessage*>(data_)->showDialog;
}

std::string Message::actionEventId() const {
    if (type_ != kActionMessage || !data_) return {};
    const char* id = static_cast<const QorActionMessage*>(data_)->eventId;
    return id ? id : "";
}

std::uint64_t Message::pluginArtId() const {
    if ((type_ != kPluginArtUpdateMessage && type_ != kPluginArtNotifyEditsMessage) || !data_) return 0;
    return static_cast<const QorPluginGroupMessage*>(data_)->art;
}

}  // namespace hdi::core
