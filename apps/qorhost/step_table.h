#pragma once
// The steps a qorhost script can take, by name. Each family of steps lives in a file of its own and
// registers its handlers here; the runner looks each step up by its "step" field.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorhost::app {

class RunContext;

// Why a step failed, in words for the person running the script.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using StepHandler = std::function<void(RunContext&, const nlohmann::json& step)>;

// A kind of step: what runs it and the keys it reads beside "step" and "expectError". A step carrying any
// other key is refused before it runs, so that a misspelt key never passes for a default.
struct StepKind {
    StepHandler handler;
    std::vector<std::string> keys;
};

class StepTable {
public:
    // A second handler for a name replaces the first (a later family may refine a step).
    void add(const std::string& name, std::vector<std::string> keys, StepHandler handler) {
        kinds_[name] = StepKind{std::move(handler), std::move(keys)};
    }
    const StepKind* find(const std::string& name) const {
        auto it = kinds_.find(name);
        return it == kinds_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, k] : kinds_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, StepKind> kinds_;
};

// What a step does while a tool's mouse button is down on the canvas.
enum class MidDrag {
    Taken,     // as at any time
    Refused,   // refused before it runs: "the mouse button is down"
    ByAction,  // the step tells its actions apart: a widget's check is taken, a click refused
};

// The one rule for every kind of step; a kind it does not name is refused.
MidDrag midDragRule(const std::string& step);

// Refuses a key of `object` outside `keys` (and the `always` ones), naming it, where it was found and what is
// taken there: `where` is e.g. "the export step" or "\"gesture\"".
void checkKeys(const nlohmann::json& object, const std::vector<std::string>& keys, const std::string& where,
               const std::vector<std::string>& always = {});

// Every step family; add a line here for a new one.
void registerDocumentSteps(StepTable& table);
void registerPluginSteps(StepTable& table);
void registerInterfaceSteps(StepTable& table);
// Pictures of the interface: the snapshot step.
void registerSnapshotSteps(StepTable& table);
// The host's own steps: undo, documents, edits, isolation, symbols, facts.
void registerHostSteps(StepTable& table);
// The Symbols panel's New Symbol.
void registerSymbolSteps(StepTable& table);

inline StepTable standardSteps() {
    StepTable t;
    registerDocumentSteps(t);
    registerPluginSteps(t);
    registerInterfaceSteps(t);
    registerSnapshotSteps(t);
    registerHostSteps(t);
    registerSymbolSteps(t);
    return t;
}

}  // namespace qorhost::app
