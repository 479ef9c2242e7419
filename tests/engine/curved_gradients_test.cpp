/*
 * Checks how a curved piece's changing shade becomes a linear gradient on the extruded panel. The
 * fixture fixes the light, ramp and projections in the globals, and the host tests build gradients
 * from half circles and compare them with a reference shade sampled densely along the projected
 * shape. Further tests cover the flat colour of straight pieces, the reuse of gradients across
 * rebuilds, undo and redo, and the style put on the panel. The last two tests need no host: they
 * feed hand-made samples to keepShadeSamples, which picks the samples worth a stop, and to
 * thinShadeSamples, which drops those that crowd each other.
 */
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/curved_gradients.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "engine/shading.h"
#include "engine_host_fixture.h"

#include <cmath>

using hdi::core::ArtColor;
using hdi::core::Art;
using hdi::core::ArtboardSegPoint;
using qorsuite::ai::HostColor;
using qorsuite::ai::HostColorKind;

namespace {

// Arm length, as a fraction of the radius, that makes a cubic bezier follow a quarter circle; for
// a radius of 50 the arms are about 27.6 long.
constexpr double kKappa = 0.5522847498;

class CurvedGradients : public enginetest::EngineHostTest {
protected:
    // The shade depends on these globals as well as on the piece, so they are pinned here. The
    // light's view differs from the working view, which keeps the two from being swapped
    // unnoticed.
    CurvedGradients() {
        gGlobals.lightIntensity = 0.9;
        gGlobals.ambientIntensity = 0.9;
        gGlobals.backLightIntensity = 0.15;
        gGlobals.openPathShading = false;
        gGlobals.stepDist = 0.1;
        gGlobals.extrudeApplyWt = true;
        gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.shadeProjection = qor::makeProjection(30, 30, 0);
        qor::gPlugin->makeRampSwatch(ArtColor::fromCMYK(0, 0.5, 1, 0), true, false);
    }
    // The globals outlive the fixture, so the ramp chosen in the constructor is cleared from them
    // here.
    ~CurvedGradients() override { gGlobals.currentRamp = 0; }

    qor::Plugin& plugin() { return *qor::gPlugin; }

