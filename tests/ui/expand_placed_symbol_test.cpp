// Placing a symbol of axonometric art: the selection handler swaps the instance for a copy of the symbol's art
// and asks in "Expand to axonometric" onto which face of the view it goes; the chosen button expands it.

#include "panels_fixture.h"

#include "geometry/plane_transform.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/runtime/host_edits.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace uitest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using qorhost::ArtId;

constexpr const char* kDialog = "Expand to axonometric";

class ExpandPlacedSymbolTest : public PanelsTest {
protected:
    qorhost::Document& doc() { return *session.document(); }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }

    Art rect(const ArtboardRect& r) {
        Art a;
        run([&] { a = Art::newRect(r); });
        return a;
    }
    // A live object made from a rectangle, as the panel's Create button makes it.
    Art object(const ArtboardRect& r) {
        Art source = rect(r);
        run([&] {
            hdi::core::currentDocument()->deselectAll();
            source.select();
            plugin().createTransformationObject();
        });
        const Art made = plugin().objects.currentRecord.art;
        EXPECT_TRUE(qor::isTransformationObject(made));
        run([] { hdi::core::currentDocument()->deselectAll(); });
        return made;
    }
    Art group(const std::vector<Art>& members) {
        Art g;
        run([&] {
            g = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
            for (Art m : members) m.reorder(hdi::core::kPlaceInsideOnBottom, g);
        });
        return g;
    }
    // Places the symbol centred on the point, as the host's Place Symbol does; the dialog's button is pressed.
    void place(const std::string& symbol, ArtboardPoint at, const std::string& button) {
        ui().onDialog(kDialog, [button](qorhost::Interface& u, QorHandle dialog) {
            EXPECT_TRUE(u.pressButton(dialog, button)) << u.lastRefusal();
        }, true);
        const std::size_t before = ui().dialogsRun().size();
        std::string why;
        ASSERT_TRUE(session.edit("Place Symbol", [&](qorhost::Document& d) {
            return qorhost::edits::placeSymbol(d, symbol, nullptr, at);
        }, &why)) << why;
        ASSERT_EQ(ui().dialogsRun().size(), before + 1);
        EXPECT_EQ(ui().dialogsRun().back(), kDialog);
    }
    // The top-level art of the layer that is selected.
    std::vector<Art> selectedTopLevel() {
        std::vector<Art> out;
        for (ArtId id : doc().selection())
            if (doc().parent(id) == doc().currentLayer()) out.emplace_back(id);
        return out;
    }
    std::size_t countOf(qorhost::ArtKind kind) {
        const std::vector<ArtId> all = doc().allArt();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](ArtId id) { return doc().kind(id) == kind; }));
    }
    static std::vector<ArtboardPoint> anchors(const Art& art) {
        std::vector<ArtboardPoint> out;
        if (art.isPath())
            for (const auto& s : art.path().segPoints()) out.push_back(s.p);
        for (const Art& c : art.children()) {
            const std::vector<ArtboardPoint> inner = anchors(c);
            out.insert(out.end(), inner.begin(), inner.end());
        }
        return out;
    }
    static void expectSamePoints(std::vector<ArtboardPoint> got, std::vector<ArtboardPoint> want) {
        const auto byXY = [](ArtboardPoint a, ArtboardPoint b) {
            return std::abs(a.x - b.x) > 1e-6 ? a.x < b.x : a.y < b.y;
        };
        std::sort(got.begin(), got.end(), byXY);
        std::sort(want.begin(), want.end(), byXY);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
        }
    }
};

TEST_F(ExpandPlacedSymbolTest, GroupOfAnObjectAndAPathExpandsOntoTheLeftFaceAndStaysSelected) {
    Art obj = object({0, 0, 100, 50});
    const Art path = rect({200, 10, 260, 40});
    const std::vector<ArtboardPoint> flat = anchors(path);
    Art bracket = group({obj, path});
    ASSERT_EQ(doc().newSymbol("Bracket", bracket.id()), "Bracket");
    const ArtboardPoint centre = bracket.bounds().center();
    run([&] { bracket.translate(0, 400); });  // out of the way; the symbol keeps its own copy

    gGlobals.popArtResize = false;
    place("Bracket", centre, "Left");

    EXPECT_EQ(countOf(qorhost::ArtKind::SymbolInstance), 0u);
    EXPECT_TRUE(plugin().objects.popArtPlaced.isEmpty());
    EXPECT_TRUE(plugin().objects.currentRecord.art.isEmpty());
    // Only the placed group is selected, whole; the original group is not.
    const std::vector<Art> selected = selectedTopLevel();
    ASSERT_EQ(selected.size(), 1u);
    const Art placed = selected.front();
    ASSERT_TRUE(placed.isGroup());
    EXPECT_FALSE(placed == bracket);
    EXPECT_TRUE(doc().isFullySelected(placed.id()));
    EXPECT_EQ(placed.childCount(), 2);
    // The placed object is expanded into plain art: the only live object left is the original.
    EXPECT_EQ(countOf(qorhost::ArtKind::PluginArt), 1u);
    EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor PopArt");

    // The path lies on the left face, projected about the centre of where the instance stood.
    std::vector<ArtboardPoint> pathWant;
    for (ArtboardPoint p : flat) pathWant.push_back(qor::projectPoint(p, centre, 9, gGlobals.currentProjection));
    const Art placedPath = placed.lastChild();
    ASSERT_TRUE(placedPath.isPath());
    expectSamePoints(anchors(placedPath), pathWant);
    // Vertical edges stay vertical on a side face.
    const std::vector<ArtboardPoint> got = anchors(placedPath);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[0].x, got[3].x, 1e-9);
    EXPECT_NEAR(got[1].x, got[2].x, 1e-9);

    // The object's part is what expanding the original in the orientation Qor Left gives, moved back by the
    // offset the original was moved out of the way by.
    Art twin;
    run([&] {
        qor::TransformationRecord r = qor::readTransformationRecord(obj);
        r.orientation = qor::kQorLeft;
        qor::writeTransformationRecord(r, obj);
        bracket.translate(0, -400);
        twin = plugin().expandTransformationObject(obj);
    });
    ASSERT_FALSE(twin.isEmpty());
    expectSamePoints(anchors(placed.firstChild()), anchors(twin));
}

