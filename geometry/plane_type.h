#pragma once
// Codes of the planes art is projected onto or flattened from. Projecting (7..12) lays a flat drawing
// onto a face of the axonometric view; flattening (1..6) lays projected art back into a flat drawing.
// The left face holds the Z and Y axes, the right face X and Y, the top and bottom faces X and Z.

#include <string_view>

namespace qor {

enum PlaneType : int {
    Freeform = -1,       // onto the left face with the working projection
    Axonometric = 0,     // no transform: the art is only tagged with the current projection
    OrthoTopLeft = 1,
    OrthoTopRight = 2,
    OrthoLeft = 3,
    OrthoRight = 4,
    OrthoBottomLeft = 5,
    OrthoBottomRight = 6,
    TopLeft = 7,
    TopRight = 8,
    Left = 9,
    Right = 10,
    BottomLeft = 11,
    BottomRight = 12,
    Auxiliary = 13,      // no transform: the art is only tagged with the auxiliary projection
};

inline constexpr bool isFlattenPlane(int code) { return code >= OrthoTopLeft && code <= OrthoBottomRight; }
inline constexpr bool isProjectPlane(int code) { return (code >= TopLeft && code <= BottomRight) || code == Freeform; }
inline constexpr bool isTagOnlyPlane(int code) { return code == Axonometric || code == Auxiliary; }
inline constexpr bool isKnownPlane(int code) { return code >= Freeform && code <= Auxiliary; }

// The face of a plane code as 1..6 (top left, top right, left, right, bottom left, bottom right),
// for flattening and projecting codes alike; 0 for the others (Freeform included).
inline constexpr int planeFace(int code) {
    if (isFlattenPlane(code)) return code;
    if (code >= TopLeft && code <= BottomRight) return code - 6;
    return 0;
}

// What follows "Qor Project" in the undo texts of a plane code (" Left", " Ortho Top Right"...);
// empty for the codes that have none.
std::string_view projectUndoSuffix(int code);

}  // namespace qor
