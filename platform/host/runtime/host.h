#pragma once
// The stand-in host application: its suites, the loaded plug-in, the open documents and every registry the
// plug-in fills (menus, tools, notifiers, key hooks, annotators, timers, actions, plug-in groups), with the
// rules by which it delivers events. One host runs at a time, on one thread; the suites reach it through
// Host::active().
//
// Delivery: each top-level event (tool event, menu command, timer, key, host message, notifier the session
// fires) runs to completion; the notifications it raises are queued and delivered after it returns, in
// order; then "AI Plugin Group"/"AI Update" goes once to each dirty plug-in art (its flag cleared when the
// message is sent), round after round until nothing is dirty, up to a cap that reports an update loop. The
// isolation-mode notifiers are delivered at once (re-entrantly). Each top-level event that changes the
// current document makes one undo step under the texts the plug-in set.

#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/host/runtime/alert_box.h"
#include "platform/host/runtime/clock.h"
#include "platform/host/runtime/draw_recording.h"
#include "platform/host/runtime/host_preferences.h"
#include "platform/host/runtime/menus.h"
#include "platform/host/runtime/peer_links.h"
#include "platform/host/runtime/plugin_record.h"
#include "platform/host/runtime/toolbox.h"
#include "platform/host/suites/document_suites.h"
#include "platform/host/suite_registry.h"
#include "platform/suites/runtime_suites.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorhost {

struct HostOptions {
    std::string appName = "Adobe Illustrator";
    int majorVersion = 29;
    std::string versionText = "29.0";
    std::string machineID = "qorhost-stand-in";
    double screenWidth = 1920, screenHeight = 1080;
    // The application data folder; empty: $QORHOST_APPDATA, else the XDG data folder.
    std::string appDataFolder;
    // The Symbols presets folder, the user's desktop and a writable working folder; empty: folders under
    // the application data folder ("qorhost/Presets/Symbols", "qorhost/Desktop", "qorhost/Working").
    std::string symbolsPresetsFolder;
    std::string desktopFolder;
    std::string workingFolder;
    int updateLoopCap = 64;
};

struct NotifierRecord {
    QorHandle handle = 0;
    PluginRecord* owner = nullptr;
    std::string name;
    bool active = true;
};

struct KeyRecord {
    QorHandle handle = 0;
    PluginRecord* owner = nullptr;
    int code = 0;
};

struct AnnotatorRecord {
    QorHandle handle = 0;
    PluginRecord* owner = nullptr;
    std::string name;
    bool active = true;
};

struct PluginGroupRecord {
    QorHandle handle = 0;
    PluginRecord* owner = nullptr;
    std::string name;
};

// What a plug-in sent to another plug-in, and the answer.
using PluginResponder = std::function<QorErr(const std::string& caller, const std::string& selector, void* data,
                                             std::uint64_t size)>;

struct ProgressState {
    std::string text;
    std::int64_t current = 0, maximum = 0;
    bool visible = false;
    bool cancelRequested = false;  // the next update reports a cancel
    int updates = 0;
};

class Host : private DocumentObserver, private DocumentList {
public:
    explicit Host(HostOptions options = {});
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* active();

    const HostOptions& options() const { return options_; }
    SuiteRegistry& suites() { return registry_; }

    // ---- plug-ins --------------------------------------------------------------------------------
    // Loads a module from a path (its PluginMain). nullptr with the reason in *error when it cannot.
    PluginRecord* loadModule(const std::string& path, std::string* error = nullptr);
    PluginRecord* addLinked(PluginMainFn entry, const std::string& name);
    // Forgets everything the plug-in registered, then unloads it.
    void unload(PluginRecord* plugin);
    const std::vector<std::unique_ptr<PluginRecord>>& plugins() const { return plugins_; }
    // Sends one message now. Fills the SPMessageData block.
    QorErr send(PluginRecord& plugin, const char* caller, const char* selector, SPMessageData& message);
    // The latest messages sent, as "caller / selector" (a notifier adds " / " and its name), oldest first: the
    // last kMessageLogSize, so that a long run does not keep every message it ever sent.
    static constexpr std::size_t kMessageLogSize = 4096;
    const std::deque<std::string>& messageLog() const { return messageLog_; }
    void clearMessageLog() { messageLog_.clear(); }
    PluginRecord* record(void* pluginRef);  // nullptr for a reference the host did not give

