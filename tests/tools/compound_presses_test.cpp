// Every tool press on a compound part: on its outer rim, its filled material, the rim of its hole and its island.
// A compound path is one shape drawn with one style: a tool that styles it styles all of it, a tool that moves it
// moves all of it by one map, and a tool that draws from it leaves it as it was.

#include "tools_fixture.h"

#include "tools/line_tools_state.h"
#include "tools/measure_state.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/values/segpoint.h"

#include <cmath>
#include <functional>

namespace toolstest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::PathStyle;
using P = qor::Plugin;

// The part: an outline (100, 100)-(300, 260) with a hole (150, 140)-(250, 220) and a triangular island in the
// hole, filled even-odd. Beside it a red 3 pt line to pick a style from.
class CompoundPressesTest : public ToolsTest {
public:
    using ToolsTest::doc;
    using ToolsTest::gesture;
    using ToolsTest::plugin;
    using ToolsTest::select;

protected:
    // Builds the art inside one host event and records its geometry and style only afterwards, so
    // the later checks compare with the finished part. The part and the red line are the layer's
    // only art, which expectDrawnBeside counts on.
    void SetUp() override {
        gGlobals.extrudeApplyWt = true;
        gGlobals.autoConcatLines = true;
        host().runEvent([&] {
            qorhost::Document& d = doc();
            part = Art(d.newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::Above, qorhost::kNoArt));
            // Makes a closed path of corner points inside the part. Each one goes below those
            // already there, so the part's children come in the same order as members, which the
            // test compares directly.
            const auto add = [&](std::vector<ArtboardPoint> pts) {
                std::vector<ArtboardSegPoint> segs;
                for (ArtboardPoint p : pts) segs.emplace_back(p);
                return Art(d.newPath(segs, true, qorhost::PaintOrder::InsideOnBottom, part.id()));
            };
            members = {add({{100, 100}, {300, 100}, {300, 260}, {100, 260}}),
                       add({{150, 140}, {250, 140}, {250, 220}, {150, 220}}),
                       add({{180, 210}, {220, 210}, {200, 160}})};
            PathStyle st = PathStyle::standard();
            // Even-odd filling is what makes the island solid: a point in the hole is inside two
            // outlines and stays empty, a point in the island is inside three and is filled.
            st.fill.evenOdd = true;
            st.fill.color = hdi::core::ArtColor::fromGray(0.3);
            st.stroke.width = 1;
            d.setStyle(part.id(), st);
            red = Art::newLine({400, 100}, {500, 100});
            red.path().setStyle(PathStyle::strokeOnly(hdi::core::ArtColor::fromRGB(1, 0, 0), 3));
            d.deselectAll();
        });
        // Copies of the points, not handles to the art, so they keep the old positions whatever a
        // tool does.
        for (const Art& m : members) before.push_back(m.path().segPoints());
        style = part.path().style();
    }
