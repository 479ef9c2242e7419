#pragma once
// Turning the selection to or from the direction of the X or Z axis of the current view.

namespace qor {

// Rotates every visible, unlocked selected art about the centre of the selection's bounds by the axis
// direction (forward) or back by it. Nothing happens without a document or a selection.
void rotateSelectionByXAxisAngle(bool forward);
void rotateSelectionByZAxisAngle(bool forward);

}  // namespace qor