    // Other plug-ins the loaded one may talk to, by name (none by default).
    void setPeerPlugin(const std::string& name, PluginResponder responder);
    void removePeerPlugin(const std::string& name);
    bool hasPlugin(const std::string& name) const;
    // To a responder of that name, else to a loaded plug-in of that name through its entry point (the
    // message's data and size carry the block); kQorSuiteNotFound when there is neither.
    QorErr sendToPeer(const std::string& name, const std::string& caller, const std::string& selector, void* data,
                      std::uint64_t size);
    // Holds on other plug-ins and the message blocks plug-ins allocate.
    PeerLinks& peerLinks() { return peerLinks_; }

    // ---- documents --------------------------------------------------------------------------------
    Document& newDocument(const std::string& title = "Untitled-1");
    // Takes an opened document; it becomes the current one.
    Document& addDocument(std::unique_ptr<Document> doc);
    bool closeDocument();  // the current one
    Document* currentDocument() override;
    int documentCount() const { return static_cast<int>(documents_.size()); }
    // An open document by its place in the order of opening; nullptr out of range.
    Document* document(int index);
    bool setCurrentDocument(int index);
    UndoHistory* undoHistory();  // of the current document

    // ---- symbol libraries ---------------------------------------------------------------------------
    // Opens a document file as a read-only symbol library, by its content (the native form, whatever the
    // file's extension). Opening the same file again gives the same library while the file holds what it
    // held; a file that changed is read anew (the library it was closes, its art with it), and one that is gone
    // or cannot be read gives nullptr, a line in the host log, and closes the library it was. Otherwise
    // libraries stay open for the host's life; they are never the current document nor among the documents.
    Document* openLibrary(const std::string& path) override;
    std::vector<Document*> libraries() override;
    bool isLibrary(const Document& doc) override;

    // ---- folders ------------------------------------------------------------------------------------
    enum class Folder { SymbolsPresets, Desktop, Working };
    // The folder's path, created when missing (empty when no folder is known).
    std::string folder(Folder which);

    // ---- top-level events ---------------------------------------------------------------------------
    enum class UndoSpan { Step, Begin, Continue, End };
    // Runs f as one top-level event, then delivers the queued notifications and updates. Nested calls run
    // inside the outer event. A Step event while a gesture's step is open (between Begin and End) is part of
    // that step.
    void runEvent(const std::function<void()>& f, UndoSpan span = UndoSpan::Step);
    bool inEvent() const { return depth_ > 0; }
    // Work the host does between events, as its event loop does: handing what finished meanwhile (network
    // replies) to the plug-ins, each as an event of its own. It runs after every top-level event and before
    // each timer, never inside an event nor while a gesture's undo step is open. Setting it returns the
    // work it replaces.
    std::function<void()> setBetweenEvents(std::function<void()> work) {
        std::swap(work, betweenEvents_);
        return work;
    }
    void runBetweenEvents();
    // Queues a notifier for delivery after the current event (at once when no event runs).
    void queueNotifier(const std::string& name);
    // Delivers a notifier now to every active subscriber.
    void deliverNotifier(const std::string& name);
    // Sends the pending notifications and plug-in art updates of the current document.
    void drain();
    // Brings the document up to date: pending plug-in art updates run. Inside an update it does nothing:
    // the running pump updates the rest.
    void refreshDocument();
    // Update loops stopped by the cap, with the ids involved.
    const std::vector<std::string>& hostLog() const { return hostLog_; }
    int updateLoopsReported() const { return updateLoops_; }

