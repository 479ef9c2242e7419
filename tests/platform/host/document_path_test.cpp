#include "platform/host/document/document.h"

#include <2geom/bezier-curve.h>
#include <2geom/path.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace qorhost;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;

namespace {
class PathTest : public ::testing::Test {
protected:
    Document doc;
    ArtId path(const std::vector<ArtboardSegPoint>& s, bool closed = true, ArtId into = kNoArt) {
        return doc.newPath(s, closed, into == kNoArt ? PaintOrder::Above : PaintOrder::InsideOnTop, into);
    }
};
}  // namespace

TEST_F(PathTest, CircleMeasuresMatchTheTrueCircle) {
    const double r = 50;
    ArtId c = path(ellipseSegments({100 - r, 100 - r, 100 + r, 100 + r}));
    // A four-bezier circle is within 0.03 % of the true one.
    EXPECT_NEAR(doc.length(c), 2 * std::numbers::pi * r, 2 * std::numbers::pi * r * 3e-4);
    EXPECT_NEAR(std::abs(doc.signedArea(c)), std::numbers::pi * r * r, std::numbers::pi * r * r * 3e-4);
    EXPECT_TRUE(doc.isEllipse(c));
    auto b = doc.bounds(c);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->left, 50, 1e-9);
    EXPECT_NEAR(b->bottom, 150, 1e-9);
    EXPECT_TRUE(doc.containsPoint(c, {100, 100}));
    EXPECT_TRUE(doc.containsPoint(c, {100 + r * 0.7, 100 + r * 0.7}));
    EXPECT_FALSE(doc.containsPoint(c, {100 + r * 0.72, 100 + r * 0.72}));
}

TEST_F(PathTest, SignedAreaIsPositiveCounterClockwiseOnScreen) {
    // Right, then up the screen (smaller y), then left: counter-clockwise as seen.
    std::vector<ArtboardSegPoint> ccw = {ArtboardSegPoint({0, 0}), ArtboardSegPoint({10, 0}),
                                         ArtboardSegPoint({10, -10}), ArtboardSegPoint({0, -10})};
    ArtId p = path(ccw);
    EXPECT_NEAR(doc.signedArea(p), 100, 1e-9);
    doc.reverse(p);
    EXPECT_NEAR(doc.signedArea(p), -100, 1e-9);
    // The host's own rectangle runs clockwise on the screen; the ellipse too.
    EXPECT_LT(doc.signedArea(path(rectangleSegments({0, 0, 10, 10}))), 0);
    EXPECT_LT(doc.signedArea(path(ellipseSegments({0, 0, 10, 10}))), 0);
    // An open path is measured as if closed.
    EXPECT_NEAR(doc.signedArea(path(ccw, false)), 100, 1e-9);
}

TEST_F(PathTest, ContainmentFollowsTheFillRule) {
    ArtId compound = doc.newArt(ArtKind::CompoundPath, PaintOrder::Above, kNoArt);
    ArtId outer = path(rectangleSegments({0, 0, 100, 100}), true, compound);
    path(rectangleSegments({25, 25, 75, 75}), true, compound);  // same direction: a hole only by even-odd
    struct Case { ArtboardPoint p; bool nonZero; bool evenOdd; };
    const Case cases[] = {
        {{10, 10}, true, true}, {{50, 50}, true, false}, {{150, 50}, false, false},
        {{0, 50}, true, true} /* on the edge */, {{100.001, 50}, false, false},
    };
    auto style = *doc.style(compound);
    for (bool evenOdd : {false, true}) {
        style.fill.evenOdd = evenOdd;
        doc.setStyle(compound, style);
        for (const auto& c : cases)
            EXPECT_EQ(doc.containsPoint(compound, c.p), evenOdd ? c.evenOdd : c.nonZero) << c.p.x << "," << c.p.y;
    }
    EXPECT_NEAR(doc.length(compound), 400 + 200, 1e-9);
    EXPECT_EQ(doc.style(outer)->fill.evenOdd, true);  // the compound's style is its members'
}

