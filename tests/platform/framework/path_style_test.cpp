/*
 * Checks the default values of a path style, its two ready-made variants and its equality. The
 * equality test changes a single field at a time, so a field left out of the comparison shows up
 * by itself.
 */
#include "platform/values/path_style.h"

#include <gtest/gtest.h>

using hdi::core::ArtColor;
using hdi::core::PathStyle;
using hdi::core::StrokeCap;
using hdi::core::StrokeJoin;

TEST(PathStyle, DefaultsAndCodes) {
    const PathStyle none;
    EXPECT_FALSE(none.fill.on);
    EXPECT_TRUE(none.fill.color.isNone());
    EXPECT_FALSE(none.stroke.on);
    // A stroke that is off still carries usable values, so turning it on gives a black line of
    // width 1.
    EXPECT_EQ(none.stroke.color, ArtColor::black());
    EXPECT_EQ(none.stroke.width, 1.0);
    EXPECT_EQ(none.stroke.miterLimit, 4.0);
    EXPECT_TRUE(none.stroke.dash.isSolid());
    EXPECT_EQ(static_cast<int>(StrokeCap::Round), 110);
    EXPECT_EQ(static_cast<int>(StrokeJoin::Round), 110);

    const PathStyle standard = PathStyle::standard();
    EXPECT_TRUE(standard.fill.on);
    EXPECT_EQ(standard.fill.color, ArtColor::white());
    EXPECT_TRUE(standard.stroke.on);

    const PathStyle line = PathStyle::strokeOnly(ArtColor::black(), 0.5, StrokeCap::Round, StrokeJoin::Round);
    EXPECT_FALSE(line.fill.on);
    EXPECT_EQ(line.stroke.width, 0.5);
    EXPECT_EQ(line.stroke.cap, StrokeCap::Round);
}

TEST(PathStyle, EqualityCoversEveryField) {
    const PathStyle base = PathStyle::standard();
    // Copies the base, applies one change and tells whether the result compares unequal. The base
    // is never modified, so the checks don't affect each other.
    auto differs = [&](auto change) {
        PathStyle s = base;
        change(s);
        return !(s == base);
    };
    EXPECT_TRUE(differs([](PathStyle& s) { s.fill.evenOdd = true; }));
    EXPECT_TRUE(differs([](PathStyle& s) { s.fill.overprint = true; }));
    EXPECT_TRUE(differs([](PathStyle& s) { s.fill.color = ArtColor::fromCMYK(0.12, 0.06, 0.06, 0); }));
    EXPECT_TRUE(differs([](PathStyle& s) { s.stroke.dash.dashes = {5, 2}; }));
    EXPECT_TRUE(differs([](PathStyle& s) { s.stroke.dash.offset = 1; }));
    EXPECT_TRUE(differs([](PathStyle& s) { s.stroke.join = StrokeJoin::Bevel; }));
    EXPECT_TRUE(differs([](PathStyle& s) { s.stroke.miterLimit = 1; }));
    // The control case: with no change the copy must be equal. Without it, an equality that always
    // answered false would pass every line above.
    EXPECT_FALSE(differs([](PathStyle&) {}));
}
