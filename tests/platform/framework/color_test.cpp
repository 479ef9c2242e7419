/*
 * Checks conversion, range handling and equality for two colour types: ArtColor, which holds gray,
 * RGB, CMYK or Lab components or a gradient or pattern reference, and Color, which holds screen
 * RGB with an opacity. The tests build a value in one colour model, read it in another and compare
 * it with reference numbers or with the starting value. Exact equality is used where components
 * have to survive untouched, and a tolerance where arithmetic lies between. Out-of-range and NaN
 * input is expected to end up inside the range.
 */
#include "platform/values/art_color.h"
#include "platform/values/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hdi::core::ArtColor;
using hdi::core::CMYKComponents;
using hdi::core::Color;
using hdi::core::GradientColor;
using hdi::core::LabComponents;
using hdi::core::PatternColor;
using hdi::core::RGBComponents;

namespace {
// A failure is reported at these lines and not at the caller's, so the printed values are what
// tells the failing case apart.
void expectLab(LabComponents got, LabComponents want, double tol) {
    EXPECT_NEAR(got.L, want.L, tol);
    EXPECT_NEAR(got.a, want.a, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}
}  // namespace

TEST(ArtColor, LabReferenceValues) {
    struct Case { RGBComponents rgb; LabComponents lab; };
    // CIE values / 100 for sRGB primaries under D65.
    const Case cases[] = {
        {{1, 1, 1}, {1.0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0.532408, 0.800925, 0.672032}},
        {{0, 1, 0}, {0.877347, -0.861827, 0.831793}},
        {{0, 0, 1}, {0.322970, 0.791875, -1.078602}},
        {{0.5, 0.5, 0.5}, {0.533890, 0, 0}},
    };
    // On this scale 2e-4 is 0.02 of an ordinary CIE unit.
    for (const Case& c : cases) expectLab(ArtColor::fromRGB(c.rgb).toLab(), c.lab, 2e-4);
}

TEST(ArtColor, LabRoundTrips) {
    for (double r : {0.0, 0.02, 0.3, 0.77, 1.0})
        for (double g : {0.0, 0.5, 0.9})
            for (double b : {0.01, 0.6, 1.0}) {
                // fromLab gives a colour that is still Lab, so asRGB is needed before it can be
                // compared with an RGB colour. The grid lies inside the gamut, so clipping plays
                // no part here.
                const ArtColor back = ArtColor::fromLab(ArtColor::fromRGB(r, g, b).toLab()).asRGB();
                EXPECT_TRUE(back.equalsWithin(ArtColor::fromRGB(r, g, b), 1e-6)) << r << " " << g << " " << b;
            }
    // Out of gamut Lab is clipped, never outside 0..1.
    const RGBComponents clipped = ArtColor::fromLab({0.5, 1.5, -1.5}).toRGB();
    for (double v : {clipped.r, clipped.g, clipped.b}) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
    }
}

TEST(ArtColor, GrayIsInkAndKeepsItsLightness) {
    EXPECT_EQ(ArtColor::white().toRGB(), (RGBComponents{1, 1, 1}));
    EXPECT_EQ(ArtColor::black().toRGB(), (RGBComponents{0, 0, 0}));
    EXPECT_EQ(ArtColor::lightGray().toRGB(), (RGBComponents{0.75, 0.75, 0.75}));
    // Gray counts ink, not light: 0.25 of ink reads as 1 - 0.25 = 0.75 in RGB and goes into K
    // alone in CMYK.
    EXPECT_EQ(ArtColor::lightGray().toCMYK(), (CMYKComponents{0, 0, 0, 0.25}));
    EXPECT_NEAR(ArtColor::white().toLab().L, 1.0, 1e-9);
    // RGB to gray keeps the Lab lightness, and a neutral RGB gives its own level back.
    for (const ArtColor& c : {ArtColor::fromRGB(1, 0, 0), ArtColor::fromRGB(0.2, 0.7, 0.4), ArtColor::fromCMYK(0.12, 0.06, 0.06, 0)}) {
        EXPECT_NEAR(c.asGray().toLab().L, c.toLab().L, 1e-9);
        EXPECT_NEAR(c.asGray().toLab().a, 0.0, 1e-6);
    }
    EXPECT_NEAR(ArtColor::fromRGB(0.6, 0.6, 0.6).toGray(), 0.4, 1e-9);
    // Lab made into gray uses only the lightness, even out of the RGB gamut.
    for (const LabComponents lab : {LabComponents{0.533890, 0.4, -0.2}, LabComponents{0.533890, 1.2, -1.2}}) {
        // An RGB gray of 0.5 has L 0.533890, so the ink must be 0.5 whatever a and b are. Going
        // through RGB would clip the second colour and shift its lightness.
        const ArtColor g = ArtColor::fromLab(lab).asGray();
        ASSERT_TRUE(g.isGray());
        EXPECT_NEAR(g.toGray(), 0.5, 1e-5);
    }
}

