/*
 * Gives the tool callbacks their event basics: where the pointer is, what art lies under it, which
 * modifiers are held and whether a release was a click. Distances start as view pixels and pass
 * through fromZoomed before they are compared with artboard points. Modifiers and the snap
 * distance sit in gGlobals, so a callback refreshes the modifiers before it reads them.
 */
#include "tools/tool_events.h"

#include "core/global_settings.h"
#include "core/prefs.h"
#include "tools/tool_frame_state.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <cmath>

namespace qor {

hdi::core::ArtboardPoint toolPointer(const Plugin& plugin) { return plugin.tools[Plugin::kQorTool].cursorLocation(); }

double snapTolerance(double factor) { return fromZoomed(gGlobals.snapDist * factor); }

hdi::core::HitData hitAt(hdi::core::ArtboardPoint p, double tolerance, int request) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return {};
    return doc->hitTest(p, tolerance, request);
}

hdi::core::ArtboardPoint snappedPoint(hdi::core::ArtboardPoint p, double tolerance, int request) {
    const hdi::core::HitData hit = hitAt(p, tolerance, request);
    return hit.isEmpty() ? p : hit.point();
}

void readModifiers() {
    const std::uint32_t keys = hdi::core::Illustrator::modifierKeys();
    gGlobals.shiftKey = keys & hdi::core::kShiftKey;
    gGlobals.altKey = keys & hdi::core::kAltKey;
    gGlobals.ctrlKey = gGlobals.commandKey = keys & hdi::core::kCtrlKey;
}

void keepSettingsChangedByKeys(Plugin& plugin) {
    if (!plugin.toolFrame.gestureChangedSettings) return;
    // Cleared even when there are no prefs to write to, so the change is not carried into a later
    // gesture.
    plugin.toolFrame.gestureChangedSettings = false;
    if (mv::gPrefs) mv::gPrefs->writeDocumentData();
}

bool releaseIsClick(hdi::core::ArtboardPoint press, hdi::core::ArtboardPoint release, ClickTest test) {
    return releaseIsClick(press, release, test, gGlobals.snapDist);
}

bool releaseIsClick(hdi::core::ArtboardPoint press, hdi::core::ArtboardPoint release, ClickTest test,
                    double viewPixels) {
    const double tolerance = fromZoomed(viewPixels);
    const hdi::core::ArtboardPoint d = release - press;
    // With a tolerance of 4, an offset of (3, 3) is a click here; by distance it is about 4.24, a
    // drag.
    if (test == ClickTest::EachAxis) return std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance;
    return std::hypot(d.x, d.y) <= tolerance;
}

}  // namespace qor
