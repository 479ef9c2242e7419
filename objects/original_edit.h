#pragma once
// While an object's source is out for Edit Original, the object's record notes it: the source art, as art
// references under "objEditSource". The note lives in the document, so an edit whose end the plug-in never
// saw (the document saved and opened again, the plug-in stopped and started) still brings the source back
// into its object: nothing of the object is lost, and its result is never rebuilt from an empty edit group.

#include "platform/framework/art.h"

#include <vector>

namespace qor {

class Plugin;

inline constexpr const char* kEditSourceKey = "objEditSource";

void noteSourceOut(const hdi::core::Art& object, const std::vector<hdi::core::Art>& source);
bool hasSourceNote(const hdi::core::Art& object);

enum class NotedSource {
    Returned,  // the source is back in the edit group (or there was no note); the note is gone
    StillOut,  // the source is the art isolated now (or, while isolating, none of it is left): its edit goes on
    Gone,      // none of the noted source is left and the edit group is empty; the note stays
};
// Puts the noted source that still exists back into the object's edit group, in its present stacking order.
NotedSource returnNotedSource(const hdi::core::Art& object);

// Every object of the current document noted as edited without being edited now: when its source is the
// art isolated now, its edit goes on as the plug-in's own; otherwise its source goes back and it is rebuilt,
// and an object with no source left is removed, as leaving its edit would have done.
void settleInterruptedEdits(Plugin& plugin);

}  // namespace qor
