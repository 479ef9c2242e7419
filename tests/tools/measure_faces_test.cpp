// The Measure tool's face values, driven through the host's gestures: the angle each face reads between two
// of the view's drawn axes about an arc centre, and the top and bottom faces' readout of a drawing laid onto
// them.

#include "tools_fixture.h"

#include "tools/drag_keys.h"
#include "tools/measure_state.h"
#include "tools/tool_frame_state.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string>

namespace toolstest {

using P = qor::Plugin;
using hdi::core::ArtboardPoint;

namespace {

// The point at a distance from p along a screen direction (degrees, counter-clockwise, y down).
ArtboardPoint along(ArtboardPoint p, double distance, double degrees) {
    const double r = degrees * M_PI / 180;
    return {p.x + distance * std::cos(r), p.y - distance * std::sin(r)};
}

}  // namespace

class MeasureFaces : public ToolsTest {
protected:
    void view(double tilt, double turn) {
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, turn); });
    }
    // A click sets the arc centre; a drag about it from one direction to the other measures the angle.
    const qor::MeasureState& arc(ArtboardPoint centre, double fromDegrees, double toDegrees) {
        gesture({centre, centre});
        EXPECT_EQ(gGlobals.toolState, 1);
        gesture({along(centre, 100, fromDegrees), along(centre, 100, toDegrees)});
        return plugin().measure;
    }
};

