// The projection of a view: its left face is the face asked for, so work written for the left face
// lands where the face's own plane code puts it; a free direction becomes the depth (Z) direction; the
// light is turned alike into the shade projection.

#include "core/global_settings.h"
#include "geometry/plane_transform.h"
#include "geometry/projection.h"
#include "engine/projection_for_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

class ProjectionForView : public ::testing::Test {
protected:
    ProjectionForView() : saved_(gGlobals) {
        gGlobals.useAuxProjectionForTools = false;
        gGlobals.currentProjection = qor::makeProjection(30, 40, 0);
        gGlobals.auxProjection = qor::makeProjection(20, 65, 0);
        gGlobals.lightProjection = qor::makeProjection(50, 10, 0);
    }
    ~ProjectionForView() override { gGlobals = saved_; }

private:
    mvGlobals saved_;
};

void expectSameDirection(Angle a, Angle b) {
    EXPECT_NEAR(a.smallestDifference(b).asDegrees(), 0, 1e-9) << a.asDegrees() << " vs " << b.asDegrees();
}

// A small drawing laid by plane 9 in the turned projection and by the face's code in the base one.
void expectLeftFaceIsFace(const qor::Projection& turned, int view, const qor::Projection& base) {
    const ArtboardPoint pin{5, -7};
    for (ArtboardPoint p : {ArtboardPoint{10, 20}, ArtboardPoint{-40, 3}, ArtboardPoint{0, -25}}) {
        const ArtboardPoint a = qor::projectPoint(p, pin, 9, turned);
        const ArtboardPoint b = qor::projectPoint(p, pin, view, base);
        EXPECT_NEAR(a.x, b.x, 1e-9) << "view " << view;
        EXPECT_NEAR(a.y, b.y, 1e-9) << "view " << view;
    }
}

}  // namespace

TEST_F(ProjectionForView, TheLeftFaceBecomesTheFaceOfTheView) {
    // Seen from above the top and side faces; from below every face the buttons use.
    struct Case {
        double tilt;
        int firstView, lastView;
    };
    for (Case c : {Case{30, 7, 10}, Case{-30, 7, 12}}) {
        gGlobals.currentProjection = qor::makeProjection(c.tilt, 40, 0);
        for (int view = c.firstView; view <= c.lastView; ++view)
            expectLeftFaceIsFace(qor::projectionForView(view, Angle::degrees(0)), view, gGlobals.currentProjection);
    }
}

TEST_F(ProjectionForView, TheLeftViewIsTheBaseUnchanged) {
    EXPECT_EQ(qor::projectionForView(9, Angle::degrees(123)), gGlobals.currentProjection);
    EXPECT_EQ(gGlobals.shadeProjection, gGlobals.lightProjection);
    gGlobals.useAuxProjectionForTools = true;
    EXPECT_EQ(qor::projectionForView(9, Angle::degrees(0)), gGlobals.auxProjection);
}

TEST_F(ProjectionForView, TheRightViewPutsTheXAxisWhereZWas) {
    const qor::Projection r = qor::projectionForView(10, Angle::degrees(0));
    // The right face's X axis is now the depth axis of the left face (pointing back into the view).
    expectSameDirection(r.zAxis + Angle::degrees(180), gGlobals.currentProjection.xAxis);
    expectSameDirection(r.yAxis, gGlobals.currentProjection.yAxis);
    EXPECT_NEAR(r.viewTilt, gGlobals.currentProjection.viewTilt, 1e-9);
}

TEST_F(ProjectionForView, AFreeDirectionBecomesTheDepthDirection) {
    const qor::Projection& c = gGlobals.currentProjection;
    for (double degrees : {0.0, 90.0, 200.0, c.xAxis.asDegrees(), c.zAxis.asDegrees()}) {
        SCOPED_TRACE(degrees);
        const qor::Projection r = qor::projectionForView(0, Angle::degrees(degrees));
        expectSameDirection(r.zAxis, Angle::degrees(degrees));
        EXPECT_NEAR(r.viewTilt, c.viewTilt, 1e-9);
    }
    // Along the Z axis nothing turns.
    const qor::Projection alongZ = qor::projectionForView(-1, c.zAxis);
    expectSameDirection(alongZ.xAxis, c.xAxis);
    EXPECT_NEAR(alongZ.viewTurn, c.viewTurn, 1e-9);
}

// The direction is read in the current view; the auxiliary projection is what gets turned.
TEST_F(ProjectionForView, AFreeDirectionIsReadInTheCurrentViewEvenForTheAuxiliaryOne) {
    gGlobals.useAuxProjectionForTools = true;
    const qor::Projection r = qor::projectionForView(0, gGlobals.currentProjection.zAxis);
    EXPECT_EQ(r, qor::rotateProjection(gGlobals.auxProjection, qor::kAxisY, 0, hdi::core::kUnsetPoint));
    const qor::Projection turned = qor::projectionForView(0, gGlobals.currentProjection.xAxis);
    EXPECT_NE(turned.viewTurn, gGlobals.auxProjection.viewTurn);
    EXPECT_NEAR(turned.viewTilt, gGlobals.auxProjection.viewTilt, 1e-9);
}

// The light turns with the face: the shade projection is what the light's own view of that face would be.
TEST_F(ProjectionForView, TheLightTurnsAlikeIntoTheShadeProjection) {
    const qor::Projection light = gGlobals.lightProjection;
    for (int view : {7, 8, 10, 11, 12}) {
        SCOPED_TRACE(view);
        qor::projectionForView(view, Angle::degrees(0));
        const qor::Projection shade = gGlobals.shadeProjection;
        const qor::Projection current = gGlobals.currentProjection;
        gGlobals.currentProjection = light;
        EXPECT_EQ(qor::projectionForView(view, Angle::degrees(0)), shade);
        gGlobals.currentProjection = current;
    }
    EXPECT_EQ(gGlobals.lightProjection, light) << "the light itself is left alone";
}

// A level view draws every level direction along its level line: a free direction off that line leans into the
// page at 45 degrees to the sight instead, drawn at the angle asked, with the plane square to it (Y upright on the
// page) seen rather than edge-on. Along the level line it stays level.
TEST_F(ProjectionForView, InALevelViewAFreeDirectionLeansIntoThePage) {
    for (const double turn : {45.0, 0.0, 90.0, 30.0}) {
        gGlobals.currentProjection = qor::makeProjection(0, turn, 0);
        for (const double degrees : {60.0, 160.0, 240.0, 90.0, 300.0}) {
            SCOPED_TRACE(std::to_string(turn) + ", " + std::to_string(degrees));
            const qor::Projection r = qor::projectionForView(-1, Angle::degrees(degrees));
            expectSameDirection(r.zAxis, Angle::degrees(degrees));
            expectSameDirection(r.yAxis, Angle::degrees(-90));
            EXPECT_NEAR(r.zScale, std::sqrt(0.5), 1e-9);
            EXPECT_NEAR(r.zTilt, 45, 1e-9) << "into the page";
            EXPECT_GT(r.yScale, 0.7);
        }
        const qor::Projection level = qor::projectionForView(-1, Angle::degrees(180));
        expectSameDirection(level.yAxis, Angle::degrees(-90));
        EXPECT_NEAR(std::fabs(level.zTilt) + std::fabs(level.xTilt), 90, 1e-9) << "level";
    }
}
