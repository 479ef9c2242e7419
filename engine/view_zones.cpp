/*
 * Defines the view zones of a sheet and decides which view an artboard point belongs to. Defining
 * a zone settles its bounds first, then fills the zone's entry in the globals and may move the
 * common reference point of its view. The lookup reads those same entries and points: a zone under
 * the cursor decides first, then a reference point close by, then the nearest one. The handle
 * functions at the end work on view rectangles alone and touch no shared state.
 */
#include "engine/view_zones.h"

#include "core/prefs.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <limits>

namespace qor {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

namespace {
bool validIndex(int index) { return index >= 0 && index < kZoneCount; }

struct ViewPoint {
    int code;
    ArtboardPoint mvGlobals::*point;
};
// The order in which a point close to a reference point is matched.
constexpr ViewPoint kCloseOrder[] = {
    {kAxonometricView, &mvGlobals::commonQorPt},          {kOrthoTopLeftView, &mvGlobals::commonTopLeftPt},
    {kOrthoTopRightView, &mvGlobals::commonTopRightPt},   {kOrthoLeftView, &mvGlobals::commonLeftPt},
    {kOrthoRightView, &mvGlobals::commonRightPt},         {kOrthoBottomLeftView, &mvGlobals::commonBottomLeftPt},
    {kOrthoBottomRightView, &mvGlobals::commonBottomRightPt},
};
// The order in which the nearest reference point is chosen.
constexpr ViewPoint kNearestOrder[] = {
    {kOrthoTopLeftView, &mvGlobals::commonTopLeftPt},     {kOrthoTopRightView, &mvGlobals::commonTopRightPt},
    {kOrthoLeftView, &mvGlobals::commonLeftPt},           {kOrthoRightView, &mvGlobals::commonRightPt},
    {kOrthoBottomLeftView, &mvGlobals::commonBottomLeftPt}, {kOrthoBottomRightView, &mvGlobals::commonBottomRightPt},
    {kAxonometricView, &mvGlobals::commonQorPt},
};

double distance(ArtboardPoint a, ArtboardPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

const char* viewZoneName(int index) {
    static constexpr const char* kNames[kZoneCount] = {"qor 3D",      "ortho top left",    "ortho top right",
                                                       "ortho left",  "ortho right",       "ortho bottom left",
                                                       "ortho bottom right"};
    return validIndex(index) ? kNames[index] : "";
}

int viewCodeOfZone(int index) { return index == 0 ? kAxonometricView : validIndex(index) ? index : kNoView; }

// The result is a pointer to member, so a caller can read or write the point in whichever
// mvGlobals it holds. The table is indexed by zone and must stay in zone order.
ArtboardPoint mvGlobals::*commonPointOfZone(int index) {
    static constexpr ArtboardPoint mvGlobals::*kPoints[kZoneCount] = {
        &mvGlobals::commonQorPt,       &mvGlobals::commonTopLeftPt,    &mvGlobals::commonTopRightPt,
        &mvGlobals::commonLeftPt,      &mvGlobals::commonRightPt,      &mvGlobals::commonBottomLeftPt,
        &mvGlobals::commonBottomRightPt};
    return validIndex(index) ? kPoints[index] : nullptr;
}

ArtboardRect zoneBoundsFor(ArtboardRect chosen, const hdi::core::DocumentView& view) {
    const ArtboardRect ordered = chosen.normalized();
    if (ordered.width() >= kMinZoneWidth) return ordered;
    const hdi::core::Rect visible = view.bounds().normalized();
    // A quarter taken off each side leaves the middle half: a visible area of 800 by 600 is inset
    // by 200 and 150 to 400 by 300.
    const hdi::core::Rect middle = visible.inset(visible.width() / 4, visible.height() / 4);
    const ArtboardPoint a = view.viewToArtboard({middle.left, middle.top});
    const ArtboardPoint b = view.viewToArtboard({middle.right, middle.bottom});
    return ArtboardRect(a.x, a.y, b.x, b.y).normalized();
}

void defineViewZone(mvGlobals& g, int index, ArtboardRect bounds, double zoom) {
    if (!validIndex(index)) return;
    // The list is filled up to all seven zones before the reference below is taken, since a later
    // push_back could leave it dangling.
    while (g.viewZones.size() < static_cast<std::size_t>(kZoneCount))
        g.viewZones.push_back(undefinedZone(static_cast<int>(g.viewZones.size())));
    ViewZone& z = g.viewZones[static_cast<std::size_t>(index)];
    const ArtboardPoint centre = bounds.center();
    z.isEmpty = false;
    z.faceType = index;
    z.name = viewZoneName(index);
    z.zoom = zoom;
    z.bounds = bounds;
    z.refPt = z.auxRefPt = z.centerPt = centre;
    ArtboardPoint& common = g.*commonPointOfZone(index);
    // The zone's own points always go to the new centre, but a common point already within the
    // bounds stays where it is.
    if (!bounds.contains(common)) common = centre;
    g.zoneIndex = index;
}

ArtboardRect defineViewZoneInDocument(mvGlobals& g, int index, ArtboardRect chosen) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !validIndex(index)) return {};
    const hdi::core::DocumentView view = doc->currentView();
    const ArtboardRect bounds = zoneBoundsFor(chosen, view);
    defineViewZone(g, index, bounds, view.zoom());
    if (mv::gPrefs) mv::gPrefs->writeDocumentData();
    doc->setModified(true);
    return bounds;
}

int findViewAtPoint(const mvGlobals& g, ArtboardPoint p, int zoneUnderCursor, double tolerance) {
    if (validIndex(zoneUnderCursor) && static_cast<std::size_t>(zoneUnderCursor) < g.viewZones.size() &&
        !g.viewZones[static_cast<std::size_t>(zoneUnderCursor)].isEmpty)
        return viewCodeOfZone(zoneUnderCursor);
    if (!g.useRefPts || hdi::core::isUnset(g.commonQorPt)) return kNoView;

    for (const ViewPoint& v : kCloseOrder) {
        const ArtboardPoint q = g.*v.point;
        // The test is a square, not a circle, and its limits are exclusive: with tolerance 5 a
        // point 4 off in both x and y matches, one exactly 5 off does not.
        if (std::fabs(q.x - p.x) < tolerance && std::fabs(q.y - p.y) < tolerance) return v.code;
    }

    double nearest = std::numeric_limits<double>::infinity();
    for (const ViewPoint& v : kNearestOrder) nearest = std::min(nearest, distance(p, g.*v.point));
    for (const ViewPoint& v : kNearestOrder) {
        const ArtboardPoint q = g.*v.point;
        // Comparing doubles exactly works because the same distance is computed again from the
        // same values. On a tie the earlier entry is tried first, so the axonometric view, last in
        // the list, yields to an ortho view.
        if (distance(p, q) != nearest || hdi::core::isUnset(q)) continue;
        if (v.code == kAxonometricView) return kAxonometricView;
        const std::size_t zone = static_cast<std::size_t>(v.code);
        // An ortho view with a zone of its own claims only the points inside that zone.
        if (zone >= g.viewZones.size() || g.viewZones[zone].isEmpty) return v.code;
        break;
    }
    // A point that no view claimed above goes to the axonometric view, unless that view's
    // reference point is (0, 0).
    return g.commonQorPt != ArtboardPoint(0, 0) ? kAxonometricView : kNoView;
}

}  // namespace qor