TEST_F(ExpandPlacedSymbolTest, OneObjectExpandsIntoPlainArtThatIsSelectedAndResizedToTheDocumentScale) {
    gGlobals.scaleRatio = 10;  // the object is made at 1:10
    Art obj = object({0, 0, 100, 50});
    run([&] {
        qor::TransformationRecord r = qor::readTransformationRecord(obj);
        r.extrusion = 20;
        qor::writeTransformationRecord(r, obj);
    });
    ASSERT_EQ(doc().newSymbol("Lid", obj.id()), "Lid");
    run([&] { obj.dispose(); });
    gGlobals.scaleRatio = 20;  // placed into a drawing at 1:20
    const ArtboardPoint at{300, 300};

    struct Outcome {
        Art art;
        ArtboardRect bounds;
    };
    const auto placeOnce = [&](bool resize) {
        gGlobals.popArtResize = resize;
        place("Lid", at, "Top (R)");
        Outcome o;
        const std::vector<Art> selected = selectedTopLevel();
        EXPECT_EQ(selected.size(), 1u);
        if (selected.empty()) return o;
        o.art = selected.front();
        o.bounds = o.art.bounds();
        return o;
    };
    Outcome kept = placeOnce(false);
    ASSERT_FALSE(kept.art.isEmpty());
    EXPECT_FALSE(kept.art.isPluginArt());
    EXPECT_EQ(countOf(qorhost::ArtKind::PluginArt), 0u);
    EXPECT_EQ(countOf(qorhost::ArtKind::SymbolInstance), 0u);
    run([&] { kept.art.translate(0, 1000); });

    const Outcome resized = placeOnce(true);
    ASSERT_FALSE(resized.art.isEmpty());
    EXPECT_FALSE(resized.art.isPluginArt());
    // Scaled by 10 / 20 about the centre of the document view.
    const ArtboardPoint v = hdi::core::currentDocument()->currentView().center();
    EXPECT_NEAR(resized.bounds.left, v.x + 0.5 * (kept.bounds.left - v.x), 1e-6);
    EXPECT_NEAR(resized.bounds.right, v.x + 0.5 * (kept.bounds.right - v.x), 1e-6);
    EXPECT_NEAR(resized.bounds.top, v.y + 0.5 * (kept.bounds.top - v.y), 1e-6);
    EXPECT_NEAR(resized.bounds.bottom, v.y + 0.5 * (kept.bounds.bottom - v.y), 1e-6);
    gGlobals.popArtResize = false;
}

TEST_F(ExpandPlacedSymbolTest, CancelLeavesNeitherTheInstanceNorTheCopyAndOriginalArtKeepsTheCopyFlat) {
    const Art obj = object({0, 0, 100, 50});
    ASSERT_EQ(doc().newSymbol("Qor PopArt Plate", rect({0, 100, 80, 140}).id()), "Qor PopArt Plate");
    const std::size_t paths = countOf(qorhost::ArtKind::Path);

    place("Qor PopArt Plate", {400, 400}, "Cancel");
    EXPECT_EQ(countOf(qorhost::ArtKind::SymbolInstance), 0u);
    EXPECT_EQ(countOf(qorhost::ArtKind::Path), paths);
    EXPECT_TRUE(plugin().objects.popArtPlaced.isEmpty());

    place("Qor PopArt Plate", {400, 400}, "Original art");
    EXPECT_EQ(countOf(qorhost::ArtKind::SymbolInstance), 0u);
    const std::vector<Art> selected = selectedTopLevel();
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_TRUE(selected.front().isPath());  // the one-member group gave way to its member
    const ArtboardRect b = selected.front().bounds();
    EXPECT_NEAR(b.width(), 80, 1e-9);  // flat, unprojected
    EXPECT_NEAR(std::abs(b.height()), 40, 1e-9);
    EXPECT_NEAR(b.center().x, 400, 1e-9);
    EXPECT_NEAR(b.center().y, 400, 1e-9);
    EXPECT_TRUE(qor::isTransformationObject(obj));
}

// The expansion runs inside the dialog's event loop: the application context is pushed for every host call
// it makes and popped at its end.
TEST_F(ExpandPlacedSymbolTest, ExpandingPushesTheApplicationContextForItsWork) {
    struct DepthProbe : qorhost::DocumentObserver {
        qorhost::Host* host = nullptr;
        std::vector<int> depths;
        void artChanged(qorhost::Document&, ArtId) override { depths.push_back(host->appContextDepth()); }
    } probe;
    probe.host = &session.host();
    const Art path = rect({0, 0, 60, 30});
    doc().addObserver(&probe);
    run([&] {
        plugin().objects.popArtPlaced = path;
        gGlobals.anchorPoint = path.bounds().center();
        plugin().popArtToView(10);
    });
    doc().removeObserver(&probe);
    ASSERT_FALSE(probe.depths.empty());
    EXPECT_EQ(*std::min_element(probe.depths.begin(), probe.depths.end()), 1);
    EXPECT_EQ(session.host().appContextDepth(), 0);
}

}  // namespace
}  // namespace uitest