    // ---- registries -------------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    AlertBox& alerts() { return alerts_; }
    HostPreferences& preferences() { return prefs_; }
    MenuRegistry& menus() { return menus_; }
    Toolbox& toolbox() { return toolbox_; }
    ActionManager& actions() { return actions_; }
    ProgressState& progress() { return progress_; }

    QorHandle addNotifier(PluginRecord* owner, const std::string& name);
    bool removeNotifier(QorHandle h);
    NotifierRecord* notifier(QorHandle h);
    const std::vector<NotifierRecord>& notifiers() const { return notifiers_; }

    QorHandle registerKey(PluginRecord* owner, int code);
    bool unregisterKey(QorHandle h);
    std::vector<int> registeredKeys() const;
    // Delivers a key press to the registrations of its code; false when none takes it.
    bool pressKey(int code, std::uint32_t modifiers = 0);

    QorHandle addAnnotator(PluginRecord* owner, const std::string& name);
    bool removeAnnotator(QorHandle h);
    AnnotatorRecord* annotator(QorHandle h);
    const std::vector<AnnotatorRecord>& annotators() const { return annotators_; }
    void invalidateAnnotations() { ++invalidations_; }
    int invalidations() const { return invalidations_; }
    // What the annotators show on the canvas: their draw callbacks run (when a document is open) and what they
    // drew is kept. As a screen shows its last painting until something changes, asking again with no event,
    // no invalidation and no change of the document or its view since gives the same drawing without painting
    // again (the plug-in may clear what it drew once).
    std::vector<DrawOp> drawAnnotations();
    DrawRecording* drawContext(QorHandle context);

    QorHandle addPluginGroup(PluginRecord* owner, const std::string& name);
    const PluginGroupRecord* pluginGroup(const std::string& name) const;
    const std::vector<PluginGroupRecord>& pluginGroups() const { return pluginGroups_; }

    // Tools: selecting fires deselect on the old tool, then select on the new (reselect when it is the same).
    bool selectTool(QorHandle tool);
    void deselectTool();
    QorErr sendToolEvent(const char* selector, QorHandle tool, hdi::core::ArtboardPoint at, std::uint32_t modifiers,
                         int clickCount);
    hdi::core::ArtboardPoint pointer() const { return pointer_; }
    // The cursor shown: a built-in kind, or a plug-in's pictures (1x, 1.5x, 2x) with the hot spot in 1x pixels.
    struct Cursor {
        int kind = 0;
        std::array<int, 3> images{};
        int hotX = 0, hotY = 0;
        const PluginRecord* owner = nullptr;
    };
    const Cursor& cursor() const { return cursor_; }
    int cursorKind() const { return cursor_.kind; }
    int cursorImage() const { return cursor_.images[0]; }
    void setCursorKind(int kind) { cursor_ = Cursor{kind, {}, 0, 0, nullptr}; }
    void setCursorImages(const PluginRecord* owner, std::array<int, 3> ids, int hotX, int hotY);

    // Timers: advancing the clock fires every timer that falls due, each as a top-level event.
    QorHandle scheduleTimer(PluginRecord* owner, double delay) { return clock_.schedule(owner, delay); }
    void advanceClock(double seconds);

    // Undo: the current event's flag of the undo suite's tenth function, and every value passed to it.
    void setTransactionFlag(int flag);
    const std::vector<int>& transactionFlags() const { return transactionFlags_; }
    QorErr revertCurrentChanges();
    bool undo();
    bool redo();

    // Transform Again repeats the last transformation the host knows of: that of the plug-in that asked for
    // it through the Transform Again suite after transforming, or the host's own last one (runTransform).
    // Whichever came last takes the place of the other.
    void setTransformAgainTarget(PluginRecord* p) {
        transformAgain_ = p;
        againCommand_ = nullptr;
    }
    PluginRecord* transformAgainTarget() const { return transformAgain_; }
    // The command: the plug-in gets "AI Transform Again" / "AI Go" as a top-level event; the host's own
    // transformation is done again on the selection as one undo step "Transform Again". False, with the
    // reason, when there is none to repeat, the plug-in fails or the host refuses.
    bool transformAgain(std::string* why = nullptr);

