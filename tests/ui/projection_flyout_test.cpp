// The Projection panel's flyout: turning the selection to an axis direction and back, undoable under its
// own texts; the layouts; the CADtools entries without CADtools; the support pages.

#include "panels_fixture.h"

#include "platform/framework/alerts.h"
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"
#include "platform/values/segpoint.h"

#include <cmath>

namespace {

using hdi::core::ArtboardPoint;
using uitest::PanelsTest;

// The tests reach the panel through the flyout's entry titles, as a user would, then read the art
// and the undo texts back from the document. The session, the host interface and the panel state
// come from PanelsTest.
class ProjectionFlyoutTest : public PanelsTest {
protected:
    // Picks a flyout entry of the Projection panel by its exact title. A refusal is recorded here
    // with the host's reason and also returned, so the caller's ASSERT_TRUE stops the test before
    // it checks art that was never turned.
    bool choose(const std::string& title) {
        const bool ok = ui().chooseFlyout(state().projection.window.handle(), title);
        if (!ok) ADD_FAILURE() << ui().lastRefusal();
        return ok;
    }
    // Dereferences the session's document directly, so it may be called only while a document is
    // open.
    qorhost::Document& doc() { return *session.document(); }
    // Adds a closed rectangle, 100 wide and 20 high, to the current layer and selects it. Its
    // centre is (150, 110). Anchors 0 and 1 span a long edge and anchors 0 and 2 are opposite
    // corners; the rotation checks rely on this order.
    qorhost::ArtId bar() {
        using hdi::core::ArtboardSegPoint;
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({100, 100}), ArtboardSegPoint({200, 100}),
                                                 ArtboardSegPoint({200, 120}), ArtboardSegPoint({100, 120})};
        qorhost::ArtId id = 0;
        session.host().runEvent([&] {
            id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
            doc().select(id);
        });
        return id;
    }
    // Copies the anchor positions in segment order, so a list taken before a turn keeps its values
    // and can be compared index by index with one taken later.
    std::vector<ArtboardPoint> anchors(qorhost::ArtId id) {
        std::vector<ArtboardPoint> out;
        for (const auto& s : doc().segments(id)) out.push_back(s.p);
        return out;
    }
    // The first text is for undo, the second for redo. Both are empty when the host has no undo
    // history.
    std::pair<std::string, std::string> undoTexts() {
        qorhost::UndoHistory* h = session.host().undoHistory();
        return h ? std::pair{h->undoText(), h->redoText()} : std::pair<std::string, std::string>{};
    }
};

TEST_F(ProjectionFlyoutTest, RotatesTheSelectionToAnAxisAndBack) {
    // The undo text names the axis with "from" although the entry turns the art to that axis.
    struct Case {
        const char* to;
        const char* back;
        bool xAxis;
        const char* undo;
    };
    for (const Case& c : {Case{"Rotate selection to X", "Unrotate selection from X", true, "Qor Rotate from X"},
                          Case{"Rotate selection to Z", "Unrotate selection from Z", false, "Qor Rotate from Z"}}) {
        SCOPED_TRACE(c.to);
        const qorhost::ArtId id = bar();
        const auto before = anchors(id);
        ASSERT_TRUE(choose(c.to));
        const auto after = anchors(id);
        // The bar's long edge now runs along the axis, turned about the centre of the bar.
        const double a = (c.xAxis ? gGlobals.currentProjection.xAxis : gGlobals.currentProjection.zAxis).asDegrees();
        const double rad = a * M_PI / 180;
        // Axis angles count counter-clockwise while y grows down the page, hence the minus sign on
        // the sine. For an X axis at -30 degrees the edge (100, 0) becomes about (86.6, 50), which
        // is right and down.
        EXPECT_NEAR(after[1].x - after[0].x, 100 * std::cos(rad), 1e-9);
        EXPECT_NEAR(after[1].y - after[0].y, -100 * std::sin(rad), 1e-9);
        // The midpoint of two opposite corners is the centre, which must still be (150, 110) after
        // the turn.
        EXPECT_NEAR((after[0].x + after[2].x) / 2, 150, 1e-9);
        EXPECT_NEAR((after[0].y + after[2].y) / 2, 110, 1e-9);
        EXPECT_EQ(undoTexts().first, std::string("Undo ") + c.undo);
        // An undoable step of its own: undo puts the bar back.
        ASSERT_TRUE(session.undo());
        // Once undone, the same step is offered for redo under the same name.
        EXPECT_EQ(undoTexts().second, std::string("Redo ") + c.undo);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(anchors(id)[i].x, before[i].x, 1e-9);
        // Redo turns the bar again, so that the unrotate entry has turned art to bring back.
        ASSERT_TRUE(session.redo());
        ASSERT_TRUE(choose(c.back));
        const auto back = anchors(id);
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(back[i].x, before[i].x, 1e-5);
            EXPECT_NEAR(back[i].y, before[i].y, 1e-5);
        }
    }
    // Isometric: the X axis points 30 degrees below the horizontal.
    EXPECT_NEAR(gGlobals.currentProjection.xAxis.asDegrees(), -30, 1e-6);
}