// A plate with a round hole and a square island standing in it, as one compound path: (0, 0)-(200, 100), the
// hole of radius 20 about (150, 50), the island (145, 45)-(155, 55). The hole's anchor on the right is
// (170, 50); a point 0.8 outside its rim at 45 degrees lies on the plate, 0.8 off the hole's outline.
class CompoundHitTest : public PathTest {
protected:
    const ArtboardPoint centre{150, 50};
    const double radius = 20;
    ArtboardPoint offRim(double outward) const {
        const double d = (radius + outward) / std::numbers::sqrt2;
        return {centre.x + d, centre.y - d};
    }
    // The plate in a new compound path inside `into` (a layer when none), the hole running the other way
    // round from the plate when `reversedHole`.
    void build(bool evenOdd, bool reversedHole, bool filled = true, ArtId into = kNoArt) {
        compound = doc.newArt(ArtKind::CompoundPath, into == kNoArt ? PaintOrder::Above : PaintOrder::InsideOnTop,
                              into);
        outer = path(rectangleSegments({0, 0, 200, 100}), true, compound);
        auto ring = ellipseSegments({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
        if (reversedHole) {
            std::reverse(ring.begin(), ring.end());
            for (auto& s : ring) std::swap(s.in, s.out);
        }
        hole = path(ring, true, compound);
        island = path(rectangleSegments({145, 45, 155, 55}), true, compound);
        auto st = *doc.style(compound);
        st.fill.on = filled;
        st.fill.evenOdd = evenOdd;
        doc.setStyle(compound, st);
    }
    ArtId compound = kNoArt, outer = kNoArt, hole = kNoArt, island = kNoArt;
};

TEST_F(CompoundHitTest, EveryMembersAnchorsAndOutlinesComeBeforeTheFillWhichFollowsTheFillRule) {
    using K = HitResult::Kind;
    struct Case {
        const char* what;
        bool evenOdd, reversedHole;
        ArtboardPoint p;
        K kind;
        int member;  // 0 outer, 1 hole, 2 island, -1 none
    };
    const ArtboardPoint inHole{150, 35}, onPlate{50, 50}, inIsland{151, 51};
    const Case cases[] = {
        {"the hole's rim, on the plate side", true, false, offRim(0.8), K::Segment, 1},
        {"the hole's rim, in the hole", true, false, offRim(-0.8), K::Segment, 1},
        {"near the hole's right anchor", true, false, {170.6, 50.5}, K::Anchor, 1},
        {"the plate", true, false, onPlate, K::Fill, 0},
        {"even-odd: a hole", true, false, inHole, K::None, -1},
        {"even-odd: the island in it", true, false, inIsland, K::Fill, 2},
        {"non-zero, the hole running the same way: filled", false, false, inHole, K::Fill, 1},
        {"non-zero, the hole running the other way: a hole", false, true, inHole, K::None, -1},
        {"non-zero, the island running with the plate", false, true, inIsland, K::Fill, 2},
        {"non-zero, the hole's rim", false, true, offRim(0.8), K::Segment, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (ArtId a : doc.children(doc.currentLayer())) doc.dispose(a);
        build(c.evenOdd, c.reversedHole);
        const HitResult h = doc.hitTest(c.p, 1);
        EXPECT_EQ(h.kind, c.kind);
        if (c.member < 0) continue;
        const ArtId member = std::array{outer, hole, island}[c.member];
        EXPECT_EQ(h.path, member);
        // The art hit is the member for its outline, the compound path for its inside.
        EXPECT_EQ(h.art, c.kind == K::Fill ? compound : member);
        if (c.kind == K::Segment) {
            EXPECT_TRUE(doc.bezier(member, h.segment)->pointAt(h.t).equalsWithin(h.point, 1e-9));
        } else if (c.kind == K::Anchor) {
            EXPECT_EQ(h.point, doc.segments(member)[h.segment].p);
        }
    }
}

TEST_F(CompoundHitTest, AnUnfilledOrGroupedCompoundAndWhatItHides) {
    build(true, false, false);
    EXPECT_FALSE(doc.hitTest({50, 50}, 1).hit()) << "an unfilled compound has no inside";
    EXPECT_EQ(doc.hitTest(offRim(0.8), 1).path, hole);

    // In a group, and with a filled path below whose outline runs under the plate: the plate hides it,
    // and the hole shows it.
    for (ArtId a : doc.children(doc.currentLayer())) doc.dispose(a);
    const ArtId below = path(rectangleSegments({140, 0, 240, 100}));
    const ArtId group = doc.newArt(ArtKind::Group, PaintOrder::Above, kNoArt);
    build(true, false, true, group);
    HitResult h = doc.hitTest({140.5, 90}, 1);
    EXPECT_EQ(h.kind, HitResult::Kind::Fill);
    EXPECT_EQ(h.art, compound);
    h = doc.hitTest({140.5, 50}, 1);  // in the hole, beside the island
    EXPECT_EQ(h.kind, HitResult::Kind::Segment);
    EXPECT_EQ(h.art, below);
    // A hidden member is not drawn: neither an outline nor an anchor, nor a hole in the plate.
    doc.setHidden(hole, true);
    h = doc.hitTest({170.6, 50.5}, 1);
    EXPECT_EQ(h.kind, HitResult::Kind::Fill);
    EXPECT_EQ(h.art, compound);
}

TEST_F(PathTest, SegmentEditing) {
    ArtId p = path(rectangleSegments({0, 0, 10, 10}));
    EXPECT_EQ(doc.bezierCount(p), 4u);
    EXPECT_EQ(doc.bezier(p, 3)->p3, (ArtboardPoint{0, 0}));
    EXPECT_FALSE(doc.bezier(p, 4));
    doc.setClosed(p, false);
    EXPECT_EQ(doc.bezierCount(p), 3u);
    EXPECT_FALSE(doc.setStartSegment(p, 1));  // open paths have a fixed start
    doc.setClosed(p, true);
    ASSERT_TRUE(doc.setStartSegment(p, 2));
    EXPECT_EQ(doc.segments(p).front().p, (ArtboardPoint{10, 10}));
    ASSERT_TRUE(doc.setSegmentCount(p, 6));
    EXPECT_EQ(doc.segments(p)[5], doc.segments(p)[3]);
    ASSERT_TRUE(doc.removeSegments(p, 4, 10));
    EXPECT_EQ(doc.segmentCount(p), 4u);
    ASSERT_TRUE(doc.insertSegments(p, 1, {ArtboardSegPoint({5, 10})}));
    EXPECT_EQ(doc.segments(p, 1, 1).front().p, (ArtboardPoint{5, 10}));
    EXPECT_FALSE(doc.setSegments(p, {ArtboardSegPoint({std::nan(""), 0})}));
    EXPECT_EQ(doc.segmentCount(p), 5u);
    // Reversing an open path starts it at its former end.
    doc.setClosed(p, false);
    auto before = doc.segments(p);
    doc.reverse(p);
    EXPECT_EQ(doc.segments(p).front().p, before.back().p);
    EXPECT_EQ(doc.segments(p).front().out, before.back().in);
}

TEST_F(PathTest, EllipseTestAcceptsTurnedEllipsesOnly) {
    ArtId e = path(ellipseSegments({0, 0, 80, 30}));
    EXPECT_TRUE(doc.isEllipse(e));
    doc.rotate(e, hdi::core::Angle::degrees(33), {10, 10});
    EXPECT_TRUE(doc.isEllipse(e));
    EXPECT_FALSE(doc.isEllipse(path(rectangleSegments({0, 0, 10, 10}))));
    auto segs = doc.segments(e);
    segs[1].out = segs[1].out + ArtboardPoint{3, 0};
    doc.setSegments(e, segs);
    EXPECT_FALSE(doc.isEllipse(e));
    doc.setClosed(e, false);
    EXPECT_FALSE(doc.isEllipse(e));
}

TEST_F(PathTest, WidthProfileIsKeptInOrder) {
    ArtId p = path(rectangleSegments({0, 0, 10, 10}), false);
    ASSERT_TRUE(doc.setWidthProfile(p, {{1.0, 0.5, 16}, {0.0, 2.0, 1}, {0.5, 1.0, 4}}));
    auto w = doc.widthProfile(p);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0], (WidthPoint{0.0, 2.0, 1}));
    EXPECT_EQ(w[2], (WidthPoint{1.0, 0.5, 16}));
    EXPECT_FALSE(doc.setWidthProfile(p, {{0.5, -1, 0}}));
    EXPECT_EQ(doc.widthProfile(p).size(), 3u);
}

TEST_F(PathTest, VisibleBoundsAddHalfTheStroke) {
    ArtId p = path(rectangleSegments({0, 0, 10, 10}));
    auto st = hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::black(), 4);
    doc.setStyle(p, st);
    EXPECT_EQ(*doc.bounds(p, BoundsKind::Visible), (ArtboardRect{-2, -2, 12, 12}));
    EXPECT_EQ(*doc.bounds(p), (ArtboardRect{0, 0, 10, 10}));
}

