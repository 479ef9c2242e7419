#include "core/base_prefs.h"

#include "core/document_values.h"
#include "core/global_settings.h"
#include "core/prefs_keys.h"
#include "core/startup_messages.h"
#include "core/update_request.h"

#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"
#include "platform/framework/date.h"
#include "platform/framework/files.h"
#include "platform/framework/plugin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace mv {

namespace {
// Both folders hold one user's settings: nobody else may read or replace them.
constexpr unsigned kPrivateFolder = 0700;

constexpr const char* kMakerFolder = "Morvain";
constexpr const char* kProductFolder = "Quorvane 23";
constexpr const char* kFileName = "Preferences";
constexpr const char* kKeptMessagesName = "Start-up messages";
constexpr const char* kMakerGroupName = "Morvain Plugins";
constexpr const char* kResetHeader =
    "Quorvane: Some preferences held values that no setting takes and were reset to their defaults:";

// The finite number a text the store could not hold as its type gives ("2.5" written as an integer).
bool finiteNumberOf(const std::string& text, double& out) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string today() { return hdi::core::Date::today().format("Y-m-d"); }

bool sameSizeFiles(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const auto sa = std::filesystem::file_size(a, ea);
    const auto sb = std::filesystem::file_size(b, eb);
    return !ea && !eb && sa == sb;
}
}  // namespace

mvBasePrefs::mvBasePrefs() = default;
mvBasePrefs::~mvBasePrefs() { stopTimers(); }

void mvBasePrefs::stopTimers() {
    if (hdi::core::Plugin* plugin = hdi::core::Plugin::get()) {
        if (updateTimer_) plugin->cancelScheduledCallback(updateTimer_);
        if (messagesTimer_) plugin->cancelScheduledCallback(messagesTimer_);
    }
    updateTimer_ = messagesTimer_ = 0;
}

void mvBasePrefs::setDefaults() {
    vCheckFreq = 30;
    vCheckDue = today();
    checkDue = hdi::core::Date::today().isOnOrAfter(hdi::core::Date::fromText(vCheckDue, hdi::core::Date::today()));
    manualCheck = false;
    scheduledCheckRun = false;
}

void mvBasePrefs::startup() {
    shutDown_ = false;
    stopTimers();
    if (hdi::core::Plugin* plugin = hdi::core::Plugin::get()) {
        updateTimer_ = plugin->scheduleCallback(
            hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::runScheduledUpdateCheck), 90);
        messagesTimer_ =
            plugin->scheduleCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::showQueuedMessages), 30);
    }
    firstRun = false;
    fileReady_ = false;
    folderWritable_ = false;
    keptMessagesPath_.clear();
    keptMessagesBlocked_ = false;
    queuedResetText_.clear();

    prefsPath = hdi::core::appDataFolder(kMakerFolder, true, kPrivateFolder);
    if (prefsPath.empty()) return;  // the system names no application data folder: nothing to read or tell

    // Whatever lies in the folders' places (a file of that name, a folder nothing can be written in) is the
    // user's: it is told of and left as it is. Without a folder the settings run on their defaults, saved
    // nowhere; a folder or a file that can be read but not written gives the user's own settings, and no change
    // is saved.
    const std::string makerFolder = prefsPath;
    prefsPath = hdi::core::joinPath(makerFolder, kProductFolder);
    const bool made = hdi::core::isFolder(makerFolder) &&
                      (hdi::core::isFolder(prefsPath) || hdi::core::createFolder(prefsPath, kPrivateFolder));
    if (!made) {
        const std::string& blocked = hdi::core::isFolder(makerFolder) ? prefsPath : makerFolder;
        hdi::core::showAlert(
            "Quorvane: There was an error creating the preferences directory. Please report this as a bug.\n\n" +
            (hdi::core::pathExists(blocked) ? "\"" + blocked + "\" is a file, not a folder; it was left as it is."
                                            : "\"" + blocked + "\" cannot be made."));
    }
    const std::string verifying =
        "Quorvane: There was an error verifying the preferences location. Please report this as a bug.\n\n";
    if (!hdi::core::isFolder(prefsPath)) {
        hdi::core::showAlert(verifying + "Every setting starts from its default, and no change is saved this session.");
        return;
    }
    const std::string folder = prefsPath;
    folderWritable_ = hdi::core::isWritableFolder(folder);
    if (folderWritable_) {
        keptMessagesPath_ = hdi::core::joinPath(folder, kKeptMessagesName);
        readKeptMessages();
    }
    prefsPath = hdi::core::joinPath(folder, kFileName);
    const bool fileThere = hdi::core::pathExists(prefsPath);
    // Nothing a first run writes (the file, the welcome kept for the next start) could be kept.
    firstRun = !fileThere && folderWritable_;
    fileReady_ = true;
    if (readStore()) {
        if (firstRun) showWelcome();
        // Told once, here: saving then does nothing, without a word.
        if (!writable_ && !folderWritable_)
            hdi::core::showAlert(verifying + "Nothing can be written in \"" + folder + "\". " +
                                 (fileThere ? "Your settings were read from \"" + prefsPath + "\"; no change is saved "
                                              "this session."
                                            : std::string("Every setting starts from its default, and no change is "
                                                          "saved this session.")));
        else if (!writable_)
            hdi::core::showAlert("Quorvane: The preferences file \"" + prefsPath +
                                 "\" is read-only. Your settings were read from it; no change is saved this session, "
                                 "and the file is left as it is.");
    } else {
        std::string text = "Quorvane: There was an error loading the preferences file. Please report this as a bug.";
        if (hdi::core::isFolder(prefsPath))
            text += "\n\n\"" + prefsPath + "\" is a folder, not a file; it was left as it is. Every setting starts "
                    "from its default, and no change is saved this session.";
        else if (writable_)
            text += "\n\n" + loadError_ + "\nThe file was kept as \"" + store.keptCopy() +
                    "\"; every setting starts from its default.";
        else
            text += "\n\n" + loadError_ +
                    "\nThe file was left untouched and will not be written this session; every setting starts from "
                    "its default.";
        hdi::core::showAlert(text);
    }
    loadPrefs();
    tellFileLines();
    flushPrefs();
    keepUnshownMessages();
}