public:
    // For the tools that act on a selection. Everything else is deselected first, so the red line
    // cannot be carried along.
    void selectPart() {
        host().runEvent([&] {
            hdi::core::currentDocument()->deselectAll();
            part.select();
        });
    }
    // Every member drawn with one style.
    PathStyle sharedStyle() {
        // Compares every member with the first and returns that one's style, so a caller can check
        // the shared style against the one it wants. A tool that styled just the pressed member
        // fails here.
        const PathStyle s = members.front().path().style();
        for (const Art& m : members) EXPECT_EQ(m.path().style(), s) << "the members differ: the part shows one of them";
        return s;
    }
    // The member anchors after, each the image of its anchor before under one map (b moved by `by`).
    void expectMovedAsOne(const std::function<ArtboardPoint(ArtboardPoint)>& by) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto now = members[i].path().segPoints();
            ASSERT_EQ(now.size(), before[i].size());
            for (std::size_t k = 0; k < now.size(); ++k)
                EXPECT_LT(now[k].p.distanceTo(by(before[i][k].p)), 1e-6) << "member " << i << " anchor " << k;
        }
    }
    // All the members taken by one map that is not the identity, found from the outline's first three anchors:
    // on a face a turn, scale or shear is an affine map of the page.
    void expectOneMap() {
        // The map is worked out from three corners of the outline, which therefore fit it by
        // construction. The real test is the outline's fourth corner, the hole and the island: if
        // a tool left one of them behind or moved it differently, its anchors miss their computed
        // places.
        const auto b = before[0];
        const auto n = members[0].path().segPoints();
        const ArtboardPoint u0 = b[1].p - b[0].p, v0 = b[2].p - b[0].p;
        const ArtboardPoint u1 = n[1].p - n[0].p, v1 = n[2].p - n[0].p;
        // Not zero, since the three corners are not on one line: u0 is (200, 0) and v0 is (200,
        // 160), which gives 32000.
        const double det = u0.x * v0.y - v0.x * u0.y;
        // Writes p as b0 + s * u0 + r * v0 by Cramer's rule and rebuilds it from the moved corner
        // and edges. The hole's corner (150, 140) has d = (50, 40), so s = 0 and r = 8000 / 32000
        // = 0.25, and it must land a quarter of the way along v1.
        const auto map = [&](ArtboardPoint p) {
            const ArtboardPoint d = p - b[0].p;
            const double s = (d.x * v0.y - v0.x * d.y) / det, r = (u0.x * d.y - d.x * u0.y) / det;
            return n[0].p + u1 * s + v1 * r;
        };
        // A point well outside the part shows even a slight turn or scale clearly, and is unlikely
        // to be the fixed point of the map. Without this check a tool that did nothing would pass
        // as the identity.
        const ArtboardPoint far{1000, 700};
        EXPECT_GT(map(far).distanceTo(far), 1e-3) << "the tool changed nothing";
        expectMovedAsOne(map);
        EXPECT_EQ(sharedStyle(), style);
    }
    void expectUnchanged() {
        expectMovedAsOne([](ArtboardPoint p) { return p; });
        EXPECT_EQ(sharedStyle(), style);
    }
    // The part as it was, and what the tool drew laid beside it, not in it.
    void expectDrawnBeside() {
        expectUnchanged();
        // The part and the red line are two children of the layer, so a third means the tool added
        // something at that level and not inside the part.
        EXPECT_GT(doc().children(doc().currentLayer()).size(), 2u) << "the tool drew nothing";
    }

    Art part, red;
    // The outline, the hole and the island, in that order. The order matters: expectOneMap takes
    // its three corners from the first.
    std::vector<Art> members;
    // Indexed like members, then by anchor.
    std::vector<std::vector<ArtboardSegPoint>> before;
    PathStyle style;
};

