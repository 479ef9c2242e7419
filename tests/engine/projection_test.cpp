/*
 * Checks the numbers of a projection record: the trigonometric helpers, the rules that pick turns
 * and screen angles by quadrant, the builders, and rotation about one axis. Tables of expected
 * values pin the special cases, while a small rigid 3D model, computed without the engine's
 * helpers, confirms that the drawn directions and lengths are those of a real rotated object. That
 * model and the record are advanced step by step together, so each rotation is compared on top of
 * the earlier ones. The last test checks the order in which a new projection is assigned and its
 * refresh steps run.
 */
#include "geometry/projection.h"
#include "engine/projection_change.h"
#include "geometry/projection_trig.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using hdi::core::ArtboardPoint;
using qor::Projection;

namespace {

constexpr double kIsoTilt = 35.26439;  // not exact, hence the 1e-5 tolerances below
constexpr double kTol = 1e-5;
// Passed as the pin of a rotation, which must store it unchanged as the record's origin. Freshly
// built views have the origin 0, 0 instead.
const ArtboardPoint kPin{10, 20};

// Every builder leaves the record self-consistent in the same way.
void expectBuilderInvariants(const Projection& p) {
    // The fields ending in 0 hold the values from before a rotation. A built record has nothing
    // before it, so they equal the present ones and the rotation is 0. The view values and the
    // tilt copies repeat their sources, so the comparison is exact.
    EXPECT_EQ(p.zAngle0, p.zAngle);
    EXPECT_EQ(p.xAngle0, p.xAngle);
    EXPECT_EQ(p.zTurn0, p.zTurn);
    EXPECT_EQ(p.xTurn0, p.xTurn);
    EXPECT_EQ(p.turn0, p.turn);
    EXPECT_EQ(p.rotation, 0.0);
    EXPECT_EQ(p.viewTilt, p.tilt);
    EXPECT_EQ(p.viewTurn, p.turn);
    EXPECT_EQ(p.viewSpin, p.spin);
    EXPECT_EQ(p.zTiltCopy, p.zTilt);
    EXPECT_EQ(p.xTiltCopy, p.xTilt);
    EXPECT_EQ(p.tiltCopy, p.tilt);
}

// One infinite or undefined number would spread into every later rotation, because
// rotateProjection starts from the record it is given. The tilt copies are not listed;
// expectBuilderInvariants ties them to their sources.
void expectAllFinite(const Projection& p) {
    for (double v : {p.zTilt, p.xTilt, p.tilt, p.zAngle0, p.xAngle0, p.zTurn0, p.xTurn0, p.turn0, p.rotation,
                     p.spin, p.zAngle, p.xAngle, p.zTurn, p.xTurn, p.turn, p.xScale, p.yScale, p.zScale,
                     p.xAxis.asDegrees(), p.yAxis.asDegrees(), p.zAxis.asDegrees(), p.viewTilt, p.viewTurn,
                     p.viewSpin, p.origin.x, p.origin.y})
        EXPECT_TRUE(std::isfinite(v));
}

}  // namespace

// ---- trigonometry --------------------------------------------------------------------------------

TEST(ProjectionTrig, ZeroDivisorsGiveZeroAndTinyResultsVanish) {
    struct Row { double a, cot, csc; };
    const Row rows[] = {
        {0, 0, 0}, {180, 0, 0}, {360, 0, 0}, {-180, 0, 0},
        {90, 0, 1}, {-90, 0, -1},  // tan 90 is infinite: its reciprocal is 0
        {45, 1, std::numbers::sqrt2}, {30, std::sqrt(3.0), 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.a);
        EXPECT_NEAR(qor::cotDegrees(r.a), r.cot, 1e-12);
        EXPECT_NEAR(qor::cscDegrees(r.a), r.csc, 1e-12);
        EXPECT_TRUE(std::isfinite(qor::cotDegrees(r.a)));
    }
    // Exact on purpose. In floating point the sine of pi is about 1.2e-16, and such a remainder
    // would miss the branches that test for a tilt of exactly 0.
    EXPECT_EQ(qor::sinDegrees(180), 0.0);
    EXPECT_EQ(qor::cosDegrees(90), 0.0);
    // Outside -1 to 1 the standard arc sine gives NaN. Here the argument is clamped first, so 1.7
    // counts as 1 and gives 90.
    EXPECT_EQ(qor::asinDegrees(1.7), 90.0);
    EXPECT_EQ(qor::asinDegrees(-3), -90.0);
    EXPECT_EQ(qor::atanDegrees(1e-12), 0.0);
    EXPECT_NEAR(qor::atanDegrees(1), 45, 1e-12);
}

// ---- turns and screen angles from tilts ----------------------------------------------------------