// The bounds of curves whose handles reach beyond the curve itself: the handles' box is wider than the bounds,
// and the bounds must be the curves' own, exactly as root finding over every curve gives them (lib2geom's, as
// reference), whether a curve is decided by the box of what is already known or solved for its turning points.
TEST_F(PathTest, CurveBoundsAreExactWhereTheHandlesReachFurther) {
    using S = ArtboardSegPoint;
    const auto turned = [](std::vector<S> s, double degrees, ArtboardPoint pin) {
        const auto m = hdi::core::TransformMatrix::rotation(hdi::core::Angle::degrees(degrees), pin);
        for (S& p : s) p = S(m.apply(p.p), m.apply(p.in), m.apply(p.out), p.corner);
        return s;
    };
    std::vector<S> scallops(12);  // anchors on a circle, every curve bulging outwards
    const auto onCircle = [](int k) {
        const double a = 2 * std::numbers::pi * k / 12;
        return ArtboardPoint{5 * std::cos(a), -5 * std::sin(a)};
    };
    for (int k = 0; k < 12; ++k) {
        const ArtboardPoint p = onCircle(k), q = onCircle(k + 1), bulge{(p.y - q.y) * 0.3, (q.x - p.x) * 0.3};
        scallops[k].p = p;
        scallops[k].out = p + (q - p) / 3.0 + bulge;
        scallops[(k + 1) % 12].in = q - (q - p) / 3.0 + bulge;
    }
    struct Case {
        const char* what;
        std::vector<S> segments;
        bool closed;
        bool handlesReachFurther;  // the fixture's own check: the handles' box is wider than the bounds
    };
    const std::vector<Case> cases = {
        {"a hump", {S({0, 0}, {0, 0}, {0, 10}), S({10, 0}, {10, 10}, {10, 0})}, false, true},
        {"handles past both ends of a straight run", {S({0, 0}, {0, 0}, {-5, 0}), S({10, 0}, {15, 0}, {10, 0})}, false, true},
        {"only the end handle past its end", {S({0, 0}, {0, 0}, {3, 0}), S({10, 0}, {15, 0}, {10, 0})}, false, true},
        {"a loop", {S({0, 0}, {0, 0}, {30, 20}), S({10, 0}, {-20, 20}, {10, 0})}, false, true},
        {"crossed handles", {S({0, 0}, {0, 0}, {20, 10}), S({10, 0}, {-10, 10}, {10, 0})}, false, true},
        {"an ellipse turned 30 degrees", turned(ellipseSegments({0, 0, 40, 20}), 30, {20, 10}), true, true},
        {"outward scallops", scallops, true, true},
        {"the closing curve alone reaches out",
         {S({0, 0}, {-6, 8}, {0, 0}), S({10, 0}), S({10, 10}, {10, 10}, {12, 16})}, true, true},
        {"one anchor closed on itself", {S({0, 0}, {-10, 10}, {10, 10})}, true, true},
        {"a small hump far from the origin",
         {S({1e6, -1e6}, {1e6, -1e6}, {1e6, -1e6 + 0.1}), S({1e6 + 0.1, -1e6}, {1e6 + 0.1, -1e6 + 0.1}, {1e6 + 0.1, -1e6})},
         false, true},
        {"a side bulging inwards, within the anchors' box",
         {S({0, 0}), S({100, 0}, {100, 0}, {50, 30}), S({100, 100}, {50, 70}, {100, 100}), S({0, 100})}, true, false},
        {"straight sides", rectangleSegments({0, 0, 10, 10}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Geom::Path reference(Geom::Point(c.segments.front().p.x, c.segments.front().p.y));
        const std::size_t curves = c.closed ? c.segments.size() : c.segments.size() - 1;
        double scale = 1;
        for (std::size_t i = 0; i < curves; ++i) {
            const S& a = c.segments[i];
            const S& b = c.segments[(i + 1) % c.segments.size()];
            reference.appendNew<Geom::CubicBezier>(Geom::Point(a.out.x, a.out.y), Geom::Point(b.in.x, b.in.y),
                                                   Geom::Point(b.p.x, b.p.y));
            scale = std::max({scale, std::abs(b.p.x), std::abs(b.p.y)});
        }
        const Geom::Rect exact = *reference.boundsExact();
        const auto b = doc.bounds(path(c.segments, c.closed));
        ASSERT_TRUE(b);
        const double tol = 1e-12 * scale;
        EXPECT_NEAR(b->left, exact.left(), tol);
        EXPECT_NEAR(b->top, exact.top(), tol);
        EXPECT_NEAR(b->right, exact.right(), tol);
        EXPECT_NEAR(b->bottom, exact.bottom(), tol);
        Geom::Rect handles(reference.initialPoint(), reference.initialPoint());
        for (const S& s : c.segments) {
            handles.expandTo(Geom::Point(s.p.x, s.p.y));
            handles.expandTo(Geom::Point(s.in.x, s.in.y));
            handles.expandTo(Geom::Point(s.out.x, s.out.y));
        }
        EXPECT_EQ(handles.width() > exact.width() + tol || handles.height() > exact.height() + tol, c.handlesReachFurther);
    }
    // Values of their own: the hump's top is three quarters of its handles' height; an inward bulge adds nothing.
    EXPECT_EQ(*doc.bounds(path(cases[0].segments, false)), (ArtboardRect{0, 0, 10, 7.5}));
    EXPECT_EQ(*doc.bounds(path(cases[10].segments, true)), (ArtboardRect{0, 0, 100, 100}));
}

TEST_F(PathTest, HitTestFindsTheTopMostDrawnArt) {
    ArtId back = path(rectangleSegments({0, 0, 100, 100}));
    ArtId front = path(rectangleSegments({50, 50, 150, 150}), false);
    auto st = *doc.style(back);
    st.fill.on = false;  // an unfilled path is hit only on its outline
    doc.setStyle(front, st);
    st.fill.on = true;
    doc.setStyle(back, st);
    auto h = doc.hitTest({50.5, 50}, 1);
    EXPECT_EQ(h.kind, HitResult::Kind::Anchor);
    EXPECT_EQ(h.path, front);
    EXPECT_EQ(h.segment, 0u);
    h = doc.hitTest({100, 75.2}, 0.5);  // the back rectangle's right side
    EXPECT_EQ(h.kind, HitResult::Kind::Segment);
    EXPECT_EQ(h.art, back);
    EXPECT_EQ(h.segment, 1u);
    EXPECT_TRUE(h.point.equalsWithin({100, 75.2}, 1e-6));  // t runs unevenly along a line with retracted handles
    EXPECT_TRUE(doc.bezier(back, 1)->pointAt(h.t).equalsWithin(h.point, 1e-9));
    EXPECT_EQ(doc.hitTest({75, 75}, 1).kind, HitResult::Kind::Fill);
    EXPECT_FALSE(doc.hitTest({300, 300}, 1).hit());
    // Plug-in art is hit through its result; its hidden source is not hit.
    ArtId obj = doc.newPluginArt("", PaintOrder::Above, kNoArt);
    path(rectangleSegments({200, 0, 210, 10}), true, doc.editGroup(obj));
    EXPECT_FALSE(doc.hitTest({200, 0}, 1).hit());
    path(rectangleSegments({200, 0, 210, 10}), true, doc.resultGroup(obj));
    EXPECT_EQ(doc.hitTest({200, 0}, 1).art, obj);
    doc.setHidden(obj, true);
    EXPECT_FALSE(doc.hitTest({200, 0}, 1).hit());
}

// A point the tolerance from an outline is hit, and of outlines or anchors as near the first in the path's order
// is: rounding in finding the nearest point decides neither, so the page turned over top to bottom hits the
// mirrored point. L shapes at assorted places, a point off an edge, off a corner's two edges and off an anchor.
TEST_F(PathTest, HitsAtTheToleranceAndTiesDoNotDependOnRounding) {
    const std::vector<ArtboardPoint> l{{100, 100}, {160, 100}, {160, 120}, {120, 120}, {120, 170}, {100, 170}};
    struct Case {
        ArtboardPoint offset, at;
        HitResult::Kind kind;
    };
    const double d = 3 / std::sqrt(2.0);
    const Case cases[] = {
        {{72, 35}, {195, 138}, HitResult::Kind::Segment},        // 3 below the upper edge
        {{92, 35}, {195, 138}, HitResult::Kind::Segment},        // 3 from the upper and the left edge
        {{43, -23}, {160, 150}, HitResult::Kind::Segment},       // 3 right of an inner edge
        {{3, 33}, {100 + 3 + 3, 100 + 33 + 3}, HitResult::Kind::Segment},
        {{60.5, 35.25}, {220.5 + 3, 155.25 - 10}, HitResult::Kind::Segment},
        {{72, 35}, {172 - d, 135 - d}, HitResult::Kind::Anchor},  // the tolerance from a corner
    };
    for (const Case& c : cases)
        for (const double axis : {300.0, 451.3, 0.0}) {
            SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) + " turned over about y = " +
                         std::to_string(axis / 2));
            const auto turned = [&](ArtboardPoint p) { return ArtboardPoint{p.x, axis - p.y}; };
            HitResult hits[2];
            for (int below = 0; below < 2; ++below) {
                for (ArtId a : doc.children(doc.currentLayer())) doc.dispose(a);
                std::vector<ArtboardSegPoint> segs;
                for (const ArtboardPoint p : l) {
                    const ArtboardPoint q = p + c.offset;
                    segs.emplace_back(below ? turned(q) : q);
                }
                path(segs);
                hits[below] = doc.hitTest(below ? turned(c.at) : c.at, 3);
            }
            ASSERT_EQ(hits[0].kind, c.kind);
            ASSERT_EQ(hits[1].kind, c.kind);
            EXPECT_EQ(hits[0].segment, hits[1].segment);
            EXPECT_TRUE(turned(hits[0].point).equalsWithin(hits[1].point, 1e-9))
                << hits[0].point.x << ", " << hits[0].point.y << " and " << hits[1].point.x << ", " << hits[1].point.y;
        }
}

