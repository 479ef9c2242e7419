// Steps that reach the plug-in through the host as a user would: its menu commands, the host's action
// recording and playback, and what the host showed (alerts) and recorded, written out for comparison.

#include "apps/qorhost/run_context.h"
#include "apps/qorhost/step_table.h"
#include "platform/host/runtime/host_preferences.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <variant>
#include <vector>

namespace qorhost::app {
namespace {

void startPlugin(RunContext& ctx, const nlohmann::json&) { ctx.startPlugin(); }

void invokeMenu(RunContext& ctx, const nlohmann::json& step) {
    Session& s = ctx.session();
    const std::string item = textField(step, "item");
    const std::string group = step.contains("group") ? textField(step, "group") : std::string();
    switch (s.invokeMenu(item, group)) {
        case Session::MenuResult::Invoked: return;
        case Session::MenuResult::Busy: throw StepError("the mouse button is down: send \"up\" first");
        case Session::MenuResult::Disabled: throw StepError("the menu item \"" + item + "\" is disabled");
        case Session::MenuResult::Missing: throw StepError("no menu item \"" + item + "\"");
    }
}

void setRecording(RunContext& ctx, const nlohmann::json& step) {
    bool on = true;
    if (step.contains("on")) {
        if (!step["on"].is_boolean()) throw StepError("\"on\" must be true or false");
        on = step["on"].get<bool>();
    }
    ctx.session().setRecording(on);
}

nlohmann::json valuesToJson(const AIActionValueBlock& block) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : block.values)
        std::visit([&](const auto& v) { j[fourCCText(key)] = v; }, value);
    return j;
}

// The value type the event registered for a key; 0 when it names no such key.
std::uint32_t registeredType(const ActionEvent* event, std::uint32_t key) {
    if (event)
        for (const AIActionParamType::Key& k : event->type.keys)
            if (k.key == key) return k.type;
    return 0;
}

// A JSON number is the number it is: a whole number given for a real is that real, and a whole number is kept
// as an integer only where it fits one. Other values keep their own kind, so that a script can give a value
// of the wrong type.
AIActionValueBlock valuesFromJson(const nlohmann::json& j, const ActionEvent* event) {
    if (!j.is_object()) throw StepError("\"values\" must be an object of four-letter keys");
    AIActionValueBlock block;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().size() != 4) throw StepError("action key \"" + it.key() + "\" is not four letters");
        const std::uint32_t key = fourCC(it.key());
        const nlohmann::json& v = it.value();
        const std::uint32_t type = registeredType(event, key);
        if (v.is_boolean()) {
            block.values[key] = v.get<bool>();
        } else if (v.is_number_integer() && type != kAIActionTypeReal) {
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= INT32_MAX
                                  : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
            if (fits) block.values[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
            else if (type == kAIActionTypeInteger)
                throw StepError("action value \"" + it.key() + "\" does not fit a whole number of the host");
            else block.values[key] = v.get<double>();
        } else if (v.is_number()) {
            block.values[key] = v.get<double>();
        } else if (v.is_string()) {
            block.values[key] = v.get<std::string>();
        } else {
            throw StepError("action value \"" + it.key() + "\" must be a number, a text or true/false");
        }
    }
    return block;
}

void writeJson(RunContext& ctx, const nlohmann::json& step, const nlohmann::json& j) {
    const std::filesystem::path path = ctx.output(step);
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    if (!out) throw StepError("cannot write " + path.string());
    ctx.out() << "wrote " << path.string() << "\n";
}

void writeActions(RunContext& ctx, const nlohmann::json& step) {
    nlohmann::json list = nlohmann::json::array();
    for (const RecordedAction& a : ctx.session().recordedActions())
        list.push_back({{"event", a.eventId}, {"values", valuesToJson(a.values)}});
    writeJson(ctx, step, list);
}

// The alerts' texts, the application data folder written as "<app data>" so that the output is the same on
// every machine.
void writeAlerts(RunContext& ctx, const nlohmann::json& step) {
    const std::string appData = ctx.session().host().appDataFolder();
    nlohmann::json list = nlohmann::json::array();
    for (const AlertRecord& a : ctx.session().alerts()) {
        std::string text = a.text;
        for (std::size_t at = appData.empty() ? std::string::npos : text.find(appData); at != std::string::npos;
             at = text.find(appData, at + 10))
            text.replace(at, appData.size(), "<app data>");
        list.push_back(text);
    }
    writeJson(ctx, step, list);
}

// A recorded action by its index, or an action given in full.
void playAction(RunContext& ctx, const nlohmann::json& step) {
    Session& s = ctx.session();
    const bool dialog = step.contains("dialog") && step["dialog"].is_boolean() && step["dialog"].get<bool>();
    QorErr err = kQorNoErr;
    if (step.contains("index")) {
        if (!step["index"].is_number_unsigned()) throw StepError("\"index\" must be a whole number from 0");
        const std::size_t i = step["index"].get<std::size_t>();
        if (i >= s.recordedActions().size()) throw StepError("no recorded action " + std::to_string(i));
        err = s.playRecorded(i, dialog);
    } else {
        const std::string event = textField(step, "event");
        const nlohmann::json values = step.contains("values") ? step["values"] : nlohmann::json::object();
        err = s.playAction(event, valuesFromJson(values, s.host().actions().event(event)), dialog);
    }
    if (err != kQorNoErr) throw StepError("the action was refused (error " + std::to_string(err) + ")");
}

void stopPlugin(RunContext& ctx, const nlohmann::json&) {
    Session& s = ctx.session();
    if (!s.started()) throw StepError("the plug-in is not running");
    s.stop();
}