TEST(ProjectionTurns, QuadrantRules) {
    // The general rule for the Z and Y turns is the arc tangent of sin(first) / sin(second), plus
    // 180 when the second is negative or not below 90. For 10 and 90 that is atan(0.17365) =
    // 9.851, plus 180 = 189.851. The X turn divides sin(tilt) by sin(zTilt) and adds 180 for a
    // negative zTilt: -30 and 20 give -34.374 + 180 = 145.626. It treats 90 as in range, unlike
    // the other two. The remaining rows are the fixed answers where a sine is 0.
    struct Row { const char* what; double got, want; };
    const Row rows[] = {
        // computeZTurn(xTilt, tilt); computeYTurn is the same rule.
        {"Z a=0 b=0", qor::computeZTurn(0, 0), 0},
        {"Z a=0 b=90", qor::computeZTurn(0, 90), 0},
        {"Z a=0 b<0", qor::computeZTurn(0, -10), 180},
        {"Z a=0 b>90", qor::computeZTurn(0, 100), 180},
        {"Z b=0 a in range", qor::computeZTurn(20, 0), 90},
        {"Z b=0 a<0", qor::computeZTurn(-20, 0), -90},
        {"Z b=0 a>90", qor::computeZTurn(100, 0), -90},
        {"Z 90 is not strictly below 90", qor::computeZTurn(10, 90), 189.8510761},
        {"Z plain", qor::computeZTurn(kIsoTilt, kIsoTilt), 45},
        {"Z negative b", qor::computeZTurn(kIsoTilt, -kIsoTilt), 135},
        {"Y same rule", qor::computeYTurn(10, 90), 189.8510761},
        {"Y b=0", qor::computeYTurn(-60, 0), -90},
        // computeXTurn(zTilt, xTilt, tilt)
        {"X c=0 a=0 b in range", qor::computeXTurn(0, 20, 0), -90},
        {"X c=0 a=0 b<0", qor::computeXTurn(0, -20, 0), 0},
        {"X c=0 a in range", qor::computeXTurn(20, 0, 0), 0},
        {"X c=0 a<0", qor::computeXTurn(-20, 0, 0), 180},
        {"X a=0 c in range", qor::computeXTurn(0, 0, 30), 90},
        {"X a=0 c<0", qor::computeXTurn(0, 0, -30), -90},
        {"X 90 included", qor::computeXTurn(90, 0, 10), 9.8510761},
        {"X a<0", qor::computeXTurn(-30, 10, 20), 145.6262996},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, 1e-6) << r.what;
}

TEST(ProjectionTurns, AxisAngleBranches) {
    // The inputs are set independently to reach each branch and need not describe a possible view.
    // The last row has zTilt 0 with tilt 0 and turn 90, for example, while makeProjection gives
    // zTilt 90 for that tilt and turn.
    struct Row { double zTilt, xTilt, tilt, turn, zAngle, xAngle; };
    const Row rows[] = {
        {30, 0, 10, 90, 90, 0},      // Z along the vertical, seen from above
        {30, 0, -10, 90, -90, 0},    //   ... from below
        {-30, 0, -10, -90, 90, 180},
        {-30, 0, 10, -90, -90, 180},
        {0, 20, 0, 0, 0, 90},        // zTilt 0, xTilt >= 0
        {0, 20, 10, 0, 0, -90},
        {0, -20, 0, 180, 180, 0},    // zTilt 0, xTilt < 0
        {0, -20, 10, 180, 180, 90},
        {0, -20, -10, 180, 180, -90},
        {0, 10, 0, 90, 0, 90},       // tan 90 times sin 0 is 0, not NaN
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.zTilt << " " << r.xTilt << " " << r.tilt << " " << r.turn);
        const qor::AxisAngles a = qor::computeAxisAngles(r.zTilt, r.xTilt, r.tilt, r.turn);
        EXPECT_NEAR(a.zAngle, r.zAngle, 1e-9);
        EXPECT_NEAR(a.xAngle, r.xAngle, 1e-9);
    }
}

// ---- building from tilt, turn and spin -----------------------------------------------------------

