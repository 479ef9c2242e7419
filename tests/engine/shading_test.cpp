/*
 * Checks how a colour becomes a five-stop shading ramp and how a face then takes its colour from
 * that ramp. The first tests work on plain values: ramp names, stop lightnesses and the position a
 * light tilt gives. The fixture tests go through the host document: makeRampSwatch makes or reuses
 * a gradient and records it in gGlobals.currentRamp, and computeFaceShade and shadeFaceColor read
 * from it. A ramp therefore has to be made before a face is shaded, and the light intensities have
 * to be set before the ramp is built.
 */
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/shading.h"
#include "engine_host_fixture.h"

#include <cmath>

using hdi::core::ArtColor;
using qorsuite::ai::HostColor;
using qorsuite::ai::HostColorKind;

namespace {

class Shading : public enginetest::EngineHostTest {
protected:
    // Ramps take their light from these globals, so the expected numbers below hold for 0.9, 0.9
    // and 0.15. shadeProjection isn't set here; a test whose result depends on the tilt sets it
    // first.
    Shading() {
        gGlobals.lightIntensity = 0.9;
        gGlobals.ambientIntensity = 0.9;
        gGlobals.backLightIntensity = 0.15;
        gGlobals.openPathShading = false;
        gGlobals.currentRamp = 0;
    }
    ~Shading() override { gGlobals.currentRamp = 0; gGlobals.openPathShading = false; }

    qor::Plugin& plugin() { return *qor::gPlugin; }
    // Null until a ramp has been kept as a swatch, so a test that expects the group has to keep
    // one before it reads the count.
    const qorhost::SwatchGroup* rampGroup() { return doc.swatches().findGroup("Qor Gradients"); }
    // The gray of a Lab lightness, through the platform's own conversion.
    static double grayOfLightness(double L) { return ArtColor::fromLab({L, 0, 0}).toGray(); }
};

}  // namespace

TEST(ShadingValues, RampNamesFromRoundedCMYKPercentages) {
    struct Row { ArtColor colour; const char* name; };
    // Percentages round to whole numbers with halves going up: 12.5 gives C13 and 62.5 gives K63,
    // while 0.4 gives 0 and 99.6 gives 100. Colours of other kinds are named by their CMYK values,
    // so pure red becomes M100-Y100.
    const Row rows[] = {
        {ArtColor::fromCMYK(0.125, 0.5, 1, 0), "C13-M50-Y100-K0 ramp"},
        {ArtColor::fromCMYK(0, 0, 0, 0.25), "C0-M0-Y0-K25 ramp"},
        {ArtColor::fromGray(0.4), "C0-M0-Y0-K40 ramp"},
        {ArtColor::fromRGB(1, 0, 0), "C0-M100-Y100-K0 ramp"},
        {ArtColor::fromCMYK(0.004, 0.996, 0.375, 0.625), "C0-M100-Y38-K63 ramp"},
    };
    for (const Row& r : rows) EXPECT_EQ(qor::rampName(r.colour), r.name);
}

TEST(ShadingValues, RampLightnessesWithTheDefaultIntensities) {
    // A gray of lightness 0.5: each stop keeps a and b (0) and takes its own lightness.
    const ArtColor mid = ArtColor::fromLab({0.5, 0, 0}).asGray();
    const qor::RampColours r = qor::rampStopColours(mid, {});
    // From lightness 0.5: the highlight goes 0.9 of the way to 1, 0.5 + 0.9 * 0.5 = 0.95; the
    // second stop is the colour itself; the third is 0.5 * 0.9 = 0.45; the fourth is 0.45 * 0.75 =
    // 0.3375. The last is lighter again, 0.3375 + 0.15 * 0.33125 = 0.3871875, where 0.33125 is
    // half the distance from 0.3375 to 1.
    const double want[5] = {0.95, 0.5, 0.45, 0.3375, 0.3871875};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(r.stops[i].isGray()) << i;
        EXPECT_NEAR(r.stops[i].toLab().L, want[i], 1e-9) << i;
    }
    // An RGB colour's stops are RGB; a CMYK colour's stay Lab for the host to convert.
    EXPECT_TRUE(qor::rampStopColours(ArtColor::fromRGB(0.2, 0.4, 0.8), {}).stops[2].isRGB());
    EXPECT_TRUE(qor::rampStopColours(ArtColor::spotRGB("Blue", 0.2, 0.4, 0.8), {}).stops[3].isRGB());
    EXPECT_TRUE(qor::rampStopColours(ArtColor::fromCMYK(0.2, 0.4, 0.8, 0), {}).stops[4].isLab());
    // Full light: the highlight is pure white whatever the colour.
    for (ArtColor c : {ArtColor::fromCMYK(0.2, 0.4, 0.8, 0.1), ArtColor::fromRGB(0, 0, 1), ArtColor::black()})
        EXPECT_EQ(qor::rampStopColours(c, {1.0, 0.9, 0.15}).stops[0], ArtColor::white());
}

