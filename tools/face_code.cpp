/*
 * Maps a face code to another code or to a picture by fixed ranges. Nothing is kept here, so a new
 * code lasts only if the caller stores it. Only viewFromBelow reads shared state, the current
 * projection.
 */
#include "tools/face_code.h"

#include "core/global_settings.h"

namespace qor {

bool viewFromBelow() { return gGlobals.currentProjection.tilt < 0; }

std::int32_t faceCodeOnSelect(Plugin::ToolIndex tool, std::int32_t code) {
    switch (tool) {
    case Plugin::kRectTool:
    case Plugin::kEllipseTool:
    case Plugin::kArcTool:
    case Plugin::kScaleTool:
        if (code >= 4 && code <= 6) return 4;
        if (code >= 7 && code <= 9) return 7;
        // Code 10 also ends here and becomes 1, whereas faceOf turns 10 into 7.
        return 1;
    case Plugin::kRotateTool:
    case Plugin::kShearTool:
        return (code == 1 || code == 4 || code == 7) ? code : kFaceNone;
    default:
        return code;
    }
}

std::int32_t faceOf(std::int32_t code) {
    if (code >= 1 && code <= 3) return 1;
    if (code >= 4 && code <= 6) return 4;
    return 7;
}

// The constraint is lost on the way: 5 gives 7, just as 4 does.
std::int32_t faceAfterAltRelease(std::int32_t code) {
    if (code >= 1 && code <= 3) return 4;
    if (code >= 4 && code <= 6) return 7;
    return 1;
}

// Undoes faceAfterAltRelease for the codes 1, 4 and 7: 1 gives 7 here, and the release turns 7
// back into 1.
std::int32_t faceBeforeAltRelease(std::int32_t code) {
    if (code == 1) return 7;
    if (code == 7) return 4;
    return 1;
}

std::int32_t nextFace(std::int32_t code) { return code == 1 ? 4 : code == 7 ? 1 : 7; }

std::int32_t faceCubeImage(std::int32_t code, bool fromBelow) {
    if (code >= 1 && code <= 3) return fromBelow ? 22024 : 22012;
    if (code >= 4 && code <= 6) return fromBelow ? 22028 : 22016;
    return fromBelow ? 22032 : 22020;
}

bool cyclesFace(Plugin::ToolIndex tool) {
    switch (tool) {
    case Plugin::kRectTool:
    case Plugin::kEllipseTool:
    case Plugin::kArcTool:
    case Plugin::kScaleTool:
    case Plugin::kRotateTool:
    case Plugin::kShearTool:
        return true;
    default:
        return false;
    }
}

}  // namespace qor
