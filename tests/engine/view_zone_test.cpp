/*
 * Checks how a view zone is recorded, how its bounds are chosen and which view a point on the
 * sheet belongs to. The plain tests need just a settings value, while those that depend on a
 * view's zoom or on the modified mark run against a host document published by the fixture. Zones
 * are numbered from 0 to 6, but the lookup answers 1 to 6 for the ortho views, 7 for the
 * axonometric view and 0 for no view, so a hit in zone 0 comes back as 7.
 */
#include "engine/view_zones.h"

#include "core/global_settings.h"

#include "platform/framework/current_document.h"
#include "platform/framework/suite_access.h"
#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/host/suites/document_suites.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::kUnsetPoint;

namespace {

// Working settings with the reference points in use and seven undefined zones.
mvGlobals sheet() {
    mvGlobals g;
    g.resetDocumentData();
    // Set after the reset, so that the reset cannot overwrite it.
    g.useRefPts = true;
    return g;
}

class ViewZoneDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<qorhost::Document>();
        list.docs = {doc.get()};
        // The published suites go on reading this list, which lets a test take the document away
        // later by clearing it.
        qorhost::publishDocumentSuites(registry, list);
        hdi::core::internal::setBasicSuite(registry.basic());
    }
    // Cached suites are released while the basic suite is still installed, and the document suites
    // are withdrawn last, the reverse of the setup.
    void TearDown() override {
        hdi::core::internal::releaseCachedSuites();
        hdi::core::internal::setBasicSuite(nullptr);
        qorhost::withdrawDocumentSuites(registry);
    }
    // Declared before the list, which holds a bare pointer to it, so the document is destroyed
    // after the list.
    std::unique_ptr<qorhost::Document> doc;
    qorhost::SimpleDocumentList list;
    qorhost::SuiteRegistry registry;
};

}  // namespace

TEST(ViewZones, DefiningAZoneSetsItsRecordAndMovesOnlyItsOwnReferencePoint) {
    mvGlobals g = sheet();
    // Both points start outside the zone about to be defined, so the right one staying put shows
    // that lying outside is not enough to be moved.
    g.commonLeftPt = {10, 10};
    g.commonRightPt = {600, 200};
    qor::defineViewZone(g, 3, ArtboardRect(100, 50, 300, 250), 1.5);
    const qor::ViewZone& z = g.viewZones[3];
    EXPECT_FALSE(z.isEmpty);
    EXPECT_EQ(z.faceType, 3);
    EXPECT_EQ(z.name, "ortho left");
    EXPECT_EQ(z.zoom, 1.5);
    EXPECT_EQ(z.bounds, ArtboardRect(100, 50, 300, 250));
    // The centre of the bounds: (100 + 300) / 2 = 200 and (50 + 250) / 2 = 150.
    EXPECT_EQ(z.refPt, ArtboardPoint(200, 150));
    EXPECT_EQ(z.auxRefPt, ArtboardPoint(200, 150));
    EXPECT_EQ(z.centerPt, ArtboardPoint(200, 150));
    EXPECT_EQ(g.commonLeftPt, ArtboardPoint(200, 150)) << "outside the zone: moved to its centre";
    EXPECT_EQ(g.commonRightPt, ArtboardPoint(600, 200));
    EXPECT_EQ(g.zoneIndex, 3);

    // Defining the same zone again must not undo a placement within it: (120, 60) lies inside 100
    // to 300 by 50 to 250.
    g.commonLeftPt = {120, 60};
    qor::defineViewZone(g, 3, ArtboardRect(100, 50, 300, 250), 1);
    EXPECT_EQ(g.commonLeftPt, ArtboardPoint(120, 60)) << "already inside: kept";

    const char* names[] = {"qor 3D",      "ortho top left",    "ortho top right",   "ortho left",
                           "ortho right", "ortho bottom left", "ortho bottom right"};
    for (int k = 0; k < 7; ++k) {
        qor::defineViewZone(g, k, ArtboardRect(0, 0, 100, 100), 1);
        EXPECT_EQ(g.viewZones[static_cast<std::size_t>(k)].name, names[k]);
    }
    // With seven zones the last index is 6, so 7 is one past the end; the call must leave the
    // records as they were.
    const mvGlobals before = g;
    qor::defineViewZone(g, 7, ArtboardRect(0, 0, 100, 100), 1);
    EXPECT_EQ(g.viewZones, before.viewZones);
}

TEST_F(ViewZoneDocumentTest, ZoneBoundsComeFromTheRectangleOrTheMiddleOfTheView) {
    doc->view().setZoom(2);
    const hdi::core::DocumentView view = hdi::core::currentDocument()->currentView();
    // A rectangle dragged from right to left and upward is stored with its edges in order.
    EXPECT_EQ(qor::zoneBoundsFor(ArtboardRect(400, 300, 200, 100), view), ArtboardRect(200, 100, 400, 300));
    // A selection 10 points wide, grown by 18 on each side, is still narrower than 50: the middle half of the
    // visible area (1200 by 800 pixels around (306, 396) at 200 %) is taken.
    const ArtboardRect selection(50, 50, 60, 500);
    // At 200 % the view shows 600 by 400 points. Half of that is 300 by 200, so the edges lie 150
    // and 100 from the centre (306, 396).
    const ArtboardRect middle(156, 296, 456, 496);
    EXPECT_EQ(qor::zoneBoundsFor(selection.grown(qor::kZoneSelectionMargin), view), middle);
    // The limit of 50 is itself accepted, and height does not make up for a narrow width: the
    // selection above is over 500 high and is still replaced.
    EXPECT_EQ(qor::zoneBoundsFor(ArtboardRect(0, 0, 49.9, 400), view), middle);
    EXPECT_EQ(qor::zoneBoundsFor(ArtboardRect(0, 0, 50, 400), view), ArtboardRect(0, 0, 50, 400));
}