namespace qor {

int zoneHandleAt(const hdi::core::Rect& zoneInView, hdi::core::Point cursor, double handleSize) {
    const hdi::core::Rect v = zoneInView.normalized();
    const double cx = (v.left + v.right) / 2, cy = (v.top + v.bottom) / 2;
    const struct {
        int code;
        hdi::core::Point at;
    } handles[] = {{1, {v.left, v.top}},    {2, {cx, v.top}},    {3, {v.right, v.top}},
                   {4, {v.left, cy}},       {6, {v.right, cy}},  {7, {v.left, v.bottom}},
                   {8, {cx, v.bottom}},     {9, {v.right, v.bottom}}};
    // Half the side of a square: handleSize 6 gives 9, so the square reaches 9 to each side of its
    // centre. On a small zone the squares can overlap, and the earlier entry wins.
    const double half = 3 * handleSize / 2;
    for (const auto& h : handles)
        if (hdi::core::Rect(h.at.x - half, h.at.y - half, h.at.x + half, h.at.y + half).contains(cursor)) return h.code;
    return 0;
}

ZoneCursor zoneHandleCursor(int handle, bool altHeld) {
    if (altHeld) return ZoneCursor::Cross;
    switch (handle) {
    case 1: case 9: return ZoneCursor::ResizeNwse;
    case 3: case 7: return ZoneCursor::ResizeNesw;
    case 2: case 8: return ZoneCursor::ResizeVertical;
    case 4: case 6: return ZoneCursor::ResizeHorizontal;
    // Code 10 does not come from zoneHandleAt, which gives 0 for a cursor inside the zone but off
    // the squares.
    case 10: return ZoneCursor::OpenHand;
    default: return ZoneCursor::Cross;
    }
}

}  // namespace qor
