// The current transformation object on the canvas: a Qor tool click places its anchor where the user
// clicked, and the annotator draws the gizmo of the axis the Transformations panel edits, with the anchor,
// and the path the anchor takes through the object's moves.

#include "tools_fixture.h"

#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/host/ui/interface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolstest {

using P = qor::Plugin;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using qorhost::DrawOp;

namespace {
constexpr int kAnchorImage = 22036;

class ObjectGizmoTest : public ToolsTest {
protected:
    // A square made into the current transformation object, its operations as given.
    Art object(ArtboardPoint centre, std::vector<qor::TransformOp> ops = {}) {
        square(centre, 40);
        host().runEvent([&] { plugin().onCreateTransformationObjectClicked(); });
        Art obj = plugin().objects.currentRecord.art;
        EXPECT_FALSE(obj.isEmpty());
        if (!ops.empty()) {
            host().runEvent([&] {
                qor::TransformationRecord r = plugin().objects.currentRecord;
                r.operations = std::move(ops);
                qor::writeTransformationRecord(r, obj);
                plugin().objects.currentRecord = r;
            });
        }
        session.flush();
        return obj;
    }
    hdi::core::Point view(ArtboardPoint p) { return doc().view().artboardToView(p); }
    static std::pair<double, double> pair(hdi::core::Point p) { return {p.x, p.y}; }
    // Half the length of an unforeshortened gizmo axis, in view pixels.
    static double gizmoSize() { return 0.1 * hdi::core::Illustrator::screenSize().height; }
};

// Every point lies on the ellipse about m with semi-axis `along` in direction dir (degrees, counter-clockwise
// on the screen) and `across` square to it; tol is relative.
void expectOnEllipse(const std::vector<std::pair<double, double>>& pts, hdi::core::Point m, double along,
                     double across, double dir, double tol) {
    const double rad = dir * std::numbers::pi / 180, c = std::cos(rad), s = std::sin(rad);
    for (const auto& [x, y] : pts) {
        const double dx = x - m.x, dy = -(y - m.y);  // view y grows downward
        const double u = dx * c + dy * s, v = -dx * s + dy * c;
        EXPECT_NEAR(std::hypot(u / along, v / across), 1, tol) << x << ", " << y;
    }
}

bool near(std::pair<double, double> a, std::pair<double, double> b, double tol = 1e-6) {
    return std::fabs(a.first - b.first) <= tol && std::fabs(a.second - b.second) <= tol;
}

std::vector<DrawOp> linesIn(const std::vector<DrawOp>& ops, double r, double g, double b, double opacity) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : opsOf(ops, DrawOp::Line))
        if (op.r == r && op.g == g && op.b == b && op.opacity == opacity) out.push_back(op);
    return out;
}
}  // namespace

TEST_F(ObjectGizmoTest, AQorToolClickPlacesTheAnchorUnderThePointerWithoutADialog) {
    // A move of 30 pt along X, then a turn in the screen's plane about the anchor: the anchor is drawn 30 pt
    // right of where the record's offset puts it, and the shown art moves with every new anchor.
    const Art obj = object({200, 200}, {{qor::kMoveOp, 1, 30, "30 pt"}, {qor::kRotateOp, 3, 30, "30\xC2\xB0"}});
    select(P::kQorTool);
    session.hover({210, 195});
    EXPECT_EQ(plugin().toolFrame.hintText,
              "Click somewhere within the selection bounds to\nplace the transformation object's anchor point");

    for (const ArtboardPoint click : {ArtboardPoint{240, 190}, ArtboardPoint{225, 212}}) {
        const std::size_t dialogs = session.ui().dialogsRun().size();
        gesture({click});
        EXPECT_EQ(session.ui().dialogsRun().size(), dialogs) << "no dialog opens";
        EXPECT_EQ(gGlobals.anchorPoint, click);
        // What the document keeps: drawn again from the stored record, the anchor is still at the click.
        host().runEvent([&] { plugin().objects.currentRecord = qor::readTransformationRecord(obj); });
        const std::vector<DrawOp> ops = draw();
        const auto anchor = opsOf(ops, DrawOp::Image, kAnchorImage);
        ASSERT_EQ(anchor.size(), 1u);
        const hdi::core::Point c = view(click);
        EXPECT_TRUE(near(anchor[0].points[0], {c.x - 7, c.y - 7})) << click.x << ", " << click.y;
        // The orange path runs from the anchor before the move to the click.
        const auto path = linesIn(ops, 1, 0.5, 0, 1);
        ASSERT_EQ(path.size(), 1u);
        EXPECT_TRUE(near(path[0].points[0], pair(view({click.x - 30, click.y}))));
        EXPECT_TRUE(near(path[0].points[1], pair(c)));
    }

    // Without a current object the click asks for a common point, as before.
    host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
    session.flush();
    ASSERT_TRUE(plugin().objects.currentRecord.art.isEmpty());
    session.hover({500, 500});
    EXPECT_NE(plugin().toolFrame.hintText.find("Click to define a view marker"), std::string::npos);
    session.ui().onDialog("Define a Common Point", [](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); }, true);
    gesture({{500, 500}});
    ASSERT_FALSE(session.ui().dialogsRun().empty());
    EXPECT_EQ(session.ui().dialogsRun().back(), "Define a Common Point");
}

