#pragma once
// The host suites the engine's commands call directly: the undo texts, the Transform Again registration
// and the host's own tags on art. Each call does nothing when the host lacks the suite.

#include "platform/framework/art.h"

#include <string>
#include <string_view>

namespace qor {

// "Undo " and "Redo " followed by the operation's name.
void setUndoRedoTexts(std::string_view operation);
// Takes back everything the current event (a command, a dialog's OK, a tool's gesture so far) has changed in
// the document: a step with nothing left in it is no undo step.
void takeBackCurrentChanges();
// Makes this plug-in the target of the host's Transform Again command.
void registerTransformAgain();
// Removes a host tag (such as "BBAccumRotation") from art; absent tags are no error.
void removeHostTag(const hdi::core::Art& art, const std::string& name);

}  // namespace qor