// Asymmetric art turns once, every member by the axis angle, and comes back exactly, also when selected anew
// between the two (nothing is remembered): a triangle, a plate with a hole off its middle (one compound path),
// and a group with a locked member, which stays where it is, in the group.
TEST_F(ProjectionFlyoutTest, EveryPieceTurnsOnceAndUnrotateReturnsItExactly) {
    using hdi::core::ArtboardSegPoint;
    const auto segs = [](std::vector<ArtboardPoint> pts) {
        std::vector<ArtboardSegPoint> out;
        for (ArtboardPoint p : pts) out.emplace_back(p);
        return out;
    };
    // The direction of the first edge in degrees, counter-clockwise with y negated: an edge of
    // (86.6, 50) gives -30. It measures a turn only if the anchors keep their order.
    const auto direction = [](const std::vector<ArtboardPoint>& a) {
        return std::atan2(-(a[1].y - a[0].y), a[1].x - a[0].x) * 180 / M_PI;
    };
    enum class Art { Triangle, Plate, LockedGroup };
    for (const Art kind : {Art::Triangle, Art::Plate, Art::LockedGroup}) {
        for (const bool xAxis : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (xAxis ? " X" : " Z"));
            qorhost::ArtId top = 0, locked = 0;
            std::vector<qorhost::ArtId> moving;
            session.host().runEvent([&] {
                doc().deselectAll();
                // Empties the layer, so that pieces from the previous case cannot take part in
                // this one.
                for (qorhost::ArtId c : doc().children(doc().currentLayer())) doc().dispose(c);
                const qorhost::ArtId layer = doc().currentLayer();
                if (kind == Art::Triangle) {
                    // The triangle's bounding box is centred on (200, 130). Turned by -30 degrees
                    // about that point, its new box is centred about 8.7 further right and 26
                    // higher, so turning back about the new box's centre would miss the original
                    // place.
                    top = doc().newPath(segs({{100, 100}, {300, 100}, {120, 160}}), true,
                                        qorhost::PaintOrder::InsideOnTop, layer);
                    moving = {top};
                } else {
                    top = doc().newArt(kind == Art::Plate ? qorhost::ArtKind::CompoundPath : qorhost::ArtKind::Group,
                                       qorhost::PaintOrder::InsideOnTop, layer);
                    // The outer rectangle comes first because distances are measured from member
                    // 0. The second one is centred on (265, 125), well off the outer centre of
                    // (200, 125), so a member turned about its own centre would show up as a
                    // changed distance.
                    moving = {doc().newPath(segs({{100, 100}, {300, 100}, {300, 150}, {100, 150}}), true,
                                            qorhost::PaintOrder::InsideOnBottom, top),
                              doc().newPath(segs({{250, 115}, {280, 115}, {280, 135}, {250, 135}}), true,
                                            qorhost::PaintOrder::InsideOnBottom, top)};
                    if (kind == Art::LockedGroup) {
                        // The locked piece is kept out of the moving list and checked separately;
                        // an id of 0 means that the case has none.
                        locked = doc().newPath(segs({{100, 200}, {140, 200}, {120, 260}}), true,
                                               qorhost::PaintOrder::InsideOnBottom, top);
                        doc().setLocked(locked, true);
                    }
                }
                doc().select(top);
            });
            const std::vector<qorhost::ArtId> members = doc().children(top);
            std::vector<std::vector<ArtboardPoint>> before;
            for (qorhost::ArtId m : moving) before.push_back(anchors(m));
            const auto lockedBefore = locked ? anchors(locked) : std::vector<ArtboardPoint>{};
            const double axis = (xAxis ? gGlobals.currentProjection.xAxis : gGlobals.currentProjection.zAxis).asDegrees();

            ASSERT_TRUE(choose(xAxis ? "Rotate selection to X" : "Rotate selection to Z"));
            for (std::size_t i = 0; i < moving.size(); ++i) {
                const auto now = anchors(moving[i]);
                double turned = direction(now) - direction(before[i]);
                // Brings the difference of two directions into the half turn either side of zero:
                // -350 becomes 10.
                turned -= 360 * std::round(turned / 360);
                EXPECT_NEAR(turned, axis, 1e-9) << "member " << i << " turned once by the axis angle";
                // Turned as one: the members keep their distances.
                EXPECT_NEAR(now[0].distanceTo(anchors(moving[0])[0]), before[i][0].distanceTo(before[0][0]), 1e-9);
            }
            session.host().runEvent([&] {
                doc().deselectAll();
                doc().select(top);
            });
            ASSERT_TRUE(choose(xAxis ? "Unrotate selection from X" : "Unrotate selection from Z"));
            for (std::size_t i = 0; i < moving.size(); ++i) {
                const auto back = anchors(moving[i]);
                for (std::size_t k = 0; k < back.size(); ++k) {
                    EXPECT_NEAR(back[k].x, before[i][k].x, 1e-9) << "member " << i << " anchor " << k;
                    EXPECT_NEAR(back[k].y, before[i][k].y, 1e-9) << "member " << i << " anchor " << k;
                }
            }
            // The same ids in the same order show that no member was replaced, reordered or taken
            // out of its parent.
            EXPECT_EQ(doc().children(top), members);
            if (locked) {
                // Compared exactly, without a tolerance, because a piece left alone has no
                // rounding to allow for.
                EXPECT_EQ(anchors(locked), lockedBefore);
            }
        }
    }
}

