#pragma once
// What every tool callback shares: the cursors by name, the event's pointer and modifiers, hit tests at the
// snap tolerance, click versus drag, and the document settings a gesture's drag keys changed.

#include "core/plugin.h"
#include "platform/framework/hit_data.h"

namespace qor {

// Slots of Plugin::cursors.
enum CursorSlot : std::size_t {
    kCrossCursor = 0, kArrowCursor = 1, kArrowCursor2 = 2, kResizeNeswCursor = 3, kResizeNwseCursor = 4,
    kResizeVerticalCursor = 5, kResizeHorizontalCursor = 6, kHollowArrowCursor = 7, kHollowArrowsCursor = 8,
    kCursIso = 9, kCursIsoHit = 10, kCursIsoHit2 = 11, kEyedropperCursor = 12, kEyedropperFilledCursor = 13,
    kGrabCursor = 14, kOpenHandCursor = 15,
};

// The pointer of the tool event being handled (or the last one).
hdi::core::ArtboardPoint toolPointer(const Plugin& plugin);
// The snap distance (view pixels) on the artboard at the current zoom: every hit test that snaps a tool's
// pointer measures it, so that the cursor tells a hit where the press takes one.
double snapTolerance(double factor = 1);
// The art under p within the tolerance (artboard points); empty without a document.
hdi::core::HitData hitAt(hdi::core::ArtboardPoint p, double tolerance, int request);
// The hit point, or p when nothing was hit.
hdi::core::ArtboardPoint snappedPoint(hdi::core::ArtboardPoint p, double tolerance, int request);
// Stores the keys held now in the interaction state (Shift, Alt, both Ctrl flags).
void readModifiers();
// Writes the document settings again when a drag key changed them during the gesture.
void keepSettingsChangedByKeys(Plugin& plugin);
// The two ways the tools tell a click from a drag: the release lies within the tolerance of the press in x
// and in y each (Rectangle, Ellipse, Arc), or at a distance within it (Scale, Rotate, Shear, Measure, Qor,
// Zone). The tolerance is in view pixels: snapDist unless given.
enum class ClickTest { EachAxis, Distance };
bool releaseIsClick(hdi::core::ArtboardPoint press, hdi::core::ArtboardPoint release, ClickTest test);
bool releaseIsClick(hdi::core::ArtboardPoint press, hdi::core::ArtboardPoint release, ClickTest test,
                    double viewPixels);

}  // namespace qor
