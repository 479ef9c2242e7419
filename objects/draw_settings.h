#pragma once
// The sixteen draw options a transformation object may embed ("mvQorObjStyleDict"). Their active values
// live in the global settings; a set copies them in a fixed order. The fill mode is never part of a set.

#include "platform/framework/art.h"

namespace qor {

inline constexpr const char* kObjectStyleKey = "mvQorObjStyleDict";

struct DrawSettings {
    bool extrudeBackFaces = false;
    bool extrudeSeparateSegments = false;
    bool extrudeApplyWt = false;
    double extrudeOutlineWt = 0.0;
    double extrudeDetailWt = 0.0;
    bool useVariedWidth = false;
    bool extrudeSeated = false;
    bool extrudeInverted = false;
    bool extrudeInvertedBackground = false;
    bool extrudeInvertedCutout = false;
    bool extrudeInvertedRecessed = false;
    bool extrudeLayered = false;
    bool extrudeLayeredInterpolated = false;
    double extrudeLayeredCount = 0.0;
    double extrudeLayeredDist = 0.0;
    bool extrudeLayeredForeshortened = false;

    // A set holding the active values.
    DrawSettings();
    // Makes this set the active values.
    void makeActive() const;
    bool operator==(const DrawSettings&) const = default;
};

// Reads the embedded set of an object into `set`, which starts as the active values. An entry that is
// missing, of another type or out of range takes the active value, which is written into the object so the
// stored set becomes whole. False when the object has no embedded set.
bool readEmbeddedDrawSettings(const hdi::core::Art& object, DrawSettings& set);
// Writes the sixteen entries and "scaleRatio"; the object is not marked dirty.
bool writeEmbeddedDrawSettings(const hdi::core::Art& object, const DrawSettings& set);

}  // namespace qor
