#pragma once
// The undo history of a document: steps with undo and redo texts, each holding the content before and
// after. The runtime decides when a step begins and ends (one per top-level event).
//
// A step is kept only when the content differs from the step's start (the selection aside): a step whose
// changes were all taken back, as a drag's are before each event, is dropped, and a document that was not
// modified when it began is not modified after it. A silent step is folded into the step before it (its
// changes are undone together with that step, and a step it brings back to where that step began is
// dropped); with no step before it, its changes stay in the document with no step, as they would after one.
//
// A step may span several events (a gesture: press, drags, release). The silent mark belongs to the event
// that set it: the step is silent only when every event of it that changed the content was, so an event
// that changes nothing (a drag that ends where the last one was) cannot fold a gesture's changes away.

#include "platform/host/document/document.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace qorhost {

class UndoHistory {
public:
    explicit UndoHistory(std::size_t maxSteps = 200) : maxSteps_(maxSteps == 0 ? 1 : maxSteps) {}

    // Starts a step; a step already open is ended first under the texts it was given.
    void begin(Document& doc);
    bool isOpen() const { return open_.has_value(); }
    // Texts for the open step (the last call wins).
    void setTexts(std::string undoText, std::string redoText);
    // Marks the current event's changes as silent (or not); the last call within an event wins.
    void setSilent(bool silent);
    // A further event of the open step begins: the silent mark of the one before is settled.
    void beginEvent(const Document& doc);
    // Ends the open step. Returns whether a step was recorded. Redo steps are dropped when the content
    // changed.
    bool end(Document& doc);
    // Forgets the open step without recording it (its changes stay in the document).
    void abandon() { open_.reset(); }

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    std::string undoText() const;  // of the step undo would undo; "" when none
    std::string redoText() const;
    // The content undo / redo would bring back; nullptr when there is none.
    const DocumentSnapshot* undoTarget() const { return done_.empty() ? nullptr : &done_.back().before; }
    const DocumentSnapshot* redoTarget() const { return undone_.empty() ? nullptr : &undone_.back().after; }
    bool undo(Document& doc);
    bool redo(Document& doc);
    std::size_t undoCount() const { return done_.size(); }
    std::size_t redoCount() const { return undone_.size(); }
    // Each step has an id no other step of this history has had, kept through Undo, Redo and the limit; a step
    // folded into the one before is that one. 0: no step open / none to undo.
    std::uint64_t openStepId() const { return open_ ? open_->id : 0; }
    std::uint64_t undoStepId() const { return done_.empty() ? 0 : done_.back().id; }
    void clear();

private:
    struct Step {
        DocumentSnapshot before;
        DocumentSnapshot after;
        std::string undoText;
        std::string redoText;
        std::uint64_t id = 0;
    };
    struct Open {
        DocumentSnapshot before;
        std::uint64_t revision = 0;
        std::uint64_t settingsRevision = 0;
        bool modified = false;
        std::string undoText;
        std::string redoText;
        bool silent = false;          // the current event's mark
        bool loud = false;            // an earlier event of the step changed the content without the mark
        std::uint64_t eventRevision = 0;  // the content's revision when the current event began
        std::uint64_t id = 0;
    };
    // Whether the step's changes all came from silent events.
    static bool allSilent(const Open& o, const Document& doc);
    std::size_t maxSteps_;
    std::uint64_t lastId_ = 0;
    std::optional<Open> open_;
    std::deque<Step> done_;
    std::deque<Step> undone_;
};

}  // namespace qorhost
