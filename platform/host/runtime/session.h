#pragma once
// Drives the stand-in host the way a user and the host application would: load and start the plug-in,
// open documents, send notifiers and messages, invoke menus, select tools and make gestures, press keys,
// advance the clock, answer alerts, record and play actions, undo. Shared by the tests and qorhost.
//
// Gestures: the document is snapshotted after the mouse-down callback and restored before every drag event
// after the first and before mouse up, so each drag event builds its preview afresh; state outside the
// document is never reverted. No drag event is sent while the pointer stays within 2 view pixels of the
// press. A whole gesture makes one undo step.

#include "platform/host/runtime/host.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorhost {

class Interface;
class Network;

class Session {
public:
    explicit Session(HostOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host() { return *host_; }
    // Panels, dialogs and widgets as a user acts on them; HTTP requests and their completions.
    Interface& ui() { return *ui_; }
    Network& network() { return *network_; }

    // ---- the plug-in -------------------------------------------------------------------------------------
    bool loadModule(const std::string& path, std::string* error = nullptr);
    bool loadLinked(PluginMainFn entry, const std::string& name = "plug-in");
    PluginRecord* plugin() { return plugin_; }
    // Another plug-in loaded and started beside the plug-in, as a host loads every module in its plug-ins
    // folder: load peers first, so that the plug-in finds them by name. A module that cannot be loaded, or
    // whose Startup fails, is unloaded again and the reason given. Peers shut down after the plug-in.
    bool loadPeer(const std::string& path, std::string* error = nullptr);
    const std::vector<PluginRecord*>& peers() const { return peers_; }
    // The life cycle step by step ...
    QorErr sendStartup();                 // "SP Interface" / "Startup"
    void sendApplicationStarted();        // "AI Application Started Notifier"
    void sendApplicationShutdown();       // "AI Application Shutdown Notifier"
    QorErr sendShutdown();                // "SP Interface" / "Shutdown"
    void unload();
    // ... or in one go: Startup then Application Started; Application Shutdown, Shutdown, unload.
    bool start();
    void stop();
    bool started() const { return plugin_ && plugin_->started; }

    // ---- documents ---------------------------------------------------------------------------------------
    // A document made, opened, closed or brought to the front while a tool's button is down first ends that
    // gesture where the pointer is, in the document it began in: the plug-in never carries a gesture from
    // one document into another.
    Document& newDocument(const std::string& title = "Untitled-1");
    Document& addDocument(std::unique_ptr<Document> doc);
    bool closeDocument();
    Document* document() { return host_->currentDocument(); }
    // Open documents by title, in the order they were opened.
    std::vector<std::string> documentTitles();
    // Makes the document with this title the current one ("AI Document Changed Notifier" when it was not).
    bool activateDocument(const std::string& title);
    // Symbol libraries: opened from a file (the reason in *why when it cannot be read), found by title.
    Document* openLibrary(const std::string& path, std::string* why = nullptr);
    Document* library(const std::string& title);

    // ---- events ------------------------------------------------------------------------------------------
    void fireNotifier(const std::string& name);
    void fireNotifier(int frameworkCode);
    // Sends a host message to the plug-in as a top-level event.
    QorErr sendMessage(const char* caller, const char* selector, SPMessageData& message);
    // Delivers what is pending (after direct changes to the document outside any event).
    void flush();

    // Menus: the plug-in's menu-update callback runs first; a disabled item is not invoked. No menu opens
    // while a tool's or a widget's mouse button is down (Busy).
    enum class MenuResult { Invoked, Disabled, Missing, Busy };
    void updateMenus();
    MenuResult invokeMenu(const std::string& text, const std::string& groupName = {});

    // Tools, by internal name or title.
    bool selectTool(const std::string& name);
    bool selectTool(QorHandle tool);
    // A double click on a tool's icon: the tool becomes the current one, then the host runs the options
    // dialog its plug-in gave it (modally, with the interface's dialog scripts).
    enum class ToolOptions { Opened, NoDialog, NoTool };
    ToolOptions openToolOptions(const std::string& name);
    void hover(hdi::core::ArtboardPoint at, std::uint32_t modifiers = 0);
    void mouseDown(hdi::core::ArtboardPoint at, std::uint32_t modifiers = 0, int clickCount = 1);
    // false when the pointer is still within 2 view pixels of the press (no drag event sent).
    bool dragTo(hdi::core::ArtboardPoint at, std::uint32_t modifiers = 0);
    void mouseUp(hdi::core::ArtboardPoint at, std::uint32_t modifiers = 0);
    int dragEventsSent() const { return dragEvents_; }
    // Between a mouse down the current tool took and its mouse up.
    bool mouseIsDown() const { return pressed_; }
    // A tool's or a custom widget's button is down: a gesture is going on.
    bool inGesture() const;

    bool pressKey(int code, std::uint32_t modifiers = 0);
    void advanceClock(double seconds);

    void queueAlertAnswer(int answer) { host_->alerts().queueAnswer(answer); }
    const std::vector<AlertRecord>& alerts() const { return host_->alerts().log(); }

    void setRecording(bool on) { host_->actions().setRecording(on); }
    const std::vector<RecordedAction>& recordedActions() const { return host_->actions().recorded(); }
    // Plays a recorded action back (a top-level event).
    QorErr playRecorded(std::size_t index, bool showDialog);
    QorErr playAction(const std::string& eventId, const AIActionValueBlock& values, bool showDialog);

    // The host's own commands of its menus (see Host): Transform Again, Expand, the ruler units.
    bool transformAgain(std::string* why = nullptr) { return host_->transformAgain(why); }
    bool expandCommand(std::string* why = nullptr) { return host_->expandSelection(why); }
    bool setRulerUnits(RulerUnits units) { return host_->setRulerUnits(units); }
    bool undo();
    bool redo();
    // One of the host's own edits of the current document (see host_edits.h): one top-level event and one
    // undo step under "Undo "/"Redo " and the name; a refusal changes nothing and gives its reason.
    bool edit(const std::string& name, const std::function<std::string(Document&)>& command, std::string* why = nullptr) {
        return host_->runCommand(name, command, why);
    }
    // One of the host's own transformations (move, rotate, scale): an edit that Transform Again repeats.
    bool transform(const std::string& name, std::function<std::string(Document&)> command, std::string* why = nullptr) {
        return host_->runTransform(name, std::move(command), why);
    }
    std::vector<DrawOp> drawAnnotations();

private:
    std::unique_ptr<Host> host_;
    std::unique_ptr<Interface> ui_;
    std::unique_ptr<Network> network_;
    PluginRecord* plugin_ = nullptr;
    std::vector<PluginRecord*> peers_;
    void stopPeers();
    // Releases a tool's button held down where the pointer is.
    void endGesture();
    std::optional<DocumentSnapshot> pressSnapshot_;
    hdi::core::ArtboardPoint pressPoint_;
    bool pressed_ = false;
    int dragEvents_ = 0;
};

}  // namespace qorhost