// Between the two drawn axes that span a face, that face reads a right angle. Each case is one that another
// face's plane reads otherwise (on the right face the X and Y axes of the isometric view read 135 degrees).
TEST_F(MeasureFaces, AngleModeReadsEachFaceOnItsOwnPlane) {
    select(P::kMeasureTool);
    const ArtboardPoint centre{300, 300};
    struct Case {
        const char* what;
        double tilt, turn;
        std::size_t column;
        char from, to;  // drawn axes: 'X', 'Z', 'Y' (Y pointing up the screen)
    };
    const Case cases[] = {
        {"left face: X and Y", 25, 35, qor::kLeftValue, 'X', 'Y'},
        {"right face: Z and Y", 25, 35, qor::kRightValue, 'Z', 'Y'},
        {"top face: X and Z", 25, 35, qor::kTopValue, 'X', 'Z'},
        {"bottom face: X and Z", -25, 35, qor::kTopValue, 'X', 'Z'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(c.tilt, c.turn);
        const qor::Projection& v = gGlobals.currentProjection;
        auto axis = [&](char a) {
            return a == 'X' ? v.xAxis.asDegrees() : a == 'Z' ? v.zAxis.asDegrees() : v.yAxis.asDegrees() + 180;
        };
        const qor::MeasureState& m = arc(centre, axis(c.from), axis(c.to));
        EXPECT_EQ(m.angles[c.column], "90°");
        for (const std::string& d : m.distances) EXPECT_EQ(d, "");
    }
}

// The auxiliary angle is read on the auxiliary projection's own left face: in the isometric view, with the
// auxiliary projection the same, the drawn X axis and Y axis are square there; and it stays the auxiliary
// projection's when the main view turns away from it.
TEST_F(MeasureFaces, AngleModeReadsTheAuxiliaryAngleOnTheAuxiliaryLeftFace) {
    select(P::kMeasureTool);
    const qor::Projection aux = gGlobals.auxProjection;
    ASSERT_NEAR(aux.xAxis.asDegrees(), -30, 1e-6);
    ASSERT_NEAR(aux.yAxis.asDegrees(), -90, 1e-6);
    const ArtboardPoint centre{300, 300};
    EXPECT_EQ(arc(centre, -30, 90).angles[qor::kAuxValue], "90°");
    view(20, 60);
    ASSERT_NEAR(gGlobals.auxProjection.xAxis.asDegrees(), -30, 1e-6);
    EXPECT_EQ(arc(centre, 90, -30).angles[qor::kAuxValue], "90°");
    EXPECT_NE(plugin().measure.angles[qor::kLeftValue], "90°");
}

// A flat line 100 pt long, drawn horizontally and laid onto the top face (as "Project to Top (Left)" lays
// it) or the bottom face (as "Project to Bottom (Left)" does), reads back as 100 pt at 0 degrees on that
// face, at a turn other than 45 too. The face's image of the line is worked out here from the faces'
// definition: turned by turn - 90 (top) or 90 - turn (bottom), its height foreshortened by |sin tilt|.
TEST_F(MeasureFaces, TheTopAndBottomFacesReadTheDrawingLaidOntoThem) {
    select(P::kMeasureTool);
    struct Case {
        double tilt;
        double turnFirst;  // the first turn of the face's map, at a view turn of 30
        const char* readout;
        const char* history;
    };
    const Case cases[] = {{25, -60, "Top face, 100 pt at 0°", "\nTop    100 pt @ 0°\n"},
                          {-25, 60, "Bottom face, 100 pt at 0°", "\nBottom 100 pt @ 0°\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readout);
        view(c.tilt, 30);
        const double t = c.turnFirst * M_PI / 180, s = std::fabs(std::sin(c.tilt * M_PI / 180));
        const ArtboardPoint start{200, 300};
        const ArtboardPoint end{start.x + 100 * std::cos(t), start.y - 100 * std::sin(t) * s};
        session.mouseDown(start);
        session.dragTo(end);
        ASSERT_TRUE(session.pressKey(qor::kKeyUp));
        session.dragTo(end);
        EXPECT_EQ(plugin().toolFrame.hintReadout, c.readout);
        session.mouseUp(end);
        EXPECT_NE(plugin().measure.measurementHistory.find(c.history), std::string::npos)
            << plugin().measure.measurementHistory;
    }
}

// An Alt drag snapped to an axis reads that axis's true length, on a face that holds the axis and is not seen
// edge-on: X on the left face, Z on the right, Y on the left unless that face is edge-on, then the right; where
// both side faces are edge-on (Y seen end-on) X and Z are read on the top or bottom face. On a screen line that
// two axes share the upright Y axis is read, and of X and Z (level views) X. The true length is worked out
// here from the view's tilt t and turn u: the page shows a unit along X as sqrt(sin²u + cos²u sin²t), along Z
// as sqrt(cos²u + sin²u sin²t), along Y as |cos t|.
TEST_F(MeasureFaces, AnAltDragAlongAnAxisReadsItsTrueLengthOnAFaceThatHoldsIt) {
    select(P::kMeasureTool);
    struct Case {
        double tilt, turn;
        char axis;
        const char* face;
    };
    const Case cases[] = {
        {-30, 30, 'X', "Left face, "},   {-30, 30, 'Y', "Left face, "},  {-30, 30, 'Z', "Right face, "},
        {30, 30, 'X', "Left face, "},    {30, 30, 'Y', "Left face, "},   {30, 30, 'Z', "Right face, "},
        {30, 0, 'Y', "Right face, "},    {30, 0, 'Z', "Right face, "},   // X shares Y's upright line
        {-30, 0, 'Y', "Right face, "},   {-30, 0, 'Z', "Right face, "},
        {30, 90, 'X', "Left face, "},    {30, 90, 'Y', "Left face, "},   // Z shares Y's upright line
        {-30, 90, 'X', "Left face, "},   {-30, 90, 'Y', "Left face, "},
        {0, 30, 'X', "Left face, "},     {0, 30, 'Y', "Left face, "},    // Z shares X's level line
        {0, 0, 'Z', "Right face, "},     {0, 0, 'Y', "Right face, "},    // X seen end-on
        {0, 90, 'X', "Left face, "},     {0, 90, 'Y', "Left face, "},    // Z seen end-on
        {90, 30, 'X', "Top face, "},     {90, 30, 'Z', "Top face, "},    // Y seen end-on
        {-90, 30, 'X', "Bottom face, "}, {-90, 30, 'Z', "Bottom face, "},
        {35.26439, 45, 'X', "Left face, "}, {35.26439, 45, 'Y', "Left face, "}, {35.26439, 45, 'Z', "Right face, "},
    };
    const ArtboardPoint start{300, 300};
    for (const Case& c : cases) {
        view(c.tilt, c.turn);
        const qor::Projection& v = gGlobals.currentProjection;
        const double t = c.tilt * M_PI / 180, u = c.turn * M_PI / 180;
        const double st = std::sin(t), su = std::sin(u), cu = std::cos(u);
        const double scale = c.axis == 'X'   ? std::sqrt(su * su + cu * cu * st * st)
                             : c.axis == 'Z' ? std::sqrt(cu * cu + su * su * st * st)
                                             : std::fabs(std::cos(t));
        const double direction = (c.axis == 'X' ? v.xAxis : c.axis == 'Z' ? v.zAxis : v.yAxis).asDegrees();
        for (const double way : {0.0, 180.0}) {
            std::ostringstream what;
            what << "tilt " << c.tilt << ", turn " << c.turn << ", along " << c.axis << (way ? " reversed" : "");
            SCOPED_TRACE(what.str());
            // A few degrees off the axis: the Alt constraint brings it onto the axis.
            const ArtboardPoint end = along(start, 100, direction + way + 3);
            session.mouseDown(start, kAlt);
            session.dragTo(end, kAlt);
            const std::string readout = plugin().toolFrame.hintReadout;
            EXPECT_EQ(readout.rfind(c.face, 0), 0u) << readout;
            ASSERT_TRUE(plugin().measure.lastMeasuredLength.has_value());
            EXPECT_NEAR(*plugin().measure.lastMeasuredLength, 100 / scale, 1e-6);
            EXPECT_NE(readout.find(plugin().measure.lastMeasuredDistance + " at "), std::string::npos) << readout;
            session.mouseUp(end, kAlt);
        }
    }
    // The Z length from below, as the Information panel and the panels' double-click fills take it.
    view(-30, 30);
    const ArtboardPoint end = along(start, 100, gGlobals.currentProjection.zAxis.asDegrees());
    gesture({start, end}, kAlt);
    EXPECT_EQ(plugin().measure.lastMeasuredDistance, "110.94 pt");
}

}  // namespace toolstest

namespace toolstest {

// Every angle the Measure tool shows lies in one range, above -180 up to 180, however it was found: an Alt drag
// snapped to an axis shows, on the page and on each face, what a plain drag exactly along that axis shows, both
// ways along each axis; a plain drag straight left reads 180 as the Shift drag snapped there does.
TEST_F(MeasureFaces, EveryAngleIsShownInOneRange) {
    select(P::kMeasureTool);
    const ArtboardPoint start{300, 300};
    const auto measured = [&](ArtboardPoint end, std::uint32_t modifiers) {
        gesture({start, end}, modifiers);
        const std::array<std::string, 5> angles = plugin().measure.angles;
        for (const std::size_t column : {qor::kOrthoValue, qor::kLeftValue, qor::kTopValue, qor::kRightValue}) {
            const double a = std::stod(angles[column]);
            EXPECT_TRUE(a > -180 && a <= 180) << column << ": " << angles[column];
        }
        return angles;
    };
    for (const double tilt : {35.26439, -30.0}) {
        view(tilt, 60);
        const qor::Projection& v = gGlobals.currentProjection;
        for (const hdi::core::Angle axis : {v.xAxis, v.yAxis, v.zAxis})
            for (const double way : {0.0, 180.0}) {
                const double direction = axis.asDegrees() + way;
                std::ostringstream what;
                what << "tilt " << tilt << ", along " << direction;
                SCOPED_TRACE(what.str());
                const std::array<std::string, 5> plain = measured(along(start, 100, direction), 0);
                const std::array<std::string, 5> snapped = measured(along(start, 100, direction + 3), kAlt);
                for (const std::size_t column : {qor::kOrthoValue, qor::kLeftValue, qor::kTopValue, qor::kRightValue})
                    EXPECT_EQ(snapped[column], plain[column]) << column;
            }
    }
    EXPECT_EQ(measured({200, 300}, 0)[qor::kOrthoValue], "180\xC2\xB0");
    EXPECT_EQ(measured(along(start, 100, 178), kShift)[qor::kOrthoValue], "180\xC2\xB0");
}

}  // namespace toolstest
