#pragma once
// The seven view zones of a drawing sheet (zone 0 the axonometric view, 1..6 the orthographic top-left,
// top-right, left, right, bottom-left and bottom-right views): defining a zone, and finding which view a
// point of the artboard belongs to from the zones and the common reference points.

#include "core/global_settings.h"
#include "platform/framework/document_view.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"

namespace qor {

// View codes: 0 none, 1..6 the orthographic views in zone order, 7 axonometric.
enum ViewCode : int {
    kNoView = 0,
    kOrthoTopLeftView = 1,
    kOrthoTopRightView = 2,
    kOrthoLeftView = 3,
    kOrthoRightView = 4,
    kOrthoBottomLeftView = 5,
    kOrthoBottomRightView = 6,
    kAxonometricView = 7,
};

inline constexpr int kZoneCount = 7;
// A zone rectangle narrower than this is no choice: the zone takes the middle of the visible view.
inline constexpr double kMinZoneWidth = 50;
// Selected art is framed by this margin when a zone is made from it.
inline constexpr double kZoneSelectionMargin = 18;

// "qor 3D", "ortho top left", ... ; empty for an index outside 0..6.
const char* viewZoneName(int index);
// Zone 0 belongs to view 7, zone k to view k.
int viewCodeOfZone(int index);
// The common reference point of a zone's view (nullptr for an index outside 0..6).
hdi::core::ArtboardPoint mvGlobals::*commonPointOfZone(int index);

// The bounds a zone gets from a chosen rectangle: its edges in order, or, when it is narrower than
// kMinZoneWidth, the middle half of the view's visible area.
hdi::core::ArtboardRect zoneBoundsFor(hdi::core::ArtboardRect chosen, const hdi::core::DocumentView& view);

// Makes zone `index` a defined zone with these bounds at this zoom, moves the common reference point of its
// view to the centre unless the bounds already contain it, and makes it the Zone tool's current zone.
// Nothing happens for an index outside 0..6.
void defineViewZone(mvGlobals& g, int index, hdi::core::ArtboardRect bounds, double zoom);

// The same in the current document from a chosen rectangle: the view gives the fallback area and the zoom;
// the document settings are written and the document is marked modified. Returns the zone's bounds (an
// empty rectangle when no document is open).
hdi::core::ArtboardRect defineViewZoneInDocument(mvGlobals& g, int index, hdi::core::ArtboardRect chosen);

// The view of artboard point p. `zoneUnderCursor` is the index of the defined zone the cursor is in (-1 for
// none); `tolerance` is in artboard points (5 view pixels at the current zoom).
int findViewAtPoint(const mvGlobals& g, hdi::core::ArtboardPoint p, int zoneUnderCursor, double tolerance);

// Handles of a zone under the cursor, numbered as on a keypad: 1 top-left, 2 top-middle, 3 top-right,
// 4 middle-left, 6 middle-right, 7 bottom-left, 8 bottom-middle, 9 bottom-right; 0 none, 10 inside (a move).
// The handle under the cursor: squares of side 3 x handleSize centred on the corners and edge middles of the
// zone's view rectangle, tried in that order; 0 when the cursor is on none.
int zoneHandleAt(const hdi::core::Rect& zoneInView, hdi::core::Point cursor, double handleSize);

// The cursor shown over a zone's handle.
enum class ZoneCursor { Cross, ResizeNwse, ResizeNesw, ResizeVertical, ResizeHorizontal, OpenHand };
// Alt over a zone, or a code of no handle, shows the cross.
ZoneCursor zoneHandleCursor(int handle, bool altHeld);

}  // namespace qor
