#include "platform/host/document/undo_history.h"

namespace qorhost {

void UndoHistory::begin(const Document& doc) {
    if (open_) end(doc);
    open_ = Open{doc.snapshot(), doc.revision(), {}, {}, false};
}

void UndoHistory::setTexts(std::string undoText, std::string redoText) {
    if (!open_) return;
    open_->undoText = std::move(undoText);
    open_->redoText = std::move(redoText);
}

void UndoHistory::setSilent(bool silent) {
    if (open_) open_->silent = silent;
}

bool UndoHistory::end(const Document& doc) {
    if (!open_) return false;
    Open o = std::move(*open_);
    open_.reset();
    if (doc.revision() == o.revision) return false;
    if (o.silent && !done_.empty()) {
        // Folded into the step before: undoing that step undoes this one too.
        done_.back().after = doc.snapshot();
        undone_.clear();
        return true;
    }
    done_.push_back(Step{std::move(o.before), doc.snapshot(), std::move(o.undoText), std::move(o.redoText)});
    undone_.clear();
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
