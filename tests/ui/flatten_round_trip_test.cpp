// Round trips a user makes through the menu commands, the Projection panel's face buttons, its flyout and
// recorded actions: art projected onto a face and flattened back, or turned to an axis and back, comes back
// in its own shape and orientation, whether it lies in a group or not and on whichever face.

#include "panels_fixture.h"

#include "platform/host/document/document.h"
#include "platform/values/segpoint.h"

#include <string>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;

constexpr std::uint32_t kShift = 1;

// An L-shaped flag: no turn or mirror maps it onto itself, so a turned result cannot pass for the drawing.
const std::vector<ArtboardPoint> kFlag = {{100, 100}, {180, 100}, {180, 130}, {130, 130}, {130, 160}, {100, 160}};

class FlattenRoundTrip : public PanelsTest {
protected:
    qorhost::Document& doc() { return *session.document(); }

    qorhost::ArtId path(const std::vector<ArtboardPoint>& points, qorhost::ArtId parent) {
        std::vector<ArtboardSegPoint> segs;
        for (ArtboardPoint p : points) segs.emplace_back(p);
        return doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, parent);
    }
    // The flag alone in the layer, selected.
    qorhost::ArtId flagAtTopLevel() {
        qorhost::ArtId id = 0;
        session.host().runEvent([&] {
            doc().deselectAll();
            id = path(kFlag, doc().currentLayer());
            doc().select(id);
        });
        return id;
    }
    // The flag in a group with a larger rectangle well away from it; only the flag is selected.
    qorhost::ArtId flagInGroup() {
        qorhost::ArtId id = 0;
        session.host().runEvent([&] {
            doc().deselectAll();
            const qorhost::ArtId g = doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnTop,
                                                  doc().currentLayer());
            path({{300, 250}, {420, 250}, {420, 340}, {300, 340}}, g);
            id = path(kFlag, g);
            doc().select(id);
        });
        return id;
    }
    std::vector<ArtboardPoint> anchors(qorhost::ArtId id) {
        std::vector<ArtboardPoint> out;
        for (const auto& s : doc().segments(id)) out.push_back(s.p);
        return out;
    }
    void menu(const char* item) {
        ASSERT_EQ(session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked) << item;
    }
    void flyout(const char* item) {
        ASSERT_TRUE(ui().chooseFlyout(state().projection.window.handle(), item)) << ui().lastRefusal();
    }
    void view(double tilt, double turn) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, turn); });
    }
};

void expectNear(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << "anchor " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << "anchor " << i;
    }
}

// The drawing back in its own shape and orientation: every anchor moved by one and the same vector.
void expectSameUpToAMove(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& drawing) {
    ASSERT_EQ(got.size(), drawing.size());
    const ArtboardPoint move = got[0] - drawing[0];
    std::vector<ArtboardPoint> moved;
    for (ArtboardPoint p : drawing) moved.push_back(p + move);
    expectNear(got, moved, 0.01);
}

}  // namespace

// A selected member of a group turns about the middle of its own bounds, as the same art does at top level:
// the group it lies in does not move its pin.
TEST_F(FlattenRoundTrip, AMemberOfAGroupEndsWhereTheSameArtAtTopLevelEnds) {
    struct Trip {
        const char* there;
        const char* back;
        bool fromFlyout;
    };
    for (const Trip& t : {Trip{"Project to Left", "Unproject (flatten) from Left", false},
                          Trip{"Rotate selection to X", "Unrotate selection from X", true}}) {
        SCOPED_TRACE(t.there);
        auto run = [&](qorhost::ArtId id) {
            if (t.fromFlyout) {
                flyout(t.there);
                flyout(t.back);
            } else {
                menu(t.there);
                menu(t.back);
            }
            return anchors(id);
        };
        const std::vector<ArtboardPoint> alone = run(flagAtTopLevel());
        const qorhost::ArtId member = flagInGroup();
        const std::vector<ArtboardPoint> grouped = run(member);
        expectNear(grouped, alone, 0.01);
        expectSameUpToAMove(grouped, kFlag);
    }
}

// Projected onto a bottom face and flattened back from it, the drawing comes back unturned at every turn of
// the view, from the menu commands, from the panel's buttons (Shift-click flattens) and when played back.
TEST_F(FlattenRoundTrip, BottomFacesGiveTheDrawingBackAtEveryTurn) {
    struct Face {
        const char* project;
        const char* flatten;
        std::size_t button;
    };
    const Face faces[] = {{"Project to Bottom (Left)", "Unproject (flatten) from Bottom (Left)", qor::proj::TopLeftButton},
                          {"Project to Bottom (Right)", "Unproject (flatten) from Bottom (Right)", qor::proj::TopRightButton}};
    for (double turn : {15.0, 30.0, 45.0, 60.0, 80.0}) {
        view(-25, turn);
        for (const Face& f : faces) {
            SCOPED_TRACE(std::string(f.project) + " turn " + std::to_string(turn));
            qorhost::ArtId flag = flagAtTopLevel();
            menu(f.project);
            const std::vector<ArtboardPoint> onFace = anchors(flag);
            menu(f.flatten);
            expectSameUpToAMove(anchors(flag), kFlag);

            // The panel's button projects onto the bottom face while the view is seen from below.
            flag = flagAtTopLevel();
            ASSERT_TRUE(click(state().projection[f.button]));
            expectSameUpToAMove(anchors(flag), onFace);
            ASSERT_TRUE(click(state().projection[f.button], kShift));
            expectSameUpToAMove(anchors(flag), kFlag);
        }
    }
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(FlattenRoundTrip, APlayedBackBottomFlatteningGivesTheDrawingBack) {
    view(-25, 30);
    session.setRecording(true);
    flagAtTopLevel();
    menu("Project to Bottom (Right)");
    menu("Unproject (flatten) from Bottom (Right)");
    session.setRecording(false);
    const qorhost::ArtId flag = flagAtTopLevel();
    ASSERT_EQ(session.playRecorded(0, false), kQorNoErr);
    ASSERT_EQ(session.playRecorded(1, false), kQorNoErr);
    expectSameUpToAMove(anchors(flag), kFlag);
}