void mvBasePrefs::tellFileLines() {
    using Kind = hdi::core::PrefLineProblem::Kind;
    std::vector<std::string> lines;
    // The lines that cannot be read, and the later line that counts for a key given again, by line: a line is
    // told once, with what becomes of its key.
    std::set<int> unreadable;
    std::map<int, int> givenAgain;
    for (const hdi::core::PrefLineProblem& p : store.lineProblems()) {
        if (p.kind == Kind::Unreadable && !p.key.empty()) unreadable.insert(p.line);
        if (p.kind == Kind::Repeated) givenAgain[p.line] = p.usedLine;
    }
    const auto laterLine = [&](const std::string& key, int used) {
        return "\"" + key + "\" is given again on line " + std::to_string(used) +
               (unreadable.count(used) ? ", which cannot be read" : ", which is used");
    };
    for (const hdi::core::PrefLineProblem& p : store.lineProblems()) {
        const std::string at = "line " + std::to_string(p.line);
        const std::string told = at + " (" + p.text + "): " + p.why + "; ";
        if (p.kind == Kind::Repeated) {
            if (!unreadable.count(p.line)) lines.push_back(at + ": " + laterLine(p.key, p.usedLine));
        } else if (p.key.empty()) {
            lines.push_back(told + "it is left out");
        } else if (const auto later = givenAgain.find(p.line); later != givenAgain.end()) {
            lines.push_back(told + laterLine(p.key, later->second));
        } else if (!boundKeys_.count(p.key)) {
            lines.push_back(told + "no setting is called \"" + p.key + "\", and the line is skipped");
        } else {
            lines.push_back(told + "\"" + p.key + "\" starts from its default");
        }
    }
    if (store.moreLineProblems() > 0)
        lines.push_back("and " + std::to_string(store.moreLineProblems()) + " more lines of the same kinds");
    // A key of another program or another version: it stays in the file, so that nothing of it is lost.
    std::size_t unknown = 0;
    for (const std::string& key : store.keys()) {
        if (boundKeys_.count(key)) continue;
        if (++unknown <= hdi::core::Preferences::kMostLineProblems)
            lines.push_back("\"" + key + "\" is no setting of Quorvane; it is kept in the file as it is");
    }
    if (unknown > hdi::core::Preferences::kMostLineProblems)
        lines.push_back("and " + std::to_string(unknown - hdi::core::Preferences::kMostLineProblems) +
                        " more keys no setting takes");
    if (lines.empty()) return;
    std::string text = "Quorvane: Some lines of the preferences file could not be used as they stand; the other "
                       "settings were read:";
    for (const std::string& line : lines) text += "\n" + line;
    if (!store.lineProblems().empty() && !store.keptCopy().empty())
        text += "\nThe file as it was is kept as \"" + store.keptCopy() + "\".";
    postMessage(text);
}

void mvBasePrefs::postStartup() {
    buildMessagesDialog();
    buildUpdateDialog();
}

