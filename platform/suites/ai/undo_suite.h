#pragma once
// "AI Undo Suite": the texts of the undo step the current event makes, its silent flag, and the history.
// Each top-level event that changes the document makes one undo step.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kAIUndoSuite = "AI Undo Suite";
inline constexpr int kAIUndoSuiteVersion = 12;

struct AIUndoSuite {
    QorErr (*undo)();
    QorErr (*redo)();
    // Texts of the step being made ("Undo Qor Move" / "Redo Qor Move").
    QorErr (*setUndoText)(const char* undoText, const char* redoText);
    // The texts of the step that Undo would take back; valid until the next call into this suite.
    QorErr (*getUndoText)(const char** undoText, const char** redoText);
    // A silent step changes nothing the user would want to undo on its own: it joins the step before it.
    QorErr (*setSilent)(bool silent);
    bool (*isSilent)();
    QorErr (*countSteps)(std::int32_t* undoSteps, std::int32_t* redoSteps);
    // Takes back what the current event has changed so far (used between provisional drag events).
    QorErr (*revertCurrentChanges)();
    QorErr (*clearHistory)();
    // The transaction flag of the current event (panels pass 1 before changing settings or art, an expansion
    // passes 0). The host keeps the value with the step it makes.
    QorErr (*setTransactionFlag)(std::int32_t flag);
    // The step the current event is making and the step Undo would take back, each by an id that no other step
    // of the document's history has had (0: none). A step keeps its id through Undo, Redo and the history's
    // limit; a silent step folded into the one before has that one's.
    QorErr (*stepIds)(std::uint64_t* making, std::uint64_t* undoable);
};

}  // extern "C"