// The document keeps light intensities in single precision. A light read back from it gives the ramp of
// the light it was stored from, bit for bit, for colours of every kind; and 0.9 read back counts as 0.9.
TEST(ShadingValues, ALightReadBackFromTheDocumentGivesTheSameRamp) {
    const ArtColor colours[] = {ArtColor::fromGray(0.4), ArtColor::fromRGB(0.2, 0.4, 0.8),
                                ArtColor::fromCMYK(0.1, 0.5, 1, 0.2), ArtColor::white()};
    const qor::LightIntensities lights[] = {{}, {0.37, 0.123456789, 0.0101}, {1, 0.5, 0}, {0.65, 1, 0.999999}};
    // Passing through float changes most decimals: 0.9 comes back as about 0.89999998, while 0.5
    // and 1 survive exactly.
    const auto readBack = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    for (const ArtColor& c : colours)
        for (const qor::LightIntensities& l : lights) {
            const qor::RampColours typed = qor::rampStopColours(c, l);
            const qor::RampColours stored =
                qor::rampStopColours(c, {readBack(l.light), readBack(l.ambient), readBack(l.backLight)});
            for (int i = 0; i < 5; ++i) EXPECT_EQ(typed.stops[i], stored.stops[i]) << l.ambient << " stop " << i;
        }
    const ArtColor mid = ArtColor::fromLab({0.5, 0, 0}).asGray();
    const hdi::core::LabComponents lab = mid.toLab();
    const qor::RampColours r = qor::rampStopColours(mid, {readBack(0.9), readBack(0.9), readBack(0.15)});
    // The wanted colours use the double 0.9 and are compared exactly, so working in float
    // throughout wouldn't pass: the value read back has to become 0.9 again.
    EXPECT_EQ(r.stops[2], ArtColor::fromLab({lab.L * 0.9, lab.a, lab.b}).asGray());
    EXPECT_EQ(r.stops[3], ArtColor::fromLab({lab.L * 0.9 * 0.75, lab.a, lab.b}).asGray());
}

TEST(ShadingValues, FacePositionFromTheLightTilt) {
    struct Row { double zTilt; bool absolute; double position; };
    // The position is (90 - tilt) / 1.8: a tilt of 20 gives 70 / 1.8 = 38.89, and -30 gives 120 /
    // 1.8 = 66.67. With absolute set, -30 counts as 30 and gives 60 / 1.8 = 33.33. The tilt handed
    // back has lost its sign in the same way.
    for (Row r : {Row{20, false, 38.888888888888886}, Row{-30, false, 66.666666666666671}, Row{-30, true, 33.333333333333336},
                  Row{90, false, 0}, Row{0, false, 50}, Row{-90, false, 100}}) {
        qor::Projection shade;
        shade.zTilt = r.zTilt;
        double tilt = 0;
        EXPECT_NEAR(qor::faceRampPosition(shade, 0, 0, 0, r.absolute, &tilt), r.position, 1e-9) << r.zTilt;
        EXPECT_EQ(tilt, r.absolute ? std::fabs(r.zTilt) : r.zTilt);
    }
}