TEST_F(ProjectionFlyoutTest, WithoutSelectionNothingTurns) {
    const qorhost::ArtId id = bar();
    // The bar is created selected, so the selection has to be dropped first.
    session.host().runEvent([&] { doc().deselectAll(); });
    const auto before = anchors(id);
    // The entry can still be chosen with nothing selected; it just leaves the art as it was.
    ASSERT_TRUE(choose("Rotate selection to X"));
    EXPECT_EQ(anchors(id), before);
}

TEST_F(ProjectionFlyoutTest, LayoutsCadtoolsAndPages) {
    ASSERT_TRUE(choose("Panel Compact View"));
    EXPECT_TRUE(gGlobals.compactProjPanel);
    EXPECT_EQ(state().projection.window.size().height, 104);
    ASSERT_TRUE(choose("Panel Normal View"));
    EXPECT_FALSE(gGlobals.compactProjPanel);

    // Takes the alerts raised so far, so that the comparison below sees just those of the two
    // loads.
    newAlerts();
    ASSERT_TRUE(choose("Load CADtools projection"));
    ASSERT_TRUE(choose("Load CADtools scale"));
    // No CADtools in this host: each load says so, then that it failed.
    const std::string missing = "CADtools plugin cannot be found, preferences updated to not sync with CADtools.";
    EXPECT_EQ(newAlerts(), (std::vector<std::string>{missing, "Could not get CADtools qor settings.", missing,
                                                     "Could not get CADtools scale settings."}));

    ASSERT_TRUE(choose("Online Support"));
    EXPECT_EQ(ui().webLoads().back(), "https://www.morvain.com/support/");
    ASSERT_TRUE(choose("Online Documentation"));
    EXPECT_EQ(ui().webLoads().back(), "https://www.morvain.com/documentation/quorvane-docs/");

    const auto entries = ui().openFlyout(state().projection.window.handle());
    // Asserted before the indexing below, which reads as far as entry 13.
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[0].id, "cube");
    EXPECT_EQ(entries[1].title, "Create cylinder primitive");
    EXPECT_EQ(entries[13].id, "******");
    EXPECT_EQ(entries[13].title, "-");
}

TEST_F(ProjectionFlyoutTest, EntriesAreDisabledWithoutADocument) {
    ASSERT_TRUE(session.closeDocument());
    session.flush();
    for (const auto& e : ui().openFlyout(state().projection.window.handle())) {
        // Separators are recognised by their title and skipped, since the check concerns the
        // entries that can be chosen.
        if (e.title != "-") { EXPECT_FALSE(e.enabled) << e.id; }
    }
}

}  // namespace