    // Actions: playback of a recorded action (a top-level event).
    QorErr playEvent(const std::string& eventId, const AIActionValueBlock& values, bool showDialog);

    // Object > Expand on the selection, one undo step "Expand": "AI Command Notifier: Before Expand3" first
    // (the plug-in may expand art itself, or change what is selected), then each selected object expands and
    // what it became is selected. Refused with nothing selected, as the host's menu item is then disabled.
    bool expandSelection(std::string* why = nullptr);

    // The document's ruler units as the user sets them (the rulers' context menu, Document Setup), a
    // top-level event: a change is told by "AI Document Ruler Unit Changed Notifier". The units are a setting
    // of the document, not content: no undo step, but the document is modified. False without a document.
    bool setRulerUnits(RulerUnits units);

    // One of the host's own commands on the current document, as a top-level event and one undo step under
    // "Undo " and "Redo " and the name, followed by "AI Art Selection Changed Notifier" (the commands change
    // the selection or the selected art). The command returns why it refuses (empty when done); a refusal
    // leaves the document, its undo history and the pending notifications as they were. Run inside another
    // event, it is part of that event's step.
    bool runCommand(const std::string& name, const std::function<std::string(Document&)>& command,
                    std::string* why = nullptr);
    // One of the host's own transformations, run as runCommand runs it; once done it is the one Transform
    // Again repeats.
    bool runTransform(const std::string& name, std::function<std::string(Document&)> command, std::string* why = nullptr);

    // Application state the suites report.
    bool undoSilent = false;  // the current event's silent flag
    std::uint32_t modifierKeys = 0;
    std::uint32_t mouseButtons = 0;
    std::vector<std::string> openedURLs;
    int documentFocusRequests = 0;
    int appContextDepth() const { return appContextDepth_; }
    QorErr pushAppContext(PluginRecord* p);
    QorErr popAppContext(PluginRecord* p);
    const std::string& appDataFolder() const { return appData_; }

    // Drag gestures: the document as it was after mouse down, restored before every drag event after the
    // first and before mouse up.
    std::optional<DocumentSnapshot> snapshotDocument() const;
    void restoreDocument(const DocumentSnapshot& s);

    // The plug-in whose message is being handled (innermost); nullptr between messages.
    PluginRecord* callingPlugin() const { return calls_.empty() ? nullptr : calls_.back(); }

    // ---- pictures ---------------------------------------------------------------------------------
    // A set of pictures a plug-in named: ten ids (light 1x, 1.5x, 2x, 3x, 4x, then dark; 0: that one is not
    // supplied), and where it named them.
    struct PictureUse {
        const PluginRecord* owner = nullptr;
        std::array<int, 10> ids{};
        std::string where;
    };
    // Notes a set a plug-in named (a widget's pictures, a panel's icon, a tool's icons, a cursor, a drawing
    // call's picture); every id its resources lack is logged. True when they hold them all. A set named to be
    // drawn now must be pictures (PNG files); one named for later needs only its files, read when shown.
    enum class PictureNeed { Named, Drawn };
    bool notePictures(const PluginRecord* owner, const std::array<int, 10>& ids, const std::string& where,
                      PictureNeed need = PictureNeed::Named);
    // Every set noted, each once, in order.
    const std::vector<PictureUse>& pictureUses() const { return pictureUses_; }
    // Each id noted that the plug-in's resources lack, once: "<where>: no picture <id> among the resources of
    // <plug-in>".
    const std::vector<std::string>& missingPictures() const { return missingPictures_; }
    // A picture of a plug-in's resources, read as it is shown: one that is not a PNG is noted as missing, with
    // the place it was named.
    std::optional<Picture> picture(const PluginRecord* owner, int id) const;

private:
    // DocumentList (what the document suites see)
    std::vector<Document*> documents() override;
    std::optional<std::uint64_t> documentsVersion() override { return documentsVersion_; }
    void refreshDocument(Document& doc) override;
    std::string pluginGroupForNewArt() override;
    Document* current();