TEST_F(Shading, RampGradientAndSwatchOfAGray) {
    const ArtColor mid = ArtColor::fromLab({0.5, 0, 0}).asGray();
    const auto ramp = plugin().makeRampSwatch(mid, true, false);
    ASSERT_NE(ramp, 0u);
    EXPECT_EQ(gGlobals.currentRamp, ramp);
    const std::string name = qor::rampName(mid);
    const qorhost::Gradient* g = doc.gradient(name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->type, qorhost::GradientType::Linear);
    ASSERT_EQ(g->stops.size(), 5u);
    const double positions[5] = {0, 31.4485, 50, 75, 100};
    const double lightness[5] = {0.95, 0.5, 0.45, 0.3375, 0.3871875};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(g->stops[i].position, positions[i], 1e-9) << i;
        EXPECT_EQ(g->stops[i].midpoint, 50) << i;
        ASSERT_TRUE(g->stops[i].color.isGray()) << i;
        EXPECT_NEAR(g->stops[i].color.toGray(), grayOfLightness(lightness[i]), 1e-9) << i;
    }
    const qorhost::SwatchGroup* group = rampGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(doc.swatches().groups().back().name(), "Qor Gradients");
    ASSERT_EQ(group->count(), 1u);
    EXPECT_EQ(group->at(0)->name, name);
    ASSERT_TRUE(group->at(0)->color.isGradient());
    // The swatch refers to its gradient by name, which is why a ramp can be rebuilt later without
    // touching the swatch.
    EXPECT_EQ(group->at(0)->color.gradientColor().gradient, name);
}

TEST_F(Shading, AColourAlreadyRampedIsReusedUnlessReplaced) {
    const ArtColor orange = ArtColor::fromCMYK(0, 0.5, 1, 0);
    const auto first = plugin().makeRampSwatch(orange, true, false);
    const std::size_t gradients = doc.gradients().size();
    // This is a copy of the stops, so the comparison further down would notice a change made in
    // place.
    const auto stopsBefore = doc.gradient("C0-M50-Y100-K0 ramp")->stops;

    gGlobals.lightIntensity = 0.5;  // a ramp that is reused keeps its stops
    // The second argument keeps the ramp as a swatch and the third asks for a rebuild. With no
    // rebuild asked for, an existing ramp for this colour is handed back, and neither a gradient
    // nor a swatch is added.
    EXPECT_EQ(plugin().makeRampSwatch(orange, true, false), first);
    EXPECT_EQ(doc.gradients().size(), gradients);
    EXPECT_EQ(rampGroup()->count(), 1u);
    EXPECT_EQ(doc.gradient("C0-M50-Y100-K0 ramp")->stops, stopsBefore);

    plugin().makeRampSwatch(ArtColor::fromCMYK(0.5, 0, 0, 0), true, false);
    EXPECT_EQ(rampGroup()->count(), 2u);
    EXPECT_EQ(doc.swatches().groupCount(), 1u);

    // Without keeping, the gradient is made and no swatch.
    plugin().makeRampSwatch(ArtColor::fromCMYK(0, 0, 1, 0), false, false);
    EXPECT_NE(doc.gradient("C0-M0-Y100-K0 ramp"), nullptr);
    EXPECT_EQ(rampGroup()->count(), 2u);
}

