// Joins and welds of the Line, Arc and Tangent Line tools in tables, a row a case, each drawn through the tool
// and checked against what the user drew, measured on the document by the host's own geometry: the fill seen
// at points all over the drawing, the strokes along every path that was there before and along the line drawn,
// the group or compound path each piece lies in, and the one undo step that takes the gesture back.

#include "tools_fixture.h"

#include "tools/tool_frame_state.h"

#include "platform/framework/art.h"
#include "platform/host/document/path_geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace toolstest {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::PathStyle;
using qorhost::ArtId;
using qorhost::ArtKind;
using qorhost::kNoArt;
using qorhost::PaintOrder;
using P = qor::Plugin;

namespace {

ArtboardPoint polar(ArtboardPoint from, double d, double degrees) { return from.moved(d, Angle::degrees(degrees)); }

// Quarter circles round c: anchors at the polar angles from, from ± 90, ... (counter-clockwise on the screen when
// ccw, 90 the top), `steps` quarters; closed, the last anchor is the first.
std::vector<ArtboardSegPoint> quarters(ArtboardPoint c, double r, double from, int steps, bool ccw,
                                       bool closed = false) {
    std::vector<ArtboardSegPoint> out;
    const double turn = ccw ? 90 : -90, k = qorhost::kCircleKappa * r;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + i * turn;
        const ArtboardPoint p = polar(c, r, a);
        out.emplace_back(p, polar(p, -k, a + turn), polar(p, k, a + turn), false);
    }
    if (closed) {
        out.pop_back();
    } else {
        out.front().in = out.front().p;
        out.back().out = out.back().p;
    }
    return out;
}

double distanceToSegment(ArtboardPoint p, ArtboardPoint a, ArtboardPoint b) {
    const ArtboardPoint d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    const double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0);
    return p.distanceTo(a + d * t);
}

double distanceToOutline(ArtboardPoint p, const qorhost::Outline& o) {
    double best = INFINITY;
    for (std::size_t i = 0; i < qorhost::bezierCount(o); ++i) {
        const hdi::core::Bezier b = *qorhost::bezierOf(o, i);
        best = std::min(best, p.distanceTo(b.pointAt(b.nearestParameter(p))));
    }
    return best;
}

}  // namespace

class LineWeldsTest : public ToolsTest {
protected:
    // The shapes a side of a row may be, round c (radius 40, the line touching its top): a closed disc whose top is
    // an anchor or lies inside a bezier, open arcs whose top lies inside a bezier, on an inner anchor, on the first
    // or the last anchor (each running either way there), and a compound path with the disc as its outline, its
    // hole, the island in its hole, or an open member ending at the top.
    enum Shape {
        DiscOnAnchor, DiscOnSegment, ArcOnSegment, ArcOnInner, ArcFirstOnward, ArcFirstBack, ArcLastOnward,
        ArcLastBack, CompoundOutline, CompoundHole, CompoundIsland, CompoundOpen
    };
    enum Paint { Stroke, BlueStroke, RedFillStroke, BlueFillStroke, RedFill };
    struct Side {
        Shape shape;
        Paint paint = Stroke;
        bool inGroup = false;
    };

    static constexpr double kR = 40;
    const ArtboardPoint left{150, 300}, right{400, 300};