TEST_F(CompoundPressesTest, EachToolActsOnThePartAsOneWhereverItIsPressed) {
    struct Target {
        const char* name;
        ArtboardPoint at;
    };
    // The first three lie on one level line across the part's left side: x = 100 is the outline's
    // edge, 125 is between the edges and 150 is the hole's edge. The last is inside the triangle.
    const Target targets[] = {
        {"outer rim", {100, 180}}, {"material", {125, 180}}, {"hole's rim", {150, 180}}, {"island", {200, 195}}};
    using T = CompoundPressesTest;
    struct Press {
        const char* name;
        // Takes the fixture as a base class reference. The lambdas are written in a class derived
        // from it, where protected members cannot be reached through such a reference, so whatever
        // they use has to be public in the fixture.
        std::function<void(T&, ArtboardPoint)> act;
        std::function<void(T&, ArtboardPoint)> expect;
    };
    const Press presses[] = {
        {"Line tool click on the selected part: its stroke width",
         [](T& t, ArtboardPoint at) {
             t.selectPart();
             t.select(P::kLineTool);
             t.gesture({at});
         },
         [](T& t, ArtboardPoint) {
             // Starts from the original style and changes only the width, so a tool that also
             // touched the fill or the colour fails.
             PathStyle want = t.style;
             want.stroke.width = gGlobals.extrudeDetailWt;
             EXPECT_EQ(t.sharedStyle(), want);
         }},
        {"Line tool click on the part: picks all of it",
         [](T& t, ArtboardPoint at) {
             t.select(P::kLineTool);
             t.gesture({at});
         },
         [](T& t, ArtboardPoint) {
             EXPECT_TRUE(t.part.isFullySelected());
             t.expectUnchanged();
         }},
        {"Line tool Alt-click after picking the part: the picked style on all of it",
         [](T& t, ArtboardPoint at) {
             t.select(P::kLineTool);
             t.gesture({at});
             // The middle of the red line, which runs from x = 400 to 500 at y = 100. The click
             // before it picks the part that is to receive the style.
             t.gesture({{450, 100}}, kAlt);
         },
         [](T& t, ArtboardPoint) {
             const PathStyle s = t.sharedStyle();
             EXPECT_EQ(s.stroke.color, t.red.path().style().stroke.color);
             // The red line has a stroke only, so the part's grey fill has to go for the whole
             // style to have been taken over.
             EXPECT_FALSE(s.fill.on);
         }},
        {"Tangent Line tool drag: a line of its own",
         [](T& t, ArtboardPoint at) {
             t.select(P::kTangentTool);
             t.gesture({at, at + ArtboardPoint{3, 40}, at + ArtboardPoint{5, 80}});
         },
         [](T& t, ArtboardPoint) { t.expectDrawnBeside(); }},
        {"Arc tool drag: an arc of its own",
         [](T& t, ArtboardPoint at) {
             t.select(P::kArcTool);
             t.plugin().faceCode = 1;
             t.gesture({at, at + ArtboardPoint{20, 30}, at + ArtboardPoint{40, 60}});
         },
         [](T& t, ArtboardPoint) { t.expectUnchanged(); }},
        {"Qor tool drag on the selected part: all of it moves",
         [](T& t, ArtboardPoint at) {
             t.selectPart();
             t.select(P::kQorTool);
             t.gesture({at, at + ArtboardPoint{20, 0}, at + ArtboardPoint{60, 0}});
         },
         [](T& t, ArtboardPoint) {
             // The move is read from the points the tool itself recorded, so the check holds even
             // if the drag did not end exactly 60 to the right.
             const ArtboardPoint v = gGlobals.dragPoint - gGlobals.downPoint;
             // A zero vector would let a part that never moved pass the next check.
             EXPECT_GT(v.distanceTo({0, 0}), 10);
             t.expectMovedAsOne([v](ArtboardPoint p) { return p + v; });
             EXPECT_EQ(t.sharedStyle(), t.style);
         }},
        {"Rotate tool drag on the selected part: all of it turns",
         [](T& t, ArtboardPoint at) {
             t.selectPart();
             t.select(P::kRotateTool);
             t.gesture({at, at + ArtboardPoint{0, 20}, at + ArtboardPoint{-10, 50}});
         },
         [](T& t, ArtboardPoint) { t.expectOneMap(); }},
        {"Scale tool drag on the selected part: all of it scales",
         [](T& t, ArtboardPoint at) {
             t.selectPart();
             t.select(P::kScaleTool);
             t.gesture({at, at + ArtboardPoint{20, 20}, at + ArtboardPoint{40, 45}});
         },
         [](T& t, ArtboardPoint) { t.expectOneMap(); }},
        {"Shear tool drag on the selected part: all of it shears",
         [](T& t, ArtboardPoint at) {
             t.selectPart();
             t.select(P::kShearTool);
             t.gesture({at, at + ArtboardPoint{10, 0}, at + ArtboardPoint{30, 0}});
         },
         [](T& t, ArtboardPoint) { t.expectOneMap(); }},
        {"Extrude tool drag on the selected part: one solid of all of it",
         [](T& t, ArtboardPoint at) {
             t.selectPart();
             t.select(P::kExtrudeTool);
             t.gesture({at, at.moved(30, hdi::core::Angle::degrees(30)), at.moved(80, hdi::core::Angle::degrees(30))});
         },
         [](T& t, ArtboardPoint at) {
             // The part's box swept by the drag: the solid of the whole part, wherever the press was.
             const ArtboardPoint v = at.moved(80, hdi::core::Angle::degrees(30)) - at;
             const hdi::core::ArtboardRect box{100, 100, 300, 260};
             // The union of the part's box and the same box shifted by the drag. 80 along 30
             // degrees is about 69.3 across, so the right edge goes from 300 to about 369.3 while
             // the left stays at 100.
             const hdi::core::ArtboardRect want = box.united({box.left + v.x, box.top + v.y, box.right + v.x,
                                                              box.bottom + v.y});
             // Extruding puts the part into a group, so the solid is found as its new parent.
             const Art solid = t.part.parent();
             ASSERT_TRUE(solid.isGroup());
             // The group sits directly on the layer. A solid made for each member in turn, one
             // within another, would fail here.
             EXPECT_EQ(solid.parent().id(), t.doc().currentLayer()) << "the part is in one solid";
             const hdi::core::ArtboardRect got = solid.bounds();
             EXPECT_NEAR(got.left, want.left, 1e-6);
             EXPECT_NEAR(got.top, want.top, 1e-6);
             EXPECT_NEAR(got.right, want.right, 1e-6);
             EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
             EXPECT_EQ(t.sharedStyle(), t.style);
         }},
        {"Line tool drag: a line of its own",
         [](T& t, ArtboardPoint at) {
             t.select(P::kLineTool);
             t.gesture({at, at + ArtboardPoint{30, 20}, at + ArtboardPoint{60, 40}});
         },
         [](T& t, ArtboardPoint) { t.expectUnchanged(); }},
        {"Rectangle tool drag: a shape of its own",
         [](T& t, ArtboardPoint at) {
             t.select(P::kRectTool);
             t.gesture({at, at + ArtboardPoint{20, -10}, at + ArtboardPoint{50, -30}});
         },
         [](T& t, ArtboardPoint) { t.expectDrawnBeside(); }},
        {"Ellipse tool drag: a shape of its own",
         [](T& t, ArtboardPoint at) {
             t.select(P::kEllipseTool);
             t.gesture({at, at + ArtboardPoint{20, -10}, at + ArtboardPoint{50, -30}});
         },
         [](T& t, ArtboardPoint) { t.expectDrawnBeside(); }},
        {"Measure tool drag: reads the distance, changes nothing",
         [](T& t, ArtboardPoint at) {
             t.select(P::kMeasureTool);
             t.gesture({at, at + ArtboardPoint{30, 0}, at + ArtboardPoint{70, 0}});
         },
         [](T& t, ArtboardPoint) {
             // The length is optional and is dereferenced on the next line, so a missing one has
             // to stop the check here.
             ASSERT_TRUE(t.plugin().measure.lastMeasuredLength);
             EXPECT_GT(*t.plugin().measure.lastMeasuredLength, 50);
             t.expectUnchanged();
         }},
        {"Fastener tool drag: a fastener of its own",
         [](T& t, ArtboardPoint at) {
             t.select(P::kFastenerTool);
             t.gesture({at, at + ArtboardPoint{0, -20}, at + ArtboardPoint{0, -60}});
         },
         [](T& t, ArtboardPoint) { t.expectDrawnBeside(); }},
        {"Fastener tool Alt-click: nothing to import from the part",
         [](T& t, ArtboardPoint at) {
             t.select(P::kFastenerTool);
             t.gesture({at}, kAlt);
         },
         [](T& t, ArtboardPoint) { t.expectUnchanged(); }},
        {"Auxiliary Axis tool drag: lays the depth axis along the drag, the part as it was",
         [](T& t, ArtboardPoint at) {
             // Each press starts from the current projection. Otherwise the axis left by the
             // previous press would already satisfy the check, and a drag that did nothing would
             // pass.
             gGlobals.auxProjection = gGlobals.currentProjection;
             t.select(P::kAuxAxisTool);
             t.gesture({at, at.moved(60, hdi::core::Angle::degrees(45)), at.moved(120, hdi::core::Angle::degrees(45))});
         },
         [](T& t, ArtboardPoint) {
             // An axis is a line, so directions half a turn apart count as equal: 225 differs from
             // 45 by 180, which folds to 0. The smaller of off and 180 - off also accepts a value
             // just short of the half turn, such as 179.9999999.
             const double off = std::fmod(std::fabs(gGlobals.auxProjection.zAxis.asDegrees() - 45), 180);
             EXPECT_LT(std::min(off, 180 - off), 1e-6) << "no axis set";
             t.expectUnchanged();
         }},
    };
    for (const Press& p : presses) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(p.name) + ", pressed on the " + target.name);
            const bool undone = host().undoHistory() != nullptr;
            // The count before the press is kept because a press may record several steps, as when
            // one gesture picks the part and a second styles it. The loop below undoes down to
            // this number and so leaves the steps of SetUp alone.
            const std::size_t steps = undone ? host().undoHistory()->undoCount() : 0;
            p.act(*this, target.at);
            // Stops the test if the part is gone, since every later check and press works through
            // this handle.
            ASSERT_FALSE(part.isEmpty());
            // The same members in the same order: a tool must not split one off, add one or
            // replace it with a copy.
            EXPECT_EQ(part.children(), members) << "the part keeps its members";
            p.expect(*this, target.at);
            // Back to the part as it was for the next press.
            while (undone && host().undoHistory()->undoCount() > steps) ASSERT_TRUE(session.undo());
            host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
            // These values are held by the plugin, outside the document, so they are put back by
            // hand. Left as they are, the weight, last line or anchor point of one press could
            // steer the next.
            plugin().lineStrokeWeight = gGlobals.defaultWt;
            plugin().lines.lastLineArt = Art();
            gGlobals.anchorPoint = hdi::core::kUnsetPoint;
            // Confirms the clean start while the trace still names this press, so a part that was
            // not fully restored is not blamed on the next one.
            expectUnchanged();
        }
    }
}

}  // namespace
}  // namespace toolstest
