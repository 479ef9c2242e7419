// The Projection panel and the control bar, driven through the host's interface: the fields shown for a
// view, entries with their clamps and alerts, the axis fields, the face buttons seen from above and below,
// the compact layout, the option toggles and their pictures, the dials and the preview cube.

#include "panels_fixture.h"

#include "core/prefs.h"

#include "platform/framework/ui/popup_menu.h"

#include <cmath>

namespace {

using uitest::PanelsTest;
namespace proj = qor::proj;
namespace bar = qor::bar;

const hdi::core::Widget& P(qor::Plugin& p, std::size_t row) { return p.ui.projection[row]; }

TEST_F(PanelsTest, FieldsShowTheCurrentView) {
    auto& p = plugin();
    EXPECT_EQ(P(p, proj::TurnField).text(), "45");
    EXPECT_EQ(P(p, proj::TiltField).text(), "35.26439");
    EXPECT_EQ(P(p, proj::LeftField).text(), "30");
    EXPECT_EQ(P(p, proj::RightField).text(), "30");
    EXPECT_EQ(P(p, proj::CompactReadout).text(), "X: 30,  Z: 30\nTilt: 35.26439,  Turn: 45");
    EXPECT_EQ(state().controlBar[bar::Readout].text(), "Quorvane projection\nIsometric (30\xC2\xB0/30\xC2\xB0)");
    EXPECT_EQ(state().controlBar[bar::ScaleLabel].text(), "Ratio 1:1, document ruler units");

    session.host().runEvent([&] { p.setProjectionFromTiltTurn(29.99995, 45); });
    EXPECT_EQ(P(p, proj::TiltField).text(), "30");
    gGlobals.useClockwiseTurn = true;
    session.host().runEvent([&] { p.setProjectionFromTiltTurn(30, 20); });
    EXPECT_EQ(P(p, proj::TurnField).text(), "70");
}

TEST_F(PanelsTest, TurnAndTiltEntriesAreClampedWithTheirAlerts) {
    struct Case {
        std::size_t field;
        const char* entry;
        const char* alert;  // "" none
        double tilt, turn;  // the view afterwards
        const char* shown;  // the field's text afterwards: a refused entry gives way to the value in force
    };
    const double isoTilt = gGlobals.currentProjection.viewTilt;
    const Case cases[] = {
        // The messages name the bounds each field keeps, and a bound is taken as it is typed.
        {proj::TurnField, "95", "Turn value must be between 0 and 90", isoTilt, 90, "90"},
        {proj::TurnField, "-5", "Turn value must be between 0 and 90", isoTilt, 0, "0"},
        {proj::TurnField, "90", "", isoTilt, 90, "90"},
        {proj::TurnField, "0", "", isoTilt, 0, "0"},
        {proj::TurnField, "60", "", isoTilt, 60, "60"},
        {proj::TurnField, "lots", "Invalid entry for Turn value", isoTilt, 45, "45"},
        {proj::TurnField, "nan", "Invalid entry for Turn value", isoTilt, 45, "45"},
        // A number however long is one beyond the range.
        {proj::TurnField, "1e300", "Turn value must be between 0 and 90", isoTilt, 90, "90"},
        {proj::TurnField, "999999999999", "Turn value must be between 0 and 90", isoTilt, 90, "90"},
        {proj::TurnField, "9999999999999", "Turn value must be between 0 and 90", isoTilt, 90, "90"},
        {proj::TurnField, "-9999999999999", "Turn value must be between 0 and 90", isoTilt, 0, "0"},
        {proj::TiltField, "-95", "Tilt value must be between -89 and 89", -89, 45, "-89"},
        {proj::TiltField, "120", "Tilt value must be between -89 and 89", 89, 45, "89"},
        {proj::TiltField, "89.9999", "Tilt value must be between -89 and 89", 89, 45, "89"},
        {proj::TiltField, "89", "", 89, 45, "89"},
        {proj::TiltField, "-9999999999999", "Tilt value must be between -89 and 89", -89, 45, "-89"},
        {proj::TiltField, "?", "Invalid entry for tilt value", isoTilt, 45, "35.26439"},
        {proj::TiltField, "inf", "Invalid entry for tilt value", isoTilt, 45, "35.26439"},
        // An angle takes no unit of length.
        {proj::TiltField, "5cm", "Invalid entry for tilt value", isoTilt, 45, "35.26439"},
        {proj::TiltField, "1'-6\"", "Invalid entry for tilt value", isoTilt, 45, "35.26439"},
        {proj::TurnField, "30in", "Invalid entry for Turn value", isoTilt, 45, "45"},
        {proj::TurnField, "30\xC2\xB0", "", isoTilt, 30, "30"},
    };
    for (const Case& c : cases) {
        isometric();
        newAlerts();
        ASSERT_TRUE(enter(P(plugin(), c.field), c.entry));
        const std::vector<std::string> alerts = newAlerts();
        if (*c.alert) {
            ASSERT_EQ(alerts.size(), 1u) << c.entry;
            EXPECT_EQ(alerts[0], c.alert);
        } else {
            EXPECT_TRUE(alerts.empty()) << c.entry;
        }
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, c.tilt, 1e-4) << c.entry;
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, c.turn, 1e-4) << c.entry;
        EXPECT_EQ(P(plugin(), c.field).text(), c.shown) << c.entry;
    }
    // Outside 1..89 of turn the axes have no angles to show.
    isometric();
    ASSERT_TRUE(enter(P(plugin(), proj::TurnField), "90"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(P(plugin(), proj::LeftField).text(), "");
    EXPECT_EQ(P(plugin(), proj::RightField).text(), "");
}

TEST_F(PanelsTest, AxisFieldsSetOneAxisAndKeepTheOther) {
    auto& p = plugin();
    const int returnsBefore = ui().focusReturns();
    ASSERT_TRUE(enter(P(p, proj::LeftField), "70"));
    EXPECT_EQ(P(p, proj::LeftField).text(), "70");
    EXPECT_EQ(P(p, proj::RightField).text(), "19");  // the entered axis wins: 70 + 19 = 89
    // Once by the field, once by the refresh's search for the view's preset.
    EXPECT_EQ(ui().focusReturns(), returnsBefore + 2);

    isometric();
    ASSERT_TRUE(enter(P(p, proj::LeftField), "-30"));  // the same axes seen from below
    EXPECT_LT(gGlobals.currentProjection.viewTilt, 0);
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, -35.26439, 1e-4);
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-4);

    isometric();
    ASSERT_TRUE(enter(P(p, proj::RightField), "0"));  // a front view keeping the turn
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 0, 1e-9);
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-4);

    newAlerts();
    const int returns = ui().focusReturns();
    ASSERT_TRUE(enter(P(p, proj::RightField), "steep"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Invalid entry for Z axis"});
    ASSERT_TRUE(enter(P(p, proj::RightField), "30mm"));  // no unit of length in an angle
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Invalid entry for Z axis"});
    EXPECT_EQ(ui().focusReturns(), returns);
    EXPECT_EQ(P(p, proj::RightField).text(), "0") << "the angle in force again";

    // Beyond 88 either way an axis is 88, told with the bounds the field keeps; the other axis gives way.
    for (const char* entry : {"90", "2000000", "9999999999999"}) {
        SCOPED_TRACE(entry);
        isometric();
        newAlerts();
        ASSERT_TRUE(enter(P(p, proj::LeftField), entry));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"X axis angle must be between -88 and 88"});
        EXPECT_EQ(P(p, proj::LeftField).text(), "88");
        EXPECT_EQ(P(p, proj::RightField).text(), "1");
    }
    isometric();
    ASSERT_TRUE(enter(P(p, proj::RightField), "-88"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(P(p, proj::RightField).text(), "-88");
    isometric();
    ASSERT_TRUE(enter(P(p, proj::RightField), "0"));

    // In the front view both axes lie flat: no view has one of them set and the other at 0, so an entry
    // (even one the 88 degree clamp would take) is refused and the view kept, instead of a view folded flat.
    const struct {
        std::size_t field;
        const char* entry;
        const char* alert;
    } flat[] = {
        {proj::LeftField, "30", "Cannot set the X axis while the Z axis lies at 0\xC2\xB0: set the tilt and turn first."},
        {proj::LeftField, "90", "Cannot set the X axis while the Z axis lies at 0\xC2\xB0: set the tilt and turn first."},
        {proj::RightField, "89", "Cannot set the Z axis while the X axis lies at 0\xC2\xB0: set the tilt and turn first."},
    };
    for (const auto& c : flat) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(enter(P(p, c.field), c.entry));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{c.alert});
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 0, 1e-9);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-4);
        EXPECT_EQ(P(p, proj::LeftField).text(), "0");
        EXPECT_EQ(P(p, proj::RightField).text(), "0");
    }
}