void mvBasePrefs::preShutdown() {
    flushPrefs();
    if (!gGlobals.startupMessagesShown && !gGlobals.startupMessages.empty() && !keepUnshownMessages()) {
        // Nowhere to keep them for the next start: they are told now, before the host goes.
        hdi::core::showAlert(joinMessages(gGlobals.startupMessages));
        gGlobals.startupMessages.clear();
    }
    if (updateDialog.isRunning()) updateDialog.endModal();
    messagesDialog.hide();
    // Nothing of the start-up may run in a host that is shutting down: no timer, no late reply.
    shutDown_ = true;
    stopTimers();
    requests_.clear();
}

void mvBasePrefs::shutdown() {
    if (!prefsItem.isEmpty()) prefsItem.destroy();
}

void mvBasePrefs::loadPrefs() {
    const std::string now = today();
    vCheckDue = bindString(std::string(kCheckDueKey), now, vCheckDuePref) ? vCheckDuePref.stringValue() : now;
    const std::int64_t days = bindInteger(std::string(kCheckFrequencyKey), kDefaultCheckInterval, vCheckFreqPref)
                                  ? vCheckFreqPref.intValue()
                                  : kDefaultCheckInterval;
    vCheckFreq = kDefaultCheckInterval;
    if (days >= kMinCheckInterval && days <= kMaxCheckInterval) {
        vCheckFreq = static_cast<std::int32_t>(days);
    } else {
        noteResetValue(std::string(kCheckFrequencyKey), std::to_string(days), std::to_string(kDefaultCheckInterval));
        vCheckFreqPref.setIntValue(kDefaultCheckInterval);
    }
    autoVCheck = bindBool(std::string(kAutoCheckKey), true, autoVCheckPref) ? autoVCheckPref.boolValue() : true;

    const hdi::core::Date todayDate = hdi::core::Date::today();
    checkDue = todayDate.isOnOrAfter(hdi::core::Date::fromText(vCheckDue, todayDate));
}

void mvBasePrefs::writePrefs() {
    vCheckDuePref.setStringValue(vCheckDue);
    vCheckFreqPref.setIntValue(vCheckFreq);
    autoVCheckPref.setBoolValue(autoVCheck);
    saveStore();
}

void mvBasePrefs::openPrefsFile() {
    if (!fileReady_) return;
    readStore();
}

void mvBasePrefs::flushPrefs() { writePrefs(); }

void mvBasePrefs::showWelcome() {
    postMessage(std::string("Welcome to Quorvane! ") + "\n\n" +
                "Please note that the plugin's About Box has buttons for " + "online documentation and support.");
}

void mvBasePrefs::addMakerMenu(const std::string& title) {
    makerGroup = hdi::core::MenuGroup();
    for (const hdi::core::MenuGroup& g : hdi::core::MenuGroup::hostGroups()) {
        if (!g.isEmpty() && g.name() == kMakerGroupName) {
            makerGroup = g;
            break;
        }
    }
    if (makerGroup.isEmpty()) makerGroup = hdi::core::MenuGroup(hdi::core::kPreferencesMenuGroup, kMakerGroupName);
    prefsItem = hdi::core::MenuItem(makerGroup, title + "...",
                                    hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::doNothing));
}


bool mvBasePrefs::bindBool(const std::string& key, bool def, hdi::core::BoolPref& pref) {
    boundKeys_.insert(key);
    if (store.getBoolPref(key, def, pref) || store.isEmpty()) return pref.isBound();
    noteResetValue(key, storedText(key), def ? "true" : "false");
    store.remove(key);
    return store.getBoolPref(key, def, pref);
}

bool mvBasePrefs::bindInteger(const std::string& key, std::int64_t def, hdi::core::NumberPref& pref) {
    boundKeys_.insert(key);
    if (store.getIntegerPref(key, def, pref) || store.isEmpty()) return pref.isBound();
    hdi::core::NumberPref stored;
    bool converts = false;
    if (store.getRealPref(key, 0, stored)) {
        converts = qor::wholeNumberOf(stored.realValue(), def);
    } else if (double v = 0; finiteNumberOf(store.unheldNumberText(key), v)) {
        // A whole number in a real's notation ("5.0", "1e3") is that number, as a whole real is.
        converts = qor::wholeNumberOf(v, def);
    }
    if (!converts) noteResetValue(key, storedText(key), std::to_string(def));
    store.remove(key);
    return store.getIntegerPref(key, def, pref);
}

