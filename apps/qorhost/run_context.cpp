#include "apps/qorhost/run_context.h"

#include "apps/qorhost/step_table.h"

namespace qorhost::app {

Document& RunContext::document() {
    if (!doc_) throw StepError("no document is open");
    return *doc_;
}

std::string textField(const nlohmann::json& step, const char* key) {
    auto it = step.find(key);
    if (it == step.end()) throw StepError(std::string("\"") + key + "\" missing");
    if (!it->is_string() || it->get<std::string>().empty()) throw StepError(std::string("\"") + key + "\" must be a file name or text");
    return it->get<std::string>();
}

std::filesystem::path RunContext::input(const nlohmann::json& step, const char* key) const {
    std::filesystem::path p = textField(step, key);
    std::string from = step.contains("from") && step["from"].is_string() ? step["from"].get<std::string>() : "script";
    if (from != "script" && from != "out") throw StepError("\"from\" must be \"script\" or \"out\"");
    if (p.is_absolute()) return p;
    return (from == "out" ? outDir_ : scriptDir_) / p;
}

std::filesystem::path RunContext::output(const nlohmann::json& step, const char* key) const {
    std::filesystem::path p = textField(step, key);
    std::filesystem::path rel = p.lexically_normal();
    if (p.is_absolute() || rel.empty() || *rel.begin() == ".." || rel.has_root_path())
        throw StepError("output \"" + p.string() + "\" must stay inside the output folder");
    std::filesystem::path full = outDir_ / rel;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

}  // namespace qorhost::app
