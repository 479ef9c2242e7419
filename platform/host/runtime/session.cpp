/*
 * Plays the user's part against a host it owns: it loads one main plug-in and further peers, and
 * turns clicks, keys, menu picks and document changes into events. Messages to plug-ins go out
 * inside the host's runEvent, whose undo span says how the event joins the steps around it. A main
 * plug-in is loaded, started, used and stopped in that order, and the destructor does whatever of
 * the ending is still due. Press, drag and release share the pressed flag, press point, drag count
 * and document snapshot, so calls that change the current document end a gesture first.
 */
#include "platform/host/runtime/session.h"

#include "platform/host/net/network.h"
#include "platform/host/ui/interface.h"
#include "platform/values/number_bounds.h"


#include <algorithm>
#include <cmath>

namespace qorhost {

// Members are built in the order the class declares them, whatever this list says, so host_ has to
// be declared ahead of the two that dereference it.
Session::Session(HostOptions options)
    : host_(std::make_unique<Host>(std::move(options))),
      ui_(std::make_unique<Interface>(*host_)),
      network_(std::make_unique<Network>(*host_)) {}

Session::~Session() {
    // A plug-in that was loaded but never started, or whose startup failed, is unloaded without
    // any shutdown message.
    if (started()) stop();
    else if (plugin_) unload();
    // Needed for the branches that skip stop; after stop the list is already empty.
    stopPeers();
    network_.reset();  // joins its workers before the host goes
    ui_.reset();
}

// ---- the plug-in -----------------------------------------------------------------------------------------

bool Session::loadModule(const std::string& path, std::string* error) {
    if (plugin_) {
        if (error) *error = "a plug-in is loaded already";
        return false;
    }
    plugin_ = host_->loadModule(path, error);
    return plugin_ != nullptr;
}

bool Session::loadLinked(PluginMainFn entry, const std::string& name) {
    if (plugin_) return false;
    plugin_ = host_->addLinked(entry, name);
    return plugin_ != nullptr;
}

// A peer joins peers_ only once its startup succeeded. On failure it is unloaded here, so
// stopPeers never sends a shutdown to a plug-in that did not start.
bool Session::loadPeer(const std::string& path, std::string* error) {
    PluginRecord* peer = host_->loadModule(path, error);
    if (!peer) return false;
    SPMessageData m;
    QorErr err = kQorNoErr;
    host_->runEvent([&] { err = host_->send(*peer, kSPInterfaceCaller, kSPStartupSelector, m); });
    if (err != kQorNoErr) {
        if (error) *error = path + " did not start";
        // The interface is told first, while the record it is given is still loaded.
        ui_->forgetPlugin(peer);
        host_->unload(peer);
        return false;
    }
    peer->started = true;
    peers_.push_back(peer);
    return true;
}

void Session::stopPeers() {
    // Last started, first stopped. Each peer leaves the list before its shutdown is sent, and the
    // result of that message is ignored: the peer is unloaded either way.
    while (!peers_.empty()) {
        PluginRecord* peer = peers_.back();
        peers_.pop_back();
        SPMessageData m;
        host_->runEvent([&] { host_->send(*peer, kSPInterfaceCaller, kSPShutdownSelector, m); });
        peer->started = false;
        ui_->forgetPlugin(peer);
        host_->unload(peer);
    }
}

QorErr Session::sendStartup() {
    if (!plugin_) return kQorBadParameter;
    SPMessageData m;
    QorErr err = kQorNoErr;
    host_->runEvent([&] { err = host_->send(*plugin_, kSPInterfaceCaller, kSPStartupSelector, m); });
    // Set only after the event, so the menu updates, which skip plug-ins not started, pass this
    // one over until its startup has succeeded.
    plugin_->started = err == kQorNoErr;
    return err;
}

void Session::sendApplicationStarted() {
    host_->runEvent([&] { host_->deliverNotifier(kApplicationStartedNotifier); });
}

void Session::sendApplicationShutdown() {
    host_->runEvent([&] { host_->deliverNotifier(kApplicationShutdownNotifier); });
}

QorErr Session::sendShutdown() {
    if (!plugin_ || !plugin_->started) return kQorBadParameter;
    SPMessageData m;
    QorErr err = kQorNoErr;
    host_->runEvent([&] { err = host_->send(*plugin_, kSPInterfaceCaller, kSPShutdownSelector, m); });
    // Cleared even when the plug-in reports an error, so a second call fails instead of sending
    // shutdown twice.
    plugin_->started = false;
    return err;
}

void Session::unload() {
    if (!plugin_) return;
    ui_->forgetPlugin(plugin_);
    host_->unload(plugin_);
    plugin_ = nullptr;
}

bool Session::start() {
    if (sendStartup() != kQorNoErr) return false;
    sendApplicationStarted();
    return true;
}

// The order matters: the release reaches a plug-in that is still running, the application's
// shutdown notice precedes the plug-in's own shutdown message, and peers go last so that they are
// still loaded while the main plug-in shuts down.
void Session::stop() {
    endGesture();  // the host quitting lets go of the button first
    if (started()) {
        sendApplicationShutdown();
        sendShutdown();
    }
    unload();
    stopPeers();
}

// ---- documents -------------------------------------------------------------------------------------------

void Session::endGesture() {
    // Releases at the host's last pointer position with the modifiers then held. This covers a
    // tool's press only; a pressed widget counts in inGesture but is not let go here.
    if (pressed_) mouseUp(host_->pointer(), host_->modifierKeys);
}

bool Session::inGesture() const { return pressed_ || (ui_ && ui_->widgetPressed()); }

Document& Session::newDocument(const std::string& title) {
    // A release after a drag restores the snapshot taken at the press, so it must happen before
    // another document becomes current. The other document calls end the gesture for the same
    // reason.
    endGesture();
    Document* d = nullptr;
    host_->runEvent([&] { d = &host_->newDocument(title); }, Host::UndoSpan::Continue);
    return *d;
}

Document& Session::addDocument(std::unique_ptr<Document> doc) {
    endGesture();
    Document* d = nullptr;
    host_->runEvent([&] { d = &host_->addDocument(std::move(doc)); }, Host::UndoSpan::Continue);
    return *d;
}

bool Session::closeDocument() {
    endGesture();
    bool ok = false;
    host_->runEvent([&] { ok = host_->closeDocument(); }, Host::UndoSpan::Continue);
    return ok;
}

std::vector<std::string> Session::documentTitles() {
    std::vector<std::string> out;
    for (int i = 0; i < host_->documentCount(); ++i) out.push_back(host_->document(i)->title());
    return out;
}

bool Session::activateDocument(const std::string& title) {
    for (int i = 0; i < host_->documentCount(); ++i) {
        // The first document with the title wins, so a later one of the same title cannot be
        // reached this way. Choosing the document that is already current leaves a gesture
        // running.
        if (host_->document(i)->title() != title) continue;
        if (host_->document(i) != host_->currentDocument()) endGesture();
        host_->runEvent([&] { host_->setCurrentDocument(i); }, Host::UndoSpan::Continue);
        return true;
    }
    return false;
}

Document* Session::openLibrary(const std::string& path, std::string* why) {
    // The log's length beforehand tells whether this call added a line: if it grew, its last line
    // becomes the reason, otherwise a general message does.
    const std::size_t logged = host_->hostLog().size();
    Document* lib = host_->openLibrary(path);
    if (!lib && why)
        *why = host_->hostLog().size() > logged ? host_->hostLog().back() : "cannot open the symbol library " + path;
    return lib;
}

Document* Session::library(const std::string& title) {
    for (Document* lib : host_->libraries())
        if (lib->title() == title) return lib;
    return nullptr;
}

// ---- events ----------------------------------------------------------------------------------------------

void Session::fireNotifier(const std::string& name) {
    host_->runEvent([&] { host_->deliverNotifier(name); });
}

void Session::fireNotifier(int frameworkCode) { fireNotifier(std::string(qorsuite::notifierNameOf(frameworkCode))); }

QorErr Session::sendMessage(const char* caller, const char* selector, SPMessageData& message) {
    if (!plugin_) return kQorBadParameter;
    QorErr err = kQorNoErr;
    host_->runEvent([&] { err = host_->send(*plugin_, caller, selector, message); });
    return err;
}

// The event has no body of its own, so only what runEvent does around a body takes place.
void Session::flush() { host_->runEvent([] {}, Host::UndoSpan::Continue); }

void Session::updateMenus() {
    host_->runEvent([&] {
        for (const auto& p : host_->plugins()) {
            if (!p->started) continue;
            QorMenuMessage m;
            host_->send(*p, kMenuCaller, kUpdateMenuItemSelector, m.d);
        }
    });
}

Session::MenuResult Session::invokeMenu(const std::string& text, const std::string& groupName) {
    if (inGesture()) return MenuResult::Busy;
    MenuResult result = MenuResult::Missing;
    host_->runEvent([&] {
        // Every started plug-in gets to update its items first, within the same event, so the
        // lookup and the enabled check below see the menu as it stands now.
        for (const auto& p : host_->plugins()) {
            if (!p->started) continue;
            QorMenuMessage m;
            host_->send(*p, kMenuCaller, kUpdateMenuItemSelector, m.d);
        }
        MenuItemRecord* item = host_->menus().findItem(text, groupName);
        // An item without an owner has no plug-in to send to and is reported as Missing, like one
        // that is not found.
        if (!item || !item->owner) return;
        if (!item->enabled) {
            result = MenuResult::Disabled;
            return;
        }
        result = MenuResult::Invoked;
        QorMenuMessage m;
        m.item = item->handle;
        host_->send(*item->owner, kMenuCaller, kGoMenuItemSelector, m.d);
    });
    return result;
}

bool Session::selectTool(const std::string& name) {
    const ToolRecord* t = host_->toolbox().findByName(name);
    return t && selectTool(t->handle);
}

bool Session::selectTool(QorHandle tool) {
    bool ok = false;
    host_->runEvent([&] { ok = host_->selectTool(tool); });
    return ok;
}

Session::ToolOptions Session::openToolOptions(const std::string& name) {
    const ToolRecord* t = host_->toolbox().findByName(name);
    if (!t) return ToolOptions::NoTool;
    // The handle is copied because selecting runs an event that may change the toolbox; the record
    // is then looked up afresh instead of reusing t.
    const QorHandle tool = t->handle;
    if (!selectTool(tool)) return ToolOptions::NoTool;
    const ToolRecord* after = host_->toolbox().find(tool);
    const QorHandle dialog = after ? after->optionsDialog : 0;
    bool ran = false;
    if (dialog) host_->runEvent([&] { ran = ui_->runModal(dialog, nullptr); });
    // NoDialog covers both a tool without an options dialog and a dialog that did not run; the
    // tool stays selected in either case.
    return ran ? ToolOptions::Opened : ToolOptions::NoDialog;
}

namespace {
// The canvas reaches the artboard's bound and no farther: the pointer stops at its edge, so no tool event
// reports a point beyond it.
hdi::core::ArtboardPoint onCanvas(hdi::core::ArtboardPoint p) {
    const double m = hdi::core::kMaxCoordinate;
    // clamp would pass a NaN through, since its comparisons are all false, so NaN becomes 0.
    // Infinities end at the bound.
    return {std::isnan(p.x) ? 0 : std::clamp(p.x, -m, m), std::isnan(p.y) ? 0 : std::clamp(p.y, -m, m)};
}
}  // namespace

void Session::hover(hdi::core::ArtboardPoint at, std::uint32_t modifiers) {
    at = onCanvas(at);
    const QorHandle tool = host_->toolbox().current();
    if (!tool) return;
    host_->modifierKeys = modifiers;
    host_->runEvent([&] { host_->sendToolEvent(kTrackToolCursorSelector, tool, at, modifiers, 0); });
}

// Opens the gesture and its undo span, which drags continue and mouseUp ends. Without a current
// tool nothing is pressed, so later drags and releases do nothing.
void Session::mouseDown(hdi::core::ArtboardPoint at, std::uint32_t modifiers, int clickCount) {
    at = onCanvas(at);
    const QorHandle tool = host_->toolbox().current();
    if (!tool) return;
    host_->modifierKeys = modifiers;
    host_->mouseButtons = kQorLeftButton;
    pressed_ = true;
    pressPoint_ = at;
    dragEvents_ = 0;
    host_->runEvent([&] { host_->sendToolEvent(kToolMouseDownSelector, tool, at, modifiers, clickCount); },
                    Host::UndoSpan::Begin);
    // Taken after the tool handled the press, so whatever it made then is part of the state that
    // drags return to.
    pressSnapshot_ = host_->snapshotDocument();
}

bool Session::dragTo(hdi::core::ArtboardPoint at, std::uint32_t modifiers) {
    at = onCanvas(at);
    const QorHandle tool = host_->toolbox().current();
    if (!tool || !pressed_) return false;
    if (dragEvents_ == 0) {
        const double zoom = document() ? document()->view().zoom() : 1.0;
        // The first drag has to leave a square of 2 around the press, scaled by the zoom: at zoom
        // 4 a move of 0.5 gives 2.0 and is ignored, while 0.6 gives 2.4 and counts. Once one drag
        // was sent, every further move goes through, even back to the press point.
        if (std::fabs(at.x - pressPoint_.x) * zoom <= 2.0 && std::fabs(at.y - pressPoint_.y) * zoom <= 2.0) return false;
    }
    host_->modifierKeys = modifiers;
    host_->runEvent(
        [&] {
            // From the second drag on, the document returns to its state just after the press, so
            // each drag is drawn afresh and does not pile up on the one before. The first has no
            // earlier drag to take back.
            if (dragEvents_ > 0 && pressSnapshot_) host_->restoreDocument(*pressSnapshot_);
            host_->sendToolEvent(kToolMouseDragSelector, tool, at, modifiers, 0);
        },
        Host::UndoSpan::Continue);
    ++dragEvents_;
    return true;
}

void Session::mouseUp(hdi::core::ArtboardPoint at, std::uint32_t modifiers) {
    at = onCanvas(at);
    const QorHandle tool = host_->toolbox().current();
    // Only the press matters here: with no tool left, the release is not sent, but the undo span
    // still ends and the flag is still cleared.
    if (!pressed_) return;
    host_->modifierKeys = modifiers;
    host_->runEvent(
        [&] {
            // The last drag's changes are taken back too, so the tool has to make the final result
            // in its mouse-up. A plain click keeps what the press made.
            if (dragEvents_ > 0 && pressSnapshot_) host_->restoreDocument(*pressSnapshot_);
            // Cleared before the message goes out, so the tool finds the button up while handling
            // it.
            host_->mouseButtons = 0;
            if (tool) host_->sendToolEvent(kToolMouseUpSelector, tool, at, modifiers, 0);
        },
        Host::UndoSpan::End);
    // Cleared only after the event, so inGesture still holds while the tool handles the release.
    pressed_ = false;
    pressSnapshot_.reset();
}

bool Session::pressKey(int code, std::uint32_t modifiers) {
    bool delivered = false;
    // The keys pressed with it are held while it is handled.
    const std::uint32_t held = host_->modifierKeys;
    host_->modifierKeys = modifiers;
    // A key pressed while a tool's or a widget's button is down belongs to that gesture's step (the host
    // keeps it there).
    host_->runEvent([&] { delivered = host_->pressKey(code, modifiers); });
    host_->modifierKeys = held;
    return delivered;
}

void Session::advanceClock(double seconds) {
    host_->advanceClock(seconds);
    // Waiting is when finished requests reach the plug-in, always on this thread.
    network_->deliverCompletions();
}

QorErr Session::playRecorded(std::size_t index, bool showDialog) {
    // This refers to the live list, which can grow during playback and move its entries; hence the
    // copy taken below.
    const auto& rec = host_->actions().recorded();
    if (index >= rec.size()) return kQorBadParameter;
    const RecordedAction action = rec[index];  // playing may record again
    return playAction(action.eventId, action.values, showDialog);
}

QorErr Session::playAction(const std::string& eventId, const AIActionValueBlock& values, bool showDialog) {
    QorErr err = kQorNoErr;
    host_->runEvent([&] { err = host_->playEvent(eventId, values, showDialog); });
    return err;
}

// Undo and redo run under Continue, as the document calls do, while menu picks, tool choices and
// played actions take the default span.
bool Session::undo() {
    bool ok = false;
    host_->runEvent([&] { ok = host_->undo(); }, Host::UndoSpan::Continue);
    return ok;
}

bool Session::redo() {
    bool ok = false;
    host_->runEvent([&] { ok = host_->redo(); }, Host::UndoSpan::Continue);
    return ok;
}

std::vector<DrawOp> Session::drawAnnotations() { return host_->drawAnnotations(); }

}  // namespace qorhost