TEST_F(PanelsTest, FaceButtonsSwapRowsWhenTheViewIsFromBelow) {
    auto& p = plugin();
    auto at = [&](std::size_t row) {
        const auto f = record(P(p, row)).frame;
        return std::make_pair(f.x, f.y);
    };
    EXPECT_EQ(at(proj::TopLeftButton), std::make_pair(12.0, 99.0));
    EXPECT_EQ(at(proj::LeftButton), std::make_pair(12.0, 130.0));
    EXPECT_EQ(picture(P(p, proj::LeftButton)), 24000);

    session.host().runEvent([&] { p.setProjectionFromTiltTurn(-30, 45); });
    EXPECT_EQ(at(proj::LeftButton), std::make_pair(12.0, 99.0));
    EXPECT_EQ(at(proj::RightButton), std::make_pair(43.0, 99.0));
    EXPECT_EQ(at(proj::TopLeftButton), std::make_pair(12.0, 136.0));
    EXPECT_EQ(at(proj::TopRightButton), std::make_pair(43.0, 136.0));
    EXPECT_EQ(picture(P(p, proj::LeftButton)), 24008);     // shows the right face
    EXPECT_EQ(picture(P(p, proj::TopLeftButton)), 24024);  // shows the top-right picture
    EXPECT_EQ(record(P(p, proj::TopLeftButton)).tooltip,
              "Click to project selected art to bottom/left plane, shift click to unproject (flatten)");

    isometric();
    EXPECT_EQ(at(proj::TopLeftButton), std::make_pair(12.0, 99.0));
    EXPECT_EQ(at(proj::LeftButton), std::make_pair(12.0, 130.0));
    EXPECT_EQ(record(P(p, proj::TopLeftButton)).tooltip,
              "Click to project selected art to top/Left plane, shift click to unproject (flatten)");
}