    static PathStyle style(Paint p) {
        PathStyle s;
        s.stroke.on = p != RedFill;
        s.stroke.color = p == BlueStroke ? hdi::core::ArtColor::fromRGB(0, 0, 1) : hdi::core::ArtColor::black();
        s.fill.on = p == RedFillStroke || p == BlueFillStroke || p == RedFill;
        const bool blue = p == BlueFillStroke;
        if (s.fill.on) s.fill.color = hdi::core::ArtColor::fromRGB(blue ? 0 : 1, 0, blue ? 1 : 0);
        return s;
    }
    // The side's path through the top of its circle. Open arcs run to the right at the top ("onward") or to the
    // left.
    static std::vector<ArtboardSegPoint> outline(Shape s, ArtboardPoint c, bool& closed) {
        closed = false;
        switch (s) {
        case ArcOnSegment: return quarters(c, kR, 225, 3, false);
        case ArcOnInner: return quarters(c, kR, 180, 2, false);
        case ArcFirstOnward: return quarters(c, kR, 90, 2, false);
        case ArcFirstBack: return quarters(c, kR, 90, 2, true);
        case ArcLastOnward:
        case CompoundOpen: return quarters(c, kR, 270, 2, false);
        case ArcLastBack: return quarters(c, kR, -90, 2, true);
        case DiscOnSegment: closed = true; return quarters(c, kR, 45, 4, true, true);
        default: closed = true; return quarters(c, kR, 0, 4, true, true);
        }
    }
    // Builds the side round c; the path the tools meet.
    ArtId build(const Side& side, ArtboardPoint c) {
        qorhost::Document& d = doc();
        ArtId container = kNoArt;
        if (side.inGroup) container = d.newArt(ArtKind::Group, PaintOrder::Above, kNoArt);
        const PaintOrder order = container == kNoArt ? PaintOrder::Above : PaintOrder::InsideOnTop;
        bool closed = false;
        const std::vector<ArtboardSegPoint> segs = outline(side.shape, c, closed);
        const bool compound = side.shape >= CompoundOutline;
        if (!compound) {
            const ArtId id = d.newPath(segs, closed, order, container);
            d.setStyle(id, style(side.paint));
            return id;
        }
        const ArtId cp = d.newArt(ArtKind::CompoundPath, order, container);
        const auto member = [&](const std::vector<ArtboardSegPoint>& s, bool shut) {
            return d.newPath(s, shut, PaintOrder::InsideOnBottom, cp);
        };
        const auto square = [&](double h) { return qorhost::rectangleSegments({c.x - h, c.y - h, c.x + h, c.y + h}); };
        ArtId id = kNoArt;
        switch (side.shape) {
        case CompoundOutline:
            id = member(segs, true);
            member(quarters(c, 15, 0, 4, true, true), true);
            break;
        case CompoundHole:
            member(square(70), true);
            id = member(segs, true);
            break;
        case CompoundIsland:
            member(square(75), true);
            member(quarters(c, 58, 0, 4, true, true), true);
            id = member(segs, true);
            break;
        default:
            member(qorhost::rectangleSegments({c.x - 60, 420, c.x + 60, 470}), true);
            id = member(segs, false);
        }
        // A compound path is drawn in one style, its members'.
        PathStyle st = style(side.paint);
        st.fill.evenOdd = true;
        d.setStyle(cp, st);
        return id;
    }

    // ---- what the document shows ----------------------------------------------------------------------------

