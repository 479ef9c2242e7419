// The tilt and turn dials beside the Projection panel's preview, and the preview itself: a wire cube in
// the current projection. One interface unit of drag is one degree.

#include "core/document_settings.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/host_calls.h"
#include "ui/interface_state.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"

#include "platform/framework/illustrator.h"
#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/drawer.h"
#include "platform/framework/ui/window.h"

#include <algorithm>
#include <cmath>

namespace qor {

using namespace hdi::core;
using hdi::pui::Drawer;

namespace {

struct DialPictures {
    int normal1x, normal2x, lit1x, lit2x;
};
constexpr DialPictures kTiltDial{25010, 25011, 25030, 25031};
constexpr DialPictures kTurnDial{25000, 25001, 25020, 25021};

void drawDial(const Widget& dial, const Window& panel, const DialPictures& pics, bool lit) {
    if (!dial.enabled()) {
        Drawer::setColor(Color::gray(0.5));
        Drawer::fillRect(Rect::fromOriginSize({0, 0}, dial.size()));
        return;
    }
    if (panel.displayScale() < 2)
        Drawer::image(lit ? pics.lit1x : pics.normal1x, {0, 0}, 1);
    else
        Drawer::image(lit ? pics.lit2x : pics.normal2x, {0, 0}, 2);
}

// The point at distance d from p along the screen direction a (y grows downward).
Point along(Point p, double d, const Angle& a) { return {p.x + d * a.cosine(), p.y - d * a.sine()}; }

void startDialGesture(InterfaceState& ui) {
    ui.dialStartView = gGlobals.currentProjection;
    ui.dialStartSynced = gGlobals.useCADtoolsQor;
}

// A drag that ends on the view it began with set no view of the user's: what its steps redrew is taken back,
// so that it leaves no undo step, and a sync with the CADtools view that its steps ended goes on, in the
// preferences file too.
void endDialGesture(const InterfaceState& ui) {
    if (!mv::sameStoredView(gGlobals.currentProjection, ui.dialStartView)) return;
    takeBackCurrentChanges();
    if (!ui.dialStartSynced || gGlobals.useCADtoolsQor) return;
    gGlobals.useCADtoolsQor = true;
    savePreferences();
}

}  // namespace

void Plugin::drawTiltDial() {
    drawDial(ui.projection[proj::TiltDial], ui.projection.window, kTiltDial, ui.tiltDialHover || ui.tiltDialDragging);
}

void Plugin::drawTurnDial() {
    drawDial(ui.projection[proj::TurnDial], ui.projection.window, kTurnDial, ui.turnDialHover || ui.turnDialDragging);
}

void Plugin::onTiltDialDown() {
    startDialGesture(ui);
    ui.tiltDialStart = gGlobals.currentProjection.viewTilt;
    ui.tiltDialDragging = true;
    ui.projection[proj::TiltDial].update();
}

void Plugin::onTiltDialDrag() {
    if (Illustrator::mouseButtons() == 0) return;
    markUndoSilent();
    const ViewSetByHand byHand;
    const CustomWidget dial = as<CustomWidget>(ui.projection[proj::TiltDial]);
    const double tilt = std::clamp(ui.tiltDialStart + (dial.mousePoint().y - dial.mouseDownPoint().y), -89.0, 89.0);
    setProjectionFromTiltTurn(tilt, gGlobals.currentProjection.viewTurn);
}

void Plugin::onTiltDialUp() {
    endDialGesture(ui);
    ui.tiltDialDragging = false;
    ui.projection[proj::TiltDial].update();
}

void Plugin::onTiltDialEnter() {
    ui.tiltDialHover = true;
    ui.projection[proj::TiltDial].update();
}

void Plugin::onTiltDialLeave() {
    ui.tiltDialHover = false;
    if (ui.tiltDialDragging) ui.tiltDialDragging = false;
    ui.projection[proj::TiltDial].update();
}

void Plugin::onTurnDialDown() {
    startDialGesture(ui);
    ui.turnDialStart = gGlobals.currentProjection.viewTurn;
    ui.turnDialDragging = true;
    ui.projection[proj::TurnDial].update();
}

void Plugin::onTurnDialDrag() {
    if (Illustrator::mouseButtons() == 0) return;
    markUndoSilent();
    const ViewSetByHand byHand;
    const CustomWidget dial = as<CustomWidget>(ui.projection[proj::TurnDial]);
    const double turn = std::clamp(ui.turnDialStart + (dial.mousePoint().x - dial.mouseDownPoint().x), 0.0, 90.0);
    setProjectionFromTiltTurn(gGlobals.currentProjection.viewTilt, turn);
}

void Plugin::onTurnDialUp() {
    endDialGesture(ui);
    ui.turnDialDragging = false;
    ui.projection[proj::TurnDial].update();
}

void Plugin::onTurnDialEnter() {
    ui.turnDialHover = true;
    ui.projection[proj::TurnDial].update();
}

void Plugin::onTurnDialLeave() {
    ui.turnDialHover = false;
    if (ui.turnDialDragging) ui.turnDialDragging = false;
    ui.projection[proj::TurnDial].update();
}

void Plugin::drawProjectionPreview() {
    if (!documentIsOpen()) return;
    const Projection p = gGlobals.currentProjection;
    const Point c{30, 30};
    const double sx = p.xScale, sy = p.yScale, sz = p.zScale;
    // Seen from below the steps along Y go the other way.
    const double up = p.tilt >= 0 ? 1 : -1;
    const Point s = along(along(c, -15 * sy * up, p.yAxis), -15 * sz, p.zAxis);
    const Point k = along(s, 15 * sx, p.xAxis);
    const Point p0 = along(s, -15 * sx, p.xAxis);
    const Point p1 = along(p0, 30 * sz, p.zAxis);
    const Point p2 = along(p1, 30 * sx, p.xAxis);
    const Point p3 = along(p2, 30 * sy * up, p.yAxis);
    const Point p4 = along(p3, -30 * sz, p.zAxis);
    const Point p5 = along(p4, -30 * sx, p.xAxis);
    const double g = Window::isDarkInterface() ? 0.75 : 0.25;
    Drawer::setColor(Color::gray(g));
    Drawer::polygon({p0, p1, p2, p3, p4, p5, p0}, false, false);
    Color inner = Color::gray(g);
    inner.opacity = 0.6;
    Drawer::setColor(inner);
    Drawer::line(k, p0);
    Drawer::line(k, p2);
    Drawer::line(k, p4);
}

}  // namespace qor