TEST_F(ViewZoneDocumentTest, DefiningInTheDocumentUsesTheViewZoomAndMarksTheDocument) {
    mvGlobals g = sheet();
    doc->view().setZoom(4);
    // Cleared after the zoom change, so that the mark found below comes from defining the zone.
    doc->setModified(false);
    const ArtboardRect bounds = qor::defineViewZoneInDocument(g, 5, ArtboardRect(10, 10, 310, 110));
    EXPECT_EQ(bounds, ArtboardRect(10, 10, 310, 110));
    EXPECT_EQ(g.viewZones[5].zoom, 4);
    EXPECT_EQ(g.commonBottomLeftPt, ArtboardPoint(160, 60));
    EXPECT_TRUE(hdi::core::currentDocument()->isModified());

    // With no document there is no zoom to record: the result is an empty rectangle and zone 1
    // stays undefined.
    list.docs.clear();
    EXPECT_EQ(qor::defineViewZoneInDocument(g, 1, ArtboardRect(0, 0, 100, 100)), ArtboardRect());
    EXPECT_TRUE(g.viewZones[1].isEmpty);
}

TEST(ViewZones, ViewAtPoint) {
    // A sheet: axonometric drawing around (300, 300), ortho views around it.
    mvGlobals base = sheet();
    base.commonQorPt = {300, 300};
    base.commonTopLeftPt = {100, 100};
    base.commonTopRightPt = {500, 100};
    base.commonLeftPt = {100, 300};
    base.commonRightPt = {500, 300};
    base.commonBottomLeftPt = {100, 500};
    base.commonBottomRightPt = {500, 500};
    // The tolerance is in artboard points. In the case with the right point at (302, 302), the
    // cursor at (305, 305) is about 4.2 away and so within it.
    const double tol = 5;  // 5 pixels at 100 %

    struct Case {
        const char* what;
        std::function<void(mvGlobals&)> setUp;
        ArtboardPoint p;
        int zoneUnderCursor;
        int expected;
    };
    // A defined zone under the cursor decides first, even against the distances: zone 2 wins at
    // (300, 300), right on the axonometric point. Otherwise the nearest ortho point counts, but if
    // that view has a defined zone of its own the answer is 7, not the next nearest ortho view.
    const std::vector<Case> cases = {
        {"reference points off, no zone", [](mvGlobals& g) { g.useRefPts = false; }, {480, 290}, -1, 0},
        {"axonometric point unset", [](mvGlobals& g) { g.commonQorPt = kUnsetPoint; }, {480, 290}, -1, 0},
        {"inside a defined zone", [](mvGlobals& g) { qor::defineViewZone(g, 2, ArtboardRect(450, 50, 550, 150), 1); },
         {300, 300}, 2, 2},
        {"zone 0 is the axonometric view", [](mvGlobals& g) { qor::defineViewZone(g, 0, ArtboardRect(0, 0, 1, 1), 1); },
         {100, 100}, 0, 7},
        {"a zone that is not defined does not claim the cursor", [](mvGlobals&) {}, {100, 100}, 4, 1},
        {"3 pixels from the ortho right point", [](mvGlobals& g) { g.commonRightPt = {302, 302}; }, {305, 305}, -1, 4},
        {"closest ortho point wins", [](mvGlobals&) {}, {480, 470}, -1, 6},
        {"closest ortho point with its own zone does not",
         [](mvGlobals& g) { qor::defineViewZone(g, 6, ArtboardRect(490, 490, 700, 700), 1); }, {480, 470}, -1, 7},
        {"ortho points unset: axonometric everywhere",
         [](mvGlobals& g) {
             // With no ortho point left to compare, distance sets no limit: (2000, 2000) is about
             // 2404 points from the axonometric point and still gets 7.
             for (auto* pt : {&g.commonTopLeftPt, &g.commonTopRightPt, &g.commonLeftPt, &g.commonRightPt,
                              &g.commonBottomLeftPt, &g.commonBottomRightPt})
                 *pt = kUnsetPoint;
         },
         {2000, 2000}, -1, 7},
        {"equal distances: the first set point in order",
         [](mvGlobals& g) { g.commonTopLeftPt = kUnsetPoint; }, {300, 100}, -1, 2},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so a zone or point set by one does not reach the next.
        mvGlobals g = base;
        c.setUp(g);
        EXPECT_EQ(qor::findViewAtPoint(g, c.p, c.zoneUnderCursor, tol), c.expected) << c.what;
    }
}
