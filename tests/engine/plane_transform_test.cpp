#include "engine/plane_tag_projection.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "geometry/projection.h"
#include "engine/shear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using hdi::core::ArtboardPoint;
using qor::PlaneTransform;
using qor::Projection;

namespace {

constexpr double kIsoTilt = 35.26439;

struct View {
    const char* name;
    double tilt, turn, spin;
};

// Views a user meets: the classic ones, spun views, near-flat and near-plan tilts, and views from below.
const std::vector<View> kViews = {
    {"isometric", kIsoTilt, 45, 0},
    {"dimetric", 20.7048, 45, 0},
    {"trimetric", 30, 30, 0},
    {"trimetric steep", 50, 65, 0},
    {"spun isometric", kIsoTilt, 45, 15},
    {"spun trimetric", 25, 35, -40},
    {"tilt near 0", 0.5, 40, 0},
    {"tilt near 89", 89, 45, 0},
    {"from below", -kIsoTilt, 45, 0},
    {"from below trimetric", -30, 30, 10},
};

void expectNear(ArtboardPoint a, ArtboardPoint b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST(PlaneTransform, IsometricLeftFaceMap) {
    const PlaneTransform t = qor::getPlaneTransform(qor::makeProjection(kIsoTilt, 45, 0), qor::Left);
    EXPECT_NEAR(t.r1, -45, 1e-5);
    EXPECT_NEAR(t.sx, 0.57735, 1e-5);
    EXPECT_EQ(t.sy, 1);
    EXPECT_NEAR(t.r2, 30, 1e-5);
}

TEST(PlaneTransform, EveryCodeOfTheIsometricView) {
    const Projection p = qor::makeProjection(kIsoTilt, 45, 0);
    const double s = 0.57735, c = 1 / 0.57735;
    struct Row { int code; PlaneTransform t; };
    const Row rows[] = {
        {1, {0, 1, c, 45}},   {2, {0, 1, c, -45}},  {3, {-30, c, 1, 45}}, {4, {30, c, 1, -45}},
        {5, {0, 1, c, -45}},  {6, {0, 1, c, 45}},   {7, {-45, 1, s, 0}},  {8, {45, 1, s, 0}},
        {9, {-45, s, 1, 30}}, {10, {45, s, 1, -30}}, {11, {45, 1, s, 0}}, {12, {-45, 1, s, 0}},
        {0, {0, 1, 1, 0}},    {13, {0, 1, 1, 0}},   {-1, {0, 1, 1, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const PlaneTransform t = qor::getPlaneTransform(p, r.code);
        EXPECT_NEAR(t.r1, r.t.r1, 1e-4);
        EXPECT_NEAR(t.sx, r.t.sx, 1e-4);
        EXPECT_NEAR(t.sy, r.t.sy, 1e-4);
        EXPECT_NEAR(t.r2, r.t.r2, 1e-4);
    }
}

TEST(PlaneTransform, RotationsFoldOnceAndExactly360Stays) {
    EXPECT_EQ(qor::foldRotationOnce(360), 360);
    EXPECT_EQ(qor::foldRotationOnce(361), 1);
    EXPECT_EQ(qor::foldRotationOnce(-360), -360);
    EXPECT_EQ(qor::foldRotationOnce(-361), -1);
    EXPECT_EQ(qor::foldRotationOnce(725), 365);  // once only
    // Through the table: a spin of 330 on a xAngle of 31 puts code 10's r2 at 361, which folds to 1.
    Projection p = qor::makeProjection(kIsoTilt, 45, 0);
    p.xAngle = 31;
    p.spin = 330;
    EXPECT_NEAR(qor::getPlaneTransform(p, qor::Right).r2, 1, 1e-12);
    p.xAngle = 30;
    EXPECT_EQ(qor::getPlaneTransform(p, qor::Right).r2, 360);
}

TEST(PlaneTransform, MatrixAgreesWithPointMapping) {
    const Projection p = qor::makeProjection(25, 35, -40);
    const ArtboardPoint pin{13, -7}, pt{40, 22};
    for (int code = 1; code <= 12; ++code) {
        SCOPED_TRACE(code);
        const PlaneTransform t = qor::getPlaneTransform(p, code);
        expectNear(t.matrix(pin).apply(pt), qor::projectPoint(pt, pin, code, p), 1e-9);
    }
}

// Projecting then flattening with the paired code gives the drawing back, for every face and view.
TEST(PlaneTransform, ProjectThenFlattenReturnsThePoint) {
    const ArtboardPoint pin{100, 200};
    const std::vector<ArtboardPoint> points = {{0, 0}, {150, 180}, {-40, 320}, {100, 200}, {1000, -500}};
    struct Pair { int project, flatten; };
    const Pair pairs[] = {{7, 1}, {8, 2}, {9, 3}, {10, 4}, {11, 5}, {12, 6}};
    for (const View& v : kViews) {
        const Projection p = qor::makeProjection(v.tilt, v.turn, v.spin);
        for (const Pair& pr : pairs) {
            for (const ArtboardPoint& pt : points) {
                SCOPED_TRACE(std::string(v.name) + " code " + std::to_string(pr.project));
                const ArtboardPoint onFace = qor::projectPoint(pt, pin, pr.project, p);
                expectNear(qor::projectPoint(onFace, pin, pr.flatten, p), pt, 1e-6);
            }
        }
    }
}

// The exact flattening map undoes every face and is the map of the face's flattening code.
TEST(PlaneTransform, ExactFlattenUndoesEveryFace) {
    const ArtboardPoint pin{-20, 35};
    const ArtboardPoint pt{57, -12};
    for (const View& v : kViews) {
        const Projection p = qor::makeProjection(v.tilt, v.turn, v.spin);
        for (int code = qor::TopLeft; code <= qor::BottomRight; ++code) {
            SCOPED_TRACE(std::string(v.name) + " code " + std::to_string(code));
            const auto back = qor::exactFlattenTransform(p, code);
            ASSERT_TRUE(back.has_value());
            const ArtboardPoint onFace = qor::projectPoint(pt, pin, code, p);
            expectNear(qor::applyPlaneTransform(onFace, pin, *back), pt, 1e-6);
        }
    }
    EXPECT_FALSE(qor::exactFlattenTransform(qor::makeProjection(kIsoTilt, 45, 0), qor::OrthoLeft));
    // A face seen edge-on has no way back.
    EXPECT_FALSE(qor::exactFlattenTransform(qor::makeProjection(0, 45, 0), qor::TopLeft));
}

// The bottom faces flatten back without a turn at any turn of the view, not only at 45: a point of the
// flat drawing projected at tilt -30, turn 30 comes back where it was.
TEST(PlaneTransform, BottomFlattenCodesGiveTheDrawingBackAtAnyTurn) {
    const ArtboardPoint pin{1, 1};
    const Projection p = qor::makeProjection(-30, 30, 0);
    // Worked by hand: code 12 turns (11, 1) about the pin by -30 (clockwise on screen, to (9.660254, 6))
    // and halves y (|sin -30|); code 6 must double y and turn it back by +30.
    const ArtboardPoint onFace = qor::projectPoint({11, 1}, pin, qor::BottomRight, p);
    expectNear(onFace, {9.660254, 3.5}, 1e-5);
    expectNear(qor::projectPoint(onFace, pin, qor::OrthoBottomRight, p), {11, 1}, 1e-9);
    expectNear(qor::projectPoint(qor::projectPoint({11, 1}, pin, qor::BottomLeft, p), pin, qor::OrthoBottomLeft, p),
               {11, 1}, 1e-9);
    // Their rotations, read off the maps of codes 11 and 12 (90 - turn and -turn, then the spin).
    const Projection spun = qor::makeProjection(-25, 30, 12);
    const PlaneTransform five = qor::getPlaneTransform(spun, qor::OrthoBottomLeft);
    const PlaneTransform six = qor::getPlaneTransform(spun, qor::OrthoBottomRight);
    EXPECT_NEAR(five.r1, -12, 1e-9);
    EXPECT_NEAR(five.r2, -60, 1e-9);
    EXPECT_NEAR(six.r1, -12, 1e-9);
    EXPECT_NEAR(six.r2, 30, 1e-9);
    EXPECT_NEAR(five.sy, 1 / std::sin(25 * M_PI / 180), 1e-9);
}

TEST(PlaneTransform, PinIsFixed) {
    const Projection p = qor::makeProjection(30, 30, 20);
    for (int code = 1; code <= 12; ++code) expectNear(qor::projectPoint({5, 6}, {5, 6}, code, p), {5, 6}, 1e-12);
}

TEST(PlaneTransform, OffsetPointPolarUsesScreenAngles) {
    const auto q = qor::offsetPointPolar({10, 10}, 5, 90);
    EXPECT_DOUBLE_EQ(q.x, 10);
    EXPECT_DOUBLE_EQ(q.y, 5);  // up the screen
    const auto r = qor::offsetPointPolar({0, 0}, 2, 180);
    EXPECT_DOUBLE_EQ(r.x, -2);
    EXPECT_DOUBLE_EQ(r.y, 0);
}

TEST(PlaneType, UndoSuffixes) {
    struct Row { int code; const char* suffix; };
    const Row rows[] = {{1, " Ortho Top Left"}, {2, " Ortho Top Right"}, {3, " Ortho Left"}, {4, " Ortho Right"},
                        {7, " Top Left"}, {8, " Top Right"}, {9, " Left"}, {10, " Right"},
                        {-1, ""}, {0, ""}, {5, ""}, {6, ""}, {11, ""}, {12, ""}, {13, ""}, {99, ""}};
    for (const Row& r : rows) EXPECT_EQ(qor::projectUndoSuffix(r.code), r.suffix) << r.code;
}

TEST(PlaneTagProjection, RecordByCode) {
    const Projection p = qor::makeProjection(30, 30, 10);
    const Projection aux = qor::makeProjection(15, 60, 0);
    const ArtboardPoint unset = hdi::core::kUnsetPoint;
    for (int code : {1, 5, 6, 9, 0, -1}) EXPECT_EQ(qor::tagProjectionForPlane(p, code, aux), p) << code;
    for (int code : {2, 3, 4}) EXPECT_EQ(qor::tagProjectionForPlane(p, code, aux), qor::makeFrontProjection()) << code;
    EXPECT_EQ(qor::tagProjectionForPlane(p, 7, aux), qor::rotateProjection(p, qor::kAxisX, -90, unset));
    EXPECT_EQ(qor::tagProjectionForPlane(p, 8, aux),
              qor::rotateProjection(qor::rotateProjection(p, qor::kAxisX, -90, unset), qor::kAxisZ, 90, unset));
    EXPECT_EQ(qor::tagProjectionForPlane(p, 10, aux), qor::rotateProjection(p, qor::kAxisY, 90, unset));
    EXPECT_EQ(qor::tagProjectionForPlane(p, 11, aux), qor::rotateProjection(p, qor::kAxisX, 90, unset));
    EXPECT_EQ(qor::tagProjectionForPlane(p, 12, aux),
              qor::rotateProjection(qor::rotateProjection(p, qor::kAxisX, 90, unset), qor::kAxisZ, -90, unset));
    EXPECT_EQ(qor::tagProjectionForPlane(p, 13, aux), aux);
}

// ---- shear -----------------------------------------------------------------------------------------

TEST(Shear, FiveStepsMakeTheShear) {
    const ArtboardPoint pin{3, -4};
    for (double a : {45.0, -45.0, 10.0, -70.0, 89.9, -0.5}) {
        for (double b : {0.0, 30.0, -90.0, 135.0, 210.0}) {
            SCOPED_TRACE("amount " + std::to_string(a) + " axis " + std::to_string(b));
            hdi::core::TransformMatrix m;
            for (const auto& step : qor::shearSteps(a, b)) m = m * step.matrix(pin);
            const double tol = 1e-9 * std::max(1.0, std::fabs(std::tan(a * M_PI / 180)));
            EXPECT_TRUE(m.equalsWithin(qor::shearMatrix(a, b, pin), tol * 100));
        }
    }
}

TEST(Shear, SquareSheared45AlongTheXAxisShiftsItsTopEdgeByItsHeight) {
    // A 10 x 10 square, y down: bottom edge at y = 0, top edge at y = -10; pin at the bottom-left corner.
    const auto m = qor::shearMatrix(45, 0, {0, 0});
    expectNear(m.apply({0, 0}), {0, 0}, 1e-12);
    expectNear(m.apply({10, 0}), {10, 0}, 1e-12);
    expectNear(m.apply({0, -10}), {10, -10}, 1e-12);
    expectNear(m.apply({10, -10}), {20, -10}, 1e-12);
    // The other way for a negative amount, and along the axis direction for another axis.
    expectNear(qor::shearMatrix(-45, 0, {0, 0}).apply({0, -10}), {-10, -10}, 1e-12);
    expectNear(qor::shearMatrix(45, 90, {0, 0}).apply({-10, 0}), {-10, -10}, 1e-12);
}

TEST(Shear, AcceptedAmounts) {
    for (double a : {89.9, -89.9, 1e-9, 45.0}) EXPECT_TRUE(qor::isShearAmountAccepted(a)) << a;
    for (double a : {90.0, -90.0, 0.0, 120.0, double(NAN), double(INFINITY)}) EXPECT_FALSE(qor::isShearAmountAccepted(a)) << a;
}