TEST(ArtColor, LabColoursKeepTheirComponents) {
    // Ramp stops are built in Lab: lightness changed, a and b kept, as the caller gave them.
    const LabComponents base = ArtColor::fromCMYK(0.125, 0.5, 1, 0).toLab();
    const ArtColor stop = ArtColor::fromLab({base.L * 0.9, base.a, base.b});
    ASSERT_TRUE(stop.isLab());
    EXPECT_TRUE(stop.isProcess());
    // Exact equality holds only if the Lab numbers are stored as given; a trip through RGB would
    // leave rounding in them.
    EXPECT_EQ(stop.toLab(), (LabComponents{base.L * 0.9, base.a, base.b}));
    EXPECT_NEAR(stop.asRGB().toLab().L, base.L * 0.9, 1e-3);
    const CMYKComponents k = ArtColor::fromLab({0.5, 0, 0}).toCMYK();
    EXPECT_NEAR(k.c, 0, 1e-6);
    // K is 1 minus the largest RGB channel, and in a neutral colour r can stand for all three.
    EXPECT_NEAR(k.k, 1 - ArtColor::fromLab({0.5, 0, 0}).toRGB().r, 1e-12);
    // Out of range components are clamped.
    EXPECT_EQ(ArtColor::fromLab({1.5, 9, std::numeric_limits<double>::quiet_NaN()}).toLab(), (LabComponents{1, 1.27, 0}));
}

TEST(ArtColor, NaiveCMYK) {
    struct Case { RGBComponents rgb; CMYKComponents cmyk; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 1, 0}},     {{0, 0, 0}, {0, 0, 0, 1}}, {{1, 1, 1}, {0, 0, 0, 0}},
        {{0.5, 0.25, 0}, {0, 0.5, 1, 0.5}}, {{0.2, 0.4, 0.8}, {0.75, 0.5, 0, 0.2}},
    };
    // With max the largest channel, k = 1 - max and c = (max - r) / max. For 0.2, 0.4, 0.8 that
    // gives k = 0.2, c = 0.6 / 0.8 = 0.75, m = 0.5 and y = 0. Black would divide by zero, so its
    // c, m and y are fixed at 0.
    for (const Case& c : cases) {
        const CMYKComponents got = ArtColor::fromRGB(c.rgb).toCMYK();
        EXPECT_NEAR(got.c, c.cmyk.c, 1e-12);
        EXPECT_NEAR(got.m, c.cmyk.m, 1e-12);
        EXPECT_NEAR(got.y, c.cmyk.y, 1e-12);
        EXPECT_NEAR(got.k, c.cmyk.k, 1e-12);
        // The way back is r = (1 - c)(1 - k), for example 0.25 * 0.8 = 0.2.
        EXPECT_TRUE(ArtColor::fromCMYK(c.cmyk).asRGB().equalsWithin(ArtColor::fromRGB(c.rgb), 1e-12));
    }
    // CMYK has to come back as it was given. Through RGB 0.875, 0.5, 0 it would turn into k =
    // 0.125 and c = 0.
    EXPECT_EQ(ArtColor::fromCMYK(0.125, 0.5, 1, 0).toCMYK(), (CMYKComponents{0.125, 0.5, 1, 0}));
}