// The control bar's face buttons picture the faces they project onto: from below they show what the
// Projection panel's buttons show, after a view change and after a switch to a document seen otherwise.
TEST_F(PanelsTest, ControlBarFaceButtonsFollowTheViewFromBelow) {
    auto& p = plugin();
    const auto& b = state().controlBar;
    const std::string topLeftTip = "Click to project selected art to top/left plane, shift-click to unproject (flatten)";
    const std::string topRightTip =
        "Click to project selected art to top/right plane, shift click to unproject (flatten)";
    auto expectFromAbove = [&] {
        EXPECT_EQ(picture(b[bar::LeftButton]), 24080);
        EXPECT_EQ(picture(b[bar::TopLeftButton]), 24100);
        EXPECT_EQ(picture(b[bar::TopRightButton]), 24110);
        EXPECT_EQ(picture(b[bar::RightButton]), 24090);
        EXPECT_EQ(record(b[bar::TopLeftButton]).tooltip, topLeftTip);
        EXPECT_EQ(record(b[bar::TopRightButton]).tooltip, topRightTip);
    };
    auto expectFromBelow = [&] {
        EXPECT_EQ(picture(b[bar::LeftButton]), 24090);      // the right-face picture, as the panel's 24008
        EXPECT_EQ(picture(b[bar::TopLeftButton]), 24110);   // the top-right picture, as the panel's 24024
        EXPECT_EQ(picture(b[bar::TopRightButton]), 24100);  // the top-left picture, as the panel's 24016
        EXPECT_EQ(picture(b[bar::RightButton]), 24080);
        EXPECT_EQ(record(b[bar::TopLeftButton]).tooltip,
                  "Click to project selected art to bottom/left plane, shift click to unproject (flatten)");
        EXPECT_EQ(record(b[bar::TopRightButton]).tooltip,
                  "Click to project selected art to bottom/right plane, shift click to unproject (flatten)");
        // The frames stay where they are; only the pictures change.
        EXPECT_EQ(record(b[bar::TopLeftButton]).frame.x, 321);
        EXPECT_EQ(record(b[bar::LeftButton]).frame.x, 289);
    };
    expectFromAbove();
    ASSERT_TRUE(enter(P(p, proj::TiltField), "-30"));
    ASSERT_LT(gGlobals.currentProjection.tilt, 0);
    expectFromBelow();

    const std::string below = session.documentTitles().front();
    session.newDocument("Untitled-2");  // a new document is seen from above
    expectFromAbove();
    ASSERT_TRUE(session.activateDocument(below));
    ASSERT_LT(gGlobals.currentProjection.tilt, 0);
    expectFromBelow();
    ASSERT_TRUE(enter(P(p, proj::TiltField), "30"));
    expectFromAbove();
}