    // DocumentObserver
    void selectionChanged(Document&) override;
    void pluginArtEdited(Document&, ArtId) override;
    void beforeIsolationChange(Document&, bool entering) override;
    void isolationChanged(Document&, bool entered) override;
    void symbolsChanged(Document&) override;

    struct Pending {
        enum Kind { Notifier, NotifyEdits } kind;
        std::string name;
        ArtId art = kNoArt;
    };
    void deliver(const Pending& p);
    void sendPluginArtMessage(const char* selector, ArtId art);
    void pumpUpdates(bool fromRefresh);
    bool stepHistory(bool back);
    void forget(PluginRecord* p);

    struct OpenDocument {
        std::unique_ptr<Document> doc;
        UndoHistory history;
    };

    HostOptions options_;
    SuiteRegistry registry_;
    std::string appData_;
    HostPreferences prefs_;
    Clock clock_;
    AlertBox alerts_;
    MenuRegistry menus_;
    Toolbox toolbox_;
    ActionManager actions_;
    ProgressState progress_;
    std::vector<std::unique_ptr<PluginRecord>> plugins_;
    std::map<std::string, PluginResponder> peers_;
    PeerLinks peerLinks_;
    std::deque<std::string> messageLog_;
    void logMessage(std::string entry);
    std::vector<std::string> hostLog_;

    std::vector<OpenDocument> documents_;
    int current_ = -1;
    struct Library {
        std::string key;  // the file's canonical path
        std::unique_ptr<Document> doc;
        std::string text;  // what the file held when it was read
    };
    std::vector<Library> libraries_;
    std::uint64_t documentsVersion_ = 0;  // grows as documents and libraries open and close

    std::vector<NotifierRecord> notifiers_;
    std::vector<KeyRecord> keys_;
    std::vector<AnnotatorRecord> annotators_;
    std::vector<PluginGroupRecord> pluginGroups_;
    std::map<QorHandle, std::unique_ptr<DrawRecording>> drawContexts_;
    int invalidations_ = 0;
    std::uint64_t eventsRun_ = 0;  // top-level events, so that a painting knows whether one ran since
    // The last painting of the annotators and what it was painted for.
    struct Painting {
        std::vector<DrawOp> ops;
        std::uint64_t events = 0;
        int invalidations = 0;
        const Document* doc = nullptr;
        std::uint64_t revision = 0, selection = 0;
        double zoom = 0;
        hdi::core::ArtboardPoint center;
        bool operator==(const Painting& o) const {
            return events == o.events && invalidations == o.invalidations && doc == o.doc && revision == o.revision &&
                   selection == o.selection && zoom == o.zoom && center.x == o.center.x && center.y == o.center.y;
        }
    };
    std::optional<Painting> painting_;
    std::function<void()> betweenEvents_;
    bool betweenEventsRunning_ = false;

    std::deque<Pending> pending_;
    int depth_ = 0;
    bool draining_ = false;
    std::vector<ArtId> updating_;
    std::vector<PluginRecord*> calls_;
    int updateLoops_ = 0;
    std::optional<DocumentSnapshot> eventStart_;

    hdi::core::ArtboardPoint pointer_;
    Cursor cursor_;
    std::vector<PictureUse> pictureUses_;
    // Also noted when a named picture turns out unreadable as it is shown.
    mutable std::vector<std::string> missingPictures_;
    void noteMissingPicture(const PluginRecord* owner, int id, const std::string& where) const;
    std::vector<int> transactionFlags_;
    PluginRecord* transformAgain_ = nullptr;
    std::function<std::string(Document&)> againCommand_;
    int appContextDepth_ = 0;
};

// A fresh handle, unique for the process.
QorHandle newHandle();

// Registers the runtime's suites (the framework's runtime suites and the AI suites it implements).
void publishRuntimeSuites(SuiteRegistry& registry);

}  // namespace qorhost
