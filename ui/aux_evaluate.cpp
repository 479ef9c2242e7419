// Evaluate: the auxiliary projection made to match art already drawn, read from the projection tag of the
// current transformation object or the first selected path (or its compound path, or its group), or found
// from the directions of the path's two dominant straight edges. Alt writes the auxiliary projection onto
// the path instead; Shift drops the path's tag and looks at its edges.

#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/plugin.h"
#include "engine/path_geometry.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/aux_projection_panel.h"
#include "ui/interface_state.h"
#include "ui/preset_text.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

using namespace hdi::core;

namespace {

constexpr double kEdgeTolerance = 10;  // degrees between the two edges found
constexpr double kAxisTolerance = 1;   // degrees between an edge and an axis

// Lines equal within the tolerance; a line at 179.6 degrees is the line at -0.4.
bool sameLine(Angle a, Angle b) {
    const double d = a.smallestDifference(b).asDegrees();
    return std::min(d, 180 - d) < kAxisTolerance;
}

// Into -90..90 by half turns.
double foldedToQuarter(double deg) {
    while (deg > 90) deg -= 180;
    while (deg < -90) deg += 180;
    return deg;
}

enum class Along { None, X, Y, Z };

Along axisOf(Angle line, const Projection& v) {
    if (sameLine(line, v.xAxis)) return Along::X;
    if (sameLine(line, v.yAxis)) return Along::Y;
    if (sameLine(line, v.zAxis)) return Along::Z;
    return Along::None;
}

struct Found {
    Projection projection;
    std::string note;
    std::string value;  // a transformation preset value, or empty
    bool approximate = false;
};

// The projection of a path from its two dominant edges, with the current view v; false when the art has
// no two straight edges.
bool projectionFromEdges(const Art& art, const Projection& v, Found& out) {
    Angle a1, a2;
    // The edges are the straight segments: curved art such as an ellipse has none.
    if (!findDominantEdgeAngles(art, a1, a2, kEdgeTolerance, EdgeSegments::StraightOnly)) return false;
    a1 = a1.wrappedToHalfTurn();
    a2 = a2.wrappedToHalfTurn();
    Angle e = a1, o = a2;
    Along axis = axisOf(a1, v);
    if (axis == Along::None) {
        axis = axisOf(a2, v);
        if (axis != Along::None) std::swap(e, o);
    }
    const ArtboardPoint p0{0, 0};
    const ArtboardPoint p1 = p0.moved(100, o);
    auto dir = [&](int plane) { return p0.angleTo(projectPoint(p1, p0, plane, v)).asDegrees(); };
    // The value that rebuilds the projection found on an object: the view, the orientation and one turn.
    const auto value = [&](int orientation, const char* row, double r) {
        return plainObjectPresetValue(v.viewTilt, v.viewTurn, v.viewSpin, orientation) + "|" + row +
               formatNumber(r, 5, 0.0001);
    };

    double r = 0;
    switch (axis) {
    case Along::Z:
        r = foldedToQuarter(90 - dir(OrthoLeft));
        out.projection = rotateProjection(rotateProjection(v, kAxisY, 90, kUnsetPoint), kAxisX, r, kUnsetPoint);
        out.note = "Rotated " + formatNumber(r, 5, 0.0001) + " on Z";
        out.value = value(kQorRight, "R X ", r);
        return true;
    case Along::X:
        r = foldedToQuarter(dir(OrthoRight) - 90);
        out.projection = rotateProjection(v, kAxisX, r, kUnsetPoint);
        out.note = "Rotated " + formatNumber(r, 5, 0.0001) + " on X";
        out.value = value(kQorLeft, "R X ", r);
        return true;
    case Along::Y:
        r = foldedToQuarter(dir(OrthoTopLeft));
        out.projection = rotateProjection(v, kAxisY, r, kUnsetPoint);
        out.note = "Rotated " + formatNumber(r, 5, 0.0001) + " on Y";
        out.value = value(kQorLeft, "R Y ", r);
        return true;
    case Along::None: break;
    }
    // Neither edge lies along an axis of the view: a symmetric view whose two axes straddle the edges.
    double d = e.smallestDifference(o).asDegrees();
    if (d < 90) d = 180 - d;
    const double h = d / 2;
    const double ed = e.asDegrees(), od = o.asDegrees();
    double c = ed < od ? (od - ed > 90 ? ed + h : ed - h) : (ed - od > 90 ? od + h : od - h);
    c = Angle::degrees(c).wrappedToHalfTurn().asDegrees();
    const Projection w = makeProjectionFromAxes(90 - h, 90 - h);
    out.projection = rotateProjection(makeProjection(w.viewTilt, w.viewTurn, c - 90), kAxisX, -90, kUnsetPoint);
    out.note = "Rotation undetermined, refine with Axis tool";
    out.approximate = true;
    return true;
}

}  // namespace