    // The style a path is drawn with: its compound path's for a member of one.
    PathStyle drawnStyle(ArtId id) {
        for (ArtId a = doc().parent(id); a != kNoArt; a = doc().parent(a))
            if (doc().kind(a) == ArtKind::CompoundPath) return *doc().style(a);
        return *doc().style(id);
    }
    bool inCompound(ArtId id) {
        for (ArtId a = doc().parent(id); a != kNoArt; a = doc().parent(a))
            if (doc().kind(a) == ArtKind::CompoundPath) return true;
        return false;
    }
    std::vector<ArtId> pathIds() {
        std::vector<ArtId> out;
        for (ArtId id : doc().allArt())
            if (doc().kind(id) == ArtKind::Path) out.push_back(id);
        return out;
    }
    // The fill seen at each sample point: the top-most filled path or compound path round it (none where nothing
    // fills).
    using FillMap = std::vector<std::optional<hdi::core::ArtColor>>;
    std::vector<ArtboardPoint> samples() {
        std::vector<ArtboardPoint> out;
        for (double x = 40.37; x < 500; x += 4.91)
            for (double y = 190.29; y < 480; y += 4.87) out.push_back({x, y});
        return out;
    }
    FillMap fillMap(const std::set<ArtId>& ignored = {}) {
        struct Filled {
            std::vector<qorhost::Outline> outlines;
            qorhost::FillRule rule;
            hdi::core::ArtColor colour;
            hdi::core::ArtboardRect bounds;
        };
        qorhost::Document& d = doc();
        std::vector<Filled> shapes;  // top-most first
        for (ArtId id : d.allArt()) {
            const ArtKind k = d.kind(id);
            if (ignored.count(id) || (k != ArtKind::Path && k != ArtKind::CompoundPath) || inCompound(id)) continue;
            const PathStyle s = *d.style(id);
            if (!s.fill.on) continue;
            Filled f{{}, s.fill.evenOdd ? qorhost::FillRule::EvenOdd : qorhost::FillRule::NonZero, s.fill.color, {}};
            if (k == ArtKind::Path) f.outlines.push_back(d.outline(id));
            for (ArtId m : d.children(id)) f.outlines.push_back(d.outline(m));
            bool any = false;
            for (const qorhost::Outline& o : f.outlines) {
                if (const auto b = qorhost::outlineBounds(o)) f.bounds = any ? f.bounds.united(*b) : *b, any = true;
            }
            if (any) shapes.push_back(f);
        }
        FillMap out;
        for (ArtboardPoint p : samples()) {
            std::optional<hdi::core::ArtColor> seen;
            for (const Filled& f : shapes)
                if (f.bounds.inset(-0.01, -0.01).contains(p) && qorhost::containsPoint(f.outlines, p, f.rule)) {
                    seen = f.colour;
                    break;
                }
            out.push_back(seen);
        }
        return out;
    }
    // Every stroked path: where it runs, its stroke, the container it lies in.
    struct Stroked {
        ArtId id;
        qorhost::Outline outline;
        hdi::core::StrokeStyle stroke;
        ArtId parent;
    };
    std::vector<Stroked> strokes() {
        std::vector<Stroked> out;
        for (ArtId id : pathIds())
            if (const PathStyle s = drawnStyle(id); s.stroke.on)
                out.push_back({id, doc().outline(id), s.stroke, doc().parent(id)});
        return out;
    }
    static std::vector<ArtboardPoint> along(const qorhost::Outline& o) {
        std::vector<ArtboardPoint> out;
        for (std::size_t i = 0; i < qorhost::bezierCount(o); ++i)
            for (double t : {0.0, 0.2, 0.5, 0.8, 1.0}) out.push_back(qorhost::bezierOf(o, i)->pointAt(t));
        return out;
    }
    // The whole document, to compare before a gesture and after its Undo.
    struct Node {
        ArtKind kind;
        ArtId parent;
        std::vector<ArtboardSegPoint> segs;
        bool closed;
        std::optional<PathStyle> style;
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> snapshot() {
        std::vector<Node> out;
        for (ArtId id : doc().allArt()) {
            const qorhost::Outline o = doc().kind(id) == ArtKind::Path ? doc().outline(id) : qorhost::Outline{};
            out.push_back({doc().kind(id), doc().parent(id), o.segments, o.closed, doc().style(id)});
        }
        return out;
    }
    std::vector<ArtId> emptyGroups() {
        std::vector<ArtId> out;
        for (ArtId id : doc().allArt())
            if (doc().kind(id) == ArtKind::Group && doc().children(id).empty()) out.push_back(id);
        return out;
    }
    void clear() {
        host().runEvent([&] {
            for (ArtId id : doc().children(doc().currentLayer())) doc().dispose(id);
        });
    }
    void view(int v) {
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(v == 0 ? 35.26439 : v == 1 ? -35.26439 : 0, 45); });
    }
    void drag(ArtboardPoint from, ArtboardPoint to, int steps, std::uint32_t keys = 0) {
        std::vector<ArtboardPoint> path{from};
        for (int i = 1; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<double>(i) / steps));
        gesture(path, keys);
    }

    // The checks every row shares. `drawn` is where the drawn line runs (for the Line and Arc tools, nothing: its
    // end follows the view's axes and faces); `weld` the path the weld made, or the line itself; `newArt` what was
    // drawn and left apart, whose own fill is the document's style.
    void expectWhatWasDrawn(const std::vector<Stroked>& before, const FillMap& fillBefore,
                            std::optional<std::pair<ArtboardPoint, ArtboardPoint>> drawn, ArtId weld,
                            const std::set<ArtId>& newArt) {
        // The fill seen everywhere is the fill seen before: no fill is lost, none appears; the line drawn covers
        // no area.
        const FillMap after = fillMap(newArt);
        const std::vector<ArtboardPoint> pts = samples();
        int wrong = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (drawn && distanceToSegment(pts[i], drawn->first, drawn->second) < 0.5) continue;
            if (after[i] != fillBefore[i]) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "points whose fill changed";
        // Every stroke that was there is still there, in its paint, in its group or compound path, unless it went
        // into the weld; the line drawn is stroked.
        const std::vector<Stroked> now = strokes();
        for (const Stroked& s : before) {
            int lost = 0;
            for (ArtboardPoint p : along(s.outline)) {
                bool found = false;
                for (const Stroked& n : now)
                    found = found || (n.stroke == s.stroke && (n.parent == s.parent || n.id == weld) &&
                                      distanceToOutline(p, n.outline) < 1e-6);
                lost += found ? 0 : 1;
            }
            EXPECT_EQ(lost, 0) << "points of path " << s.id << " no longer drawn as they were";
        }
        if (drawn) {
            for (double t : {0.0, 0.3, 0.7, 1.0}) {
                const ArtboardPoint p = drawn->first + (drawn->second - drawn->first) * t;
                bool found = false;
                for (const Stroked& n : now) found = found || distanceToOutline(p, n.outline) < 1e-3;
                EXPECT_TRUE(found) << "the line drawn does not show at " << t;
            }
        }
        EXPECT_TRUE(emptyGroups().empty()) << "an emptied group is left";
    }
};

