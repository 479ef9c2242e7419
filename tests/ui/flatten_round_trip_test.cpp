// Round trips a user makes through the menu commands, the Projection panel's face buttons, its flyout and
// recorded actions: art projected onto a face and flattened back, or turned to an axis and back, comes back
// in its own shape and orientation, whether it lies in a group or not and on whichever face.

#include "panels_fixture.h"

#include "objects/objects_state.h"
#include "platform/host/document/document.h"
#include "platform/host/document/path_geometry.h"
#include "platform/values/segpoint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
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

// ---- every command that projects and flattens, round trips with the pin left unset -------------------------

namespace {

using hdi::core::ArtboardSegPoint;

// Art as the user has it; none of it maps onto itself by a half turn, so that a pin off the middle shows.
// Each kind of art the host moves in its own way is in a drawing of its own, most beside a triangle.
enum class Drawing {
    Triangle,
    SeveralArts,
    Group,
    CompoundPath,
    StraightLines,
    PointText,
    PlacedImage,
    SymbolInstance,
    TransformationObject,
    Ellipse
};

const Drawing kDrawings[] = {Drawing::Triangle,    Drawing::SeveralArts,    Drawing::Group,
                             Drawing::CompoundPath, Drawing::StraightLines, Drawing::PointText,
                             Drawing::PlacedImage, Drawing::SymbolInstance, Drawing::TransformationObject,
                             Drawing::Ellipse};

const char* drawingName(Drawing d) {
    switch (d) {
        case Drawing::Triangle: return "a triangle";
        case Drawing::SeveralArts: return "several arts";
        case Drawing::Group: return "a group";
        case Drawing::CompoundPath: return "a compound path";
        case Drawing::StraightLines: return "a triangle, a vertical and a horizontal line";
        case Drawing::PointText: return "a point text";
        case Drawing::PlacedImage: return "a triangle and a placed image";
        case Drawing::SymbolInstance: return "a triangle and a symbol instance";
        case Drawing::TransformationObject: return "a transformation object and a compound path";
        case Drawing::Ellipse: return "a triangle and an ellipse";
    }
    return "";
}

// Projects and flattens through every command that does it, the reference points off.
class UnsetPinRoundTrip : public FlattenRoundTrip {
protected:
    UnsetPinRoundTrip() {
        ui().showWindow(ui().window("Quorvane Projection"));
        ui().showWindow(ui().window("Quorvane Auxiliary Projection"));
        session.host().runEvent([] {
            gGlobals.useRefPts = false;
            gGlobals.copyArt = false;
            gGlobals.stylizeProjection = false;
            gGlobals.rotateEllipses = true;
        });
    }

