#include "apps/qorhost/script_runner.h"

#include "apps/qorhost/run_context.h"
#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/ui/interface.h"

#include <algorithm>
#include <optional>

namespace qorhost::app {
namespace {

// "open, file \"art/bracket.svg\"": the step and what it was given, for messages.
std::string describe(const nlohmann::json& step) {
    if (!step.is_object()) return step.dump();
    std::string text = step.contains("step") && step["step"].is_string() ? step["step"].get<std::string>() : "?";
    for (auto it = step.begin(); it != step.end(); ++it) {
        if (it.key() == "step") continue;
        text += ", " + it.key() + " " + it.value().dump();
    }
    return text;
}

std::string keyList(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "\"" : ", \"") + k + "\"";
    return out;
}

}  // namespace

void checkKeys(const nlohmann::json& object, const std::vector<std::string>& keys, const std::string& where,
               const std::vector<std::string>& always) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& k = it.key();
        if (std::find(keys.begin(), keys.end(), k) != keys.end() || std::find(always.begin(), always.end(), k) != always.end())
            continue;
        throw StepError("unknown key \"" + k + "\" in " + where +
                        (keys.empty() ? std::string(" (it takes none)") : " (it takes " + keyList(keys) + ")"));
    }
}

int runScript(const StepTable& steps, const std::filesystem::path& script,
              const std::optional<std::filesystem::path>& outDir, std::ostream& out, std::ostream& err) {
    const std::string name = script.string();
    nlohmann::json j;
    try {
        std::string text = readFileText(script);
        j = nlohmann::json::parse(text);
    } catch (const IoError& e) {
        err << "qorhost: " << e.what() << "\n";
        return 1;
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        err << "qorhost: " << name << ": malformed JSON: " << what << "\n";
        return 1;
    }
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
        err << "qorhost: " << name << ": a script is an object with a \"steps\" list\n";
        return 1;
    }
    std::filesystem::path scriptDir = std::filesystem::absolute(script).parent_path();
    std::filesystem::path outFolder = outDir ? std::filesystem::absolute(*outDir) : scriptDir;
    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    if (ec) {
        err << "qorhost: cannot make the output folder " << outFolder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    RunContext ctx(scriptDir, outFolder, out, err);
    const nlohmann::json& list = j["steps"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& step = list[i];
        auto stop = [&](const std::string& reason) {
            err << "qorhost: " << name << ": step " << (i + 1) << " (" << describe(step) << "): " << reason << "\n";
            return 1;
        };
        if (!step.is_object() || !step.contains("step") || !step["step"].is_string())
            return stop("a step is an object naming its kind in \"step\"");
        const std::string kind = step["step"].get<std::string>();
        const StepKind* known = steps.find(kind);
        if (!known) return stop("unknown step");
        // A step may be meant to fail: "expectError" holds a part of the message it must give.
        std::optional<std::string> expected;
        if (step.contains("expectError")) {
            if (!step["expectError"].is_string()) return stop("\"expectError\" must be a text");
            expected = step["expectError"].get<std::string>();
        }
        std::string failure;
        try {
            checkKeys(step, known->keys, "the " + kind + " step", {"step", "expectError"});
            known->handler(ctx, step);
        } catch (const StepError& e) {
            failure = e.what();
        } catch (const IoError& e) {
            failure = e.what();
        } catch (const std::exception& e) {
            failure = std::string("failed: ") + e.what();
        }
        // A dialog the step made the plug-in run may have gone wrong inside the plug-in's call.
        for (const std::string& f : ctx.takeInterfaceFailures()) failure += (failure.empty() ? "" : "; ") + f;
        if (expected) {
            if (failure.empty()) return stop("succeeded, but an error was expected");
            if (failure.find(*expected) == std::string::npos)
                return stop("failed with \"" + failure + "\", not with \"" + *expected + "\"");
            out << "step " << (i + 1) << " failed as expected: " << failure << "\n";
        } else if (!failure.empty()) {
            return stop(failure);
        }
    }
    // A dialog script meant for one run that no dialog used: the steps that were to open the dialog did
    // not, so what the script drives in it was never tested.
    if (ctx.hasSession()) {
        const std::vector<std::string> unused = ctx.session().ui().unusedOnceScripts();
        for (const std::string& title : unused)
            err << "qorhost: " << name << ": the \"once\" dialog script for \"" << title
                << "\" was never used: no dialog with that title ran after it was given\n";
        if (!unused.empty()) return 1;
    }
    return 0;
}

}  // namespace qorhost::app
