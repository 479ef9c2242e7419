#pragma once
// The sixteen draw (extrusion) values that a transformation object embeds, as one record: the panels keep
// an object copy, a backup copy and a clipboard copy of the active values in the settings object.

class mvGlobals;

namespace qor {

struct DrawSettings {
    bool extrudeBackFaces = false;
    bool extrudeSeparateSegments = false;
    bool extrudeApplyWt = false;
    double extrudeOutlineWt = 0.75;
    double extrudeDetailWt = 0.25;
    bool useVariedWidth = true;
    bool extrudeSeated = false;
    bool extrudeInverted = false;
    bool extrudeInvertedBackground = false;
    bool extrudeInvertedCutout = false;
    bool extrudeInvertedRecessed = false;
    bool extrudeLayered = false;
    bool extrudeLayeredInterpolated = true;
    double extrudeLayeredCount = 4;
    double extrudeLayeredDist = 6;
    bool extrudeLayeredForeshortened = true;

    bool operator==(const DrawSettings&) const = default;
};

// The active values of the settings object as a record, and the record made active.
DrawSettings activeDrawSettings(const mvGlobals& g);
void makeDrawSettingsActive(const DrawSettings& s, mvGlobals& g);

}  // namespace qor
