// "AI Undo Suite" and "AI Transform Again Suite".

#include "platform/host/suites/runtime_suites_internal.h"
#include "platform/suites/ai/transform_again_suite.h"
#include "platform/suites/ai/undo_suite.h"

namespace qorhost::suites {

namespace {
// Two slots, because getUndoText returns both texts at once and a shared one would leave both
// pointers on the redo text.
std::string gUndoText, gRedoText;

// A missing host and a host that answers false give the same error, so the caller cannot tell them
// apart.
QorErr undo() { return host() && host()->undo() ? kQorNoErr : kQorBadParameter; }
QorErr redo() { return host() && host()->redo() ? kQorNoErr : kQorBadParameter; }
// A null text counts as an empty one.
QorErr setUndoText(const char* u, const char* r) {
    UndoHistory* h = host() ? host()->undoHistory() : nullptr;
    if (!h) return kQorBadParameter;
    h->setTexts(u ? u : "", r ? r : "");
    return kQorNoErr;
}
// Both pointers are checked before either is written, so a refused call changes nothing.
QorErr getUndoText(const char** u, const char** r) {
    UndoHistory* h = host() ? host()->undoHistory() : nullptr;
    if (!h || !u || !r) return kQorBadParameter;
    *u = keep(gUndoText, h->undoText());
    *r = keep(gRedoText, h->redoText());
    return kQorNoErr;
}
QorErr setSilent(bool silent) {
    UndoHistory* h = host() ? host()->undoHistory() : nullptr;
    if (!h) return kQorBadParameter;
    h->setSilent(silent);
    return kQorNoErr;
}
// Reads the flag kept on the host rather than asking the history; without a host the answer is
// false.
bool isSilent() { return host() && host()->undoSilent; }
// This is the setter the table publishes. It keeps the flag on the host for isSilent to read back,
// then lets setSilent pass it to the history.
QorErr setSilentKept(bool silent) {
    if (host()) host()->undoSilent = silent;
    return setSilent(silent);
}
// The counts are narrowed to the 32-bit integers of the suite's interface.
QorErr countSteps(std::int32_t* u, std::int32_t* r) {
    UndoHistory* h = host() ? host()->undoHistory() : nullptr;
    if (!h || !u || !r) return kQorBadParameter;
    *u = static_cast<std::int32_t>(h->undoCount());
    *r = static_cast<std::int32_t>(h->redoCount());
    return kQorNoErr;
}
QorErr revertCurrentChanges() { return host() ? host()->revertCurrentChanges() : kQorBadParameter; }
QorErr clearHistory() {
    UndoHistory* h = host() ? host()->undoHistory() : nullptr;
    if (!h) return kQorBadParameter;
    h->clear();
    return kQorNoErr;
}
QorErr setTransactionFlag(std::int32_t flag) {
    if (!host()) return kQorBadParameter;
    host()->setTransactionFlag(flag);
    return kQorNoErr;
}
QorErr stepIds(std::uint64_t* making, std::uint64_t* undoable) {
    UndoHistory* h = host() ? host()->undoHistory() : nullptr;
    if (!h || !making || !undoable) return kQorBadParameter;
    *making = h->openStepId();
    *undoable = h->undoStepId();
    return kQorNoErr;
}
// The entries are matched to the suite's members by position. Several share a signature, undo and
// redo among them, so swapping two would still compile.
const AIUndoSuite kUndoSuite{&undo,       &redo,       &setUndoText,          &getUndoText,  &setSilentKept,
                             &isSilent,   &countSteps, &revertCurrentChanges, &clearHistory, &setTransactionFlag,
                             &stepIds};

// plugin() returns a record only when a host is active, so host() needs no second check once p is
// set.
QorErr setTransformAgain(void* ref) {
    PluginRecord* p = plugin(ref);
    if (!p) return kQorBadParameter;
    host()->setTransformAgainTarget(p);
    return kQorNoErr;
}
// Succeeds whatever the target is, so the caller has to look at *ref to learn whether one is set.
QorErr getTransformAgain(void** ref) {
    if (!host() || !ref) return kQorBadParameter;
    *ref = host()->transformAgainTarget();
    return kQorNoErr;
}
QorErr clearTransformAgain() {
    if (!host()) return kQorBadParameter;
    host()->setTransformAgainTarget(nullptr);
    return kQorNoErr;
}
const AITransformAgainSuite kTransformAgainSuite{&setTransformAgain, &getTransformAgain, &clearTransformAgain};
}  // namespace

void publishUndoSuite(SuiteRegistry& r) { r.add(kAIUndoSuite, kAIUndoSuiteVersion, &kUndoSuite); }
void publishTransformAgainSuite(SuiteRegistry& r) {
    r.add(kAITransformAgainSuite, kAITransformAgainSuiteVersion, &kTransformAgainSuite);
}

}  // namespace qorhost::suites
