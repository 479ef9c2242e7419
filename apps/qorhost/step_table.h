#pragma once
// The steps a qorhost script can take, by name. Each family of steps lives in a file of its own and
// registers its handlers here; the runner looks each step up by its "step" field.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace qorhost::app {

class RunContext;

// Why a step failed, in words for the person running the script.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using StepHandler = std::function<void(RunContext&, const nlohmann::json& step)>;

class StepTable {
public:
    // A second handler for a name replaces the first (a later family may refine a step).
    void add(const std::string& name, StepHandler handler) { handlers_[name] = std::move(handler); }
    const StepHandler* find(const std::string& name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, h] : handlers_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, StepHandler> handlers_;
};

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
