#pragma once
// The maker's shared preferences object: the per-user preferences file ("Morvain" / "Quorvane 23" /
// "Preferences" in the local application data folder), the update-check settings, the two start-up timers
// and the preferences item of the shared "Morvain Plugins" menu group. The plug-in's own keys are added by
// the derived mv::mvPrefs.
//
// A file that cannot be read is never half-used: the framework keeps it aside (path + ".unreadable", or
// ".unreadable 2" and on when copies of other files are kept already), every setting starts from its default,
// and the store is written back only once that copy is safe.

#include "platform/framework/menu_group.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/preferences.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/text_field.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mv {

class mvBasePrefs {
public:
    mvBasePrefs();
    virtual ~mvBasePrefs();
    mvBasePrefs(const mvBasePrefs&) = delete;
    mvBasePrefs& operator=(const mvBasePrefs&) = delete;

    virtual void setDefaults();
    // Finds or makes the preferences folder, loads the file (first run when it is missing), loads the
    // settings and writes the file back at once. A folder that cannot be made (a file of its name in the way)
    // is told at once and left as it is: the settings run on their defaults and nothing is saved that session.
    // A folder nothing can be written in, or a read-only file, is told once too and left as it is, file and
    // mode: the file that is there is read, and nothing is saved that session.
    virtual void startup();
    // Builds the start-up messages dialog and the Update dialog.
    virtual void postStartup();
    // Flushes the file, closes the Update and messages dialogs and stops the start-up timers. Start-up
    // messages not shown yet stay kept for the next start; only when they cannot be kept are they shown now.
    virtual void preShutdown();
    // Removes the preferences menu item.
    virtual void shutdown();
    // Binds and reads the update-check keys.
    virtual void loadPrefs();
    // Copies the update-check settings into the store and saves it.
    virtual void writePrefs();
    // Loads the file into the store again.
    virtual void openPrefsFile();
    virtual void flushPrefs();
    virtual void showWelcome();

    // Puts "<title>..." into the "Morvain Plugins" group under the host's Preferences menu, reusing the group
    // another of the maker's plug-ins made.
    void addMakerMenu(const std::string& title);

    // One-shot start-up timers: the automatic update check after 90 seconds (once, when on and due) and the
    // queued start-up messages after 30 seconds. Neither does anything once pre-shut-down has run.
    void runScheduledUpdateCheck();
    void showQueuedMessages();

    // ---- start-up messages ----
    void buildMessagesDialog();
    void closeMessagesDialog();
    // Start-up messages not shown yet are kept next to the preferences file ("Start-up messages") while they
    // wait, so that a host that quits or fails within the first 30 seconds shows them at its next start,
    // first in the dialog; the file goes once they have been shown. False when they cannot be kept (no
    // usable preferences folder).
    bool keepUnshownMessages();

    // ---- update check ----
    void buildUpdateDialog();
    // Asks the maker's web site for the current version. A check asked for while one is in flight asks
    // nothing more: that request answers both, told as the user's own check when either is.
    void checkForUpdate(bool manual);
    // The next automatic check: today plus the interval (kept within 1 to 180 days); writes the file.
    void scheduleNextUpdateCheck();
    void onAutoCheckToggled();
    void filterDaysField();
    void onDaysFieldChanged();
    void onNotNow();
    void getUpdate();
    // Requests started and not yet answered.
    std::size_t requestsInFlight() const { return requests_.size(); }

    // The maker's web site; the stand-in host may serve it from elsewhere.
    static constexpr const char* kSite = "https://www.morvain.com";

    // The preferences file as last loaded, and whether the store may be written to it.
    bool hasPrefsFile() const { return fileReady_; }
    bool canWritePrefsFile() const { return fileReady_ && writable_; }
    // The error of the last failed load, empty when it succeeded.
    const std::string& loadError() const { return loadError_; }
    // A real as the preferences file writes it: the shortest text that reads back as the same number.
    static std::string realText(double v);