    // The view as the user types it into the Projection panel.
    void typeView(double tilt, double turn) {
        const QorHandle panel = ui().window("Quorvane Projection");
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(panel, "Enter a value for the turn setting"), std::to_string(turn)));
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(panel, "Enter a vlue for the tilt setting"), std::to_string(tilt)));
    }

    qorhost::ArtId curved(qorhost::ArtId parent) {
        // Its handles reach well beyond its anchors: only the curve's own extremes give its middle.
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({300, 100}, {300, 100}, {320, 30}, true),
                                                 ArtboardSegPoint({380, 120}, {395, 40}, {380, 120}, true),
                                                 ArtboardSegPoint({330, 150})};
        return doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, parent);
    }
    // The drawing, alone selected; the art whose place is checked in `paths`.
    void draw(Drawing d, std::vector<qorhost::ArtId>& paths) {
        session.host().runEvent([&] {
            doc().deselectAll();
            const qorhost::ArtId layer = doc().currentLayer();
            const std::vector<ArtboardPoint> triangle = {{100, 100}, {190, 100}, {100, 160}};
            std::vector<qorhost::ArtId> selected;
            const auto line = [&](ArtboardPoint a, ArtboardPoint b) {
                return doc().newPath({ArtboardSegPoint(a), ArtboardSegPoint(b)}, false, qorhost::PaintOrder::InsideOnTop, layer);
            };
            switch (d) {
                case Drawing::Triangle: selected = paths = {path(triangle, layer)}; break;
                case Drawing::SeveralArts:
                    selected = paths = {path(triangle, layer), curved(layer),
                                        path({{150, 250}, {260, 250}, {260, 290}, {150, 290}}, layer)};
                    break;
                case Drawing::Group: {
                    const qorhost::ArtId g = doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnTop, layer);
                    paths = {path(triangle, g), curved(g)};
                    selected = {g};
                    break;
                }
                case Drawing::CompoundPath: {
                    const qorhost::ArtId c =
                        doc().newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::InsideOnTop, layer);
                    paths = {path({{100, 100}, {220, 100}, {100, 180}}, c), path({{110, 110}, {150, 110}, {110, 140}}, c)};
                    selected = {c};
                    break;
                }
                case Drawing::StraightLines:
                    // The lines after the triangle: mapped, their width or height is zero or not by rounding.
                    selected = paths = {path(triangle, layer), line({400, 100}, {400, 300}), line({150, 250}, {350, 250})};
                    break;
                case Drawing::PointText: selected = paths = {doc().newText("Label", {300, 200}, qorhost::PaintOrder::InsideOnTop, layer)}; break;
                case Drawing::PlacedImage:
                    selected = paths = {path(triangle, layer), doc().newPlaced(qorhost::ArtKind::Placed, {300, 150, 400, 220}, "photo.png",
                                                                               qorhost::PaintOrder::InsideOnTop, layer)};
                    break;
                case Drawing::SymbolInstance: {
                    const qorhost::ArtId mark = path({{0, 0}, {60, 0}, {60, 40}, {0, 40}}, layer);
                    const std::string symbol = doc().newSymbol("Mark", mark);
                    doc().dispose(mark);
                    selected = paths = {path(triangle, layer),
                                        doc().placeSymbol(symbol, hdi::core::TransformMatrix::translation(320, 180),
                                                          qorhost::PaintOrder::InsideOnTop, layer)};
                    break;
                }
                case Drawing::TransformationObject: {
                    const qorhost::ArtId source = path({{100, 100}, {220, 110}, {110, 170}}, layer);
                    const qorhost::ArtId c =
                        doc().newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::InsideOnTop, layer);
                    path({{400, 300}, {520, 300}, {520, 420}, {400, 420}}, c);
                    path({{420, 320}, {470, 320}, {440, 380}}, c);
                    doc().select(source);
                    plugin().createTransformationObject();
                    doc().deselectAll();
                    const qorhost::ArtId object = plugin().objects.currentRecord.art.id();
                    selected = paths = {object, c};
                    break;
                }
                case Drawing::Ellipse: {
                    const qorhost::ArtId ellipse = doc().newPath(qorhost::ellipseSegments({600, 125, 700, 175}), true,
                                                                 qorhost::PaintOrder::InsideOnTop, layer);
                    selected = paths = {path(triangle, layer), ellipse};
                    break;
                }
            }
            for (qorhost::ArtId id : selected) doc().select(id);
        });
    }
    // Where the art lies: the points of paths, of the paths in containers and in a live object's source (its
    // result is drawn anew in the orientation of the face it was last put on), and the corners of the bounds
    // of any other art.
    std::vector<ArtboardSegPoint> points(const std::vector<qorhost::ArtId>& arts) {
        std::vector<ArtboardSegPoint> out;
        for (qorhost::ArtId id : arts) {
            switch (doc().kind(id)) {
                case qorhost::ArtKind::Path:
                    for (const ArtboardSegPoint& s : doc().segments(id)) out.push_back(s);
                    break;
                case qorhost::ArtKind::Group:
                case qorhost::ArtKind::CompoundPath: {
                    const std::vector<ArtboardSegPoint> inside = points(doc().children(id));
                    out.insert(out.end(), inside.begin(), inside.end());
                    break;
                }
                case qorhost::ArtKind::PluginArt: {
                    const std::vector<ArtboardSegPoint> source = points(doc().children(doc().editGroup(id)));
                    out.insert(out.end(), source.begin(), source.end());
                    break;
                }
                default: {
                    const hdi::core::ArtboardRect b = doc().bounds(id).value_or(hdi::core::ArtboardRect());
                    out.emplace_back(ArtboardPoint{b.left, b.top});
                    out.emplace_back(ArtboardPoint{b.right, b.bottom});
                }
            }
        }
        return out;
    }
};

double farthest(const std::vector<ArtboardSegPoint>& a, const std::vector<ArtboardSegPoint>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (const auto& [p, q] : {std::pair{a[i].p, b[i].p}, std::pair{a[i].in, b[i].in}, std::pair{a[i].out, b[i].out}})
            d = std::max(d, std::hypot(p.x - q.x, p.y - q.y));
    return d;
}

}  // namespace

