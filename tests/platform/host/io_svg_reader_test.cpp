/*
 * Small SVG texts go through readScene, and the tests check the Scene that comes back: its nodes
 * with their paths, styles and clips, its gradients, artboard and warnings, or the IoError thrown
 * instead. Tests of drawable content write only the inside of the root element and get the rest
 * from wrap, or from only when a single top-level node is expected. Tests of refusals pass whole
 * documents, since the root or the XML itself may be what is wrong. Wherever tests share one
 * check, the inputs and expected results sit in a table of cases. Coordinates are expected in
 * points with transforms already applied, so bounds and points are compared directly.
 */
#include "platform/host/io/io_error.h"
#include "platform/host/io/svg_reader.h"

#include <2geom/bezier-curve.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace qorhost::svg;
using ::testing::HasSubstr;

namespace {

std::string wrap(const std::string& body, const std::string& rootAttrs = R"(width="200" height="100")") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + rootAttrs + ">" + body + "</svg>";
}

// The only shape of a one-shape file.
Node only(const std::string& body) {
    Scene s = readScene(wrap(body), "t.svg");
    // EXPECT and not ASSERT, because ASSERT macros return without a value and so work only in void
    // functions.
    EXPECT_EQ(s.nodes.size(), 1u);
    // With no node, an empty Node lets the caller fail on its own checks, where front() of an
    // empty vector would be undefined behaviour.
    return s.nodes.empty() ? Node{} : s.nodes.front();
}

// In 2geom's path time the whole part of t picks the curve and the fraction a place along it, so 0
// is the start of the first curve. The node must have at least one path.
Geom::Point pointAt(const Node& n, double t) { return n.path.front().pointAt(t); }

// Quadratic curves and elliptical arcs fail the two casts, so this shows that they were converted
// on reading. The side that closes a path is a line segment and passes. An empty vector gives
// true, so callers check for emptiness first.
bool onlyLinesAndCubics(const Geom::PathVector& pv) {
    for (const Geom::Path& p : pv)
        for (const Geom::Curve& c : p)
            if (!dynamic_cast<const Geom::LineSegment*>(&c) && !dynamic_cast<const Geom::CubicBezier*>(&c)) return false;
    return true;
}

// The bounds are left, top, right and bottom, not a width and height: x=10 y=20 width=30 height=40
// becomes {10, 20, 40, 60}.
struct ShapeCase {
    const char* body;
    Geom::Rect bounds;
    // Tells of the first subpath only.
    bool closed;
};

class ShapeBounds : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeBounds, EachElementKindHasItsGeometry) {
    Node n = only(GetParam().body);
    ASSERT_EQ(n.kind, Node::Kind::Shape);
    // An assertion that stops the test, since front() further down needs a path to exist.
    ASSERT_FALSE(n.path.empty());
    EXPECT_TRUE(onlyLinesAndCubics(n.path));
    // Exact bounds follow the curve and not its handles: M0 0 C0 10 10 10 10 0 has handles at y =
    // 10, but the curve itself turns back at 7.5.
    Geom::OptRect b = n.path.boundsExact();
    ASSERT_TRUE(b);
    const Geom::Rect& want = GetParam().bounds;
    EXPECT_NEAR(b->left(), want.left(), 1e-6);
    EXPECT_NEAR(b->top(), want.top(), 1e-6);
    EXPECT_NEAR(b->right(), want.right(), 1e-6);
    EXPECT_NEAR(b->bottom(), want.bottom(), 1e-6);
    EXPECT_EQ(n.path.front().closed(), GetParam().closed);
}