// Every anchor edit keeps each anchor's corner flag with its points: the document's list against the same edits
// made on a plain list.
TEST_F(PathTest, AnchorEditsKeepEachAnchorsCornerFlag) {
    std::vector<ArtboardSegPoint> model;
    for (int i = 0; i < 70; ++i) {  // more anchors than one word of flags
        const double x = i * 3.0, y = (i % 5) * 2.0;
        model.emplace_back(ArtboardPoint{x, y}, ArtboardPoint{x - 1, y + 0.5}, ArtboardPoint{x + 1, y - 0.5}, i % 3 == 0);
    }
    const ArtId p = path(model);
    auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto got = doc.segments(p);
        ASSERT_EQ(got.size(), model.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], model[i]) << "anchor " << i;
    };
    same("made");

    ASSERT_TRUE(doc.setStartSegment(p, 4));
    std::rotate(model.begin(), model.begin() + 4, model.end());
    same("start moved");

    doc.reverse(p);  // a closed path keeps its first anchor
    std::reverse(model.begin() + 1, model.end());
    for (auto& s : model) std::swap(s.in, s.out);
    same("reversed");

    const std::vector<ArtboardSegPoint> added = {ArtboardSegPoint({500, 1}, true), ArtboardSegPoint({501, 2}, false)};
    ASSERT_TRUE(doc.insertSegments(p, 7, added));
    model.insert(model.begin() + 7, added.begin(), added.end());
    same("inserted");

    ASSERT_TRUE(doc.removeSegments(p, 2, 3));
    model.erase(model.begin() + 2, model.begin() + 5);
    same("removed");

    ASSERT_TRUE(doc.setSegments(p, 66, {ArtboardSegPoint({9, 9}, false), ArtboardSegPoint({8, 8}, true)}));
    model.resize(std::max<std::size_t>(model.size(), 68));
    model[66] = ArtboardSegPoint({9, 9}, false);
    model[67] = ArtboardSegPoint({8, 8}, true);
    same("set from an index");

    ASSERT_TRUE(doc.setSegmentCount(p, 72));
    model.resize(72, model.back());
    same("grown");

    doc.transform(p, hdi::core::TransformMatrix::translation(2, -3), 0);
    for (auto& s : model) s.offset({2, -3});
    same("moved");
}

