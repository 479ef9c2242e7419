// The Zone tool: drags on empty canvas define a view zone (the zone dialog says which view), drags on a
// zone move it or resize it by its eight handles, and an Alt-click in a zone places its view's common point.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/selection.h"
#include "engine/view_zones.h"
#include "tools/tool_events.h"
#include "tools/tool_frame_state.h"
#include "tools/zone_tool_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

namespace qor {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

namespace {

constexpr double kZoneHandleSize = 6;
// A mouse up this close to the press (view pixels) is a click, at any snap distance.
constexpr double kZoneClickPixels = 3;
constexpr int kInsideZone = 10;

CursorSlot cursorFor(ZoneCursor c) {
    switch (c) {
    case ZoneCursor::ResizeNwse: return kResizeNwseCursor;
    case ZoneCursor::ResizeNesw: return kResizeNeswCursor;
    case ZoneCursor::ResizeVertical: return kResizeVerticalCursor;
    case ZoneCursor::ResizeHorizontal: return kResizeHorizontalCursor;
    case ZoneCursor::OpenHand: return kOpenHandCursor;
    case ZoneCursor::Cross: break;
    }
    return kCrossCursor;
}

bool validZone(int index) {
    return index >= 0 && index < kZoneCount && static_cast<std::size_t>(index) < gGlobals.viewZones.size();
}

// The zone's rectangle with the edges under the handle shifted by the drag offset. The result is put in
// order, so a handle dragged past the opposite edge turns the zone over instead of inverting it.
ArtboardRect resizedZone(ArtboardRect r, int handle, ArtboardPoint d) {
    const bool top = handle == 1 || handle == 2 || handle == 3 || handle == kInsideZone;
    const bool bottom = handle == 7 || handle == 8 || handle == 9 || handle == kInsideZone;
    const bool left = handle == 1 || handle == 4 || handle == 7 || handle == kInsideZone;
    const bool right = handle == 3 || handle == 6 || handle == 9 || handle == kInsideZone;
    if (top) r.top += d.y;
    if (bottom) r.bottom += d.y;
    if (left) r.left += d.x;
    if (right) r.right += d.x;
    return r.normalized();
}

ArtboardRect spanned(ArtboardPoint a, ArtboardPoint b) { return ArtboardRect(a.x, a.y, b.x, b.y).normalized(); }

}  // namespace

void Plugin::onZoneToolTrackCursor() {
    readModifiers();
    CursorSlot cursor = kCrossCursor;
    int zone = -1, handle = 0;
    if (hitTestZones(kZoneHandleSize, zone, handle)) {
        gGlobals.zoneIndex = zone;
        gGlobals.zoneHandle = handle == 0 ? kInsideZone : handle;
        toolFrame.hintText = "Move zones by dragging them, or\nResize by adjusting the handles\nAlt-click to place a "
                             "reference point";
        cursor = cursorFor(zoneHandleCursor(gGlobals.zoneHandle, tools[kZoneTool].optionKeyDown()));
    } else {
        gGlobals.zoneIndex = -1;
        gGlobals.zoneHandle = 0;
        toolFrame.hintText = "Drag or click to define a zone\nfor an ortho or qor view";
    }
    cursors[cursor].makeCurrent();
}

void Plugin::onZoneToolMouseDown() {
    readModifiers();
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    const ArtboardPoint at = toolPointer(*this);
    gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = at;
    if (gGlobals.zoneHandle != 0 && validZone(gGlobals.zoneIndex)) {
        cursors[kGrabCursor].makeCurrent();
        zoneTool.state = 3;
        zoneRect = gGlobals.viewZones[static_cast<std::size_t>(gGlobals.zoneIndex)].bounds;
    } else {
        zoneTool.state = 2;
    }
}

void Plugin::onZoneToolDrag() {
    if (hdi::core::documentCount() <= 0) return;
    readModifiers();
    gGlobals.currentPoint = toolPointer(*this);
    if (zoneTool.state == 2 && gGlobals.dragged)
        hdi::core::Art::newRect(spanned(gGlobals.hitPoint, gGlobals.currentPoint));
    if (zoneTool.state == 3 && validZone(gGlobals.zoneIndex)) {
        ViewZone& z = gGlobals.viewZones[static_cast<std::size_t>(gGlobals.zoneIndex)];
        z.bounds = resizedZone(zoneRect, gGlobals.zoneHandle, gGlobals.currentPoint - gGlobals.hitPoint);
        z.centerPt = z.bounds.center();
    }
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onZoneToolMouseUp() {
    cursors[kCrossCursor].makeCurrent();
    gGlobals.upPoint = toolPointer(*this);
    const bool click = releaseIsClick(gGlobals.hitPoint, gGlobals.upPoint, ClickTest::Distance, kZoneClickPixels);
    const bool alt = tools[kZoneTool].optionKeyDown();
    const int state = zoneTool.state;
    const int zone = gGlobals.zoneIndex;
    // The gesture ends before the dialog runs, so its buttons find the tool idle.
    zoneTool.state = 0;
    gGlobals.zoneHandle = 0;
    gGlobals.mouseDown = false;
    gGlobals.dragged = false;
    gGlobals.clearInteractionFlags();

    if (state == 2) {
        zoneRect = click ? selectionBounds().grown(kZoneSelectionMargin)
                         : spanned(gGlobals.hitPoint, gGlobals.currentPoint);
        showZoneDialog();
    } else if (click && alt && validZone(zone)) {
        gGlobals.*commonPointOfZone(zone) = gGlobals.upPoint;
    }
    if (validZone(zone) && !gGlobals.viewZones[static_cast<std::size_t>(zone)].isEmpty) {
        const ViewZone& z = gGlobals.viewZones[static_cast<std::size_t>(zone)];
        ArtboardPoint& common = gGlobals.*commonPointOfZone(zone);
        if (!z.bounds.contains(common)) common = z.bounds.center();
    }
    hdi::core::annotation::invalidateAll();
    if (mv::gPrefs) mv::gPrefs->writeDocumentData();
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) doc->setModified(true);
}

}  // namespace qor
