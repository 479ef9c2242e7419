#include "platform/framework/values/angle.h"
#include "platform/framework/values/point.h"

#include <gtest/gtest.h>

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

TEST(Angle, QuarterTurnsAreExactAndTinyResultsVanish) {
    EXPECT_EQ(Angle::degrees(90).cosine(), 0.0);
    EXPECT_EQ(Angle::degrees(180).sine(), 0.0);
    EXPECT_EQ(Angle::degrees(-90).sine(), -1.0);
    EXPECT_EQ(Angle::arcSine(1.5).asDegrees(), 90.0);
    EXPECT_EQ(Angle::degrees(1e-12).sine(), 0.0);
}

TEST(Angle, DirectionsFollowTheScreenConvention) {
    // 90 degrees points up the screen, i.e. toward smaller y.
    const ArtboardPoint p = ArtboardPoint{10, 10}.moved(5, Angle::degrees(90));
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 5);
    EXPECT_NEAR(ArtboardPoint(0, 0).angleTo({1, -1}).asDegrees(), 45, 1e-12);
    const ArtboardPoint r = ArtboardPoint{1, 0}.rotated(Angle::degrees(90), {0, 0});
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.y, -1, 1e-12);
}