// What records share with their copies (style, tags, width profile) is theirs alone once changed: art given
// one style, an undo step's copy of a record, and a document made from another.
TEST_F(PathTest, ASharedStyleOrTagChangedOnOneArtLeavesTheOthers) {
    auto red = hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::fromRGB(1, 0, 0), 2);
    const ArtId a = path(rectangleSegments({0, 0, 10, 10}));
    const ArtId b = path(rectangleSegments({20, 0, 30, 10}));
    doc.setStyle(a, red);
    doc.setStyle(b, red);
    doc.setTag(a, "kind", "bolt");
    doc.setTag(b, "kind", "bolt");
    ASSERT_TRUE(doc.setWidthProfile(a, {{0.0, 1.0, 0}, {1.0, 2.0, 0}}));
    const DocumentSnapshot before = doc.snapshot();

    auto blue = red;
    blue.stroke.color = hdi::core::ArtColor::fromRGB(0, 0, 1);
    doc.setStyle(a, blue);
    doc.setTag(a, "kind", "nut");
    ASSERT_TRUE(doc.setWidthProfile(a, {{0.0, 3.0, 0}, {1.0, 4.0, 0}}));
    doc.transform(b, hdi::core::TransformMatrix::translation(5, 0), 0);
    EXPECT_EQ(doc.style(b), red);
    EXPECT_EQ(doc.tag(b, "kind"), "bolt");
    EXPECT_EQ(doc.style(a), blue);
    EXPECT_EQ(doc.widthProfile(a)[0].width, 3.0);

    doc.restore(before);
    EXPECT_EQ(doc.style(a), red);
    EXPECT_EQ(doc.tag(a, "kind"), "bolt");
    EXPECT_EQ(doc.widthProfile(a)[0].width, 1.0);
    EXPECT_EQ(doc.segments(b).front().p, (ArtboardPoint{20, 0}));
}
