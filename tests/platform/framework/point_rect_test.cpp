/*
 * Pins down the geometry of points, rectangles and path points in a space where y grows downward
 * while angles grow counter-clockwise as seen on the screen. Moving, measuring an angle and
 * rotating are checked against each other, so a sign changed in one of them breaks the agreement.
 * Rectangles may have their corners in either order, and their edges count as inside.
 */
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"

#include <gtest/gtest.h>

#include <cmath>

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;

TEST(ArtboardPoint, MoveFollowsTheScreenDirection) {
    struct Case { double angle, dx, dy; };
    // y grows downward, so 90 degrees moves up (toward smaller y).
    const Case cases[] = {{0, 5, 0}, {90, 0, -5}, {180, -5, 0}, {270, 0, 5}, {-90, 0, 5}, {45, 3.5355339059327378, -3.5355339059327378}};
    for (const Case& c : cases) {
        ArtboardPoint p{10, 10};
        p.move(5, Angle::degrees(c.angle));
        EXPECT_NEAR(p.x, 10 + c.dx, 1e-12) << c.angle;
        EXPECT_NEAR(p.y, 10 + c.dy, 1e-12) << c.angle;
        // Exact on the axes: no 1e-16 residue.
        if (std::fmod(c.angle, 90.0) == 0.0) {
            // Plain sine and cosine leave a tiny remainder at 90 or 180 degrees, so exact equality
            // here requires the axis directions to be handled without it.
            EXPECT_EQ(p, (ArtboardPoint{10 + c.dx, 10 + c.dy}));
        }
    }
}

TEST(ArtboardPoint, AngleToIsTheInverseOfMove) {
    const ArtboardPoint a{3, 4};
    for (double d : {0.0, 30.0, 90.0, 135.0, 180.0, -45.0, -90.0, -170.0}) {
        const ArtboardPoint b = a.moved(7, Angle::degrees(d));
        // Angles come back signed: -45 stays -45 and does not become 315, and a half turn reads as
        // +180.
        EXPECT_NEAR(a.angleTo(b).asDegrees(), d == -170.0 ? -170.0 : d, 1e-9) << d;
        EXPECT_NEAR(a.distanceTo(b), 7, 1e-12);
    }
    // A point has no direction to itself; the answer is defined as 0.
    EXPECT_EQ(a.angleTo(a).asDegrees(), 0.0);
}

TEST(ArtboardPoint, RotateTurnsCounterClockwiseOnTheScreen) {
    const ArtboardPoint pin{10, 10};
    struct Case { double angle, x, y; };
    // Start to the right of the pin; a quarter turn goes up (smaller y).
    const Case cases[] = {{90, 10, 0}, {180, 0, 10}, {-90, 10, 20}, {360, 20, 10}, {45, 10 + 7.0710678118654755, 10 - 7.0710678118654755}};
    for (const Case& c : cases) {
        ArtboardPoint p{20, 10};
        p.rotate(Angle::degrees(c.angle), pin);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.angle;
    }
    // Rotating by a moves the direction from the pin by a.
    const ArtboardPoint q = ArtboardPoint{13, 2}.rotated(Angle::degrees(33), pin);
    // Seen from the pin, (13, 2) lies 3 right and 8 up, about 69.4 degrees. Adding 33 gives about
    // 102.4, still below 180, so the plain sum needs no wrapping.
    EXPECT_NEAR(pin.angleTo(q).asDegrees(), pin.angleTo({13, 2}).asDegrees() + 33, 1e-9);
}

TEST(ArtboardPoint, UnsetMarker) {
    EXPECT_TRUE(hdi::core::isUnset({2048, 2048}));
    // Both coordinates must match the marker exactly; being off by 0.001 in one of them makes it
    // an ordinary point.
    EXPECT_FALSE(hdi::core::isUnset({2048, 2047.999}));
}

TEST(ArtboardRect, SignedRectanglesAndSetOperations) {
    const ArtboardRect dragged{10, 20, 0, 0};  // drawn up and to the left
    EXPECT_TRUE(dragged.contains({5, 5}));
    EXPECT_EQ(dragged.normalized(), (ArtboardRect{0, 0, 10, 20}));
    EXPECT_EQ(dragged.center(), (ArtboardPoint{5, 10}));
    const ArtboardRect r{0, 0, 10, 10};
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_FALSE(r.contains({10.001, 5}));
    EXPECT_TRUE(r.intersects({10, 10, 20, 20}));  // touching corners
    EXPECT_FALSE(r.intersects({10.5, 0, 20, 10}));
    EXPECT_TRUE(r.intersects(ArtboardRect{20, 20, 5, 5}));
    // Each side moves out by the full 18: 0 - 18 = -18 and 10 + 18 = 28, so width and height grow
    // by 36.
    EXPECT_EQ(r.grown(18), (ArtboardRect{-18, -18, 28, 28}));
    // Smallest left and top, largest right and bottom: min(0, -5) = -5, min(0, 2) = 0, max(10, 3)
    // = 10, max(10, 30) = 30.
    EXPECT_EQ(r.united({-5, 2, 3, 30}), (ArtboardRect{-5, 0, 10, 30}));
    EXPECT_EQ(ArtboardRect::fromOriginSize({1, 2}, {3, 4}), (ArtboardRect{1, 2, 4, 6}));
    // No width is enough to be empty, even with a height of 5.
    EXPECT_TRUE((ArtboardRect{0, 0, 0, 5}).isEmpty());
}

TEST(ArtboardSegPoint, DefaultsAndHandles) {
    const ArtboardSegPoint blank;
    EXPECT_EQ(blank.p, (ArtboardPoint{0, 0}));
    EXPECT_FALSE(blank.corner);
    // The order is anchor, in handle, out handle. Handles are absolute positions, so the offset
    // below has to shift them too: 0 + 10 = 10 and 2 + 10 = 12.
    ArtboardSegPoint s{{1, 1}, {0, 1}, {2, 1}};
    EXPECT_TRUE(s.hasInHandle());
    s.offset({10, 0});
    EXPECT_EQ(s.in, (ArtboardPoint{10, 1}));
    EXPECT_EQ(s.out, (ArtboardPoint{12, 1}));
    s.retractHandles();
    EXPECT_FALSE(s.hasInHandle() || s.hasOutHandle());
    // A path point made from a position alone is a corner, unlike the default-constructed one
    // above.
    EXPECT_TRUE(ArtboardSegPoint(ArtboardPoint{4, 4}).corner);
}