// Corner radii must leave the bounds of a rectangle alone, even an rx of 50 on a width of 30. T
// mirrors the previous control point, so (10, 20) gives (30, -20) and the curve reaches y = 10 and
// then -10. The two arcs differ in their sweep flag, which picks the upper or the lower half. In
// the last case z returns to (5, 5), so m10 10 starts at (15, 15) and the curve ends at (18, 18);
// the first subpath is closed and the second is open.
INSTANTIATE_TEST_SUITE_P(
    Elements, ShapeBounds,
    ::testing::Values(
        ShapeCase{R"(<rect x="10" y="20" width="30" height="40"/>)", {10, 20, 40, 60}, true},
        ShapeCase{R"(<rect x="10" y="20" width="30" height="40" rx="5"/>)", {10, 20, 40, 60}, true},
        ShapeCase{R"(<rect x="10" y="20" width="30" height="40" rx="50" ry="3"/>)", {10, 20, 40, 60}, true},
        ShapeCase{R"(<circle cx="50" cy="50" r="10"/>)", {40, 40, 60, 60}, true},
        ShapeCase{R"(<ellipse cx="50" cy="50" rx="20" ry="10"/>)", {30, 40, 70, 60}, true},
        ShapeCase{R"(<line x1="1" y1="2" x2="3" y2="8"/>)", {1, 2, 3, 8}, false},
        ShapeCase{R"(<polyline points="0,0 10,5 20,0"/>)", {0, 0, 20, 5}, false},
        ShapeCase{R"(<polygon points="0 0 10 5 20 0"/>)", {0, 0, 20, 5}, true},
        // Every path command, relative and absolute, including smooth curves and arcs.
        ShapeCase{R"(<path d="M0 0 H10 V10 h-5 v5 L0 15 l0 -5 Z"/>)", {0, 0, 10, 15}, true},
        ShapeCase{R"(<path d="M0 0 C0 10 10 10 10 0 S20 -10 20 0"/>)", {0, -7.5, 20, 7.5}, false},
        ShapeCase{R"(<path d="M0 0 Q10 20 20 0 T40 0"/>)", {0, -10, 40, 10}, false},
        ShapeCase{R"(<path d="M0 10 A10 10 0 0 1 20 10"/>)", {0, 0, 20, 10}, false},
        ShapeCase{R"(<path d="M0 10 a10 10 0 1 0 20 0"/>)", {0, 10, 20, 20}, false},
        ShapeCase{R"(<path d="m5 5 1 1 z m10 10 c1 1 2 2 3 3"/>)", {5, 5, 18, 18}, true}));

// Outlines that end where they start, the end written again and again: the closing side takes the last straight
// segment back to the start and one more before it, as files have always been read (and the document drops one
// more anchor on the start), so a polygon of three corners written with its start three times over keeps its
// three corners.
TEST(SvgReader, OutlinesEndingOnTheirStartLoseTwoStraightSegmentsThere) {
    // The polygon and the path describe the same outline, so both element kinds must drop the same
    // segments.
    for (const char* body : {"<polygon points='0,0 10,0 5,8 0,0 0,0 0,0'/>", "<path d='M0 0 L10 0 L5 8 L0 0 L0 0 L0 0 Z'/>"}) {
        SCOPED_TRACE(body);
        const Node n = only(body);
        ASSERT_EQ(n.path.size(), 1u);
        EXPECT_TRUE(n.path.front().closed());
        // Five segments are written: to (10, 0), to (5, 8) and three to (0, 0). Two of those three
        // go, which leaves three. size_open leaves the closing side out of the count.
        EXPECT_EQ(n.path.front().size_open(), 3u);  // to (10, 0), to (5, 8) and back to (0, 0)
        EXPECT_EQ(n.path.front().finalPoint(), Geom::Point(0, 0));
    }
}

TEST(SvgReader, ArcsBecomeCubicsThatStayOnTheCircle) {
    Node n = only(R"(<path d="M100 50 A50 50 0 1 1 0 50 A50 50 0 1 1 100 50 Z"/>)");
    // Eight samples on each curve. The step is a power of two, so adding it up gathers no rounding
    // error.
    for (double t = 0; t < n.path.front().size(); t += 0.125) {
        Geom::Point p = n.path.front().pointAt(t);
        // A cubic can only approximate a circle. Over a quarter turn it strays by about 0.03% of
        // the radius, roughly 0.014 here, so 0.02 accepts quarter arcs but not much coarser ones.
        EXPECT_NEAR(Geom::distance(p, Geom::Point(50, 50)), 50.0, 0.02) << "t=" << t;
    }
}

struct TransformCase {
    const char* transform;
    Geom::Point image;  // where (10, 0) lands
};

class Transforms : public ::testing::TestWithParam<TransformCase> {};