    bool firstRun = false;
    bool scheduledCheckRun = false;
    hdi::core::StringPref vCheckDuePref;
    hdi::core::NumberPref vCheckFreqPref;
    hdi::core::BoolPref autoVCheckPref;
    hdi::core::Preferences store;
    std::string prefsPath;  // first the folder, then the full path of the file
    hdi::core::MenuGroup makerGroup;
    hdi::core::MenuItem prefsItem;
    std::int32_t vCheckFreq = 30;
    bool checkDue = false;
    bool autoVCheck = true;
    std::string vCheckDue;  // "Y-m-d"
    hdi::core::ModalDialog updateDialog;
    std::string daysText;  // last accepted text of the days field
    hdi::core::TextField daysField;
    hdi::core::Label updateLabel;
    hdi::core::Checkbox autoCheckBox;
    std::string downloadUrl;
    std::string downloadName;
    bool manualCheck = false;  // the check started last was asked for by the user
    hdi::core::FloatingDialog messagesDialog;
    hdi::core::TextView messagesView;
    hdi::core::Button messagesOk;

protected:
    // Binds a key with its default. A key of another type in the file is replaced: by its value when it
    // converts (a whole real for an integer key, an integer for a real key), otherwise by the default.
    bool bindBool(const std::string& key, bool def, hdi::core::BoolPref& pref);
    bool bindInteger(const std::string& key, std::int64_t def, hdi::core::NumberPref& pref);
    bool bindReal(const std::string& key, double def, hdi::core::NumberPref& pref);
    bool bindString(const std::string& key, const std::string& def, hdi::core::StringPref& pref);

    // Loads the file at prefsPath. On failure the store is emptied, so every key binds to its default, and
    // writing is allowed only when the unreadable file was kept aside intact.
    bool readStore();
    // A stored value that no setting takes (another type that does not convert, or out of range) was put
    // back to its default: noted with the text of what was stored and of the default, and told by
    // tellResetValues() in one message (a start-up message while the host starts), each only once in a
    // session.
    void noteResetValue(const std::string& key, const std::string& stored, const std::string& used);
    void tellResetValues();
    // The value the store holds for a key as the message quotes it, whatever its type; empty when absent.
    std::string storedText(const std::string& key);
    // Saves the store when that cannot lose the user's file.
    bool saveStore();
    // Tells the lines of the file just loaded that could not be used as they stand (each such key starts from
    // its default, the other settings are read), and the keys no setting binds, which stay in the file as they
    // are: one start-up message, after every key was bound.
    void tellFileLines();

private:
    struct Request;
    friend struct Request;
    void doNothing() {}
    // A request's answer: it is taken out of the list (and freed) before the answer is handled.
    void requestAnswered(Request* request, bool succeeded);
    void handleCheckReply(bool manual, const std::string& body);
    void handleCheckFailure(bool manual, const std::string& error);
    void showUpdateDialog(const std::string& message);
    // The days field as the interval: a number out of 1 to 180 is told and brought within them, text that gives
    // none is told and keeps the interval in force; a message above 30.
    void takeDaysField();
    void stopTimers();
    // Gives the messages dialog its text, the text view as many lines as the text takes (never fewer than
    // its first 120 units), the button under it and the dialog around both.
    void setMessagesText(const std::string& text);
    // Puts the messages kept by an earlier run at the head of the queue (each text once).
    void readKeptMessages();
    void dropKeptMessages();

    std::vector<std::unique_ptr<Request>> requests_;
    std::uint64_t updateTimer_ = 0, messagesTimer_ = 0;
    bool shutDown_ = false;

    bool fileReady_ = false;
    bool folderWritable_ = false;  // a file can be made in the preferences folder
    bool writable_ = false;
    std::string loadError_;
    std::vector<std::string> resetValues_;      // noted, not told yet
    std::set<std::string> boundKeys_;           // the keys some setting was bound to
    std::set<std::string> toldResetValues_;     // told this session
    // The reset message while it waits in the start-up queue: later resets join it.
    std::string queuedResetText_;
    std::string keptMessagesPath_;
    // A kept file that could not be read and could not be copied aside is never written over or removed.
    bool keptMessagesBlocked_ = false;
};

}  // namespace mv