// The Tangent Line tool from the top of one circle to the top of the other (the left one first, or back), with
// auto-concatenate on unless said: whether the line is welded to the start and to the end, where it meets them.
TEST_F(LineWeldsTest, TangentLinesWeldWhatTheUserDrewAtThePointsChosen) {
    struct Row {
        const char* what;
        Side a, b;  // round the left and the right centre
        bool back;  // drawn from the right to the left
        bool startWelded, endWelded;
        bool concatenate = true;
    };
    const Side disc{DiscOnSegment}, discAnchor{DiscOnAnchor}, arc{ArcOnSegment};
    const Side redDisc{DiscOnSegment, RedFillStroke}, redArc{ArcOnSegment, RedFillStroke};
    const Row rows[] = {
        {"discs", disc, disc, false, true, true},
        {"discs meeting at anchors, back", discAnchor, discAnchor, true, true, true},
        {"filled discs of one paint", redDisc, redDisc, false, true, true},
        {"filled discs of two paints", redDisc, {DiscOnSegment, BlueFillStroke}, false, true, false},
        {"discs of two strokes, back", disc, {DiscOnSegment, BlueStroke}, true, true, false},
        // A filled open path stays whole: welded, its fill would be lost or close across the line's free end, and
        // a piece cut off would fill across its own. The line is welded into a closed end path alone.
        {"open filled arc to a filled disc", redArc, redDisc, false, false, true},
        {"open filled arc to a disc of its stroke", redArc, disc, false, false, true},
        {"open filled arcs", redArc, redArc, false, false, false},
        {"open filled arcs, back", redArc, redArc, true, false, false},
        {"open filled arc, inner anchor, to a disc", {ArcOnInner, RedFillStroke}, disc, false, false, true},
        // A filled path welded to an open piece would fill a wedge across its free end.
        {"filled disc to an open filled arc", redDisc, redArc, false, true, false},
        {"filled disc to an open filled arc, back", redArc, redDisc, true, true, false},
        // Without a stroke the line would vanish into the path.
        {"fill only, arc to disc", {ArcOnSegment, RedFill}, {DiscOnSegment, RedFill}, false, false, false},
        {"fill only, disc to arc", {DiscOnSegment, RedFill}, {ArcOnSegment, RedFill}, false, false, false},
        {"open arcs", arc, arc, false, true, true},
        {"open arcs, back", arc, arc, true, true, true},
        // Tangent points on anchors: cut there as at an inserted anchor; an end anchor cuts nothing.
        {"from an inner anchor", {ArcOnInner}, disc, false, true, true},
        {"to an inner anchor", disc, {ArcOnInner}, false, true, true},
        {"to an inner anchor, back", {ArcOnInner}, disc, true, true, true},
        {"to the first anchor", disc, {ArcFirstOnward}, false, true, true},
        {"to the last anchor", disc, {ArcLastBack}, false, true, true},
        {"from the last anchor", {ArcLastOnward}, disc, false, true, true},
        {"from the very start", {ArcFirstBack}, disc, false, true, true},
        // A joint that would turn back on the path leaves it apart.
        {"from the very start along the path", {ArcFirstOnward}, disc, false, false, false},
        {"to the first anchor against the path", disc, {ArcFirstBack}, false, true, false},
        {"to the last anchor against the path", disc, {ArcLastOnward}, false, true, false},
        // Compound paths stay whole; a line from one is welded into a plain path it ends on.
        {"from a compound's outline", {CompoundOutline, RedFillStroke}, disc, false, false, true},
        {"to a compound's hole", disc, {CompoundHole, RedFillStroke}, false, true, false},
        {"from an island to a filled disc", {CompoundIsland, RedFillStroke}, redDisc, false, false, true},
        {"from an open member to an open filled arc", {CompoundOpen, RedFillStroke}, redArc, false, false, false},
        {"from an open member to an open arc", {CompoundOpen, Stroke}, arc, false, false, true},
        // Group members: what the weld does not take stays in its group.
        {"to an arc in a group", disc, {ArcOnSegment, Stroke, true}, false, true, true},
        {"from an arc in a group, back", disc, {ArcOnSegment, Stroke, true}, true, true, true},
        {"to a disc alone in a group", disc, {DiscOnSegment, Stroke, true}, false, true, true},
        {"concatenate off", disc, disc, false, false, false, false},
        {"concatenate off, open filled arcs", redArc, redArc, true, false, false, false},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear();
        view(n++ % 3);
        ArtId a = kNoArt, b = kNoArt;
        host().runEvent([&] {
            a = build(r.a, left);
            b = build(r.b, right);
            doc().deselectAll();
        });
        const ArtboardPoint p = polar(r.back ? right : left, kR, 90), q = polar(r.back ? left : right, kR, 90);
        const auto before = strokes();
        const FillMap fillBefore = fillMap();
        const auto undoneDoc = snapshot();
        const std::size_t steps = host().undoHistory()->undoCount();

        gGlobals.autoConcatLines = r.concatenate;
        select(P::kTangentTool);
        drag(p, q, 5);

        // The path that holds the line: its anchors at the two tops, one after the other.
        ArtId weld = kNoArt;
        int at = -1;
        for (ArtId id : pathIds()) {
            const auto segs = doc().outline(id).segments;
            for (std::size_t i = 0; i + 1 < segs.size(); ++i)
                if (segs[i].p.distanceTo(p) < 0.02 && segs[i + 1].p.distanceTo(q) < 0.02) {
                    weld = id;
                    at = static_cast<int>(i);
                }
        }
        if (weld == kNoArt) {
            ADD_FAILURE() << "no path runs from the start's top to the end's top";
            ASSERT_TRUE(session.undo());
            continue;
        }
        const auto segs = doc().outline(weld).segments;
        EXPECT_EQ(at > 0, r.startWelded);
        EXPECT_EQ(at + 2 < static_cast<int>(segs.size()), r.endWelded);
        EXPECT_TRUE(Art(weld).isSelected());
        const std::string name = r.startWelded || r.endWelded ? "Qor Path" : "Qor Tangent Line";
        EXPECT_EQ(Art(weld).name().rfind(name, 0), 0u) << Art(weld).name();
        std::set<ArtId> drawnArt;
        if (!r.startWelded && !r.endWelded) drawnArt.insert(weld);
        expectWhatWasDrawn(before, fillBefore, std::pair{p, q}, weld, drawnArt);
        EXPECT_EQ(host().undoHistory()->undoCount(), steps + 1);

        ASSERT_TRUE(session.undo());
        EXPECT_TRUE(snapshot() == undoneDoc) << "Undo does not give the drawing back";
    }
}