TEST(ArtColor, KindsCodesAndReferences) {
    EXPECT_TRUE(ArtColor().isNone());
    // The codes are written as literals, so renumbering the colour types fails here.
    EXPECT_EQ(ArtColor::pattern({"Dots", {}}).colorType(), 0x100000);
    EXPECT_EQ(ArtColor::gradient({}).colorType(), 0x200000);
    GradientColor gc;
    gc.gradient = "C13-M50-Y100-K0 ramp";
    EXPECT_EQ(gc.origin, (hdi::core::ArtboardPoint{0, 0}));
    EXPECT_EQ(gc.length, 100.0);
    EXPECT_EQ(gc.highlightLength, 0.0);
    ArtColor grad = ArtColor::gradient(gc);
    EXPECT_EQ(grad.gradientColor().gradient, "C13-M50-Y100-K0 ramp");
    grad.setFillMatrix(hdi::core::TransformMatrix::translation(5, 0));
    EXPECT_EQ(grad.fillMatrix().tx, 5);
    // The fill matrix counts in equality, even when both colours name the same gradient.
    EXPECT_NE(grad, ArtColor::gradient(gc));
    // A copy is a value of its own: moving its fill leaves the original's where it was; equal references made
    // apart are equal.
    ArtColor copy = grad;
    copy.setFillMatrix(hdi::core::TransformMatrix::translation(9, 0));
    EXPECT_EQ(grad.fillMatrix().tx, 5);
    // Setting replaces the matrix and does not add to it: 9 after 5 gives 9, not 14.
    EXPECT_EQ(copy.fillMatrix().tx, 9);
    EXPECT_NE(copy, grad);
    copy.setFillMatrix(hdi::core::TransformMatrix::translation(5, 0));
    EXPECT_EQ(copy, grad);
    EXPECT_EQ(copy.gradientColor().gradient, "C13-M50-Y100-K0 ramp");
    ArtColor gray = ArtColor::lightGray();
    gray.setFillMatrix(hdi::core::TransformMatrix::translation(5, 0));  // nothing to move
    EXPECT_EQ(gray, ArtColor::lightGray());
    // Spot colours keep their name and kind.
    const ArtColor spot = ArtColor::spotRGB("Signal", 1, 0.5, 0);
    EXPECT_TRUE(spot.isRGBSpot());
    EXPECT_FALSE(ArtColor::fromRGB(1, 0.5, 0).isRGBSpot());
    // Equal components are not enough for equality when one colour is a spot and the other a
    // process colour.
    EXPECT_NE(spot, ArtColor::fromRGB(1, 0.5, 0));
    EXPECT_FALSE(ArtColor::spotCMYK("Ink", 0, 1, 0, 0).isRGBSpot());
    // Paints without ink convert as white.
    EXPECT_EQ(grad.toRGB(), (RGBComponents{1, 1, 1}));
    // No ink at all is 0 in gray, which agrees with the white RGB above.
    EXPECT_EQ(ArtColor().toGray(), 0.0);
    // Components are kept in range; NaN becomes 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ArtColor::fromRGB(2, -1, nan).toRGB(), (RGBComponents{1, 0, 0}));
    EXPECT_EQ(ArtColor::fromGray(nan).toGray(), 0.0);
}

TEST(Color, ScreenColours) {
    EXPECT_EQ(Color().opacity, 1.0);
    EXPECT_EQ(Color::gray(0.25), (Color{0.25, 0.25, 0.25, 1}));
    EXPECT_EQ(Color::gray(0.75, 0.6).opacity, 0.6);
    EXPECT_EQ(Color::red().withOpacity(0.5), (Color{1, 0, 0, 0.5}));
    EXPECT_NE(Color::red(), Color::red().withOpacity(0.5));
    EXPECT_TRUE(Color(0.1, 0.2, 0.3).equalsWithin({0.1000001, 0.2, 0.3}, 1e-6));
    EXPECT_EQ(Color(1.5, -1, std::numeric_limits<double>::quiet_NaN(), 2).clamped(), (Color{1, 0, 0, 1}));
    // Art colours shown on the screen and back.
    EXPECT_EQ(ArtColor::lightGray().toColor(0.5), (Color{0.75, 0.75, 0.75, 0.5}));
    // The opacity of 0.4 is dropped on the way in; toColor has to be given one again.
    EXPECT_EQ(ArtColor::fromColor(Color{0.1, 0.2, 0.3, 0.4}), ArtColor::fromRGB(0.1, 0.2, 0.3));
}