    // The right half of a circle, from its top to its bottom: the outline of a half cylinder's side.
    Art halfCircle(double cx, double cy, double r) {
        // Two quarter arcs through three anchors, each given as point, incoming handle, outgoing
        // handle. The end handles that lead nowhere sit on their anchors, and the path stays open.
        const double k = kKappa * r;
        return Art(doc.newPath({ArtboardSegPoint({cx, cy - r}, {cx, cy - r}, {cx + k, cy - r}),
                                ArtboardSegPoint({cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}),
                                ArtboardSegPoint({cx, cy + r}, {cx + k, cy + r}, {cx, cy + r})},
                               false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    }
    // The shade the panel should show at each position across it, sampled densely along the piece's true
    // shape: (position, colour) pairs.
    std::vector<std::pair<double, ArtColor>> referenceShade(const Art& piece) {
        // The work is done on a copy, which is rotated and projected to its true shape and
        // disposed at the end, so the piece itself stays as drawn.
        Art shape = piece.duplicate(hdi::core::kPlaceAbove, piece);
        shape.rotate(gGlobals.workingProjection.zAxis, {0, 0});
        qor::projectArt(shape, 3, gGlobals.workingProjection, hdi::core::kUnsetPoint, false, qor::PlaneSettings{});
        const double top = piece.bounds().top, h = piece.bounds().height();
        std::vector<std::pair<double, ArtColor>> out;
        for (int i = 0; i < piece.path().bezierCount(); ++i)
            for (int k = 0; k <= 200; ++k) {
                // Both ends of each bezier are included, so a half circle gives 2 x 201 pairs,
                // with the join sampled twice.
                const double t = k / 200.0;
                double pos = 0, tilt = 0;
                // The colour comes from the true shape's tangent, the position from the piece as
                // drawn, both at the same t. On the 50-radius half circle, t = 0.5 of the first
                // arc lies at y = 64.64, which is 14.64 percent down the panel. The pos and tilt
                // results are not needed here.
                const HostColor c = qor::computeFaceShade(-90, -shape.path().bezier(i).tangentAt(t).asDegrees(), 0, pos, tilt);
                out.emplace_back((piece.path().bezier(i).pointAt(t).y - top) / h * 100, qor::fromHostProcessColor(c));
            }
        shape.dispose();
        return out;
    }
    static double rgbDistance(const ArtColor& a, const ArtColor& b) {
        const auto x = a.toRGB(), y = b.toRGB();
        // The largest difference in any one channel, so a tolerance of 0.05 bounds red, green and
        // blue separately and an error in one cannot be averaged away.
        return std::max({std::fabs(x.r - y.r), std::fabs(x.g - y.g), std::fabs(x.b - y.b)});
    }
    // The shade direction of a straight piece's true shape.
    double referenceTangent(const Art& piece) {
        // The same projection steps as in referenceShade. A straight piece has one tangent
        // throughout, so reading it at the start is enough.
        Art shape = piece.duplicate(hdi::core::kPlaceAbove, piece);
        shape.rotate(gGlobals.workingProjection.zAxis, {0, 0});
        qor::projectArt(shape, 3, gGlobals.workingProjection, hdi::core::kUnsetPoint, false, qor::PlaneSettings{});
        const double deg = shape.path().bezier(0).tangentAt(0).asDegrees();
        shape.dispose();
        return deg;
    }
    static const qorsuite::ai::GradientSuite& gradientSuite() { return *qor::gradientSuite(); }
    std::size_t panelGradients() {
        std::size_t n = 0;
        // Matches by prefix, so numbered names such as "extruded gradient 2" count too.
        for (const auto& g : doc.gradients()) n += g.name.rfind("extruded gradient", 0) == 0;
        return n;
    }
};

}  // namespace

TEST_F(CurvedGradients, HalfCylinderFollowsTheShadeAcrossThePanel) {
    // Runs with a coarse and a fine sampling step; the same bounds on stop count and colour error
    // must hold for both.
    for (double step : {0.1, 0.01}) {
        SCOPED_TRACE(step);
        gGlobals.stepDist = step;
        Art piece = halfCircle(100, 100, 50);
        const HostColor c = plugin().buildCurvedFaceGradient(piece);
        ASSERT_EQ(c.kind, HostColorKind::Gradient);
        // From the first anchor (the top) down across the panel.
        EXPECT_EQ(c.gradient.angle, -90);
        // The host's y axis points the other way, so the top anchor at (100, 50) appears as (100,
        // -50). The length is the full height of the half circle, twice its radius.
        EXPECT_EQ(c.gradient.originX, 100);
        EXPECT_EQ(c.gradient.originY, -50);
        EXPECT_EQ(c.gradient.length, 100);
        ASSERT_EQ(panelGradients(), 1u);
        const qorhost::Gradient* g = nullptr;
        for (const auto& x : doc.gradients())
            if (x.name.rfind("extruded gradient", 0) == 0) g = &x;
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->type, qorhost::GradientType::Linear);
        // A few stops, not one per sample.
        EXPECT_GE(g->stops.size(), 3u);
        EXPECT_LE(g->stops.size(), 8u);
        EXPECT_EQ(g->stops.front().position, 0);
        EXPECT_EQ(g->stops.back().position, 100);
        for (const auto& st : g->stops) {
            EXPECT_EQ(st.midpoint, 50);
            EXPECT_EQ(st.opacity, 1);
        }
        const auto reference = referenceShade(piece);
        // Between stops the host blends linearly while the true shade curves, so up to 0.05 per
        // channel is allowed here; the two ends are held to 1e-6.
        for (auto [pos, colour] : reference) EXPECT_LT(rgbDistance(g->colorAt(pos).first, colour), 0.05) << pos;
        // Both edges show exactly the shade found there.
        EXPECT_LT(rgbDistance(g->colorAt(0).first, reference.front().second), 1e-6);
        EXPECT_LT(rgbDistance(g->colorAt(100).first, reference.back().second), 1e-6);
        // Piece and gradient are removed so that the next step size starts with no panel gradient
        // and again finds exactly one.
        piece.dispose();
        doc.deleteGradient(g->name);
    }
}

TEST_F(CurvedGradients, PieceDrawnUpwardRunsUpward) {
    Art piece = halfCircle(100, 100, 50);
    // Reversing the path makes the bottom anchor the first one. The gradient must start there, at
    // y = 150 or -150 for the host, and run up at 90 degrees.
    piece.path().reverse();
    const HostColor c = plugin().buildCurvedFaceGradient(piece);
    ASSERT_EQ(c.kind, HostColorKind::Gradient);
    EXPECT_EQ(c.gradient.angle, 90);
    EXPECT_EQ(c.gradient.originY, -150);
}

TEST_F(CurvedGradients, StraightPieceGivesAFlatColourAndNoGradient) {
    const std::size_t before = doc.gradients().size();
    Art face = line({0, 0}, {30, 60}, false);
    const HostColor c = plugin().buildCurvedFaceGradient(face);
    EXPECT_NE(c.kind, HostColorKind::Gradient);
    double pos = 0, tilt = 0;
    // The expected colour is worked out from the projected line's tangent, not the drawn one,
    // because projection changes the direction that the shade depends on.
    EXPECT_TRUE(qor::fromHostProcessColor(c).equalsWithin(
        qor::fromHostProcessColor(qor::computeFaceShade(-90, -referenceTangent(face), 0, pos, tilt)), 1e-9));
    EXPECT_EQ(doc.gradients().size(), before);

    // A group has no path to follow, so the call falls back to a plain gray of 0.25 instead of
    // failing.
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
    const HostColor gray = plugin().buildCurvedFaceGradient(group);
    EXPECT_EQ(gray.kind, HostColorKind::Gray);
    EXPECT_EQ(gray.c[0], 0.25);
}

TEST_F(CurvedGradients, RebuildingTheSameArtReusesItsGradient) {
    Art piece = halfCircle(100, 100, 50);
    std::vector<Art> pieces{piece};
    // Turned pieces run back on themselves across the panel: their stops come out of position order.
    for (int turn = 1; turn < 10; ++turn) {
        pieces.push_back(halfCircle(100, 100, 8));
        pieces.back().rotate(hdi::core::Angle::degrees(turn * 7.0), {100, 100});
    }
    for (const Art& p : pieces) plugin().buildCurvedFaceGradient(p);
    // Counted after one pass over all ten pieces. Ten more passes must add nothing, which holds
    // only if a gradient is recognised by its stops even when they were not produced in position
    // order.
    const std::size_t after1 = doc.gradients().size();
    const std::size_t panels1 = panelGradients();
    for (int i = 0; i < 10; ++i)
        for (const Art& p : pieces) plugin().buildCurvedFaceGradient(p);
    // The total is checked as well as the panel count, so a duplicate stored under some other name
    // would show too.
    EXPECT_EQ(doc.gradients().size(), after1);
    EXPECT_EQ(panelGradients(), panels1);
    // Only the unturned piece is built under the new light, which is why exactly one more gradient
    // is expected.
    pieces.resize(1);
    // Another shade is another gradient.
    gGlobals.shadeProjection = qor::makeProjection(10, 70, 0);
    plugin().buildCurvedFaceGradient(piece);
    EXPECT_EQ(panelGradients(), panels1 + 1);
}

// The gradient found for a shade follows the host's undo and redo: an undone one is not handed out, one
// brought back is found again, and a freed name is used again. (Undo and redo reload the document's light,
// so each build sets it first.)
TEST_F(CurvedGradients, SameShadeFindsItsGradientThroughUndoAndRedo) {
    Art piece = halfCircle(100, 100, 50);
    // Each build runs in an event of its own, so a single undo takes back one build's gradient and
    // leaves the earlier ones. The name is read back through the suite from the returned handle,
    // which also shows that the handle refers to a living gradient.
    auto build = [&](double tilt, double turn) {
        HostColor c;
        inEvent([&] {
            gGlobals.shadeProjection = qor::makeProjection(tilt, turn, 0);
            plugin().makeRampSwatch(ArtColor::fromCMYK(0, 0.5, 1, 0), true, false);
            c = plugin().buildCurvedFaceGradient(piece);
            return true;
        });
        EXPECT_EQ(c.kind, HostColorKind::Gradient);
        std::string name;
        gradientSuite().getName(c.gradient.gradient, &name);
        return name;
    };
    EXPECT_EQ(build(30, 30), "extruded gradient");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(panelGradients(), 0u);
    ASSERT_TRUE(session.redo());
    // The redone gradient must be found again; missing it would create a second one under a
    // numbered name.
    EXPECT_EQ(build(30, 30), "extruded gradient");
    EXPECT_EQ(panelGradients(), 1u);

    EXPECT_EQ(build(10, 70), "extruded gradient 2");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(panelGradients(), 1u);
    // The undo freed "extruded gradient 2". Building that shade again has to take the same name
    // rather than go on to 3, while the first shade still finds its own gradient.
    EXPECT_EQ(build(10, 70), "extruded gradient 2");
    EXPECT_EQ(build(30, 30), "extruded gradient");
    EXPECT_EQ(panelGradients(), 2u);
}

TEST_F(CurvedGradients, PanelTakesTheShadeWithoutKeepingASwatch) {
    Art piece = halfCircle(100, 100, 50);
    hdi::core::PathStyle pieceStyle = hdi::core::PathStyle::strokeOnly(ArtColor::black(), 2);
    piece.path().setStyle(pieceStyle);
    Art panel = rect(60, 50, 150, 150, false);
    const std::size_t groups = doc.swatches().groupCount();
    hdi::core::PathStyle style;
    // The second round starts with the style filled in by the first and must end the same way,
    // with no swatch or group left behind and the gradient's name unchanged.
    for (int round = 0; round < 2; ++round) {
        plugin().applyPanelGradient(style, piece, "Extruded gradients", "Extruded panel gradient", panel);
        EXPECT_EQ(doc.swatches().groupCount(), groups);
        EXPECT_EQ(doc.swatches().findGroup("Extruded gradients"), nullptr);
        EXPECT_EQ(doc.swatches().findSwatch("Extruded panel gradient"), nullptr);
    }
    // The style is handed back to the caller and also set on the panel, and the two must agree.
    EXPECT_EQ(style, panel.path().style());
    EXPECT_TRUE(style.fill.on);
    ASSERT_TRUE(style.fill.color.isGradient());
    EXPECT_EQ(style.fill.color.gradientColor().gradient, "extruded gradient");
    EXPECT_FALSE(style.stroke.on);  // "extrudeApplyWt" is on

    // Without widths the panel keeps the piece's stroke; a straight piece gives a flat fill.
    gGlobals.extrudeApplyWt = false;
    Art face = line({0, 0}, {0, 60}, false);
    face.path().setStyle(pieceStyle);
    plugin().applyPanelGradient(style, face, "Extruded gradients", "Extruded panel gradient", panel);
    EXPECT_TRUE(style.fill.on);
    EXPECT_TRUE(style.fill.color.isRGB());
    EXPECT_TRUE(style.stroke.on);
    EXPECT_EQ(style.stroke.width, 2);
}

namespace {

// Leaves stop, snap and turning at their defaults, as for a sample not yet judged; the helpers in
// the thinning test set them by hand.
qor::ShadeSample sample(double distance, double position, double tilt, int sense, double ramp, double gray) {
    qor::ShadeSample s;
    s.distance = distance;
    s.position = position;
    s.tilt = tilt;
    s.sense = sense;
    s.rampPosition = ramp;
    s.colour = HostColor::gray(gray);
    return s;
}

}  // namespace

TEST(CurvedGradientRules, SamplesKeptAtTrendTurnsAndRampStops) {
    const std::vector<qor::RampStop> ramp{{0, HostColor::gray(0)}, {50, HostColor::gray(0.5)}, {100, HostColor::gray(1)}};
    // Tilt rises, then falls from sample 3; sample 4 crosses the 50 % stop; sample 5 turns the other way.
    const std::vector<qor::ShadeSample> all{
        sample(0, 0, 10, 1, 20, 0.2),   sample(10, 10, 20, 1, 30, 0.3), sample(20, 20, 30, 1, 40, 0.4),
        sample(30, 30, 25, 1, 45, 0.45), sample(40, 40, 20, 1, 50.5, 0.49), sample(50, 50, 15, -1, 60, 0.6),
        sample(60, 60, 10, -1, 70, 0.7), sample(100, 100, 5, -1, 80, 0.8)};
    // The first and last samples stay so that the gradient spans the panel. The tilt peaks at 30
    // degrees at distance 20, but the turn is only seen one sample later, so 30 is the one kept.
    // Distance 40 is the first past the 50 stop, and 50 is where the sense flips from 1 to -1.
    const auto kept = qor::keepShadeSamples(all, ramp);
    std::vector<double> at;
    for (const auto& s : kept) at.push_back(s.distance);
    EXPECT_EQ(at, (std::vector<double>{0, 30, 40, 50, 100}));
    EXPECT_EQ(kept[2].stop, 1);
    // The snap is the distance from the sample to the ramp stop it matched: 50.5 less 50.
    EXPECT_NEAR(kept[2].snap, 0.5, 1e-12);
    EXPECT_EQ(kept[2].colour.c[0], 0.5);  // the stop's own colour
    EXPECT_FALSE(kept[2].turning);
    EXPECT_TRUE(kept[1].turning);
}

TEST(CurvedGradientRules, ThinningCollapsesNearStopsAndEdges) {
    // A sample kept for matching a ramp stop; snap says how far it missed the stop, so smaller is
    // better.
    auto stopAt = [](double d, double pos, int stop, double snap, double gray) {
        qor::ShadeSample s = sample(d, pos, 0, 1, 0, gray);
        s.stop = stop;
        s.snap = snap;
        return s;
    };
    auto turn = [](double d, double pos, double gray) {
        qor::ShadeSample s = sample(d, pos, 0, 1, 0, gray);
        s.turning = true;
        return s;
    };
    // A turning point that also matches a ramp stop. Its snap of 0.4 is worse than the 0.1 of the
    // match that follows it in the table, so its survival shows that turning outranks a closer
    // match.
    auto matchedTurn = [&](double d, double pos, int stop, double gray) {
        qor::ShadeSample s = turn(d, pos, gray);
        s.stop = stop;
        s.snap = 0.4;
        return s;
    };
    struct Case { const char* what; std::vector<qor::ShadeSample> in; std::vector<double> kept; };
    // Each row lists the samples in order along the piece and the distances that must survive on a
    // length of 100. Being close is not enough to be dropped: a turning point and a stop match 1
    // apart both stay unless they share a stop, while two turning points 0.5 apart become one. In
    // the last row 60 has to stay although it repeats the colour before it, because the blend
    // towards 0.9 starts there; without it the change would spread over the whole panel.
    const Case cases[] = {
        {"of two close matches of one stop the worse snap goes",
         {turn(0, 0, 0.1), stopAt(30, 30, 1, 0.8, 0.5), stopAt(31, 31, 1, 0.2, 0.5), turn(100, 100, 0.9)}, {0, 31, 100}},
        {"a turning point drops a close match of its own stop after it",
         {turn(0, 0, 0.1), matchedTurn(40, 40, 1, 0.3), stopAt(41, 41, 1, 0.1, 0.5), turn(100, 100, 0.9)}, {0, 40, 100}},
        {"but not a match of another stop",
         {turn(0, 0, 0.1), turn(40, 40, 0.3), stopAt(41, 41, 1, 0.1, 0.5), turn(100, 100, 0.9)}, {0, 40, 41, 100}},
        {"turning points hugging an edge go",
         {turn(0, 0, 0.1), turn(1.5, 1.5, 0.2), turn(50, 50, 0.4), turn(99, 99, 0.6), turn(100, 100, 0.9)}, {0, 50, 100}},
        {"a turning point hard on the last one goes",
         {turn(0, 0, 0.1), turn(40, 40, 0.2), turn(40.5, 40.5, 0.3), turn(100, 100, 0.9)}, {0, 40, 100}},
        {"far apart, all stay",
         {turn(0, 0, 0.1), stopAt(30, 30, 1, 0.5, 0.5), turn(60, 60, 0.7), turn(100, 100, 0.9)}, {0, 30, 60, 100}},
        {"the middle of three equal colours goes",
         {turn(0, 0, 0.5), turn(30, 30, 0.5), turn(60, 60, 0.5), turn(100, 100, 0.9)}, {0, 60, 100}},
    };
    for (const Case& c : cases) {
        std::vector<double> got;
        // Distances are unique within a row, so they are enough to tell which samples survived and
        // in what order.
        for (const auto& s : qor::thinShadeSamples(c.in, 100)) got.push_back(s.distance);
        EXPECT_EQ(got, c.kept) << c.what;
    }
}

