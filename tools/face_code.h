#pragma once
// The face the drawing and transform tools work on (1..3 right, 4..6 left, 7..9 top, or bottom while the
// tilt is negative; within a face 2, 5, 8 horizontal only and 3, 6, 9 vertical only; 10 none chosen), how a
// tool's selection settles it, how each Alt press and release steps it, and the face cube shown for it.

#include "core/plugin.h"

#include <cstdint>

namespace qor {

inline constexpr std::int32_t kFaceNone = 10;

// The face code a tool starts with when it is selected: the Rectangle, Ellipse and Scale tools keep the face
// without its constraint (right when none), the Rotate and Shear tools accept only 1, 4 and 7 (else 10),
// every other tool keeps the code.
std::int32_t faceCodeOnSelect(Plugin::ToolIndex tool, std::int32_t code);
// One Alt press and release: right -> left -> top -> right.
std::int32_t faceAfterAltRelease(std::int32_t code);
// The step a drawing tool takes back when its drag ended with Alt held, so that the release restores the face.
std::int32_t faceBeforeAltRelease(std::int32_t code);
// The face cube picture for a face code; the bottom variants while the tilt is negative.
std::int32_t faceCubeImage(std::int32_t code, bool tiltNegative);

// Whether a tool cycles the face with Alt while hovering.
bool cyclesFace(Plugin::ToolIndex tool);

}  // namespace qor
