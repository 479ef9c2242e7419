// How the host delivers events: top-level events, queued notifications, the plug-in art update pump,
// tools, keys, annotators, timers, undo, Transform Again, actions and the Expand command.

#include "platform/host/runtime/host.h"

#include <algorithm>

namespace qorhost {

namespace {
constexpr const char* kSelectionChanged = "AI Art Selection Changed Notifier";
constexpr const char* kDocumentChanged = "AI Document Changed Notifier";
constexpr const char* kBeforeIsolation = "AI Before Isolation Mode Changed Notifier";
constexpr const char* kIsolationChanged = "AI Isolation Mode Changed Notifier";
constexpr const char* kBeforeExpand = "AI Command Notifier: Before Expand3";
constexpr const char* kRulerUnitsChanged = "AI Document Ruler Unit Changed Notifier";

struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth) : d(depth) { ++d; }
    ~DepthGuard() { --d; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

void Host::runEvent(const std::function<void()>& f, UndoSpan span) {
    if (depth_ > 0) {  // inside another event: part of it
        f();
        return;
    }
    Document* doc = currentDocument();
    UndoHistory* history = undoHistory();
    // An event of its own while a gesture's step is open (a key, the space bar, a timer) belongs to the
    // gesture, as a key pressed mid-drag does in the host: ending the step here would leave the gesture's
    // later events outside any step.
    if (span == UndoSpan::Step && history && history->isOpen()) span = UndoSpan::Continue;
    const bool opens = span == UndoSpan::Step || span == UndoSpan::Begin;
    if (doc && history && opens) {
        history->begin(*doc);
        eventStart_ = doc->snapshot();
    }
    // An event of a gesture's step has its own silent mark, as an event of a step of its own has.
    const bool goesOn = doc && history && !opens && history->isOpen();
    if (goesOn) history->beginEvent(*doc);
    if (opens || goesOn) undoSilent = false;
    ++eventsRun_;
    {
        DepthGuard guard(depth_);
        f();
    }
    drain();
    // The step belongs to the document it began on, if that is still open.
    if (span == UndoSpan::Step || span == UndoSpan::End) {
        for (auto& d : documents_)
            if (d.doc.get() == doc && d.history.isOpen()) d.history.end(*d.doc);
        eventStart_.reset();
    }
    runBetweenEvents();
}

void Host::runBetweenEvents() {
    if (!betweenEvents_ || betweenEventsRunning_ || depth_ > 0) return;
    // A gesture's events make one step: what arrives meanwhile waits for its end.
    for (auto& d : documents_)
        if (d.history.isOpen()) return;
    betweenEventsRunning_ = true;
    const std::function<void()> work = betweenEvents_;  // the work may replace itself
    work();
    betweenEventsRunning_ = false;
}

void Host::queueNotifier(const std::string& name) {
    // One pending notification of a kind is enough: it says "this changed", not how often.
    for (const auto& p : pending_)
        if (p.kind == Pending::Notifier && p.name == name) return;
    pending_.push_back(Pending{Pending::Notifier, name, kNoArt});
}

void Host::deliverNotifier(const std::string& name) {
    std::vector<QorHandle> targets;
    for (const auto& n : notifiers_)
        if (n.name == name) targets.push_back(n.handle);
    for (QorHandle h : targets) {
        NotifierRecord* n = notifier(h);  // a handler may have removed a later subscription
        if (!n || !n->active) continue;
        QorNotifierMessage m;
        m.notifier = h;
        const std::string type = n->name;
        m.type = type.c_str();
        send(*n->owner, kNotifierCaller, kNotifySelector, m.d);
    }
}

void Host::deliver(const Pending& p) {
    if (p.kind == Pending::Notifier) deliverNotifier(p.name);
    else sendPluginArtMessage(kPluginGroupNotifyEditsSelector, p.art);
}

void Host::sendPluginArtMessage(const char* selector, ArtId art) {
    Document* doc = currentDocument();
    if (!doc || !doc->exists(art)) return;
    const PluginGroupRecord* g = pluginGroup(doc->pluginGroupOf(art));
    if (!g || !g->owner) return;  // nobody owns it: it keeps its result as it is
    PluginRecord* owner = g->owner;
    QorPluginGroupMessage m;
    m.pluginGroup = g->handle;
    m.art = art;
    const bool update = std::string(selector) == kPluginGroupUpdateSelector;
    if (update) updating_.push_back(art);
    send(*owner, kPluginGroupCaller, selector, m.d);
    if (update) updating_.erase(std::find(updating_.begin(), updating_.end(), art));
}

void Host::pumpUpdates(bool fromRefresh) {
    const auto dirtyNow = [&](Document* doc) {
        std::vector<ArtId> dirty = doc ? doc->dirtyPluginArt() : std::vector<ArtId>{};
        dirty.erase(std::remove_if(dirty.begin(), dirty.end(),
                                   [&](ArtId id) { return std::find(updating_.begin(), updating_.end(), id) != updating_.end(); }),
                    dirty.end());
        return dirty;
    };
    // Each round delivers what is pending, then updates what is dirty; what those handlers raise waits for
    // the next round. Rounds are capped so that handlers that keep raising work cannot hang the host.
    for (int round = 0;; ++round) {
        const bool notifications = !fromRefresh && !pending_.empty();
        std::vector<ArtId> dirty = dirtyNow(currentDocument());
        if (!notifications && dirty.empty()) return;
        if (round >= options_.updateLoopCap) {
            std::string ids;
            for (ArtId id : dirty) {
                currentDocument()->clearDirty(id);
                ids += (ids.empty() ? "" : ", ") + std::to_string(id);
            }
            ++updateLoops_;
            if (!dirty.empty())
                hostLog_.push_back("update loop: plug-in art still dirty after " + std::to_string(round) +
                                   " rounds of updates (art " + ids + "); stopped");
            if (notifications) {
                std::string names;
                for (const auto& p : pending_) names += (names.empty() ? "" : ", ") + (p.name.empty() ? "AI Notify Edits" : p.name);
                hostLog_.push_back("notification loop: still raising " + names + " after " + std::to_string(round) +
                                   " rounds; dropped");
                pending_.clear();
            }
            return;
        }
        if (notifications) {
            std::deque<Pending> batch;
            batch.swap(pending_);
            for (const auto& p : batch) deliver(p);
        }
        Document* doc = currentDocument();
        for (ArtId id : dirtyNow(doc)) {
            if (!doc || !doc->isDirty(id)) continue;
            doc->clearDirty(id);  // cleared when sent: the handler may decide not to rebuild
            sendPluginArtMessage(kPluginGroupUpdateSelector, id);
            doc = currentDocument();
        }
    }
}

void Host::drain() {
    if (draining_) return;
    draining_ = true;
    {
        DepthGuard guard(depth_);  // what handlers do now is part of the event being finished
        pumpUpdates(false);
    }
    draining_ = false;
}

void Host::refreshDocument() {
    // Inside an update the pump that sent it goes on with the rest; updating them from here would nest
    // one update inside another for every dirty art of the document.
    if (!updating_.empty()) return;
    DepthGuard guard(depth_);
    pumpUpdates(true);
}

// ---- document observer -------------------------------------------------------------------------------------

void Host::selectionChanged(Document& d) {
    if (&d == currentDocument()) queueNotifier(kSelectionChanged);
}

void Host::pluginArtEdited(Document& d, ArtId art) {
    if (&d != currentDocument()) return;
    for (const auto& p : pending_)
        if (p.kind == Pending::NotifyEdits && p.art == art) return;
    pending_.push_back(Pending{Pending::NotifyEdits, {}, art});
}

void Host::beforeIsolationChange(Document& d, bool) {
    if (&d == currentDocument()) deliverNotifier(kBeforeIsolation);
}

void Host::isolationChanged(Document& d, bool) {
    if (&d == currentDocument()) deliverNotifier(kIsolationChanged);
}

// ---- tools, keys, annotators ------------------------------------------------------------------------------

QorErr Host::sendToolEvent(const char* selector, QorHandle tool, hdi::core::ArtboardPoint at, std::uint32_t modifiers,
                           int clickCount) {
    const ToolRecord* t = toolbox_.find(tool);
    if (!t || !t->owner) return kQorBadParameter;
    pointer_ = at;
    QorToolMessage m;
    m.tool = tool;
    m.cursorX = at.x;
    m.cursorY = at.y;
    m.modifiers = modifiers;
    m.clickCount = clickCount;
    m.time = clock_.timeOfDay();
    return send(*t->owner, kToolCaller, selector, m.d);
}

bool Host::selectTool(QorHandle tool) {
    if (!toolbox_.find(tool)) return false;
    const QorHandle old = toolbox_.current();
    if (old == tool) {
        sendToolEvent(kReselectToolSelector, tool, pointer_, modifierKeys, 0);
        return true;
    }
    // During its deselect the old tool is still the current one.
    if (old) sendToolEvent(kDeselectToolSelector, old, pointer_, modifierKeys, 0);
    toolbox_.setCurrent(tool);
    sendToolEvent(kSelectToolSelector, tool, pointer_, modifierKeys, 0);
    return true;
}

void Host::deselectTool() {
    const QorHandle old = toolbox_.current();
    if (!old) return;
    sendToolEvent(kDeselectToolSelector, old, pointer_, modifierKeys, 0);
    toolbox_.setCurrent(0);
}

bool Host::pressKey(int code, std::uint32_t modifiers) {
    std::vector<QorHandle> targets;
    for (const auto& k : keys_)
        if (k.code == code) targets.push_back(k.handle);
    bool delivered = false;
    for (QorHandle h : targets) {
        auto it = std::find_if(keys_.begin(), keys_.end(), [&](const auto& k) { return k.handle == h; });
        if (it == keys_.end()) continue;  // unregistered by an earlier handler
        QorKeyMessage m;
        m.registration = h;
        m.keyCode = code;
        m.modifiers = modifiers;
        send(*it->owner, kKeyCaller, kKeyDownSelector, m.d);
        delivered = true;
    }
    return delivered;
}

std::vector<DrawOp> Host::drawAnnotations() {
    std::vector<DrawOp> out;
    if (documents_.empty()) return out;
    Document* doc = currentDocument();
    const auto paintedFor = [&] {
        Painting p;
        p.events = eventsRun_;
        p.invalidations = invalidations_;
        p.doc = doc;
        if (doc) {
            p.revision = doc->revision();
            p.selection = doc->selectionRevision();
            p.zoom = doc->view().zoom();
            p.center = doc->view().center();
        }
        return p;
    };
    if (painting_ && *painting_ == paintedFor()) return painting_->ops;
    std::vector<QorHandle> targets;
    for (const auto& a : annotators_)
        if (a.active) targets.push_back(a.handle);
    for (QorHandle h : targets) {
        AnnotatorRecord* a = annotator(h);
        if (!a || !a->active) continue;
        const QorHandle ctx = newHandle();
        drawContexts_[ctx] = std::make_unique<DrawRecording>(a->name, a->owner);
        QorAnnotatorMessage m;
        m.annotator = h;
        m.drawContext = ctx;
        send(*a->owner, kAnnotationCaller, kDrawAnnotationSelector, m.d);
        const auto& ops = drawContexts_[ctx]->ops();
        out.insert(out.end(), ops.begin(), ops.end());
        drawContexts_.erase(ctx);
    }
    // Taken after painting: what the draw callbacks themselves changed belongs to this painting.
    painting_ = paintedFor();
    painting_->ops = out;
    return out;
}

// ---- timers --------------------------------------------------------------------------------------------------

void Host::advanceClock(double seconds) {
    if (!(seconds > 0)) return;
    // What arrived while the host waited is handled before any timer falls due; each timer's event is
    // followed by what arrived by then.
    runBetweenEvents();
    const double target = clock_.now() + seconds;
    while (auto due = clock_.takeDue(target)) {
        clock_.setNow(std::max(clock_.now(), due->at));
        PluginRecord* owner = due->owner;
        if (!owner) continue;
        runEvent([&] {
            QorTimerMessage m;
            m.timer = due->timer;
            send(*owner, kTimerCaller, kGoTimerSelector, m.d);
        });
    }
    clock_.setNow(target);
}

// ---- undo ----------------------------------------------------------------------------------------------------

void Host::setTransactionFlag(int flag) { transactionFlags_.push_back(flag); }

QorErr Host::revertCurrentChanges() {
    Document* doc = currentDocument();
    if (!doc || !eventStart_) return kQorBadParameter;
    doc->restore(*eventStart_);
    return kQorNoErr;
}

namespace {
// Whether bringing back the content would enter or leave isolation mode.
bool isolationFlips(const Document& doc, const DocumentSnapshot* target) {
    return target && (target->content().isolation.art != kNoArt) != doc.isInIsolationMode();
}
}  // namespace

bool Host::undo() { return stepHistory(true); }
bool Host::redo() { return stepHistory(false); }

bool Host::stepHistory(bool back) {
    Document* doc = currentDocument();
    UndoHistory* h = undoHistory();
    if (!doc || !h) return false;
    const bool reopen = h->isOpen();
    if (reopen) h->end(*doc);
    // Undoing into or out of isolation mode tells the plug-ins as entering or leaving it does.
    const bool flips = isolationFlips(*doc, back ? h->undoTarget() : h->redoTarget());
    if (flips) deliverNotifier(kBeforeIsolation);
    const bool ok = back ? h->undo(*doc) : h->redo(*doc);
    if (flips) deliverNotifier(kIsolationChanged);
    if (reopen) {
        h->begin(*doc);
        eventStart_ = doc->snapshot();
    }
    if (ok) queueNotifier(kDocumentChanged);
    return ok;
}

// ---- commands ------------------------------------------------------------------------------------------------

bool Host::transformAgain(std::string* why) {
    if (PluginRecord* target = transformAgain_) {
        QorErr err = kQorNoErr;
        runEvent([&] {
            QorTransformAgainMessage m;
            err = send(*target, kTransformAgainCaller, kTransformAgainSelector, m.d);
        });
        if (err != kQorNoErr && why) *why = "the plug-in's Transform Again failed (error " + std::to_string(err) + ")";
        return err == kQorNoErr;
    }
    if (!againCommand_) {
        if (why) *why = "there is no transformation to do again";
        return false;
    }
    // A copy: the repeat must not replace what it runs.
    const std::function<std::string(Document&)> command = againCommand_;
    return runCommand("Transform Again", command, why);
}

QorErr Host::playEvent(const std::string& eventId, const AIActionValueBlock& values, bool showDialog) {
    if (const ActionEvent* e = actions_.event(eventId); e && e->owner) {
        PluginRecord* owner = e->owner;
        AIActionValueBlock* block = actions_.newBlock();
        *block = values;
        QorActionMessage m;
        m.eventId = eventId.c_str();
        m.parameters = block;
        m.showDialog = showDialog;
        const QorErr err = send(*owner, kActionManagerCaller, kDoActionSelector, m.d);
        actions_.disposeBlock(block);
        return err;
    }
    if (const auto* action = actions_.hostAction(eventId)) return (*action)(values, showDialog ? 3 : 0);
    return kQorBadParameter;
}

bool Host::runCommand(const std::string& name, const std::function<std::string(Document&)>& command, std::string* why) {
    std::string refusal;
    const bool nested = inEvent();
    if (!currentDocument()) refusal = "no document is open";
    else
        runEvent([&] {
            Document& doc = *currentDocument();
            const std::size_t pendingBefore = pending_.size();
            const std::uint64_t revision = doc.revision(), selection = doc.selectionRevision();
            // The event's own start serves unless this runs inside another event.
            std::optional<DocumentSnapshot> own;
            if (nested || !eventStart_) own = doc.snapshot();
            const DocumentSnapshot& start = own ? *own : *eventStart_;
            refusal = command(doc);
            if (refusal.empty()) {
                // The commands act on the selection: what is selected, or what it looks like, has changed.
                queueNotifier(kSelectionChanged);
                if (UndoHistory* h = undoHistory(); h && !nested) h->setTexts("Undo " + name, "Redo " + name);
                return;
            }
            // A refusal found part way is taken back whole, with what it raised.
            if (doc.revision() != revision || doc.selectionRevision() != selection) doc.restore(start);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(std::min(pendingBefore, pending_.size())),
                           pending_.end());
            if (UndoHistory* h = undoHistory(); h && !nested) h->abandon();
        });
    if (why) *why = refusal;
    return refusal.empty();
}

bool Host::runTransform(const std::string& name, std::function<std::string(Document&)> command, std::string* why) {
    if (!runCommand(name, command, why)) return false;
    transformAgain_ = nullptr;
    againCommand_ = std::move(command);
    return true;
}

bool Host::expandSelection(std::string* why) {
    return runCommand("Expand", [&](Document& doc) -> std::string {
        if (!doc.hasSelection()) return "nothing is selected";
        deliverNotifier(kBeforeExpand);  // the plug-in may still change what is selected
        std::vector<ArtId> targets;
        for (ArtId id : doc.selection()) {
            if (doc.isLayer(id)) continue;
            // A group counts only when all of it is selected; otherwise its selected members do.
            const ArtKind k = doc.kind(id);
            if ((k == ArtKind::Group || k == ArtKind::CompoundPath) && !doc.isFullySelected(id)) continue;
            bool inner = false;
            for (ArtId t : targets) inner = inner || doc.isAncestor(t, id);
            if (!inner) targets.push_back(id);
        }
        for (ArtId id : targets) {
            if (!doc.exists(id)) continue;
            // What the art became is selected, whole, as the host leaves it; other art keeps its selection.
            const ArtKind was = doc.kind(id);
            const ArtId made = doc.expand(id);
            if (made != kNoArt && (made != id || was == ArtKind::Group || was == ArtKind::CompoundPath)) doc.select(made);
        }
        return {};
    }, why);
}

bool Host::setRulerUnits(RulerUnits units) {
    Document* doc = currentDocument();
    if (!doc) return false;
    runEvent([&] {
        if (doc->rulerUnits() == units) return;
        doc->setRulerUnits(units);
        queueNotifier(kRulerUnitsChanged);
    });
    return true;
}

}  // namespace qorhost