TEST(ProjectionBuild, FromTiltTurnSpin) {
    // The first three numbers are the input and the rest the expected record. The sine of zTilt is
    // cos(tilt) * sin(turn), that of xTilt is cos(tilt) * cos(turn), and each scale is the cosine
    // of its axis's tilt. For tilt 30 and turn 120, 0.8660 * 0.8660 = 0.75 gives zTilt 48.59, and
    // its cosine is the zScale 0.6614.
    struct Row {
        const char* name;
        double tilt, turn, spin;
        double zTilt, xTilt, zAngle, xAngle, zTurn, xTurn, turnOut, spinOut;
        double xScale, yScale, zScale, xAxis, yAxis, zAxis;
    };
    // The cosine of 35.26439 degrees, or the square root of 2/3. All three axes are shortened
    // alike in this view.
    const double iso = 0.8164966;
    const Row rows[] = {
        {"isometric", kIsoTilt, 45, 0, kIsoTilt, kIsoTilt, 30, -30, 45, 45, 45, 0, iso, iso, iso, -30, -90, 30},
        {"from below", -kIsoTilt, 45, 0, kIsoTilt, kIsoTilt, -30, 30, 135, -45, 45, 0, iso, iso, iso, 30, -90, -30},
        {"spun", kIsoTilt, 45, 15, kIsoTilt, kIsoTilt, 30, -30, 45, 45, 45, 15, iso, iso, iso, -15, -75, 45},
        {"front-like", 0, 90, 0, 90, 0, 90, 0, 0, 0, 90, 0, 1, 1, 0, 0, -90, 90},
        {"turn 120 kept", 30, 120, 0, 48.5903779, -25.6589063, 139.1066054, 16.1021138, -40.8933946, 33.6900675,
         120, 0, 0.9013878, 0.8660254, 0.6614378, 16.1021138, -90, 139.1066054},
        {"turn 0", 30, 0, 0, 0, 60, 0, -90, 60, 90, 0, 0, 0.5, 0.8660254, 1, -90, -90, 0},
        {"turn -90", 30, -90, 0, -60, 0, -90, 180, 0, 150, -90, 0, 1, 0.8660254, 0.5, 180, -90, -90},
        {"tilt 0", 0, 45, 0, 45, 45, 0, 0, 90, 0, 45, 0, 0.7071068, 1, 0.7071068, 0, -90, 0},
        {"tilt 90", 90, 0, 0, 0, 0, 0, -90, 0, 90, 0, 0, 1, 0, 1, -90, -90, 0},
        // Looking along Y the given turn lives on as spin, so X and Z stay square to each other.
        {"tilt 90 turned", 90, 30, 0, 0, 0, 0, -90, 0, 90, 0, 30, 1, 0, 1, -60, -60, 30},
        {"tilt -90 turned", -90, 30, 0, 0, 0, 0, 90, 180, -90, 0, -30, 1, 0, 1, 60, -120, -30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Projection p = qor::makeProjection(r.tilt, r.turn, r.spin);
        EXPECT_NEAR(p.zTilt, r.zTilt, kTol);
        EXPECT_NEAR(p.xTilt, r.xTilt, kTol);
        EXPECT_EQ(p.tilt, r.tilt);
        EXPECT_NEAR(p.zAngle, r.zAngle, kTol);
        EXPECT_NEAR(p.xAngle, r.xAngle, kTol);
        EXPECT_NEAR(p.zTurn, r.zTurn, kTol);
        EXPECT_NEAR(p.xTurn, r.xTurn, kTol);
        // Compared with a separate column and not with the input, because at a tilt of 90 or -90
        // the turn is stored as 0 and moved into the spin.
        EXPECT_NEAR(p.turn, r.turnOut, kTol);
        EXPECT_NEAR(p.spin, r.spinOut, 1e-12);
        EXPECT_NEAR(p.xScale, r.xScale, 1e-6);
        EXPECT_NEAR(p.yScale, r.yScale, 1e-6);
        EXPECT_NEAR(p.zScale, r.zScale, 1e-6);
        // A drawn direction is the screen angle plus the spin. In the row named spun, X is -30 +
        // 15 = -15, Y is -90 + 15 = -75 and Z is 30 + 15 = 45.
        EXPECT_NEAR(p.xAxis.asDegrees(), r.xAxis, kTol);
        EXPECT_NEAR(p.yAxis.asDegrees(), r.yAxis, kTol);
        EXPECT_NEAR(p.zAxis.asDegrees(), r.zAxis, kTol);
        EXPECT_EQ(p.origin, ArtboardPoint(0, 0));
        expectBuilderInvariants(p);
        expectAllFinite(p);
    }
}

TEST(ProjectionBuild, TiltNinetyStoresNoTurnWhateverTurnWasGiven) {
    for (double tilt : {90.0, -90.0})
        for (double turn : {0.0, 30.0, 90.0, 135.0, -170.0}) {
            SCOPED_TRACE(testing::Message() << "tilt " << tilt << " turn " << turn);
            // The spin of 20 is not 0, so the turn has to be added to it and not just replace it.
            // With tilt 90 and turn 30, X is drawn at -90 + 20 + 30 = -40.
            const Projection p = qor::makeProjection(tilt, turn, 20);
            EXPECT_EQ(p.zTilt, 0.0);
            EXPECT_EQ(p.xTilt, 0.0);
            EXPECT_EQ(p.turn, 0.0);
            EXPECT_EQ(p.viewTurn, 0.0);
            // Both axes lie in the screen plane: they are drawn square to each other, the record comes back
            // from the view values written into art tags, and it is the one the turn about Y gives.
            EXPECT_NEAR(p.xAxis.smallestDifference(p.zAxis).asDegrees(), 90, 1e-9);
            // Building again from the stored view values must change nothing. If the turn were
            // both kept and added to the spin, it would be applied a second time when a view is
            // restored from a tag.
            EXPECT_EQ(p, qor::makeProjection(p.viewTilt, p.viewTurn, p.viewSpin));
            const Projection turned = qor::rotateProjection(qor::makeProjection(tilt, 0, 20), qor::kAxisY, turn,
                                                            hdi::core::kUnsetPoint);
            // Measured as a difference between directions, because two readings that are a full
            // turn apart mean the same direction.
            EXPECT_NEAR(p.xAxis.smallestDifference(turned.xAxis).asDegrees(), 0, 1e-9);
            EXPECT_NEAR(p.zAxis.smallestDifference(turned.zAxis).asDegrees(), 0, 1e-9);
        }
}

TEST(ProjectionBuild, FrontViewHasEveryField) {
    const Projection p = qor::makeFrontProjection();
    // Both arrays list the fields in the same order and are compared by position, so a change to
    // one needs the same change in the other.
    const double want[] = {90, 0, 0, 90, 0, 0, 0, 90, 0, 0, 90, 0, 0, 0, 90, 1, 1, 0};
    const double got[] = {p.zTilt, p.xTilt, p.tilt, p.zAngle0, p.xAngle0, p.zTurn0, p.xTurn0, p.turn0, p.rotation,
                          p.spin, p.zAngle, p.xAngle, p.zTurn, p.xTurn, p.turn, p.xScale, p.yScale, p.zScale};
    for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(got[i], want[i]) << "field " << i;
    EXPECT_EQ(p.xAxis.asDegrees(), 0.0);
    EXPECT_EQ(p.yAxis.asDegrees(), -90.0);
    EXPECT_EQ(p.zAxis.asDegrees(), 0.0);
    EXPECT_EQ(p.viewTilt, 0.0);
    EXPECT_EQ(p.viewTurn, 90.0);
    EXPECT_EQ(p.viewSpin, 0.0);
    EXPECT_EQ(p.zTiltCopy, 90.0);
    EXPECT_EQ(p.xTiltCopy, 0.0);
    EXPECT_EQ(p.tiltCopy, 0.0);
    EXPECT_TRUE(hdi::core::isUnset(p.origin));

    // The built view from tilt 0, turn 90 differs only in the drawn Z direction and the origin.
    Projection q = qor::makeProjection(0, 90, 0);
    EXPECT_EQ(q.zAxis.asDegrees(), 90.0);
    EXPECT_EQ(q.origin, ArtboardPoint(0, 0));
    q.zAxis = p.zAxis;
    q.origin = p.origin;
    EXPECT_EQ(q, p);
}

// ---- building from two axis angles ---------------------------------------------------------------

TEST(ProjectionBuild, FromAxisAngles) {
    // The sign of the first angle does not matter: 30 and -30 both give X drawn at -30. The tilt
    // is the arc sine of sqrt(tan 30 * tan 30) = 0.57735, which is 35.26439.
    for (double a : {-30.0, 30.0}) {
        SCOPED_TRACE(a);
        const Projection p = qor::makeProjectionFromAxes(a, 30);
        EXPECT_NEAR(p.tilt, 35.264390, 1e-6);
        EXPECT_NEAR(p.turn, 45, 1e-9);
        EXPECT_NEAR(p.zTilt, 35.264390, 1e-6);
        EXPECT_NEAR(p.xTilt, 35.264390, 1e-6);
        EXPECT_NEAR(p.zTurn, 45, 1e-9);
        EXPECT_NEAR(p.xTurn, 45, 1e-9);
        EXPECT_EQ(p.zAngle, 30.0);
        EXPECT_EQ(p.xAngle, -30.0);
        EXPECT_EQ(p.xAxis.asDegrees(), -30.0);
        EXPECT_EQ(p.yAxis.asDegrees(), -90.0);
        EXPECT_EQ(p.zAxis.asDegrees(), 30.0);
        EXPECT_EQ(p.spin, 0.0);
        for (double s : {p.xScale, p.yScale, p.zScale}) EXPECT_NEAR(s, 0.816497, 1e-6);
        EXPECT_EQ(p.origin, ArtboardPoint(0, 0));
        expectBuilderInvariants(p);
    }
}

TEST(ProjectionBuild, DegenerateAxisAnglesNeverGiveNaN) {
    // Each row makes a tangent, a cotangent or an arc sine leave its range. For 60 and 60 the
    // product of the tangents is 3, whose root of 1.73 has no arc sine; clamped to 1 it gives a
    // tilt of 90.
    struct Row { double a, b, tilt, turn; };
    const Row rows[] = {
        {0, 30, 0, 0},   // the cotangent of 0 counts as 0
        {0, 90, 0, 0},   // tan 0 times tan 90
        {90, 0, 0, 0},   // tan 90 times tan 0
        {90, 90, 90, 0}, // cot 90 times tan 90
        {60, 60, 90, 45},  // no real view: the arc sine clamps
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << ", " << r.b);
        const Projection p = qor::makeProjectionFromAxes(r.a, r.b);
        expectAllFinite(p);
        EXPECT_NEAR(p.tilt, r.tilt, 1e-9);
        EXPECT_NEAR(p.turn, r.turn, 1e-9);
        expectBuilderInvariants(p);
    }
}