TEST_F(PanelsTest, CompactLayoutKeepsTheButtonsReadoutAndOptions) {
    auto& p = plugin();
    session.host().runEvent([&] { p.setCompactProjectionPanel(true); });
    EXPECT_TRUE(gGlobals.compactProjPanel);
    const auto size = record(state().projection.window).frame;
    EXPECT_EQ(size.width, 240);
    EXPECT_EQ(size.height, 104);
    EXPECT_FALSE(record(P(p, proj::TurnField)).visible);
    EXPECT_FALSE(record(P(p, proj::Preview)).visible);
    EXPECT_TRUE(record(P(p, proj::CompactReadout)).visible);
    EXPECT_TRUE(record(P(p, proj::LeftButton)).visible);
    EXPECT_EQ(record(P(p, proj::ProjectionBox)).frame.y, 6);
    EXPECT_EQ(record(P(p, proj::RefPtToggle)).frame.y, 139 - 79);
    // The bottom-row buttons move with the group.
    EXPECT_EQ(record(P(p, proj::LeftButton)).frame.y, 130 - 79);

    session.host().runEvent([&] { p.setCompactProjectionPanel(false); });
    EXPECT_EQ(record(state().projection.window).frame.height, 210);
    EXPECT_TRUE(record(P(p, proj::TurnField)).visible);
    EXPECT_FALSE(record(P(p, proj::CompactReadout)).visible);
    EXPECT_EQ(record(P(p, proj::ProjectionBox)).frame.y, 85);
    EXPECT_EQ(record(P(p, proj::LeftButton)).frame.y, 130);
}

TEST_F(PanelsTest, OptionTogglesFlipTheirSettingsAndPictures) {
    auto& p = plugin();
    gGlobals.copyArt = false;
    gGlobals.useRefPts = true;
    gGlobals.alwaysShowRefPts = true;
    ASSERT_TRUE(click(P(p, proj::CopyToggle)));
    EXPECT_TRUE(gGlobals.copyArt);
    EXPECT_EQ(picture(P(p, proj::CopyToggle)), 23020);
    EXPECT_EQ(picture(state().controlBar[bar::CopyToggle]), 23020);
    // Saved at once.
    ASSERT_NE(mv::gPrefs->boolPref("copyArt"), nullptr);
    EXPECT_TRUE(mv::gPrefs->boolPref("copyArt")->boolValue());

    // Turning reference points off also stops always showing them; turning them on leaves that alone.
    session.advanceClock(1);
    ASSERT_TRUE(click(state().controlBar[bar::RefPtToggle]));
    EXPECT_FALSE(gGlobals.useRefPts);
    EXPECT_FALSE(gGlobals.alwaysShowRefPts);
    EXPECT_EQ(picture(P(p, proj::RefPtToggle)), 23040);
    EXPECT_EQ(picture(state().controlBar[bar::ShowRefToggle]), 23150);
    session.advanceClock(1);
    ASSERT_TRUE(click(P(p, proj::RefPtToggle)));
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_FALSE(gGlobals.alwaysShowRefPts);
    EXPECT_EQ(picture(P(p, proj::RefPtToggle)), 23060);
    EXPECT_EQ(picture(state().controlBar[bar::RefPtToggle]), 23140);

    // Two quick clicks on the draw-settings toggle flip it twice and show the Draw Settings panel.
    const bool stylize = gGlobals.stylizeProjection;
    session.advanceClock(1);
    ASSERT_TRUE(click(P(p, proj::WtToggle)));
    EXPECT_NE(gGlobals.stylizeProjection, stylize);
    EXPECT_FALSE(record(state().drawSettings.window).visible);
    session.advanceClock(0.2);
    ASSERT_TRUE(click(P(p, proj::WtToggle)));
    EXPECT_EQ(gGlobals.stylizeProjection, stylize);
    EXPECT_TRUE(record(state().drawSettings.window).visible);
}

