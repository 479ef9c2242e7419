// The letter keys that switch drawing options while a tool's button is down, and the arrow keys that step
// the Measure tool's axis, the fastener length and the focused field of the Projection or Transformations
// panel.

#include "tools/drag_keys.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/callback.h"
#include "platform/framework/dispatcher.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

void stepHelpTextDisplay(bool& useHelpText, bool& useHelpTextPanel) {
    if (!useHelpText) {
        useHelpText = true;
        useHelpTextPanel = false;
    } else if (!useHelpTextPanel) {
        useHelpTextPanel = true;
    } else {
        useHelpText = useHelpTextPanel = false;
    }
}

namespace {
// A stepped value never moves against its key: a value already past where the step would take it (beyond a
// limit, or rounded back) stays.
double notAgainst(double stepped, double from, bool up) { return up ? std::max(stepped, from) : std::min(stepped, from); }
}  // namespace

double nudgedTilt(double tilt, double step, bool up) {
    double t = std::clamp(std::round(up ? tilt + step : tilt - step), -89.0, 89.0);
    // A view stays on its side: a step that would pass the level view stops at it.
    if ((tilt < 0 && t > 0) || (tilt > 0 && t < 0)) t = 0;
    return notAgainst(t, tilt, up);
}

double nudgedTurn(double turn, double step, bool up) {
    return up ? std::min(90.0, std::round(turn + step)) : std::max(0.0, std::round(turn - step));
}

double nudgedAxisAngle(double angle, double otherAngle, double step, bool up) {
    // The level view shows both angles as 0: it has no side to keep, and no view has one axis at 0 and the
    // other not.
    if (std::fabs(angle) < kShownAxisZero) return angle;
    const double side = angle < 0 ? -1 : 1;
    const double a = std::fabs(angle), other = std::fabs(otherAngle);
    // Seen from below the field shows the angle negative, so Up makes it smaller.
    const bool wider = up == (side > 0);
    double v = wider ? std::round(a + step) : std::max(1.0, std::round(a - step));
    if (wider && v + other > 89) v = std::round(89 - other);
    v = std::min(v, 88.0);
    return side * notAgainst(v, a, wider);
}

double nudgedRotation(double value, bool shift, bool up) {
    const double step = shift ? 10 : 1;
    double v = up ? value + step : value - step;
    // A value within a turn wraps round it; one beyond a turn (typed so) steps on as it is, so that its text moves
    // by the step the drawing turns.
    if (std::fabs(value) > 360) return v;
    if (v > 360) v -= 360;
    if (v < -360) v += 720;
    return v;
}

double distanceStep(bool inchRulers, bool shift) {
    if (inchRulers) return shift ? 1 : 0.125;
    return shift ? 10 : 1;
}

namespace {
using Member = void (Plugin::*)();

struct KeyBinding {
    int code;
    Member callback;
};

// Registration order: A, R, C, E, W, H, J.
const KeyBinding kDragKeys[kDragKeyCount] = {
    {letterKeyCode('A'), &Plugin::onDragKeyAuxProjection}, {letterKeyCode('R'), &Plugin::onDragKeyRefPoints},
    {letterKeyCode('C'), &Plugin::onDragKeyCopyArt},       {letterKeyCode('E'), &Plugin::onDragKeyRotateEllipses},
    {letterKeyCode('W'), &Plugin::onDragKeyStrokeWidths},  {letterKeyCode('H'), &Plugin::onDragKeyHelpText},
    {letterKeyCode('J'), &Plugin::onDragKeyJoinPaths},
};
// Registration order: Up, Down, Right, Left.
const KeyBinding kArrowKeys[kArrowKeyCount] = {
    {kKeyUp, &Plugin::nudgeNext},
    {kKeyDown, &Plugin::nudgePrevious},
    {kKeyRight, &Plugin::nudgeLonger},
    {kKeyLeft, &Plugin::nudgeShorter},
};

template <std::size_t N>
void registerKeys(Plugin& p, std::array<std::uint32_t, N>& handles, const KeyBinding (&keys)[N]) {
    if (!p.framework()) return;
    hdi::core::Dispatcher& d = p.framework()->dispatcher();
    for (std::size_t i = 0; i < N; ++i) {
        if (handles[i] != 0) d.unregisterKey(handles[i]);
        handles[i] = d.registerKey(keys[i].code, hdi::core::__Callback<Plugin>(&p, keys[i].callback));
    }
}

template <std::size_t N>
void unregisterKeys(Plugin& p, std::array<std::uint32_t, N>& handles) {
    for (std::uint32_t& h : handles) {
        if (h != 0 && p.framework()) p.framework()->dispatcher().unregisterKey(h);
        h = 0;
    }
}

// A drag key changed a stored setting: the preferences are written, and the gesture knows.
void saveGestureSetting(Plugin& p) {
    savePreferences();
    p.toolFrame.gestureChangedSettings = true;
}

bool steppingFieldHasFocus(const Plugin& p) {
    for (const hdi::core::Widget& w : p.steppingFields())
        if (w.hasFocus()) return true;
    return false;
}

bool fastenerDragging(const Plugin& p) {
    return p.currentToolNumber != 0 && p.currentToolNumber == p.toolNumbers[Plugin::kFastenerTool] &&
           gGlobals.dragged;
}

bool measureToolCurrent(const Plugin& p) {
    return p.currentToolNumber != 0 && p.currentToolNumber == p.toolNumbers[Plugin::kMeasureTool];
}

// A gesture of the Measure or Fastener tool, whose button being down gives the arrow keys their meaning.
bool arrowKeyGesture(const Plugin& p) {
    const bool tool = measureToolCurrent(p) ||
                      (p.currentToolNumber != 0 && p.currentToolNumber == p.toolNumbers[Plugin::kFastenerTool]);
    return tool && (gGlobals.mouseDown || gGlobals.dragged);
}

// A stepping field gained or lost the keyboard focus: the arrow keys follow it.
void followSteppingFocus(Plugin& p) {
    if (steppingFieldHasFocus(p)) {
        if (!p.arrowKeysRegistered) p.registerArrowKeys();
    } else if (!arrowKeyGesture(p)) {
        p.unregisterArrowKeys();
    }
}

}  // namespace

