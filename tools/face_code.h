#pragma once
// The face the drawing and transform tools and their numeric dialogs work on (1..3 right, 4..6 left, 7..9
// top, or bottom while the view is seen from below; within a face 2, 5, 8 horizontal only and 3, 6, 9
// vertical only; 10 none chosen), how a tool's selection settles it, how each Alt press and release and the
// dialogs' plane button step it, and the face cube shown for it. Its planes are in geometry/plane_type.h.

#include "core/plugin.h"

#include <cstdint>

namespace qor {

inline constexpr std::int32_t kFaceNone = 10;

// Whether the current view is seen from below (its tilt is negative): the top face codes then stand for the
// bottom face.
bool viewFromBelow();

// The face code a tool starts with when it is selected: the Rectangle, Ellipse, Arc and Scale tools keep the
// face without its constraint (right when none), the Rotate and Shear tools accept only 1, 4 and 7 (else 10),
// every other tool keeps the code.
std::int32_t faceCodeOnSelect(Plugin::ToolIndex tool, std::int32_t code);
// The first code of the face: 1..3 -> 1, 4..6 -> 4, any other value -> 7.
std::int32_t faceOf(std::int32_t code);
// One Alt press and release: right -> left -> top -> right.
std::int32_t faceAfterAltRelease(std::int32_t code);
// The step a drawing tool takes back when its drag ended with Alt held, so that the release restores the face.
std::int32_t faceBeforeAltRelease(std::int32_t code);
// The numeric dialogs' plane button: 1 -> 4, 7 -> 1, any other value -> 7 (right, left, top, right).
std::int32_t nextFace(std::int32_t code);
// The face cube picture for a face code (right 1..3, left 4..6, any other value top); the bottom variants
// while the view is seen from below.
std::int32_t faceCubeImage(std::int32_t code, bool fromBelow);

// Whether a tool cycles the face with Alt while hovering.
bool cyclesFace(Plugin::ToolIndex tool);

}  // namespace qor
