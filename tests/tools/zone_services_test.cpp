// The view-zone services of the tools: the zone and handle under the cursor of the current tool event, the
// view under a point or the cursor, and defining a zone, which hands over to the Zone tool.

#include "tools_fixture.h"

#include "engine/view_zones.h"

#include "platform/framework/current_document.h"

namespace toolstest {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

namespace {

// At 200 % around (300, 200) in a 1200 x 800 view, a view pixel is half a point: view = 2 x artboard.
class ZoneCommands : public ToolsTest {
protected:
    ZoneCommands() {
        doc().view().setZoom(2);
        doc().view().setCenter({300, 200});
        select(qor::Plugin::kZoneTool);
        gGlobals.useRefPts = true;
    }
    hdi::core::CurrentDocument& current() { return *hdi::core::currentDocument(); }
    void rect(double left, double top, double right, double bottom) {
        host().runEvent([&] { hdi::core::Art::newRect({left, top, right, bottom}).select(); });
    }
    void defineZone(int index, ArtboardRect r) {
        plugin().zoneRect = r;
        plugin().defineViewZone(index, false);
    }
    // Where the pointer is, in view pixels.
    void hoverAtPixel(double x, double y) { session.hover({x / 2, y / 2}); }
};

}  // namespace

TEST_F(ZoneCommands, ZonesAreHitAroundTheirFrameWithTheirHandles) {
    defineZone(3, {100, 100, 200, 150});  // view pixels (200, 200) to (400, 300)
    struct Row {
        double x, y;
        bool hit;
        int handle;
    };
    const Row rows[] = {
        {196, 200, true, 1},   // outside the frame, inside its 5-pixel margin, on the top-left handle
        {209, 209, true, 1},   // 9 pixels in on each axis: still the corner's square (side 3 x 6)
        {209.5, 209.5, true, 0},
        {300, 200, true, 2},   {400, 250, true, 6},  {200, 300, true, 7},  {402, 304, true, 9},
        {300, 250, true, 0},   // the middle
        {194, 200, false, 0},  {300, 306, false, 0},
    };
    for (const Row& r : rows) {
        hoverAtPixel(r.x, r.y);
        int zone = -7, handle = -7;
        EXPECT_EQ(plugin().hitTestZones(6, zone, handle), r.hit) << r.x << ", " << r.y;
        EXPECT_EQ(zone, r.hit ? 3 : -7) << r.x << ", " << r.y;
        EXPECT_EQ(handle, r.hit ? r.handle : -7) << r.x << ", " << r.y;
    }

    // Zones are tried in order, and an undefined zone is never hit.
    defineZone(0, {150, 120, 400, 400});
    hoverAtPixel(350, 260);
    int zone = -1, handle = -1;
    ASSERT_TRUE(plugin().hitTestZones(4, zone, handle));
    EXPECT_EQ(zone, 0);
    gGlobals.viewZones[0].isEmpty = true;
    ASSERT_TRUE(plugin().hitTestZones(4, zone, handle));
    EXPECT_EQ(zone, 3);
}

TEST_F(ZoneCommands, HandlesShowTheirResizeCursors) {
    using C = qor::ZoneCursor;
    const std::pair<int, C> rows[] = {{1, C::ResizeNwse}, {9, C::ResizeNwse}, {3, C::ResizeNesw}, {7, C::ResizeNesw},
                                      {2, C::ResizeVertical}, {8, C::ResizeVertical}, {4, C::ResizeHorizontal},
                                      {6, C::ResizeHorizontal}, {10, C::OpenHand}, {0, C::Cross}};
    for (const auto& [handle, cursor] : rows) {
        EXPECT_EQ(qor::zoneHandleCursor(handle, false), cursor) << handle;
        EXPECT_EQ(qor::zoneHandleCursor(handle, true), C::Cross) << handle;
    }
}

TEST_F(ZoneCommands, DefiningAZoneFromTheSelectionOrTheDrawnRectangle) {
    rect(100, 100, 300, 200);
    session.selectTool("Qor Tool");
    current().setModified(false);
    plugin().defineViewZone(3, true);
    EXPECT_EQ(plugin().zoneRect, ArtboardRect(82, 82, 318, 218));
    const qor::ViewZone& left = gGlobals.viewZones[3];
    EXPECT_FALSE(left.isEmpty);
    EXPECT_EQ(left.bounds, ArtboardRect(82, 82, 318, 218));
    EXPECT_EQ(left.zoom, 2);
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(200, 150));
    EXPECT_EQ(gGlobals.zoneIndex, 3);
    EXPECT_TRUE(plugin().tools[qor::Plugin::kZoneTool].isSelected());
    EXPECT_TRUE(current().isModified());

    // A selection 10 points wide is too narrow: the middle half of the visible view is taken.
    current().deselectAll();
    rect(500, 0, 510, 400);
    plugin().defineViewZone(1, true);
    EXPECT_EQ(gGlobals.viewZones[1].bounds, ArtboardRect(150, 100, 450, 300));

    // Drawn from right to left and upward: stored with its edges in order.
    defineZone(2, {400, 300, 200, 100});
    EXPECT_EQ(gGlobals.viewZones[2].bounds, ArtboardRect(200, 100, 400, 300));
}

TEST_F(ZoneCommands, TheViewUnderTheCursor) {
    gGlobals.commonQorPt = {300, 200};
    gGlobals.commonRightPt = {500, 200};
    defineZone(4, {600, 0, 700, 100});
    gGlobals.commonRightPt = {500, 200};  // kept outside its zone for the tests below

    hoverAtPixel(1300, 100);  // inside the right zone
    plugin().findViewAtPoint(hdi::core::kUnsetPoint);
    EXPECT_EQ(plugin().viewAtPoint, 4);

    // Off the zones the cursor stands for the unset point: within 5 pixels (2.5 points) of a reference point
    // on both axes it belongs to that view, even nearer the axonometric drawing's own point.
    session.hover({498, 202});
    plugin().findViewAtPoint(hdi::core::kUnsetPoint);
    EXPECT_EQ(plugin().viewAtPoint, 4);
    session.hover({497, 200});  // 6 pixels away, and the ortho right view has a zone of its own
    plugin().findViewAtPoint(hdi::core::kUnsetPoint);
    EXPECT_EQ(plugin().viewAtPoint, 7);
    plugin().findViewAtPoint({501, 201});  // a given point is used instead of the cursor
    EXPECT_EQ(plugin().viewAtPoint, 4);

    gGlobals.useRefPts = false;
    plugin().findViewAtPoint({501, 201});
    EXPECT_EQ(plugin().viewAtPoint, 0);
    hoverAtPixel(1300, 100);
    plugin().findViewAtPoint({501, 201});
    EXPECT_EQ(plugin().viewAtPoint, 4) << "a zone under the cursor wins over the point";
}

}  // namespace toolstest