// Projected and flattened back, or flattened and projected back, with no reference points: the art returns
// where it was, whichever command did it, whatever kind of art, from above or below and at either end turn.
TEST_F(UnsetPinRoundTrip, ProjectingAndFlatteningGiveTheArtBackWhereItWas) {
    // Project and flatten actions recorded with nothing selected, to be played on each drawing.
    session.setRecording(true);
    for (const char* item : {"Project to Top (Left)", "Unproject (flatten) from Top (Left)", "Project to Bottom (Right)",
                             "Unproject (flatten) from Bottom (Right)"})
        menu(item);
    session.setRecording(false);
    ASSERT_EQ(session.recordedActions().size(), 4u);

    const auto& panel = state().projection;
    const auto& bar = state().controlBar;
    const auto button = [&](const hdi::core::Widget& w, std::uint32_t keys) {
        return [&, keys] { EXPECT_TRUE(click(w, keys)); };
    };
    const auto item = [&](const char* name) { return [&, name] { menu(name); }; };
    const auto played = [&](std::size_t i) { return [&, i] { EXPECT_EQ(session.playRecorded(i, false), kQorNoErr); }; };
    const auto aux = [&](const char* name) {
        return [&, name] {
            session.host().runEvent([] { gGlobals.auxProjection = gGlobals.currentProjection; });
            EXPECT_TRUE(ui().click(ui().find(ui().window("Quorvane Auxiliary Projection"), name)));
        };
    };
    // The faces a caller can take art off: the top and bottom ones at every turn, the side ones between.
    enum Views { TopAndBottom, Top, Bottom, Sides };
    struct Caller {
        const char* name;
        std::function<void()> project, flatten;
        Views views;
        bool takesLiveObjects = true;  // the Auxiliary Projection panel refuses them
    };
    const Caller callers[] = {
        {"panel top-left button", button(panel[qor::proj::TopLeftButton], 0), button(panel[qor::proj::TopLeftButton], kShift), TopAndBottom},
        {"panel top-right button", button(panel[qor::proj::TopRightButton], 0), button(panel[qor::proj::TopRightButton], kShift), TopAndBottom},
        {"panel left button", button(panel[qor::proj::LeftButton], 0), button(panel[qor::proj::LeftButton], kShift), Sides},
        {"panel right button", button(panel[qor::proj::RightButton], 0), button(panel[qor::proj::RightButton], kShift), Sides},
        {"bar top-left button", button(bar[qor::bar::TopLeftButton], 0), button(bar[qor::bar::TopLeftButton], kShift), TopAndBottom},
        {"bar top-right button", button(bar[qor::bar::TopRightButton], 0), button(bar[qor::bar::TopRightButton], kShift), TopAndBottom},
        {"bar left button", button(bar[qor::bar::LeftButton], 0), button(bar[qor::bar::LeftButton], kShift), Sides},
        {"bar right button", button(bar[qor::bar::RightButton], 0), button(bar[qor::bar::RightButton], kShift), Sides},
        {"menu Top (Left)", item("Project to Top (Left)"), item("Unproject (flatten) from Top (Left)"), Top},
        {"menu Top (Right)", item("Project to Top (Right)"), item("Unproject (flatten) from Top (Right)"), Top},
        {"menu Left", item("Project to Left"), item("Unproject (flatten) from Left"), Sides},
        {"menu Right", item("Project to Right"), item("Unproject (flatten) from Right"), Sides},
        {"menu Bottom (Left)", item("Project to Bottom (Left)"), item("Unproject (flatten) from Bottom (Left)"), Bottom},
        {"menu Bottom (Right)", item("Project to Bottom (Right)"), item("Unproject (flatten) from Bottom (Right)"), Bottom},
        {"Auxiliary Projection panel", aux("Project"), aux("Flatten"), Sides, false},
        {"played Top (Left)", played(0), played(1), Top},
        {"played Bottom (Right)", played(2), played(3), Bottom},
    };
    struct View {
        double tilt, turn;
    };
    const auto viewsOf = [](Views v) -> std::vector<View> {
        switch (v) {
            case TopAndBottom: return {{30, 30}, {-30, 30}, {30, 0}, {30, 90}, {-30, 0}, {-30, 90}};
            case Top: return {{30, 30}, {30, 0}, {30, 90}};
            case Bottom: return {{-30, 30}, {-30, 0}, {-30, 90}};
            case Sides: return {{30, 30}, {-30, 30}, {60, 70}};
        }
        return {};
    };

    for (const Caller& c : callers) {
        for (const View& v : viewsOf(c.views)) {
            typeView(v.tilt, v.turn);
            for (Drawing d : kDrawings) {
                if (d == Drawing::TransformationObject && !c.takesLiveObjects) continue;
                for (bool projectFirst : {true, false}) {
                    SCOPED_TRACE(std::string(c.name) + ", tilt " + std::to_string(v.tilt) + " turn " +
                                 std::to_string(v.turn) + ", " + drawingName(d) +
                                 (projectFirst ? ", projected first" : ", flattened first"));
                    std::vector<qorhost::ArtId> paths;
                    draw(d, paths);
                    const std::vector<ArtboardSegPoint> drawn = points(paths);
                    (projectFirst ? c.project : c.flatten)();
                    ASSERT_GT(farthest(points(paths), drawn), 1.0) << "the first command left the art where it was";
                    (projectFirst ? c.flatten : c.project)();
                    EXPECT_LT(farthest(points(paths), drawn), 1e-9);
                    EXPECT_TRUE(newAlerts().empty());
                }
            }
        }
    }
}