TEST_F(ObjectGizmoTest, TheGizmoOfTheEditedAxisIsDrawnInItsColourThroughTheAnchor) {
    object({300, 300});
    const hdi::core::Point m = view({300, 300});
    const double w = gizmoSize();

    // X of the front orientation lies flat on the screen: a line of 2w through the anchor, arrowed into
    // the anchor, and no ring.
    gGlobals.xformAxis = 1;
    std::vector<DrawOp> ops = draw();
    auto lines = linesIn(ops, 0, 0, 1, 0.5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(near(lines[0].points[0], {m.x - w, m.y}));
    EXPECT_TRUE(near(lines[0].points[1], pair(m)));
    EXPECT_TRUE(near(lines[1].points[1], {m.x + w, m.y}));
    const auto heads = opsOf(ops, DrawOp::Polygon);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_TRUE(heads[0].filled);
    EXPECT_TRUE(near(heads[0].points[0], pair(m)));
    // 8 long and 8 wide.
    EXPECT_NEAR(heads[0].points[1].first, m.x - 8, 1e-9);
    EXPECT_NEAR(std::fabs(heads[0].points[1].second - heads[0].points[2].second), 8, 1e-9);
    const auto anchor = opsOf(ops, DrawOp::Image, kAnchorImage);
    ASSERT_EQ(anchor.size(), 1u);
    EXPECT_TRUE(near(anchor[0].points[0], {m.x - 7, m.y - 7}));
    EXPECT_TRUE(linesIn(ops, 1, 0.5, 0, 1).empty()) << "no moves, no path";

    // Z points straight at the viewer: no length, and a ring of radius w about the anchor, in red.
    gGlobals.xformAxis = 3;
    ops = draw();
    const auto rings = opsOf(ops, DrawOp::Polygon);
    const auto ring = std::find_if(rings.begin(), rings.end(), [](const DrawOp& op) { return !op.filled; });
    ASSERT_NE(ring, rings.end());
    EXPECT_EQ(std::make_tuple(ring->r, ring->g, ring->b, ring->opacity), std::make_tuple(1.0, 0.0, 0.0, 0.7));
    EXPECT_TRUE(ring->closed);
    ASSERT_GT(ring->points.size(), 16u);
    for (const auto& p : ring->points) EXPECT_NEAR(std::hypot(p.first - m.x, p.second - m.y), w, w * 1e-3);

    // Once the object is no longer current nothing of it is drawn.
    host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
    session.flush();
    ops = draw();
    EXPECT_TRUE(opsOf(ops, DrawOp::Image, kAnchorImage).empty());
    EXPECT_TRUE(opsOf(ops, DrawOp::Polygon).empty());
}

TEST_F(ObjectGizmoTest, InAnIsometricObjectTheLinesAndRingsAreForeshortenedAsItsViewDrawsThem) {
    // An object seen in the document's isometric view: its Z axis leans 35.26 degrees out of the screen.
    const Art obj = object({300, 300});
    host().runEvent([&] {
        qor::TransformationRecord r = plugin().objects.currentRecord;
        r.orientation = qor::kQorLeft;
        qor::writeTransformationRecord(r, obj);
        plugin().objects.currentRecord = r;
        plugin().rebuildTransformationObject(obj, false);
    });
    session.flush();
    const hdi::core::Point m = view({300, 300});
    const double w = gizmoSize(), foreshortened = 0.816497 * w, ring = 0.577350 * w;
    const double up = std::sin(30 * std::numbers::pi / 180), across = std::cos(30 * std::numbers::pi / 180);

    struct Case {
        int axis;
        double r, g, b, opacity;
        std::pair<double, double> tip;
        double ringDirection;  // of the ring's short axis
    };
    const Case cases[] = {
        // Z: up and to the right at 30 degrees, in red.
        {3, 1, 0, 0, 0.7, {m.x + foreshortened * across, m.y - foreshortened * up}, 30},
        // Y: straight up, in green; its ring is flattened vertically.
        {2, 0, 0.75, 0.25, 1, {m.x, m.y - foreshortened}, -90},
    };
    for (const Case& c : cases) {
        gGlobals.xformAxis = c.axis;
        const std::vector<DrawOp> ops = draw();
        const auto lines = linesIn(ops, c.r, c.g, c.b, c.opacity);
        ASSERT_EQ(lines.size(), 2u) << c.axis;
        // The arrow runs from the tail into the anchor; the line goes on from the anchor to the tip.
        EXPECT_TRUE(near(lines[0].points[0], {2 * m.x - c.tip.first, 2 * m.y - c.tip.second}, 1e-3)) << c.axis;
        EXPECT_TRUE(near(lines[0].points[1], pair(m))) << c.axis;
        EXPECT_TRUE(near(lines[1].points[1], c.tip, 1e-3)) << c.axis;
        const auto polygons = opsOf(ops, DrawOp::Polygon);
        const auto outline = std::find_if(polygons.begin(), polygons.end(), [&](const DrawOp& op) {
            return !op.filled && std::make_tuple(op.r, op.g, op.b, op.opacity) == std::make_tuple(c.r, c.g, c.b, c.opacity);
        });
        ASSERT_NE(outline, polygons.end()) << c.axis;
        EXPECT_TRUE(outline->closed);
        ASSERT_GE(outline->points.size(), 32u);
        // Drawn as a fine polygon of the four arcs: on the ellipse within the arcs' own error.
        expectOnEllipse(outline->points, m, ring, w, c.ringDirection, 3e-4);
    }
}

}  // namespace toolstest