void Plugin::registerDragKeys() {
    if (!gGlobals.useDraggingHotKeys) {
        unregisterDragKeys();
        return;
    }
    registerKeys(*this, toolFrame.dragKeyHandles, kDragKeys);
    dragKeysRegistered = true;
}

void Plugin::registerArrowKeys() {
    registerKeys(*this, toolFrame.arrowKeyHandles, kArrowKeys);
    arrowKeysRegistered = true;
}

void Plugin::unregisterArrowKeys() {
    // The plug-in takes an arrow key only while one of its stepping fields has the focus or a gesture that
    // uses the keys is on; every other arrow key is the host's, to move art or whatever has the focus.
    if (steppingFieldHasFocus(*this)) {
        if (!arrowKeysRegistered) registerArrowKeys();
        return;
    }
    unregisterKeys(*this, toolFrame.arrowKeyHandles);
    arrowKeysRegistered = false;
}

void watchSteppingFields(Plugin& p) {
    for (hdi::core::Widget& w : p.steppingFields())
        w.setFocusCallback(hdi::core::makeCallback([&p] { followSteppingFocus(p); }));
}

void Plugin::unregisterDragKeys() {
    unregisterKeys(*this, toolFrame.dragKeyHandles);
    dragKeysRegistered = false;
    unregisterArrowKeys();
}

void Plugin::onDragKeyAuxProjection() {
    gGlobals.useAuxProjectionForTools = !gGlobals.useAuxProjectionForTools;
    syncAuxToolsCheckbox();
    saveGestureSetting(*this);
}

// While a drawing drag holds the points off, the key flips the user's setting, which stands after the drag.
void Plugin::onDragKeyRefPoints() {
    gGlobals.setRefPtsSetting(!gGlobals.refPtsSetting());
    updateControlBar();
    saveGestureSetting(*this);
}

void Plugin::onDragKeyCopyArt() {
    gGlobals.copyArt = !gGlobals.copyArt;
    setAlwaysCopyIcon(gGlobals.copyArt);
    saveGestureSetting(*this);
}

void Plugin::onDragKeyRotateEllipses() {
    gGlobals.rotateEllipses = !gGlobals.rotateEllipses;
    setRotateEllipsesIcon(gGlobals.rotateEllipses);
    saveGestureSetting(*this);
}

void Plugin::onDragKeyStrokeWidths() {
    gGlobals.extrudeApplyWt = !gGlobals.extrudeApplyWt;
    saveGestureSetting(*this);
}

void Plugin::onDragKeyHelpText() {
    stepHelpTextDisplay(gGlobals.useHelpText, gGlobals.useHelpTextPanel);
    saveGestureSetting(*this);
}

void Plugin::onDragKeyJoinPaths() {
    gGlobals.autoConcatLines = !gGlobals.autoConcatLines;
    saveGestureSetting(*this);
}

void Plugin::nudgeNext() {
    if (fastenerDragging(*this)) return stepFastenerSize(1);
    if (measureToolCurrent(*this)) toolFrame.measureAxis = 2;
    if (!nudgeProjectionField(true)) nudgeTransformationsField(true);
}

void Plugin::nudgePrevious() {
    if (fastenerDragging(*this)) return stepFastenerSize(-1);
    if (measureToolCurrent(*this)) toolFrame.measureAxis = 0;
    if (!nudgeProjectionField(false)) nudgeTransformationsField(false);
}

void Plugin::nudgeShorter() {
    if (fastenerDragging(*this)) return stepFastenerLength(-1);
    if (measureToolCurrent(*this)) toolFrame.measureAxis = 1;
    nudgeTurnUnrounded(false);
}

void Plugin::nudgeLonger() {
    if (fastenerDragging(*this)) return stepFastenerLength(1);
    if (measureToolCurrent(*this)) toolFrame.measureAxis = 3;
    nudgeTurnUnrounded(true);
}

}  // namespace qor