TEST_F(PanelsTest, ControlBarWithoutADocument) {
    ASSERT_TRUE(session.closeDocument());
    session.flush();
    EXPECT_EQ(state().controlBar[bar::Readout].text(), "Quorvane");
    EXPECT_EQ(state().controlBar[bar::ScaleLabel].text(), "");
    // Showing a panel empties the Projection fields and disables the document controls.
    session.host().runEvent([&] { plugin().refreshPanelsForDocument(); });
    EXPECT_EQ(P(plugin(), proj::TiltField).text(), "");
    EXPECT_EQ(P(plugin(), proj::LeftField).text(), "");
    EXPECT_FALSE(record(P(plugin(), proj::TurnField)).enabled);
    EXPECT_FALSE(record(state().extrude[qor::extr::ExtrudeButton]).enabled);
    EXPECT_FALSE(record(state().drawSettings[qor::draw::Layered]).enabled);
}

TEST_F(PanelsTest, DialsDragTheViewOneDegreeAUnit) {
    auto& p = plugin();
    const QorHandle tilt = P(p, proj::TiltDial).handle();
    const double start = gGlobals.currentProjection.viewTilt;
    ASSERT_TRUE(ui().mouseDown(tilt, 5, 10));
    ASSERT_TRUE(ui().mouseDrag(tilt, 5, 20));
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, start + 10, 1e-6);
    EXPECT_EQ(P(p, proj::TiltField).text(), "45.26439");
    ASSERT_TRUE(ui().mouseDrag(tilt, 5, 210));
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 89, 1e-6);
    ASSERT_TRUE(ui().mouseDrag(tilt, 5, 0));  // back up, from the same start
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, start - 10, 1e-6);
    // Leaving while dragging only drops the highlight; the held button still drags.
    ASSERT_TRUE(ui().mouseLeave(tilt));
    EXPECT_FALSE(state().tiltDialDragging);
    ASSERT_TRUE(ui().mouseDrag(tilt, 5, 15));
    EXPECT_NEAR(gGlobals.currentProjection.viewTilt, start + 5, 1e-6);
    ASSERT_TRUE(ui().mouseUp(tilt, 5, 15));

    const QorHandle turn = P(p, proj::TurnDial).handle();
    gGlobals.useClockwiseTurn = true;  // the dial sets the turn itself
    ASSERT_TRUE(ui().mouseDown(turn, 30, 5));
    ASSERT_TRUE(ui().mouseDrag(turn, 1000, 5));
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 90, 1e-6);
    ASSERT_TRUE(ui().mouseDrag(turn, -1000, 5));
    EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 0, 1e-6);
    ASSERT_TRUE(ui().mouseUp(turn, -1000, 5));

    // Without a button held nothing changes, and the dial is lit only under the pointer.
    const double before = gGlobals.currentProjection.viewTurn;
    session.host().mouseButtons = 0;
    session.host().runEvent([&] { p.onTurnDialDrag(); });
    EXPECT_EQ(gGlobals.currentProjection.viewTurn, before);
    ui().mouseEnter(turn);
    auto ops = ui().render(turn);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].imageId, 25020);
    ui().mouseLeave(turn);
    ops = ui().render(turn);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].imageId, 25000);
}

