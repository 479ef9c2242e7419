#pragma once
// While an object's source is out for Edit Original, the object's record notes it: the source art, as art
// references under "objEditSource", and the art that stood just above the object (none when the object was
// on top) under "objEditAbove". The note lives in the document, so an edit whose end the plug-in never saw
// (the document saved and opened again, the plug-in stopped and started) still brings the source back into
// its object, with the art drawn during the edit: nothing of the object is lost, and its result is never
// rebuilt from an empty edit group.

#include "platform/framework/art.h"

#include <vector>

namespace qor {

class Plugin;

inline constexpr const char* kEditSourceKey = "objEditSource";
inline constexpr const char* kEditAboveKey = "objEditAbove";

// `above`: the art just above the isolated source's place (none when that place is on top of its group).
void noteSourceOut(const hdi::core::Art& object, const std::vector<hdi::core::Art>& source, const hdi::core::Art& above);
bool hasSourceNote(const hdi::core::Art& object);

enum class NotedSource {
    Returned,  // the source is back in the edit group (or there was no note); the note is gone
    StillOut,  // the source is the art isolated now (or, while isolating, none of it is left): its edit goes on
    Gone,      // none of the noted source is left and the edit group is empty; the note stays
};
// Puts the noted source that still exists back into the object's edit group, in its present stacking order.
// Out of isolation mode the art made during the edit goes back with it: saved during the edit, all of what
// the edit held was kept in the source's place, between the object and the art noted above it.
NotedSource returnNotedSource(const hdi::core::Art& object);

// Every object of the current document noted as edited without being edited now: when its source is the
// art isolated now, its edit goes on as the plug-in's own; otherwise its source goes back and it is rebuilt,
// and an object with no source left is removed, as leaving its edit would have done.
void settleInterruptedEdits(Plugin& plugin);

}  // namespace qor