bool mvBasePrefs::bindReal(const std::string& key, double def, hdi::core::NumberPref& pref) {
    boundKeys_.insert(key);
    if (store.getRealPref(key, def, pref) || store.isEmpty()) return pref.isBound();
    hdi::core::NumberPref stored;
    double unheld = 0;
    if (store.getIntegerPref(key, 0, stored)) def = stored.realValue();
    else if (finiteNumberOf(store.unheldNumberText(key), unheld)) def = unheld;
    else noteResetValue(key, storedText(key), mvBasePrefs::realText(def));
    store.remove(key);
    return store.getRealPref(key, def, pref);
}

bool mvBasePrefs::bindString(const std::string& key, const std::string& def, hdi::core::StringPref& pref) {
    boundKeys_.insert(key);
    if (store.getStringPref(key, def, pref) || store.isEmpty()) return pref.isBound();
    noteResetValue(key, storedText(key), "\"" + def + "\"");
    store.remove(key);
    return store.getStringPref(key, def, pref);
}

std::string mvBasePrefs::realText(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string mvBasePrefs::storedText(const std::string& key) {
    if (!store.contains(key)) return {};
    if (std::string unheld = store.unheldNumberText(key); !unheld.empty()) return unheld;
    hdi::core::BoolPref b;
    hdi::core::NumberPref n;
    hdi::core::StringPref t;
    if (store.getBoolPref(key, false, b)) return b.boolValue() ? "true" : "false";
    if (store.getIntegerPref(key, 0, n)) return std::to_string(n.intValue());
    if (store.getRealPref(key, 0, n)) return mvBasePrefs::realText(n.realValue());
    if (store.getStringPref(key, "", t)) return "\"" + t.stringValue() + "\"";
    return {};
}

void mvBasePrefs::noteResetValue(const std::string& key, const std::string& stored, const std::string& used) {
    const std::string line = "\"" + key + "\" was " + stored + ", now " + used;
    if (toldResetValues_.count(line) == 0 &&
        std::find(resetValues_.begin(), resetValues_.end(), line) == resetValues_.end())
        resetValues_.push_back(line);
}

void mvBasePrefs::tellResetValues() {
    if (resetValues_.empty()) return;
    std::vector<std::string> lines;
    lines.swap(resetValues_);
    for (const std::string& line : lines) toldResetValues_.insert(line);
    // While the start-up messages still wait, the reset message among them takes the lines it does not hold
    // yet: one found later this start (a setting checked once the panels are built), or the same value found
    // again after a start that quit before showing it (a file that could not be repaired). The user reads
    // one list, each value once.
    std::vector<std::string>& queue = gGlobals.startupMessages;
    if (!gGlobals.startupMessagesShown) {
        auto queued = std::find(queue.begin(), queue.end(), queuedResetText_);
        if (queuedResetText_.empty() || queued == queue.end())
            queued = std::find_if(queue.begin(), queue.end(),
                                  [](const std::string& m) { return m.rfind(kResetHeader, 0) == 0; });
        if (queued != queue.end()) {
            bool added = false;
            for (const std::string& line : lines) {
                if ((*queued + "\n").find("\n" + line + "\n") != std::string::npos) continue;
                *queued += "\n" + line;
                added = true;
            }
            queuedResetText_ = *queued;
            if (added) keepUnshownMessages();
            return;
        }
    }
    std::string text = kResetHeader;
    for (const std::string& line : lines) text += "\n" + line;
    // Told during start-up, it waits for the start-up messages; afterwards it is an alert of its own.
    queuedResetText_ = gGlobals.startupMessagesShown ? std::string() : text;
    postMessage(text);
}

bool mvBasePrefs::readStore() {
    loadError_.clear();
    writable_ = false;
    const bool loaded = store.load(prefsPath);
    // The file is replaced only where it may be written: a read-only file, or one in a folder nothing can be
    // written in, is the user's to keep as it is. Asked once loaded: what could not be read may have been moved
    // aside, leaving the place free.
    const bool replaceable =
        folderWritable_ && (!hdi::core::pathExists(prefsPath) || hdi::core::isReplaceableFile(prefsPath));
    if (loaded) {
        writable_ = replaceable;
        return true;
    }
    loadError_ = store.lastError();
    // Nothing half-read is used: every key binds to its default.
    for (const std::string& key : store.keys()) store.remove(key);
    const std::string& kept = store.keptCopy();
    writable_ = replaceable && (!hdi::core::pathExists(prefsPath) || (!kept.empty() && sameSizeFiles(prefsPath, kept)));
    return false;
}

bool mvBasePrefs::saveStore() {
    if (!canWritePrefsFile() || store.isEmpty()) return false;
    return store.save(prefsPath);
}

}  // namespace mv
