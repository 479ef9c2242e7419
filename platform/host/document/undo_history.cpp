#include "platform/host/document/undo_history.h"

namespace qorhost {

namespace {
// Only records written since the step's start are looked at: they are the ones the two do not share.
bool sameButSelection(const DocumentContent& a, const DocumentContent& b) {
    bool same = true;
    ArtTable::forEachDifference(a.arts, b.arts, [&](ArtId, const ArtTable::Record* x, const ArtTable::Record* y) {
        same = same && x && y && (*x)->sameButSelection(**y);
    });
    return same && a.layers == b.layers && a.currentLayer == b.currentLayer && a.dictionary == b.dictionary &&
           a.currentStyle == b.currentStyle && a.gradients == b.gradients && a.swatches == b.swatches &&
           a.symbols == b.symbols && a.isolation == b.isolation;
}
}  // namespace

void UndoHistory::begin(Document& doc) {
    if (open_) end(doc);
    open_ = Open{doc.snapshot(), doc.revision(), doc.settingsRevision(), doc.isModified(), {}, {}, false, false,
                 doc.revision(), ++lastId_};
}

void UndoHistory::beginEvent(const Document& doc) {
    if (!open_) return;
    open_->loud = !allSilent(*open_, doc);
    open_->silent = false;
    open_->eventRevision = doc.revision();
}

bool UndoHistory::allSilent(const Open& o, const Document& doc) {
    return !o.loud && (o.silent || doc.revision() == o.eventRevision);
}

void UndoHistory::setTexts(std::string undoText, std::string redoText) {
    if (!open_) return;
    open_->undoText = std::move(undoText);
    open_->redoText = std::move(redoText);
}

void UndoHistory::setSilent(bool silent) {
    if (open_) open_->silent = silent;
}

bool UndoHistory::end(Document& doc) {
    if (!open_) return false;
    Open o = std::move(*open_);
    open_.reset();
    if (doc.revision() == o.revision) return false;
    if (sameButSelection(doc.content(), o.before.content())) {
        // Everything done was taken back: the document is as modified as it was, unless its settings changed.
        if (!o.modified && doc.settingsRevision() == o.settingsRevision) doc.setModified(false);
        return false;
    }
    undone_.clear();
    if (allSilent(o, doc)) {
        // Folded into the step before: undoing that step undoes this one too, and a step brought back to where
        // it began is none. With no step before, the changes stay without a step, as they would after one.
        if (done_.empty()) return false;
        done_.back().after = doc.snapshot();
        if (sameButSelection(doc.content(), done_.back().before.content())) done_.pop_back();
        return true;
    }
    done_.push_back(Step{std::move(o.before), doc.snapshot(), std::move(o.undoText), std::move(o.redoText), o.id});
    while (done_.size() > maxSteps_) done_.pop_front();
    return true;
}

std::string UndoHistory::undoText() const { return done_.empty() ? std::string() : done_.back().undoText; }

std::string UndoHistory::redoText() const { return undone_.empty() ? std::string() : undone_.back().redoText; }

bool UndoHistory::undo(Document& doc) {
    if (open_) end(doc);
    if (done_.empty()) return false;
    Step s = std::move(done_.back());
    done_.pop_back();
    doc.restore(s.before);
    undone_.push_back(std::move(s));
    return true;
}

bool UndoHistory::redo(Document& doc) {
    if (open_) end(doc);
    if (undone_.empty()) return false;
    Step s = std::move(undone_.back());
    undone_.pop_back();
    doc.restore(s.after);
    done_.push_back(std::move(s));
    return true;
}

void UndoHistory::clear() {
    open_.reset();
    done_.clear();
    undone_.clear();
}

}  // namespace qorhost