void advanceClock(RunContext& ctx, const nlohmann::json& step) {
    if (!step.contains("seconds") || !step["seconds"].is_number()) throw StepError("\"seconds\" must be a number");
    const double secs = step["seconds"].get<double>();
    if (!(secs >= 0 && secs <= 86400)) throw StepError("\"seconds\" must be from 0 to 86400");
    ctx.session().advanceClock(secs);
}

// The answer the next alert gets: its button as the host numbers them (OK or Yes 3, No 2, Cancel 1).
void queueAlertAnswer(RunContext& ctx, const nlohmann::json& step) {
    const std::string answer = textField(step, "answer");
    int code = 0;
    if (answer == "ok" || answer == "yes") code = 3;
    else if (answer == "no") code = 2;
    else if (answer == "cancel") code = 1;
    else throw StepError("\"answer\" must be ok, yes, no or cancel");
    ctx.session().queueAlertAnswer(code);
}

void expectAlert(RunContext& ctx, const nlohmann::json& step) {
    const std::string text = textField(step, "text");
    for (const AlertRecord& a : ctx.session().alerts())
        if (a.text.find(text) != std::string::npos) return;
    throw StepError("no alert showed \"" + text + "\"");
}

// {"step": "app-data-file", "path": "Morvain/Quorvane 23/Preferences", "file": "prefs.txt", "omit": ["vCheckDue"]}:
// copies a file the plug-in keeps in the application data folder to the output, without the lines holding any
// of the `omit` texts (values such as today's date that differ from run to run).
void copyAppDataFile(RunContext& ctx, const nlohmann::json& step) {
    const std::filesystem::path rel = std::filesystem::path(textField(step, "path")).lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..")
        throw StepError("\"path\" must name a file inside the application data folder");
    std::vector<std::string> omit;
    if (step.contains("omit")) {
        if (!step["omit"].is_array()) throw StepError("\"omit\" must list texts");
        for (const auto& o : step["omit"]) {
            if (!o.is_string()) throw StepError("\"omit\" must list texts");
            omit.push_back(o.get<std::string>());
        }
    }
    const std::filesystem::path from = std::filesystem::path(ctx.session().host().appDataFolder()) / rel;
    std::ifstream in(from, std::ios::binary);
    if (!in) throw StepError("no file " + rel.string() + " in the application data folder");
    const std::filesystem::path path = ctx.output(step);
    std::ofstream out(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        bool keep = true;
        for (const std::string& o : omit) keep = keep && line.find(o) == std::string::npos;
        if (keep) out << line << "\n";
    }
    if (!out) throw StepError("cannot write " + path.string());
    ctx.out() << "wrote " << path.string() << "\n";
}

// The application data folder of the host the script runs, also before the plug-in starts (so that what a
// start finds there can be prepared). Only a folder given by $QORHOST_APPDATA: a script never writes into a
// user's own settings.
std::string appDataForScript(RunContext& ctx) {
    const char* given = std::getenv("QORHOST_APPDATA");
    if (!given || !*given) throw StepError("\"appdata\" needs QORHOST_APPDATA, so that no one's own settings change");
    return ctx.hasSession() ? ctx.session().host().appDataFolder() : qorhost::appDataFolder();
}

// {"step": "host-file", "folder": "symbols", "path": "Quorvane Symbols/Quorvane Fasteners.ai", "file": "..."}:
// puts a file into one of the host's own folders ("symbols": Presets/Symbols, "desktop", or "appdata": the
// user's application data folder, where plug-ins keep their settings), as a user puts one there by hand; the
// folders inside it are made.
void putHostFile(RunContext& ctx, const nlohmann::json& step) {
    const std::string which = textField(step, "folder");
    const std::filesystem::path rel = std::filesystem::path(textField(step, "path")).lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == ".." || !rel.has_filename())
        throw StepError("\"path\" must name a file inside the folder");
    std::string base;
    if (which == "symbols") base = ctx.session().host().folder(Host::Folder::SymbolsPresets);
    else if (which == "desktop") base = ctx.session().host().folder(Host::Folder::Desktop);
    else if (which == "appdata") base = appDataForScript(ctx);
    else throw StepError("\"folder\" must be \"symbols\", \"desktop\" or \"appdata\"");
    if (base.empty()) throw StepError("the host has no " + which + " folder");
    const std::filesystem::path from = ctx.input(step);
    const std::filesystem::path to = std::filesystem::path(base) / rel;
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    if (ec || !std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) || ec)
        throw StepError("cannot copy " + from.string() + " to " + to.string() + (ec ? ": " + ec.message() : ""));
}

}  // namespace

void registerPluginSteps(StepTable& table) {
    table.add("app-data-file", {"path", "file", "omit"}, copyAppDataFile);
    table.add("host-file", {"folder", "path", "file", "from"}, putHostFile);
    table.add("plugin", {}, startPlugin);
    table.add("start", {}, startPlugin);
    table.add("stop", {}, stopPlugin);
    table.add("advance", {"seconds"}, advanceClock);
    table.add("alert", {"answer"}, queueAlertAnswer);
    table.add("expect-alert", {"text"}, expectAlert);
    table.add("menu", {"item", "group"}, invokeMenu);
    table.add("record", {"on"}, setRecording);
    table.add("actions", {"file"}, writeActions);
    table.add("alerts", {"file"}, writeAlerts);
    table.add("play", {"index", "event", "values", "dialog"}, playAction);
}

}  // namespace qorhost::app