TEST_F(Shading, ReplacingARampKeepsEveryUserOfIt) {
    const ArtColor orange = ArtColor::fromCMYK(0, 0.5, 1, 0);
    const auto ramp = plugin().makeRampSwatch(orange, true, false);
    const std::string name = "C0-M50-Y100-K0 ramp";
    hdi::core::Art filled = rect(0, 0, 100, 50, false);
    hdi::core::PathStyle st = filled.path().style();
    st.fill.on = true;
    st.fill.color = ArtColor::gradient({name});
    filled.path().setStyle(st);
    const auto before = doc.gradient(name)->stops;
    const std::size_t gradients = doc.gradients().size();

    gGlobals.lightIntensity = 1.0;
    // The rebuild happens in place: same handle, same name, same number of gradients. Deleting the
    // gradient and making a new one could break fills and swatches that use it.
    EXPECT_EQ(plugin().makeRampSwatch(orange, true, true), ramp);
    const qorhost::Gradient* g = doc.gradient(name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(doc.gradients().size(), gradients);
    EXPECT_NE(g->stops, before);
    ASSERT_EQ(g->stops.size(), 5u);
    EXPECT_EQ(g->stops[0].color, ArtColor::white());
    // The fill and the swatch still name a gradient that exists, and it is the rebuilt one.
    EXPECT_EQ(filled.path().style().fill.color.gradientColor().gradient, name);
    EXPECT_EQ(rampGroup()->count(), 1u);
    EXPECT_EQ(rampGroup()->at(0)->color.gradientColor().gradient, name);
    // Rebuilding a ramp that has gained stops brings it back to five.
    doc.editGradient(name)->insertStop({60, 50, ArtColor::black(), 1});
    plugin().makeRampSwatch(orange, false, true);
    EXPECT_EQ(doc.gradient(name)->stops.size(), 5u);
}

TEST_F(Shading, GradientsAreTheirOwnRampAndPatternsShadeAsLightGray) {
    const std::string own = doc.newGradient("Chrome");
    const std::size_t gradients = doc.gradients().size();
    // A gradient serves as its own ramp, so nothing is made and even the request to keep a swatch
    // leaves the group absent.
    const auto ramp = plugin().makeRampSwatch(ArtColor::gradient({own}), true, false);
    EXPECT_NE(ramp, 0u);
    EXPECT_EQ(doc.gradients().size(), gradients);
    EXPECT_EQ(rampGroup(), nullptr);
    double position = 0, tilt = 0;
    gGlobals.shadeProjection.zTilt = 90;  // straight on: the ramp's start, the gradient's white
    const HostColor at0 = qor::computeFaceShade(0, 0, 0, position, tilt);
    EXPECT_EQ(position, 0);
    // Gray counts ink here, as the K40 name for gray 0.4 shows, so 0 is white.
    EXPECT_EQ(qor::fromHostProcessColor(at0).toGray(), 0);

    plugin().makeRampSwatch(ArtColor::pattern({"Dots"}), true, false);
    EXPECT_NE(doc.gradient("C0-M0-Y0-K25 ramp"), nullptr);
}

TEST_F(Shading, FaceColourReadFromTheCurrentRamp) {
    const ArtColor mid = ArtColor::fromLab({0.5, 0, 0}).asGray();
    plugin().makeRampSwatch(mid, true, false);
    gGlobals.shadeProjection.zTilt = 0;  // edge-on to the light: the ramp's 50 % stop
    // Neither start value is an expected result, so the checks also show that both outputs were
    // written.
    double position = -1, tilt = -1;
    HostColor c = qor::computeFaceShade(0, 0, 0, position, tilt);
    EXPECT_EQ(position, 50);
    EXPECT_EQ(tilt, 0);
    ASSERT_EQ(c.kind, HostColorKind::Gray);
    EXPECT_NEAR(c.c[0], grayOfLightness(0.45), 1e-9);

    // Shading an open path: tilts of either sign give the same colour.
    gGlobals.openPathShading = true;
    gGlobals.shadeProjection.zTilt = 30;
    const HostColor up = qor::computeFaceShade(0, 0, 0, position, tilt);
    gGlobals.shadeProjection.zTilt = -30;
    // With open path shading on, -30 is read as 30, so both calls land at 60 / 1.8 = 33.33. Once
    // it is off, the same -30 lands at 66.67 and the colour differs.
    const HostColor down = qor::computeFaceShade(0, 0, 0, position, tilt);
    EXPECT_EQ(up.c[0], down.c[0]);
    EXPECT_NEAR(position, 33.333333333333336, 1e-9);
    gGlobals.openPathShading = false;
    EXPECT_NE(qor::computeFaceShade(0, 0, 0, position, tilt).c[0], up.c[0]);

    // As a framework colour: gray from a gray ramp; patterns are left alone.
    gGlobals.shadeProjection.zTilt = 0;
    EXPECT_TRUE(qor::shadeFaceColor(mid, 0, 0, 0, false).isGray());
    EXPECT_TRUE(qor::shadeFaceColor(ArtColor::pattern({"Dots"}), 0, 0, 0, false).isPattern());
}

TEST_F(Shading, FaceColourFollowsTheDocumentColourModel) {
    const ArtColor blue = ArtColor::fromRGB(0.1, 0.3, 0.9);
    plugin().makeRampSwatch(blue, true, false);
    // Solves (90 - tilt) / 1.8 = 31.4485 for the tilt. That is the position of the second stop,
    // which holds the unshaded colour, so the result can be compared with blue itself.
    gGlobals.shadeProjection.zTilt = 90 - 31.4485 * 1.8;  // exactly on the colour's own stop
    const ArtColor rgb = qor::shadeFaceColor(blue, 0, 0, 0, false);
    ASSERT_TRUE(rgb.isRGB());
    EXPECT_TRUE(rgb.equalsWithin(blue, 1e-9));

    doc.setColorModel(qorhost::ColorModel::CMYK);
    // The ramp isn't rebuilt after the change of colour model; the colour read from it is
    // converted to the document's model.
    const ArtColor cmyk = qor::shadeFaceColor(blue, 0, 0, 0, false);
    ASSERT_TRUE(cmyk.isCMYK());
    EXPECT_TRUE(cmyk.equalsWithin(blue.asCMYK(), 1e-9));
}

TEST_F(Shading, HostColourRecords) {
    struct Row { ArtColor colour; bool cmykDoc; HostColor want; };
    const Row rows[] = {
        {ArtColor::fromGray(0.3), false, HostColor::gray(0.3)},
        {ArtColor::fromGray(0.3), true, HostColor::gray(0.3)},
        {ArtColor::fromRGB(1, 0.5, 0), false, HostColor::rgb(1, 0.5, 0)},
        {ArtColor::fromRGB(1, 0.5, 0), true, HostColor::cmyk(0, 0.5, 1, 0)},
        {ArtColor::fromCMYK(0, 0.5, 1, 0), false, HostColor::rgb(1, 0.5, 0)},
        {ArtColor::gradient({"Any"}), true, HostColor::gray(0.25)},
        {ArtColor::pattern({"Dots"}), false, HostColor::gray(0.25)},
    };
    for (const Row& r : rows) {
        // toHostColor takes just the colour and gets the model from the document, so the model has
        // to be set before the call. Grays stay gray in both models.
        doc.setColorModel(r.cmykDoc ? qorhost::ColorModel::CMYK : qorhost::ColorModel::RGB);
        const HostColor h = qor::toHostColor(r.colour);
        EXPECT_EQ(h.kind, r.want.kind);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(h.c[i], r.want.c[i], 1e-12) << i;
    }
}

TEST_F(Shading, WithoutTheHostsGradientSuitesTheCurrentRampStays) {
    const auto ramp = plugin().makeRampSwatch(ArtColor::fromCMYK(0, 0.5, 1, 0), true, false);
    const std::size_t gradients = doc.gradients().size();
    qor::releaseHostSuites();
    // Cyan has no ramp yet and a rebuild is asked for, but without the suites none can be made, so
    // the orange ramp's handle comes back.
    EXPECT_EQ(plugin().makeRampSwatch(ArtColor::fromCMYK(1, 0, 0, 0), true, true), ramp);
    EXPECT_EQ(gGlobals.currentRamp, ramp);
    double position = 0, tilt = 0;
    EXPECT_EQ(qor::computeFaceShade(0, 0, 0, position, tilt).kind, HostColorKind::Gray);
    // Puts the suites back for whatever runs next. The checks since the release are EXPECTs, so a
    // failing one doesn't skip this line.
    qor::acquireHostSuites();
    EXPECT_EQ(doc.gradients().size(), gradients);
}