TEST_F(PanelsTest, PreviewDrawsTheIsometricCubeAsARegularHexagon) {
    const auto ops = ui().render(P(plugin(), proj::Preview).handle());
    ASSERT_EQ(ops.size(), 4u);
    // An isometric cube of edge 30: its outline is a regular hexagon of radius 30 * sqrt(2/3) about the
    // centre, where the nearest corner also lands.
    const double radius = 30 * std::sqrt(2.0 / 3.0);
    ASSERT_EQ(ops[0].points.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto [x, y] = ops[0].points[i];
        EXPECT_NEAR(std::hypot(x - 30, y - 30), radius, 1e-3) << "corner " << i;
        const auto [nx, ny] = ops[0].points[i + 1];
        EXPECT_NEAR(std::hypot(nx - x, ny - y), radius, 1e-3) << "edge " << i;
    }
    EXPECT_DOUBLE_EQ(ops[0].color.opacity, 1.0);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(ops[i].points[0].first, 30, 1e-3);
        EXPECT_NEAR(ops[i].points[0].second, 30, 1e-3);
        EXPECT_DOUBLE_EQ(ops[i].color.opacity, 0.6);
    }
    // Seen from above the inner corner's third edge goes up the screen; from below it goes down.
    EXPECT_LT(ops[2].points[1].second, 30);
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(-35.26439, 45); });
    const auto below = ui().render(P(plugin(), proj::Preview).handle());
    ASSERT_EQ(below.size(), 4u);
    EXPECT_GT(below[2].points[1].second, 30);
    // No document, no cube; a disabled dial is a gray bar.
    ASSERT_TRUE(session.closeDocument());
    session.flush();
    session.host().runEvent([&] { plugin().refreshPanelsForDocument(); });
    EXPECT_TRUE(ui().render(P(plugin(), proj::Preview).handle()).empty());
    const auto dial = ui().render(P(plugin(), proj::TiltDial).handle());
    ASSERT_EQ(dial.size(), 1u);
    EXPECT_EQ(dial[0].kind, qorhost::WidgetDrawOp::Rect);
    EXPECT_TRUE(dial[0].filled);
    EXPECT_DOUBLE_EQ(dial[0].color.r, 0.5);
}

}  // namespace

namespace {

TEST_F(PanelsTest, AxisCaptionsFillTheLastMeasuredAngleOnADoubleClick) {
    auto& p = plugin();
    const auto& left = P(p, proj::LeftField);
    struct Case {
        double direction;  // of the Measure tool's drag, degrees counter-clockwise; NAN: nothing measured yet
        const char* shown;  // the Left field afterwards
    };
    // Folded into the first quadrant by the quadrant of the angle in 0..360; 0 and 90 themselves are refused.
    const Case cases[] = {{NAN, "30"}, {20, "20"}, {150, "30"}, {200.5, "20.5"}, {-30, "30"}, {90, "30"}, {180, "30"}};
    for (const Case& c : cases) {
        if (!std::isnan(c.direction)) {
            const double r = c.direction * M_PI / 180;
            measure({100, 100}, {100 + 100 * std::cos(r), 100 - 100 * std::sin(r)});
        }
        isometric();
        session.advanceClock(1);
        ASSERT_TRUE(click(P(p, proj::LeftCaption)));
        const auto& r = record(left);
        EXPECT_EQ(r.selStart, 0);
        EXPECT_EQ(r.selEnd, 2);  // a single click selects the field's text
        session.advanceClock(0.1);
        ASSERT_TRUE(click(P(p, proj::LeftCaption)));
        EXPECT_EQ(left.text(), c.shown) << c.direction;
        // Not applied: the view stays isometric until the field is committed.
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, 45, 1e-4) << c.direction;
    }
}

TEST_F(PanelsTest, ControlBarSwitchesTheAnnotatorOffOnlyWhenNothingNeedsIt) {
    auto& p = plugin();
    gGlobals.alwaysShowRefPts = false;
    gGlobals.useRefPts = true;
    p.annotator.activate();
    session.host().runEvent([&] { p.updateControlBar(); });
    EXPECT_TRUE(p.annotator.isActive());
    gGlobals.useRefPts = false;
    session.host().runEvent([&] { p.updateControlBar(); });
    EXPECT_FALSE(p.annotator.isActive());
    gGlobals.alwaysShowRefPts = true;
    session.host().runEvent([&] { p.updateControlBar(); });
    EXPECT_TRUE(p.annotator.isActive());
    EXPECT_EQ(picture(state().controlBar[bar::ShowRefToggle]), 23160);
}

}  // namespace