void Plugin::evaluateArtProjection() {
    auto& a = ui.auxProjection;
    if (a.w.size() != auxp::Count || !documentIsOpen()) return;
    const std::uint32_t keys = Illustrator::modifierKeys();
    auxPanel.auxInfoNote.clear();
    auxPanel.evaluatedTransformValue.clear();
    Checkbox foreshortenBox = as<Checkbox>(a[auxp::Foreshorten]);
    const bool foreshorten = foreshortenBox.checked();
    const Projection current = gGlobals.currentProjection;

    auto fromTag = [&](const ArtProjectionTag& tag) {
        gGlobals.auxProjection = makeProjection(tag.tilt, tag.turn, shownAngle(tag.spin));
        foreshortenBox.setChecked(tag.foreshorten);
        updateAuxProjectionInfo();
    };

    if (!objects.currentRecord.art.isEmpty()) {
        const ArtProjectionTag tag = readArtProjectionTag(objects.currentRecord.art, current);
        if (tag.valid) {
            fromTag(tag);
            return;
        }
    }
    const Art path = firstSelectedPath();
    if (path.isEmpty()) return;
    // A member of a compound path is one outline of it: the compound path carries the tag (projecting it
    // tags it there) and takes the one written here.
    const Art owner = path.parent().isCompoundPath() ? path.parent() : path;
    double depth = 0;
    if (!readShownLength(a[auxp::DistanceField], auxPanel.distance, depth)) depth = 0;

    if (keys & kAltKey) {
        writeArtProjectionTag(owner, gGlobals.auxProjection, depth, foreshorten);
        return;
    }
    Art target = path;
    if (keys & kShiftKey) {
        removeArtProjectionTag(owner);
        if (owner != path) removeArtProjectionTag(path);
    } else {
        // The compound path's tag, else one a member carries of its own, else that of the enclosing group.
        ArtProjectionTag tag = readArtProjectionTag(owner, current);
        if (!tag.valid && owner != path) tag = readArtProjectionTag(path, current);
        if (!tag.valid && owner.parent().isGroup() && !owner.parent().isLayerGroup()) {
            target = owner.parent();
            tag = readArtProjectionTag(target, current);
        }
        if (tag.valid) {
            auxPanel.auxInfoNote = "Projection read from object tag";
            fromTag(tag);
            return;
        }
    }

    Found found;
    if (!projectionFromEdges(target, current, found)) {
        showAlert("Could not determine a projection from this art");
        return;
    }
    gGlobals.auxProjection = found.projection;
    auxPanel.auxInfoNote = found.note;
    auxPanel.evaluatedTransformValue = found.value;
    if (found.approximate) tools[kAuxAxisTool].select();
    if (Art tagged = firstSelectedPath(); !tagged.isEmpty()) {
        if (tagged.parent().isCompoundPath()) tagged = tagged.parent();
        writeArtProjectionTag(tagged, gGlobals.auxProjection, depth, true);
    }
    updateAuxProjectionInfo();
}

}  // namespace qor
