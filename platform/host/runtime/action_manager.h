#pragma once
// Host action events: registered with typed four-letter parameters, recorded while the host records, and
// played back by sending the owner "Action Manager"/"Do Action" with a value block and the show-dialog flag.

#include "platform/host/runtime/plugin_record.h"
#include "platform/suites/ai/action_manager_suite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The suite's opaque types, defined by the host.
struct AIActionParamType {
    struct Key {
        std::uint32_t key = 0;
        std::string label;
        std::uint32_t type = 0;
        bool shown = true;
    };
    std::vector<Key> keys;
};

struct AIActionValueBlock {
    std::map<std::uint32_t, std::variant<std::int32_t, double, std::string, bool>> values;
};

namespace qorhost {

// "mode" from 'mode'.
std::string fourCCText(std::uint32_t key);
std::uint32_t fourCC(const std::string& text);

struct ActionEvent {
    std::string id;
    std::string displayName;
    int version = 0;
    int flags = 0;
    PluginRecord* owner = nullptr;
    void* userData = nullptr;
    AIActionParamType type;
};

struct RecordedAction {
    std::string eventId;
    int dialogStatus = 0;
    AIActionValueBlock values;
};

class ActionManager {
public:
    // A host action: runs when played. Returns an error code.
    using HostAction = std::function<QorErr(const AIActionValueBlock& values, int dialogStatus)>;

    bool registerEvent(ActionEvent e);  // false when the id is taken
    void registerHostAction(const std::string& id, HostAction action) { hostActions_[id] = std::move(action); }
    const ActionEvent* event(const std::string& id) const;
    const HostAction* hostAction(const std::string& id) const;
    const std::vector<ActionEvent>& events() const { return events_; }
    void removeEvents(const PluginRecord* owner);

    bool recording() const { return recording_; }
    void setRecording(bool on) { recording_ = on; }
    const std::vector<RecordedAction>& recorded() const { return recorded_; }
    void record(RecordedAction a) { recorded_.push_back(std::move(a)); }
    void clearRecorded() { recorded_.clear(); }

    // Value blocks handed out to plug-ins, so that a stale pointer is refused rather than used.
    AIActionValueBlock* newBlock();
    bool disposeBlock(AIActionValueBlock* b);
    bool isBlock(const AIActionValueBlock* b) const;
    AIActionParamType* newType();
    bool disposeType(AIActionParamType* t);
    bool isType(const AIActionParamType* t) const;
    std::size_t liveBlocks() const { return blocks_.size(); }

private:
    std::vector<ActionEvent> events_;
    std::map<std::string, HostAction> hostActions_;
    std::vector<RecordedAction> recorded_;
    bool recording_ = false;
    std::map<const AIActionValueBlock*, std::unique_ptr<AIActionValueBlock>> blocks_;
    std::map<const AIActionParamType*, std::unique_ptr<AIActionParamType>> types_;
};

}  // namespace qorhost