// The group stays a node of its own, while its transform is already worked into the child's path.
// The sampled point is therefore the image of the line's first end, (10, 0).
TEST_P(Transforms, EveryFormApplies) {
    Node n = only(std::string(R"(<g transform=")") + GetParam().transform + R"("><line x1="10" y1="0" x2="10" y2="0.5"/></g>)");
    ASSERT_EQ(n.children.size(), 1u);
    Geom::Point p = pointAt(n.children.front(), 0);
    EXPECT_NEAR(p.x(), GetParam().image.x(), 1e-9);
    EXPECT_NEAR(p.y(), GetParam().image.y(), 1e-9);
}

// matrix(1 2 3 4 5 6) sends (10, 0) to x = 1*10 + 3*0 + 5 = 15 and y = 2*10 + 4*0 + 6 = 26. For
// rotate(90 10 10) the point lies at (0, -10) from the centre, turns to (10, 0) and lands on (20,
// 10). Separators may be commas, spaces or both, between numbers and between functions.
INSTANTIATE_TEST_SUITE_P(
    Forms, Transforms,
    ::testing::Values(TransformCase{"translate(5)", {15, 0}}, TransformCase{"translate(5, 7)", {15, 7}},
                      TransformCase{"scale(2)", {20, 0}}, TransformCase{"scale(2 3)", {20, 0}},
                      TransformCase{"rotate(90)", {0, 10}}, TransformCase{"rotate(90 10 10)", {20, 10}},
                      TransformCase{"skewX(45)", {10, 0}}, TransformCase{"skewY(45)", {10, 10}},
                      TransformCase{"matrix(1 2 3 4 5 6)", {15, 26}},
                      // The first listed applies last.
                      TransformCase{"translate(100,0) scale(2)", {120, 0}},
                      TransformCase{"scale(2),translate(100,0)", {220, 0}}));

TEST(SvgReader, NestedGroupTransformsCompose) {
    // The raw string needs its ~ delimiter because the text holds )" after a transform, which
    // would end a plain raw string early.
    Node g = only(R"~(<g transform="translate(10 0)"><g transform="scale(2)"><circle cx="5" cy="5" r="1" stroke="red" stroke-width="3"/></g></g>)~");
    const Node& c = g.children.front().children.front();
    Geom::OptRect b = c.path.boundsExact();
    // The inner scale acts first: the centre (5, 5) becomes (10, 10), and the outer translate
    // moves it to (20, 10).
    EXPECT_NEAR(b->midpoint().x(), 20, 1e-9);
    EXPECT_NEAR(b->midpoint().y(), 10, 1e-9);
    EXPECT_DOUBLE_EQ(c.style->strokeWidth, 6.0);  // widths scale with the transform
}

// Four rectangles share one group, and each overrides a different part of its style, so a wrong
// value points at either inheritance, the order of precedence or the parsing of one form.
TEST(SvgReader, StylesComeFromAttributesStyleAndGroups) {
    Scene s = readScene(wrap(R"~(
        <g fill="#0f0" stroke="rgb(255, 0, 0)" stroke-width="2" opacity="0.5" style="stroke-linecap: round">
          <rect id="a" width="1" height="1"/>
          <rect id="b" width="1" height="1" fill="none" style="stroke:blue; stroke-width: 4; fill-rule: evenodd"/>
          <rect id="c" width="1" height="1" fill="inherit" stroke-dasharray="1 2 3" stroke-linejoin="bevel"
                stroke-miterlimit="7" fill-opacity="25%" opacity=".5"/>
          <rect id="d" width="1" height="1" fill="currentColor" color="navy" stroke="rgb(100%, 0%, 50%)"/>
        </g>)~"), "t.svg");
    const auto& kids = s.nodes.front().children;
    ASSERT_EQ(kids.size(), 4u);
    const Style& a = kids[0].style.get();
    EXPECT_EQ(a.fill.kind, Paint::Kind::Color);
    EXPECT_EQ(a.fill.color, (Rgb{0, 1, 0}));
    EXPECT_EQ(a.stroke.color, (Rgb{1, 0, 0}));
    EXPECT_EQ(a.strokeWidth, 2);
    // The cap is set only in the group's style attribute, so this covers inheritance from there as
    // well as from plain attributes.
    EXPECT_EQ(a.cap, Cap::Round);
    // The rectangle names no opacity; the 0.5 is the group's, carried down to its child.
    EXPECT_DOUBLE_EQ(a.opacity, 0.5);
    const Style& b = kids[1].style.get();
    EXPECT_EQ(b.fill.kind, Paint::Kind::None);
    // The style attribute wins over what the group passes down, here blue over red.
    EXPECT_EQ(b.stroke.color, (Rgb{0, 0, 1}));
    EXPECT_EQ(b.strokeWidth, 4);
    EXPECT_TRUE(b.evenOdd);
    const Style& c = kids[2].style.get();
    // fill="inherit" takes the group's green.
    EXPECT_EQ(c.fill.color, (Rgb{0, 1, 0}));
    // An odd number of dashes is repeated once to make it even, so that dashes and gaps pair up.
    EXPECT_EQ(c.dashes, (std::vector<double>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(c.join, Join::Bevel);
    EXPECT_EQ(c.miterLimit, 7);
    EXPECT_DOUBLE_EQ(c.fillOpacity, 0.25);
    // Opacities multiply on the way down: 0.5 of the group times 0.5 of the rectangle.
    EXPECT_DOUBLE_EQ(c.opacity, 0.25);
    // currentColor takes the element's own color, although that attribute is written after fill.
    EXPECT_EQ(kids[3].style->fill.color, (Rgb{0, 0, 128 / 255.0}));
    EXPECT_EQ(kids[3].style->stroke.color, (Rgb{1, 0, 0.5}));
    EXPECT_EQ(kids[3].id, "d");
}

TEST(SvgReader, ColourForms) {
    struct Case {
        const char* text;
        Rgb rgb;
    };
    // Hex digits and names are read in either case, and channels out of range are clamped:
    // rgb(300, -5, 0) is read as 255, 0, 0. The comparison is exact, so each channel must be the
    // whole number divided by 255.
    for (auto [text, rgb] : {Case{"#fff", {1, 1, 1}}, Case{"#FF0000", {1, 0, 0}}, Case{"rgb(0,255,0)", {0, 1, 0}},
                             Case{"RED", {1, 0, 0}}, Case{"cornflowerblue", {100 / 255.0, 149 / 255.0, 237 / 255.0}},
                             Case{"rgb(300, -5, 0)", {1, 0, 0}}}) {
        Node n = only(std::string(R"(<rect width="1" height="1" fill=")") + text + "\"/>");
        EXPECT_EQ(n.style->fill.color, rgb) << text;
    }
}

TEST(SvgReader, LinearAndRadialGradientsWithStops) {
    Scene s = readScene(wrap(R"~(
        <defs>
          <linearGradient id="lg" x1="0" y1="0" x2="1" y2="0">
            <stop offset="0" stop-color="white"/>
            <stop offset="50%" style="stop-color: #000; stop-opacity: 0.5"/>
          </linearGradient>
          <linearGradient id="user" href="#lg" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100"/>
          <radialGradient id="rg" cx="50" cy="50" r="20" gradientUnits="userSpaceOnUse">
            <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/>
          </radialGradient>
        </defs>
        <rect x="10" y="20" width="100" height="50" fill="url(#lg)"/>
        <rect width="10" height="10" fill="url(#user)"/>
        <circle cx="50" cy="50" r="20" fill="url('#rg') red"/>)~"), "t.svg");
    ASSERT_EQ(s.nodes.size(), 3u);
    const Paint& p0 = s.nodes[0].style->fill;
    ASSERT_EQ(p0.kind, Paint::Kind::Gradient);
    // A paint holds only a key into the scene's gradients. at() throws on a wrong key, which fails
    // the test instead of reading elsewhere.
    const Gradient& lg = s.gradients.at(p0.gradient);
    EXPECT_FALSE(lg.radial);
    // Bounding-box units: the ramp runs across the rectangle.
    EXPECT_EQ(lg.start * lg.matrix, Geom::Point(10, 20));
    // The box of the rectangle is 100 wide from x = 10, so the end (1, 0) maps to (10 + 1*100,
    // 20).
    EXPECT_EQ(lg.end * lg.matrix, Geom::Point(110, 20));
    ASSERT_EQ(lg.stops.size(), 2u);
    EXPECT_EQ(lg.stops[1].offset, 0.5);
    EXPECT_EQ(lg.stops[1].color, (Rgb{0, 0, 0}));
    EXPECT_EQ(lg.stops[1].opacity, 0.5);
    const Gradient& user = s.gradients.at(s.nodes[1].style->fill.gradient);
    EXPECT_EQ(user.stops.size(), 2u);  // inherited through href
    // The stops come from the other gradient, but the element's own units and coordinates stay in
    // force: in user space the end is (0, 100), whatever the size of the rectangle.
    EXPECT_EQ(user.end * user.matrix, Geom::Point(0, 100));
    // This fill also names red as a fallback and quotes its reference; as the gradient exists, it
    // is used.
    const Gradient& rg = s.gradients.at(s.nodes[2].style->fill.gradient);
    EXPECT_TRUE(rg.radial);
    EXPECT_EQ(rg.center, Geom::Point(50, 50));
    EXPECT_EQ(rg.radius, 20);
}

TEST(SvgReader, MissingGradientFallsBackWithAWarning) {
    Scene s = readScene(wrap(R"~(<rect width="1" height="1" fill="url(#nope) green"/>)~"), "t.svg");
    // The colour written after the reference takes over when the gradient is not found; the name
    // green is 128 and not 255.
    EXPECT_EQ(s.nodes.front().style->fill.color, (Rgb{0, 128 / 255.0, 0}));
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_THAT(s.warnings[0], HasSubstr("missing #nope"));
}

TEST(SvgReader, ClipPathsHiddenArtLayersAndNames) {
    Scene s = readScene(wrap(R"~(
        <clipPath id="c"><rect width="5" height="5"/></clipPath>
        <g id="Layer_1" data-name="Layer 1" inkscape:groupmode="layer" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape">
          <g clip-path="url(#c)"><circle r="10"/></g>
          <rect id="gone" width="1" height="1" display="none"/>
          <rect id="ghost" width="1" height="1" visibility="hidden"/>
        </g>)~"), "t.svg");
    // The clipPath adds no node of its own; it shows up only in the clip of the group that refers
    // to it.
    ASSERT_EQ(s.nodes.size(), 1u);
    const Node& layer = s.nodes.front();
    EXPECT_TRUE(layer.layer);
    // data-name is preferred to id, which here holds an underscore in place of the space.
    EXPECT_EQ(layer.id, "Layer 1");
    // Hidden art is kept and flagged, whether by display or by visibility, so all three children
    // are there.
    ASSERT_EQ(layer.children.size(), 3u);
    ASSERT_EQ(layer.children[0].clip.size(), 1u);
    EXPECT_EQ(layer.children[0].clip[0].path.boundsExact()->width(), 5);
    EXPECT_TRUE(layer.children[1].hidden);
    EXPECT_TRUE(layer.children[2].hidden);
}

// The first file has a page of 200 mm for 200 units, so one unit is 72 / 25.4, about 2.835 points,
// and x = 10 lands near 28.35. In the second the page and the viewBox have the same size, so
// nothing is scaled.
TEST(SvgReader, ViewBoxIsScaledToPointsAndKeepsItsOrigin) {
    Scene s = readScene(wrap(R"(<rect x="10" y="10" width="10" height="10"/>)", R"(width="200mm" height="100mm" viewBox="0 0 200 100")"), "t.svg");
    const double mm = 72 / 25.4;
    EXPECT_NEAR(s.artboard.width(), 200 * mm, 1e-9);
    EXPECT_NEAR(s.nodes.front().path.boundsExact()->left(), 10 * mm, 1e-9);
    Scene same = readScene(wrap("<rect width='1' height='1'/>", R"(width="50" height="40" viewBox="-10 -20 50 40")"), "t.svg");
    // The artboard starts at the viewBox origin and not at zero: -10 + 50 = 40 and -20 + 40 = 20.
    EXPECT_EQ(same.artboard, Geom::Rect(-10, -20, 40, 20));
}

TEST(SvgReader, UnsupportedElementsAreSkippedWithAWarning) {
    Scene s = readScene(wrap(R"~(<use href="#a"/><image href="a.png"/><blob/><foo:bar xmlns:foo="urn:x"/>
        <rect width="1" height="1" filter="url(#f)"/>)~"), "t.svg");
    // The rectangle is still drawn; only its filter is dropped.
    EXPECT_EQ(s.nodes.size(), 1u);
    // Warnings come in document order: use, image, blob and filter. The element from a foreign
    // namespace is skipped without one.
    ASSERT_EQ(s.warnings.size(), 4u);
    EXPECT_THAT(s.warnings[0], HasSubstr("t.svg:1: <use> skipped"));
    EXPECT_THAT(s.warnings[2], HasSubstr("unknown element <blob>"));
    EXPECT_THAT(s.warnings[3], HasSubstr("filter"));
}

struct BadCase {
    const char* text;
    // Only a part of the expected message; the test looks for the file name separately.
    const char* message;
};

class BadSvg : public ::testing::TestWithParam<BadCase> {};

// Catching by hand, where EXPECT_THROW would check only the type, gives access to the text of the
// message.
TEST_P(BadSvg, IsRefusedWithAClearMessage) {
    try {
        readScene(GetParam().text, "bad.svg");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const qorhost::IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad.svg"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Several roots carry no xmlns and must still get as far as the fault inside them. 1e400 does not
// fit a double, whereas 1e300 does and is refused all the same. In the scale case both numbers
// fit, but their product, 1e400, does not. Characters are counted from 1, so in "M0 0 L10 Q" the Q
// is number 10.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadSvg,
    ::testing::Values(
        BadCase{"", "holds no XML element"}, BadCase{"<svg><rect></svg>", "malformed XML"},
        BadCase{"<svg xmlns='http://www.w3.org/2000/svg'><g><rect width='1' height='1'/>", "malformed XML"},
        BadCase{"<html/>", "root element is <html>"},
        BadCase{"<svg><path d='M0 0 L10 Q'/></svg>", "bad path data in <path>: expected a number, not 'Q' (at character 10)"},
        BadCase{"<svg><path d='M0 0 L1e400 0'/></svg>", "number out of range in the path data of <path>"},
        BadCase{"<svg><path id='p' d='M0 0 a1e999 1 0 0 1 5 5'/></svg>", "number out of range in the path data of <path id=\"p\">"},
        BadCase{"<svg><rect width='abc' height='1'/></svg>", "bad length in width=\"abc\""},
        BadCase{"<svg><rect width='1e400' height='1'/></svg>", "number out of range"},
        BadCase{"<svg><rect width='nan' height='1'/></svg>", "bad length"},
        BadCase{"<svg><path d='M0 0 L1e300 0'/></svg>", "out of range"},
        BadCase{"<svg><g transform='scale(1e200)'><rect x='1e200' width='1' height='1'/></g></svg>", "out of range"},
        BadCase{"<svg><g transform='rotate(1 2)'/></svg>", "bad transform"},
        BadCase{"<svg><g transform='spin(3)'/></svg>", "unknown function spin"},
        BadCase{"<svg viewBox='0 0 -1 5'/>", "bad viewBox"}));

// Malformed XML is refused with the line and column to look at, what is wrong in plain words and the text at
// fault; an element left open or closed by the wrong end tag names the line it was opened on.
TEST(SvgReader, MalformedXmlSaysWhatIsWrongAndWhere) {
    const std::string head = "<svg xmlns='http://www.w3.org/2000/svg'>\n";
    // Pairs of a text and its whole message. In "<rect width=1" the value starts at column 13,
    // since columns count from 1. In the case with accented letters the stray "<" is the 21st
    // character but the 23rd byte, as two letters take two bytes each.
    const std::pair<std::string, std::string> cases[] = {
        {head + "<g>\n  <rect width='1' height='1'>\n</g>\n</svg>",
         "x.svg:4:1: malformed XML: <rect> of line 3 is not closed before </g>: add </rect> or end its tag with \"/>\""},
        {head + "<g>\n<rect width='1' height='1'/>\n",
         "x.svg:2:1: malformed XML: <g> is never closed: the file ends (on line 4) without its </g>"},
        {head + "</svg>\n</g>", "x.svg:3:1: malformed XML: </g> closes nothing: every element before it is already closed"},
        {head + "<g>\n</gg>\n</svg>", "x.svg:3:1: malformed XML: </gg> does not match <g>, the element open here (from line 2)"},
        {head + "<rect width=1 height='1'/>\n</svg>",
         "x.svg:2:13: malformed XML: in <rect>, the value of width is not in quotes: \"width=1 height='1'/>\""},
        {head + "<rect width='1\n</svg>", "x.svg:2:13: malformed XML: in <rect>, the value of width is never closed with its \"'\": \"width='1\""},
        {head + "<rect x='1'y='2'/>\n</svg>",
         "x.svg:2:12: malformed XML: in <rect>, attributes are parted by white space, missing before \"y='2'/>\""},
        {head + "<rect x '1'/>\n</svg>",
         "x.svg:2:7: malformed XML: in <rect>, the attribute x has no value: each is written name=\"value\", not \"x '1'/>\""},
        {head + "<rect x=/>\n</svg>", "x.svg:2:7: malformed XML: in <rect>, the attribute x has no value: \"x=/>\""},
        {head + "  <rect x='1' 5/>\n</svg>", "x.svg:2:15: malformed XML: in <rect>, \"5/>\" is no attribute: each is written name=\"value\""},
        {head + "<rect x='1' / >\n</svg>", "x.svg:2:13: malformed XML: in <rect>, a \"/\" must end the tag as \"/>\": \"/ >\""},
        {head + "  <rect width='1'\n</svg>", "x.svg:2:3: malformed XML: the tag <rect> is not ended with \">\" or \"/>\""},
        // the column counts characters, not bytes
        {head + "<g id='\xC3\xA9t\xC3\xA9'><text>a < b</text></g>\n</svg>",
         "x.svg:2:21: malformed XML: a \"<\" that starts no tag: \"< b</text></g>\" (text writes it as \"&lt;\")"},
        {head + "<!-- a note\n<rect/>\n</svg>", "x.svg:2:1: malformed XML: a comment \"<!--\" is never closed with \"-->\""},
    };
    // A file is parsed where it was read, which changes the text: it says the same.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("qor-malformed-" + std::to_string(::getpid()));
    // Despite its name, this is a directory. The process id in it keeps test programs running side
    // by side apart.
    std::filesystem::create_directories(file);
    for (const auto& [text, message] : cases) {
        try {
            readScene(text, "x.svg");
            // ADD_FAILURE lets the loop go on to the remaining cases and to the clean-up at the
            // end, where FAIL would return at once.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const qorhost::IoError& e) {
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the file is read. Binary mode keeps the bytes as given, and each case overwrites
        // the one before.
        std::ofstream(file / "x.svg", std::ios::binary) << text;
        try {
            readSceneFile(file / "x.svg");
            ADD_FAILURE() << "accepted from a file: " << text;
        } catch (const qorhost::IoError& e) {
            // The message begins with "x.svg", so joining it to the directory gives the same
            // message with the full path in front.
            EXPECT_EQ(std::string(e.what()), (file / message).string()) << text;
        }
    }
    std::filesystem::remove_all(file);
}

TEST(SvgReader, BadPointsAreReadUpToTheTextAtFault) {
    // Five numbers come before x5, the 13th character: 0 0 10 0 10. They make the points (0, 0)
    // and (10, 0) with one number left over, hence the second warning.
    const Scene s = readScene("<svg><polyline points='0 0 10 0 10 x5 20 20'/></svg>", "p.svg");
    EXPECT_THAT(s.warnings, ::testing::ElementsAre(
                                "p.svg:1: bad points of <polyline>: read up to \"x5 20 20\" (at character 13), which is no number",
                                "p.svg:1: odd number of coordinates in the points of <polyline>: the last one ignored"));
}

// The text is well formed, so depth is the only ground for refusing it. Running out of stack would
// end the whole test program, not just this test.
TEST(SvgReader, DeepNestingIsRefusedNotACrash) {
    std::string text = "<svg>";
    for (int i = 0; i < 5000; ++i) text += "<g>";
    for (int i = 0; i < 5000; ++i) text += "</g>";
    text += "</svg>";
    EXPECT_THROW(readScene(text, "deep.svg"), qorhost::IoError);
}

TEST(SvgReader, ErrorMessagesNameTheLine) {
    try {
        readScene("<svg>\n<rect/>\n<path d='Mx'/>\n</svg>", "lines.svg");
        FAIL();
    } catch (const qorhost::IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("lines.svg:3:"));
    }
}

}  // namespace