// ---- rotation about an axis: bookkeeping ----------------------------------------------------------

TEST(ProjectionRotate, RemembersPreviousValuesAndPin) {
    const Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    // Turning by -90 about X puts Z where Y was, and Y opposite to where Z was. So Z takes over
    // Y's old tilt of 35.26439, and the new tilt is the old zTilt with its sign reversed, as the
    // last two checks expect.
    const Projection top = qor::rotateProjection(iso, qor::kAxisX, -90, kPin);
    EXPECT_EQ(top.origin, kPin);
    EXPECT_EQ(top.rotation, -90.0);
    // The earlier values come from the record that was passed in, not from the new one.
    EXPECT_EQ(top.zAngle0, iso.zAngle);
    EXPECT_EQ(top.xAngle0, iso.xAngle);
    EXPECT_EQ(top.zTurn0, iso.zTurn);
    EXPECT_EQ(top.xTurn0, iso.xTurn);
    EXPECT_EQ(top.turn0, iso.turn);
    EXPECT_EQ(top.xTilt, iso.xTilt);  // the rotation axis keeps its tilt and its drawn direction
    EXPECT_NEAR(top.xAxis.asDegrees(), iso.xAxis.asDegrees(), 1e-9);
    EXPECT_EQ(top.viewTilt, top.tilt);
    EXPECT_EQ(top.viewTurn, top.turn);
    EXPECT_EQ(top.viewSpin, top.spin);
    EXPECT_EQ(top.tiltCopy, top.tilt);
    EXPECT_EQ(top.zTiltCopy, top.zTilt);
    EXPECT_EQ(top.xTiltCopy, top.xTilt);
    EXPECT_NEAR(top.xScale, std::cos(top.xTilt * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(top.tilt, -kIsoTilt, kTol);
    EXPECT_NEAR(top.zTilt, kIsoTilt, kTol);
}

TEST(ProjectionRotate, AnglesAreFoldedOnce) {
    const Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    struct Row { double angle, rotation; };
    // At most one full turn is taken off, so 400 becomes 40 but 720 becomes 360, not 0. The stored
    // rotation can therefore still be a full turn.
    for (Row r : {Row{360, 0}, Row{-360, 0}, Row{720, 360}, Row{-720, -360}, Row{359, 359}, Row{400, 40}}) {
        SCOPED_TRACE(r.angle);
        const Projection p = qor::rotateProjection(iso, qor::kAxisY, r.angle, kPin);
        EXPECT_EQ(p.rotation, r.rotation);
    }
    // A full turn leaves the view as it was.
    const Projection full = qor::rotateProjection(iso, qor::kAxisZ, 360, kPin);
    EXPECT_NEAR(full.tilt, iso.tilt, 1e-9);
    EXPECT_NEAR(full.turn, iso.turn, 1e-9);
    EXPECT_NEAR(full.spin, 0, 1e-9);
}

// Directions and spins as shown: one reading per direction, between -180 (excluded) and 180.
TEST(ProjectionShownAngle, OneReadingPerDirection) {
    struct Row { double given, shown; };
    // Both -180 and 540 must read 180, since only the upper end belongs to the range. The value
    // 179.99999 passes through unrounded.
    for (Row r : {Row{0, 0}, Row{-30, -30}, Row{210, -150}, Row{390, 30}, Row{360, 0}, Row{-360, 0}, Row{180, 180},
                  Row{-180, 180}, Row{540, 180}, Row{-540, 180}, Row{-270, 90}, Row{450, 90}, Row{-179.5, -179.5},
                  Row{179.99999, 179.99999}}) {
        EXPECT_NEAR(qor::shownAngle(r.given), r.shown, 1e-9) << r.given;
    }
    // What would read -180 reads 180; never a negative zero.
    EXPECT_NEAR(qor::shownAngle(-179.99999), 180.00001, 1e-9);
    // A comparison treats 0 and -0 as equal, so the sign bit is tested directly.
    EXPECT_FALSE(std::signbit(qor::shownAngle(-360)));
    EXPECT_FALSE(std::signbit(qor::shownAngle(-0.0)));
}

TEST(ProjectionRotate, SpinRules) {
    // A rotation changes the spin when its axis points straight at or away from the viewer, which
    // is when that axis's tilt is 90 or -90; the sign of the tilt decides the direction. Tilt 0
    // with turn 0 gives xTilt 90, and turn 180 gives -90, hence 30 and -30. The spin is folded
    // too: 350 + 20 = 370 becomes 10.
    struct Row { const char* name; Projection start; int axis; double angle; double spin; };
    const Row rows[] = {
        {"X with xTilt 90 turns the picture", qor::makeProjection(0, 0, 0), qor::kAxisX, 30, 30},
        {"X with xTilt -90", qor::makeProjection(0, 180, 0), qor::kAxisX, 30, -30},
        {"Y with tilt 90", qor::makeProjection(90, 0, 0), qor::kAxisY, 30, 30},
        {"Y with tilt -90", qor::makeProjection(-90, 0, 0), qor::kAxisY, 30, -30},
        {"Y otherwise keeps the spin", qor::makeProjection(kIsoTilt, 45, 12), qor::kAxisY, 77, 12},
        {"Y otherwise keeps the spin (below)", qor::makeProjection(-50, -120, -40), qor::kAxisY, -200, -40},
        {"Z with zTilt 90", qor::makeProjection(0, 90, 0), qor::kAxisZ, 25, 25},
        {"Z with zTilt -90", qor::makeProjection(0, -90, 0), qor::kAxisZ, 25, -25},
        {"spin folded once", qor::makeProjection(90, 0, 350), qor::kAxisY, 20, 10},
        {"unknown axis", qor::makeProjection(kIsoTilt, 45, 5), 4, 20, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Projection p = qor::rotateProjection(r.start, r.axis, r.angle, kPin);
        EXPECT_NEAR(p.spin, r.spin, 1e-9);
        EXPECT_EQ(p.viewSpin, p.spin);
    }
}

TEST(ProjectionRotate, AxisOutOfTheScreenOnlyTurnsThePicture) {
    const Projection start = qor::makeProjection(0, 0, 0);  // X points straight out of the screen
    // Turning about an axis seen end-on moves neither of the other axes in depth, so all three
    // tilts must come back exactly equal. The 30 degrees go into the spin.
    const Projection p = qor::rotateProjection(start, qor::kAxisX, 30, kPin);
    EXPECT_EQ(p.xTilt, start.xTilt);
    EXPECT_EQ(p.zTilt, start.zTilt);
    EXPECT_EQ(p.tilt, start.tilt);
    EXPECT_EQ(p.zTurn, 90.0);  // the fixed values of the zero-tilt rules
    EXPECT_EQ(p.xTurn, -90.0);
    EXPECT_EQ(p.turn, 0.0);
}

TEST(ProjectionRotate, UnknownAxisChangesNoTiltOrTurn) {
    const Projection start = qor::makeProjection(20, 70, 0);
    // Axis 0 lies below the valid numbers 1 to 3, as 4 in the spin table lies above them. The
    // tilts and turns stay, yet the angle and the pin are still recorded.
    const Projection p = qor::rotateProjection(start, 0, 45, kPin);
    EXPECT_EQ(p.tilt, start.tilt);
    EXPECT_EQ(p.zTilt, start.zTilt);
    EXPECT_EQ(p.xTilt, start.xTilt);
    EXPECT_EQ(p.turn, start.turn);
    EXPECT_EQ(p.rotation, 45.0);
    EXPECT_EQ(p.origin, kPin);
}

TEST(ProjectionRotate, YAxisIsNormalisedButNotTheOthers) {
    // A spin of 300 pushes all three directions past 180, which makes the difference visible: only
    // Y is brought back into range. Code that compares X or Z directions must allow for readings
    // above 180.
    const Projection start = qor::makeProjection(kIsoTilt, 45, 300);
    const Projection p = qor::rotateProjection(start, qor::kAxisY, 10, kPin);
    EXPECT_NEAR(p.yAxis.asDegrees(), -150, 1e-9);  // 300 - 90 = 210
    EXPECT_GT(p.xAxis.asDegrees(), 180);           // xAngle + spin, as is
    EXPECT_GT(p.zAxis.asDegrees(), 180);
    for (double spin : {-350.0, -179.0, 0.0, 90.0, 270.0, 359.0}) {
        const Projection q = qor::rotateProjection(qor::makeProjection(30, 60, spin), qor::kAxisZ, 33, kPin);
        // The lower bound is strict and the upper one is not, so the direction opposite to 0 has
        // the single reading 180.
        EXPECT_GT(q.yAxis.asDegrees(), -180);
        EXPECT_LE(q.yAxis.asDegrees(), 180);
    }
}

// ---- an independent check against a rigid 3D rotation --------------------------------------------
//
// Screen frame: x right, y up, z toward the viewer. The view turns the model about its vertical
// axis by the turn, leans it by the tilt about the screen's horizontal axis, then spins the picture.
// At rest the model's X points out of the screen, Z to the right and Y down. Each axis is drawn in
// the direction of its projection on the screen, shortened to the projection's length.

namespace {

using Vec = std::array<double, 3>;
// The model's three axes as vectors of length 1 in the screen frame, at right angles to each
// other. The functions below only rotate them, which preserves both properties.
struct Frame { Vec x, y, z; };

constexpr double kRad = std::numbers::pi / 180;

// Rotates about the screen's horizontal axis, so the first component stays. At a tilt of 90 the Y
// axis (0, -1, 0) becomes (0, 0, -1) and points away from the viewer, which is the view from
// straight above.
Vec leaned(Vec v, double tilt) {
    const double c = std::cos(tilt * kRad), s = std::sin(tilt * kRad);
    return {v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c};
}
// Rotates within the picture, counterclockwise for a positive spin. The depth component is
// untouched, so drawn lengths do not change.
Vec spun(Vec v, double spin) {
    const double c = std::cos(spin * kRad), s = std::sin(spin * kRad);
    return {v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]};
}
// The turn is already contained in the vectors passed to leaned, and the spin comes last. The
// order matters because rotations in space cannot be swapped. With tilt 35.26439 and turn 45, X is
// (0.7071, -0.4082) on the screen: length 0.8165 and direction -30, as in the isometric row of the
// build table.
Frame viewFrame(double tilt, double turn, double spin) {
    const double c = std::cos(turn * kRad), s = std::sin(turn * kRad);
    return {spun(leaned({s, 0, c}, tilt), spin), spun(leaned({0, -1, 0}, tilt), spin),
            spun(leaned({c, 0, -s}, tilt), spin)};
}
// A weighted sum of two vectors. With a cosine and a sine as weights, and two perpendicular unit
// vectors, the result is again a unit vector.
Vec mix(Vec a, double ka, Vec b, double kb) {
    return {a[0] * ka + b[0] * kb, a[1] * ka + b[1] * kb, a[2] * ka + b[2] * kb};
}
// Turns the model about one of its own axes. Positive angles carry Y toward Z about X, X toward Z
// about Y, and Y toward X about Z.
Frame turnedAbout(Frame f, int axis, double angle) {
    const double c = std::cos(angle * kRad), s = std::sin(angle * kRad);
    // Both changed axes are computed from f and not from r. Otherwise the second line would read
    // an axis that the first had already moved, and the frame would no longer be rigid. The
    // rotation axis keeps its copied value, and an axis number other than 1 to 3 returns the frame
    // unchanged.
    Frame r = f;
    if (axis == 1) { r.y = mix(f.y, c, f.z, s); r.z = mix(f.z, c, f.y, -s); }
    if (axis == 2) { r.x = mix(f.x, c, f.z, s); r.z = mix(f.z, c, f.x, -s); }
    if (axis == 3) { r.y = mix(f.y, c, f.x, s); r.x = mix(f.x, c, f.y, -s); }
    return r;
}

// Drawn length and direction of each axis agree with the record. A direction only matters in
// proportion to its length, so the gap is measured on the screen.
void expectDrawnLike(const Frame& f, const Projection& p) {
    auto check = [](const char* axis, Vec v, hdi::core::Angle drawn, double scale) {
        // Leaving out the depth component projects the axis onto the screen.
        const double length = std::hypot(v[0], v[1]);
        EXPECT_NEAR(scale, length, 1e-9) << axis << " scale";
        const double d = drawn.asDegrees() * kRad;
        // The distance between the tip of the axis in the model and the tip as the record draws
        // it. For length 1 an error of one degree gives a gap of about 0.017. For length 0 the gap
        // is 0 whatever the direction, as for an axis seen end-on.
        const double gap = std::hypot(v[0] - length * std::cos(d), v[1] - length * std::sin(d));
        EXPECT_NEAR(gap, 0, 1e-9) << axis << " direction " << drawn.asDegrees();
    };
    check("X", f.x, p.xAxis, p.xScale);
    check("Y", f.y, p.yAxis, p.yScale);
    check("Z", f.z, p.zAxis, p.zScale);
}

}  // namespace

TEST(ProjectionGeometry, BuiltViewsDrawTheAxesOfARotatedModel) {
    // Covers the poles at 90 and -90 and the tilts of 89 just beside them, where the builder
    // changes from keeping the turn to moving it into the spin. The picture must agree with the
    // model on both sides. Turns of 200 and 315 check input beyond 180.
    for (double tilt : {-90.0, -89.0, -60.0, -kIsoTilt, -10.0, 0.0, 10.0, kIsoTilt, 60.0, 89.0, 90.0})
        for (double turn : {-180.0, -135.0, -90.0, -45.0, -10.0, 0.0, 30.0, 45.0, 90.0, 120.0, 180.0, 200.0, 315.0})
            for (double spin : {0.0, 25.0, -140.0}) {
                SCOPED_TRACE(testing::Message() << "tilt " << tilt << " turn " << turn << " spin " << spin);
                expectDrawnLike(viewFrame(tilt, turn, spin), qor::makeProjection(tilt, turn, spin));
            }
}

TEST(ProjectionGeometry, AxisAnglesGiveTheViewThatDrawsThem) {
    for (double a : {7.0, 10.0, 30.0, 42.0})
        for (double b : {10.0, 30.0, 41.0, 60.0}) {
            // In the model the product of the two tangents equals the squared sine of the tilt, so
            // it cannot exceed 1. For 42 and 60 it is 0.90 * 1.73 = 1.56 and the pair is skipped;
            // for 10 and 60 it is 0.31 and the pair is tested.
            if (std::tan(a * kRad) * std::tan(b * kRad) >= 1) continue;  // no real view draws these
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            const Projection p = qor::makeProjectionFromAxes(a, b);
            // The comparison frame uses the tilt and turn that the builder derived, with spin 0.
            // It shows that the whole record belongs to one possible view.
            expectDrawnLike(viewFrame(p.tilt, p.turn, 0), p);
        }
}

TEST(ProjectionGeometry, RotationsTurnTheModelRigidly) {
    struct Step { int axis; double angle; };
    struct Chain { double tilt, turn, spin; std::vector<Step> steps; };
    // Each chain is a starting view and the rotations applied to it in turn. Several pass through
    // views with an axis at exactly 90, where turns and spin come from the fixed rules. A wrong
    // choice there may only show up in the next rotation.
    const std::vector<Chain> chains = {
        {kIsoTilt, 45, 0, {{1, -90}}},                    // top plane
        {kIsoTilt, 45, 0, {{2, 90}}},                     // right plane
        {kIsoTilt, 45, 0, {{1, -90}, {3, 90}}},
        {kIsoTilt, 45, 0, {{1, 90}, {3, -90}}},
        {30, 120, 15, {{1, 37}, {2, -75}, {3, 160}, {1, 200}}},
        {-50, -20, -100, {{3, 45}, {3, 45}, {2, 45}, {1, 45}}},
        {0, 90, 0, {{1, 90}, {2, 30}, {3, -90}, {1, -45}}},  // through tilts of exactly 90
        {90, 30, 0, {{2, 20}, {1, 90}, {3, 135}}},
        {-90, -60, 40, {{1, 10}, {2, -170}}},
        {0, 0, 0, {{1, 30}, {3, 90}, {2, 90}, {1, -90}}},
        {60, 200, 0, {{2, 170}, {2, 170}, {2, -350}}},      // turns past 360 are folded
    };
    for (const Chain& c : chains) {
        Projection p = qor::makeProjection(c.tilt, c.turn, c.spin);
        Frame f = viewFrame(c.tilt, c.turn, c.spin);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "from " << c.tilt << "/" << c.turn << "/" << c.spin << " about "
                                            << s.axis << " by " << s.angle);
            // The record and the model each continue from their own previous result and are never
            // set equal again, so a mistake in one step remains visible in the steps after it.
            p = qor::rotateProjection(p, s.axis, s.angle, kPin);
            f = turnedAbout(f, s.axis, s.angle);
            expectDrawnLike(f, p);
            expectAllFinite(p);
        }
    }
}

