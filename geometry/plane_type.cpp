/*
 * Gives the undo text ending for eight of the plane codes, leading space included; the bottom
 * planes, Freeform and the tag-only codes get an empty view.
 */
#include "geometry/plane_type.h"

namespace qor {

std::string_view projectUndoSuffix(int code) {
    switch (code) {
        case OrthoTopLeft: return " Ortho Top Left";
        case OrthoTopRight: return " Ortho Top Right";
        case OrthoLeft: return " Ortho Left";
        case OrthoRight: return " Ortho Right";
        case TopLeft: return " Top Left";
        case TopRight: return " Top Right";
        case Left: return " Left";
        case Right: return " Right";
        default: return {};
    }
}

}  // namespace qor
