#pragma once
// Codes of the planes art is projected onto or flattened from. Projecting (7..12) lays a flat drawing
// onto a face of the axonometric view; flattening (1..6) lays projected art back into a flat drawing.
// The left face holds the X and Y axes, so its art extrudes along Z; the right face holds Z and Y, and its
// art extrudes along X; the top and bottom faces hold X and Z.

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

// The planes of a face code of the tools and their numeric dialogs (1..3 the right face, 4..6 the left face,
// any other value the top face, which is the bottom face while the view is seen from below): the plane that
// lays flat art onto the face, and the one that takes art on the face back into its flat drawing.
inline constexpr int faceProjectPlane(int faceCode, bool fromBelow) {
    if (faceCode >= 1 && faceCode <= 3) return Right;
    if (faceCode >= 4 && faceCode <= 6) return Left;
    return fromBelow ? BottomRight : TopRight;
}
inline constexpr int faceFlattenPlane(int faceCode, bool fromBelow) {
    return faceProjectPlane(faceCode, fromBelow) - (TopLeft - OrthoTopLeft);
}
// The other way: the first face code of the face a projecting plane lies on (1 right, 4 left, 7 for the four
// planes of the top and bottom faces); 0 for the planes of no face.
inline constexpr int faceCodeOfPlane(int plane) {
    switch (plane) {
        case Right: return 1;
        case Left: return 4;
        case TopLeft:
        case TopRight:
        case BottomLeft:
        case BottomRight: return 7;
        default: return 0;
    }
}
inline constexpr bool isBottomPlane(int plane) { return plane == BottomLeft || plane == BottomRight; }

// What follows "Qor Project" in the undo texts of a plane code (" Left", " Ortho Top Right"...);
// empty for the codes that have none.
std::string_view projectUndoSuffix(int code);

}  // namespace qor
