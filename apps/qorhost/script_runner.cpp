#include "apps/qorhost/script_runner.h"

#include "apps/qorhost/run_context.h"
#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/ui/interface.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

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

// Every kind of step by what it does while a tool's mouse button is down. A host delivers only the gesture's
// own events, keys and the clock during a drag; the runner also takes what only looks (checks, pictures, the
// written alerts, actions and settings) or readies the answer an alert or a dialog the gesture opens will get.
// Everything else would act on the host mid-gesture, and the gesture's next event would wipe it, or save or
// export the gesture's preview.
constexpr std::pair<std::string_view, MidDrag> kMidDrag[] = {
    {"tool", MidDrag::ByAction},        {"widget", MidDrag::ByAction},
    {"key", MidDrag::Taken},            {"advance", MidDrag::Taken},          {"snapshot", MidDrag::Taken},
    {"expect", MidDrag::Taken},         {"expect-widget", MidDrag::Taken},    {"expect-alert", MidDrag::Taken},
    {"alerts", MidDrag::Taken},         {"actions", MidDrag::Taken},          {"app-data-file", MidDrag::Taken},
    {"alert", MidDrag::Taken},          {"dialog", MidDrag::Taken},
    {"new", MidDrag::Refused},          {"open", MidDrag::Refused},           {"save", MidDrag::Refused},
    {"export", MidDrag::Refused},       {"activate", MidDrag::Refused},       {"close", MidDrag::Refused},
    {"select", MidDrag::Refused},       {"select-all", MidDrag::Refused},     {"deselect-all", MidDrag::Refused},
    {"undo", MidDrag::Refused},         {"redo", MidDrag::Refused},           {"menu", MidDrag::Refused},
    {"move", MidDrag::Refused},         {"rotate", MidDrag::Refused},         {"scale", MidDrag::Refused},
    {"edit-anchor", MidDrag::Refused},  {"delete", MidDrag::Refused},         {"group", MidDrag::Refused},
    {"ungroup", MidDrag::Refused},      {"bring-to-front", MidDrag::Refused}, {"send-to-back", MidDrag::Refused},
    {"transform-again", MidDrag::Refused}, {"expand", MidDrag::Refused},      {"ruler-units", MidDrag::Refused},
    {"isolate", MidDrag::Refused},      {"exit-isolation", MidDrag::Refused}, {"open-library", MidDrag::Refused},
    {"place-symbol", MidDrag::Refused}, {"new-symbol", MidDrag::Refused},     {"record", MidDrag::Refused},
    {"play", MidDrag::Refused},         {"host-file", MidDrag::Refused},      {"start", MidDrag::Refused},
    {"plugin", MidDrag::Refused},       {"stop", MidDrag::Refused},
};

std::string keyList(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "\"" : ", \"") + k + "\"";
    return out;
}

}  // namespace

MidDrag midDragRule(const std::string& step) {
    for (const auto& [name, rule] : kMidDrag)
        if (name == step) return rule;
    return MidDrag::Refused;
}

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
        if (!known) return stop("unknown step (steps: " + keyList(steps.names()) + ")");
        // A step may be meant to fail: "expectError" holds a part of the message it must give.
        std::optional<std::string> expected;
        if (step.contains("expectError")) {
            if (!step["expectError"].is_string()) return stop("\"expectError\" must be a text");
            expected = step["expectError"].get<std::string>();
        }
        std::string failure;
        try {
            checkKeys(step, known->keys, "the " + kind + " step", {"step", "expectError"});
            if (midDragRule(kind) == MidDrag::Refused) refuseWhileButtonDown(ctx);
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