// A tangent line on a path with fill leaves the path whole where a weld would change what it fills: an open path
// (its fill closes across its ends, which a weld or a cut moves: the S curve's left lobe would lose its red, its
// cut-off half fill a wedge up to the line's start) and the region between two tangent points of one path (it
// was never filled). Without fill the path is welded, the region closed off.
TEST_F(LineWeldsTest, ATangentLineLeavesWholeAPathWhoseFillAWeldWouldChange) {
    using S = ArtboardSegPoint;
    const std::vector<S> sCurve{S({100, 300}, {100, 300}, {100, 200}), S({200, 300}, {200, 200}, {200, 400}),
                                S({300, 300}, {300, 400}, {300, 300})};
    const ArtboardPoint top1{150, 250}, top2{250, 250};
    const S hump1(top1, {110, 250}, {175, 250}), dip({200, 290}, {180, 290}, {220, 290}),
        hump2(top2, {225, 250}, {290, 250});
    const std::vector<S> humps{S({60, 300}), hump1, dip, hump2, S({340, 300})};
    const std::vector<S> closedHumps{S({60, 320}), hump1, dip, hump2, S({340, 320}), S({200, 360})};
    struct Row {
        const char* what;
        std::vector<S> segs;
        bool closed;
        Paint paint;
        ArtboardPoint from, to;  // the drag; with Alt both ends slide to the tops of the humps
        bool welded;
    };
    const Row rows[] = {
        {"filled S curve, rightwards", sCurve, false, RedFillStroke, {150, 225}, {380, 225}, false},
        {"filled S curve, leftwards", sCurve, false, RedFillStroke, {150, 225}, {60, 225}, false},
        {"stroked S curve, rightwards", sCurve, false, Stroke, {150, 225}, {380, 225}, true},
        {"stroked S curve, leftwards", sCurve, false, Stroke, {150, 225}, {60, 225}, true},
        {"filled open humps, one path", humps, false, RedFillStroke, {146, 250.2}, {255, 250.3}, false},
        {"filled closed humps, one path", closedHumps, true, RedFillStroke, {146, 250.2}, {255, 250.3}, false},
        {"fill-only open humps, one path", humps, false, RedFill, {146, 250.2}, {255, 250.3}, false},
        {"stroked open humps, one path", humps, false, Stroke, {146, 250.2}, {255, 250.3}, true},
        {"stroked closed humps, one path", closedHumps, true, Stroke, {146, 250.2}, {255, 250.3}, true},
    };
    gGlobals.autoConcatLines = true;
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear();
        view(n++ % 3);
        ArtId path = kNoArt;
        host().runEvent([&] {
            path = doc().newPath(r.segs, r.closed, PaintOrder::Above, kNoArt);
            doc().setStyle(path, style(r.paint));
            doc().deselectAll();
        });
        const bool sameHumps = r.from.y > 250;
        const ArtboardPoint p = sameHumps ? top1 : r.from, q = sameHumps ? top2 : r.to;
        const auto before = strokes();
        const FillMap fillBefore = fillMap();
        const auto undoneDoc = snapshot();
        const std::size_t steps = host().undoHistory()->undoCount();

        select(P::kTangentTool);
        drag(r.from, r.to, 5, sameHumps ? kAlt : 0);

        ArtId line = kNoArt, selected = kNoArt;
        for (ArtId id : pathIds()) {
            if (Art(id).name().rfind("Qor Tangent Line", 0) == 0) line = id;
            if (Art(id).isSelected()) selected = id;
        }
        if (r.welded) {
            EXPECT_EQ(line, kNoArt) << "the line stands apart";
            EXPECT_TRUE(selected != kNoArt && Art(selected).name().rfind("Qor Path", 0) == 0u) << "no weld selected";
        } else {
            EXPECT_TRUE(line != kNoArt && selected == line) << "the line was welded";
            const qorhost::Outline o = doc().outline(path);
            EXPECT_TRUE(o.segments == r.segs && o.closed == r.closed) << "the path was changed";
            EXPECT_TRUE(*doc().style(path) == style(r.paint)) << "the path was repainted";
        }
        expectWhatWasDrawn(before, fillBefore, std::pair{p, q}, kNoArt,
                           line == kNoArt ? std::set<ArtId>{} : std::set<ArtId>{line});
        EXPECT_EQ(host().undoHistory()->undoCount(), steps + 1);
        ASSERT_TRUE(session.undo());
        EXPECT_TRUE(snapshot() == undoneDoc) << "Undo does not give the drawing back";
    }
}

