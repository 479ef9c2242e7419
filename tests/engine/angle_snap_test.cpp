#include "engine/angle_snap.h"

#include "geometry/projection.h"

#include <gtest/gtest.h>

using hdi::core::Angle;

namespace {
double deg(Angle a) { return a.asDegrees(); }
}  // namespace

TEST(AngleSnap, GridSnapsWithinHalfTheToleranceAndWrapsToHalfTurns) {
    struct Row {
        double a, base, step, tol, want;
    };
    const Row rows[] = {
        {7, 0, 15, 2, 7},      {14, 0, 15, 2, 15},   {-7, 0, 15, 2, -7},   {-14, 0, 15, 2, -15},
        {179, 0, 15, 4, 180},  {-179, 0, 15, 4, 180},                      // -180 is given as 180
        {16, 0, 15, 2, 15},  // the band edge is inside
        {16.999, 0, 15, 4, 15}, {17.001, 0, 15, 4, 17.001}, {13.999, 0, 15, 2, 13.999},
        {374, 0, 15, 2, 15},   {-346, 0, 15, 2, 15},  // the angle is brought into -180..180 first
        {50, 10, 45, 45, 55},  {-100, 0, 45, 45, -90},  // grids based away from 0; the arc's sweep snap
        {33, 0, 0, 10, 33},    {33, 0, 15, 0, 33},    // no step or no tolerance: unchanged
        {14, 0, -15, 2, 15},   {14, 0, 15, -2, 15},   // a negative step is the same grid, and ends
        {20.5, 0, 1e-7, 1e-7, 20.5},                  // a fine grid costs no time
    };
    for (const Row& r : rows)
        EXPECT_NEAR(qor::snapAngleToGrid(r.a, r.base, r.step, r.tol), r.want, 1e-9)
            << r.a << " base " << r.base << " step " << r.step << " tol " << r.tol;
}

TEST(AngleSnap, RightAnglesAndTheSideOfAReference) {
    const double right[][2] = {{44, 0}, {46, 90}, {45, 0}, {135, 0}, {-30, 0}, {200, 180}, {300, 270}, {-91, 270}};
    for (const auto& r : right) EXPECT_EQ(deg(qor::snapAngleToRightAngle(Angle::degrees(r[0])).normalized()), r[1]) << r[0];

    const double keep[][3] = {{0, 90, 270}, {0, 89, 89}, {0, -100, 80}, {350, 10, 10}, {10, 250, 70}};
    for (const auto& k : keep)
        EXPECT_NEAR(deg(qor::keepAngleWithin90(Angle::degrees(k[0]), Angle::degrees(k[1])).normalized()), k[2], 1e-9)
            << k[0] << " " << k[1];
}

TEST(AngleSnap, AxisSnapFollowsTheNearestAxisLineInTheCloserSense) {
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);  // X -30, Y -90, Z 30
    const double rows[][2] = {
        {200, 210},  // 10 from the Z line, 170 from Z itself: Z + 180
        {25, 30},    {-100, -90}, {100, 90}, {150, 150},
        {0, -30},    // X and Z equally near: X wins
        {60, 30},    // Z and Y equally near: Z wins
    };
    for (const auto& r : rows)
        EXPECT_NEAR(qor::snapAngleToAxis(Angle::degrees(r[0]), iso).smallestDifference(Angle::degrees(r[1])).asDegrees(), 0,
                    1e-4)
            << r[0];
}

// An axis seen end-on is drawn as a point: a drag never snaps to it, but to the nearest axis drawn with a length,
// ties going to X, then Z, then Y among those. End-on is a scale of 0 or of rounding size (views worked out through
// an arcsine leave about 1e-8).
TEST(AngleSnap, AxisSnapPassesOverAnAxisSeenEndOn) {
    struct Row {
        const char* view;
        qor::Projection p;
        double drag, want;
    };
    const qor::Projection byAxes = qor::makeProjectionFromAxes(30, 60);  // tilt 90: Y end-on at 2e-8, drawn at -90
    const Row rows[] = {
        {"turn 0, tilt 0 (X end-on at 90)", qor::makeProjection(0, 0, 0), 45, 0},  // Z over Y, not X
        {"turn 90, tilt 0 (Z end-on at 90)", qor::makeProjection(0, 90, 0), 45, 0},  // X
        {"tilt 90, turn 30 (Y end-on on X's line)", qor::makeProjection(90, 30, 0), -55, -60},
        {"tilt -90, turn 30", qor::makeProjection(-90, 30, 0), -110, -120},
        {"axes 30/60 (Y end-on at -90)", byAxes, -85, -120},  // X -30 and Z 60 are drawn; -90 lies between
        {"axes 30/60", byAxes, -70, -30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.view) + ", drag " + std::to_string(r.drag));
        const Angle snapped = qor::snapAngleToAxis(Angle::degrees(r.drag), r.p);
        EXPECT_NEAR(snapped.smallestDifference(Angle::degrees(r.want)).asDegrees(), 0, 1e-6);
    }
    // A record whose scales were never set snaps to its axis directions as they stand.
    qor::Projection unset;
    unset.xAxis = Angle::degrees(-30), unset.yAxis = Angle::degrees(-90), unset.zAxis = Angle::degrees(30);
    EXPECT_NEAR(qor::snapAngleToAxis(Angle::degrees(-85), unset).smallestDifference(Angle::degrees(-90)).asDegrees(), 0,
                1e-9);
}