// ---- making a projection current ----------------------------------------------------------------

TEST(ProjectionChange, MakingCurrentAssignsThenRefreshesInOrder) {
    // Each refresh step adds a text that depends on the state at the moment of its call. The list
    // therefore shows both the order of the steps and whether the new values were already in
    // place.
    std::vector<std::string> calls;
    Projection current = qor::makeFrontProjection();
    // Starts as true so that clearing it can be noticed.
    bool useCADtools = true;
    const Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    // The steps capture current and the flag by reference. An entry of panel(old) or document(cad)
    // would mean that a refresh ran before the assignment and worked from outdated values.
    const qor::ProjectionRefresh refresh{
        [&] { calls.push_back(current == iso ? "panel(new)" : "panel(old)"); },
        [&] { calls.push_back(useCADtools ? "document(cad)" : "document"); },
        [&] { calls.push_back("objects"); },
    };
    qor::makeProjectionCurrent(iso, current, useCADtools, refresh);
    EXPECT_EQ(current, iso);
    EXPECT_FALSE(useCADtools);
    EXPECT_EQ(calls, (std::vector<std::string>{"panel(new)", "document", "objects"}));

    // Unwired steps are skipped.
    const Projection built = qor::makeProjectionFromAxes(30, 30);
    // With no step set, the assignment must still take place. A different record is used, so
    // current cannot be right merely because of the call before.
    qor::makeProjectionCurrent(built, current, useCADtools, qor::ProjectionRefresh{});
    EXPECT_EQ(current, built);
}