// Alt pressed on the top of an arc, on whichever anchor that is, slides the start from there: the cursor along
// the arc's tangent is reached (a blue ring, no red square), and the line released on the disc is welded to both.
TEST_F(LineWeldsTest, AltPressedOnAnAnchorFindsTheTangentThere) {
    gGlobals.autoConcatLines = true;
    const std::pair<Shape, const char*> shapes[] = {
        {ArcLastOnward, "the last anchor"}, {ArcFirstBack, "the first anchor"}, {ArcOnInner, "an inner anchor"}};
    for (const auto& [shape, what] : shapes) {
        SCOPED_TRACE(what);
        clear();
        host().runEvent([&] {
            build({shape}, left);
            build({DiscOnSegment}, right);
            doc().deselectAll();
        });
        select(P::kTangentTool);
        const ArtboardPoint p = polar(left, kR, 90), q = polar(right, kR, 90);
        session.mouseDown(p);
        session.dragTo({250, p.y}, kAlt);
        session.dragTo({300, p.y}, kAlt);
        const auto markers = plugin().toolFrame.annotationMarkers;
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers[0].square, 0);
        EXPECT_EQ(markers[0].colour, hdi::core::Color::blue());
        EXPECT_NE(plugin().toolFrame.hintText.find("Start point tangent adjusted"), std::string::npos);
        session.dragTo(q, kAlt);
        session.mouseUp(q, kAlt);
        const std::vector<ArtId> all = pathIds();
        const std::size_t welded = shape == ArcOnInner ? 2 : 1;  // the inner anchor cuts off the arc's other half
        EXPECT_EQ(all.size(), welded);
        for (ArtId id : all) EXPECT_EQ(Art(id).name().rfind("Qor Path", 0), 0u);
        // The arc (or its half up to the top), the line's end, the disc opened there: four anchors and the one
        // inserted at the top, the first twice.
        const std::size_t arcAnchors = shape == ArcOnInner ? 2 : 3;
        EXPECT_EQ(doc().outline(all.back()).segments.size(), arcAnchors + 1 + 5);
    }
}

// The Line and Arc tools from an end anchor of a path at the top of the left circle, in the view from above,
// below and level: joined, the path keeps its paint and gains no filled area.
TEST_F(LineWeldsTest, LinesAndArcsJoinOnlyWhereTheJoinKeepsWhatWasDrawn) {
    struct Row {
        const char* what;
        Side side;
        bool joins;
        bool concatenate = true;
        std::uint32_t keys = 0;
    };
    const Row rows[] = {
        {"from the last anchor", {ArcLastOnward}, true},
        {"from the first anchor", {ArcFirstBack}, true},
        {"from an inner anchor", {ArcOnInner}, false},
        {"from a closed path's anchor", {DiscOnAnchor}, false},
        {"of another stroke", {ArcLastOnward, BlueStroke}, true},
        // The join would fill a wedge across the path's free end.
        {"from a filled path", {ArcLastOnward, RedFillStroke}, false},
        {"from a fill-only path", {ArcLastOnward, RedFill}, false},
        {"from an open member of a filled compound path", {CompoundOpen, RedFillStroke}, false},
        {"from an open member of a stroked compound path", {CompoundOpen, Stroke}, true},
        {"from a compound path's outline", {CompoundOutline, RedFillStroke}, false},
        {"from a hole", {CompoundHole, Stroke}, false},
        {"from an island", {CompoundIsland, Stroke}, false},
        {"from a group member", {ArcLastOnward, Stroke, true}, true},
        {"concatenate off", {ArcLastOnward}, false, false},
    };
    const ArtboardPoint press = polar(left, kR, 90), toward{230, 238};
    int n = 0;
    for (P::ToolIndex tool : {P::kLineTool, P::kArcTool}) {
        const bool isLine = tool == P::kLineTool;
        std::vector<Row> all(std::begin(rows), std::end(rows));
        if (isLine) all.push_back({"concatenate off, Ctrl", {ArcLastOnward}, true, false, kCtrl});
        for (const Row& r : all) {
            SCOPED_TRACE(std::string(isLine ? "Line: " : "Arc: ") + r.what);
            clear();
            view(n++ % 3);
            ArtId path = kNoArt;
            host().runEvent([&] {
                path = build(r.side, left);
                doc().deselectAll();
            });
            const std::size_t pathsBefore = pathIds().size();
            const auto before = strokes();
            const FillMap fillBefore = fillMap();
            const auto undoneDoc = snapshot();
            const std::size_t steps = host().undoHistory()->undoCount();

            gGlobals.autoConcatLines = r.concatenate;
            select(tool);
            plugin().faceCode = 1;
            drag(press, toward, 10, r.keys);

            const std::vector<ArtId> now = pathIds();
            const Art made(now.size() > pathsBefore ? now.front() : kNoArt);
            if (r.joins) {
                EXPECT_EQ(now.size(), pathsBefore) << "drawn apart";
                EXPECT_EQ(Art(path).name().rfind("Qor Path", 0), 0u) << Art(path).name();
                EXPECT_TRUE(Art(path).isSelected());
                EXPECT_EQ(doc().outline(path).segments.size() > 3, true);
            } else {
                EXPECT_EQ(now.size(), pathsBefore + 1) << "joined";
                if (made.isEmpty()) {
                    ASSERT_TRUE(session.undo());
                    continue;
                }
                EXPECT_EQ(made.name().rfind(isLine ? "Qor Line" : "Qor Arc", 0), 0u) << made.name();
                EXPECT_LT(made.path().segPoints().front().p.distanceTo(press), 1e-9);
            }
            expectWhatWasDrawn(before, fillBefore, std::nullopt, path,
                               made.isEmpty() ? std::set<ArtId>{} : std::set<ArtId>{made.id()});
            EXPECT_EQ(host().undoHistory()->undoCount(), steps + 1);

            ASSERT_TRUE(session.undo());
            EXPECT_TRUE(snapshot() == undoneDoc) << "Undo does not give the drawing back";
        }
    }
}

}  // namespace toolstest
