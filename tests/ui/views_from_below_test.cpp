// A view from below is the view from above turned over top to bottom on the page. Every operation given the
// mirrored drawing and the mirrored gesture in the view from below makes the mirror of what it makes from
// above: the face buttons and menu projections with a live object among plain art, the dialogs and tools on
// the bottom face, the Auxiliary Projection panel's Move and Extrude, and drags of the Arc and Qor tools.

#include "panels_fixture.h"

#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/transformations_panel.h"

#include "platform/framework/art.h"
#include "platform/host/document/document.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;
namespace axisdlg = qor::axisdlg;
namespace movedlg = qor::movedlg;

constexpr std::uint32_t kShift = 1, kAlt = 2;

// The page turned over about the line y = 150.
ArtboardPoint mirrored(ArtboardPoint p) { return {p.x, 300 - p.y}; }

// The plain art and the live object's source: L shapes of unequal arms, which read otherwise turned or mirrored.
const std::vector<ArtboardPoint> kPlainL{{60, 100}, {120, 100}, {120, 112}, {72, 112}, {72, 150}, {60, 150}};
const std::vector<ArtboardPoint> kObjectL{{160, 110}, {200, 110}, {200, 122}, {172, 122}, {172, 180}, {160, 180}};

// Which way round one run goes: from above as drawn, or from below with every point turned over.
struct Side {
    bool below = false;
    ArtboardPoint at(ArtboardPoint p) const { return below ? mirrored(p) : p; }
    // A turn typed in a dialog or a panel: counter-clockwise on the screen from above is clockwise from below.
    std::string turn(double degrees) const { return std::to_string(below ? -degrees : degrees); }
    // A menu item on the top face from above, on the bottom face from below.
    std::string item(const std::string& top, const std::string& bottom) const { return below ? bottom : top; }
};

// The orientation a mirrored object takes from below: the top faces' become the bottom faces'.
std::int64_t mirroredOrientation(std::int64_t o) {
    switch (o) {
        case qor::kQorTopLeft: return qor::kQorBottomLeft;
        case qor::kQorTopRight: return qor::kQorBottomRight;
        default: return o;
    }
}

// What the document shows: every anchor and handle of every path in the layers (an object's source and
// result alike), and the orientation of every object.
struct Picture {
    std::vector<ArtboardPoint> points;
    std::vector<std::int64_t> orientations;
};

class ViewsFromBelow : public PanelsTest {
protected:
    ViewsFromBelow() {
        for (const char* panel : {"Quorvane Transformations", "Quorvane Auxiliary Projection"})
            EXPECT_TRUE(ui().showWindow(ui().window(panel))) << ui().lastRefusal();
    }
    qorhost::Document& doc() { return *session.document(); }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }

    // Tilt 30 and turn 30 from above, tilt -30 from below; the auxiliary projection is the view's; no
    // reference points in use.
    void view(const Side& s) {
        run([&] {
            plugin().setProjectionFromTiltTurn(s.below ? -30 : 30, 30);
            gGlobals.auxProjection = gGlobals.currentProjection;
            gGlobals.useRefPts = false;
        });
    }
    // Reference points in use, turned over from below: the top faces' points become the bottom faces'.
    void referencePoints(const Side& s) {
        run([&] {
            mvGlobals& g = gGlobals;
            g.useRefPts = true;
            g.commonQorPt = s.at({400, 160});
            g.commonLeftPt = s.at({60, 200});
            g.commonRightPt = s.at({260, 210});
            (s.below ? g.commonBottomLeftPt : g.commonTopLeftPt) = s.at({100, 40});
            (s.below ? g.commonBottomRightPt : g.commonTopRightPt) = s.at({220, 50});
            (s.below ? g.commonTopLeftPt : g.commonBottomLeftPt) = s.at({90, 260});
            (s.below ? g.commonTopRightPt : g.commonBottomRightPt) = s.at({240, 270});
        });
    }
    void clear() {
        run([&] {
            for (const qorhost::ArtId a : doc().allArt())
                if (doc().parent(a) == doc().currentLayer()) doc().dispose(a);
        });
    }
    qorhost::ArtId path(const std::vector<ArtboardPoint>& points, const Side& s, bool closed = true) {
        qorhost::ArtId id = 0;
        run([&] {
            std::vector<ArtboardSegPoint> segs;
            for (const ArtboardPoint p : points) segs.emplace_back(s.at(p));
            id = doc().newPath(segs, closed, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
        });
        return id;
    }
    // The L made into an object by the Transformations panel, extruded 12 pt, its orientation chosen there.
    qorhost::ArtId object(const Side& s, std::size_t orientationRadio = qor::xf::Front) {
        const qorhost::ArtId source = path(kObjectL, s);
        run([&] {
            doc().deselectAll();
            doc().select(source);
        });
        EXPECT_TRUE(click(plugin().xform[qor::xf::Create]));
        EXPECT_TRUE(enter(plugin().xform[qor::xf::ExtrusionField], "12"));
        if (orientationRadio != qor::xf::Front) {
            EXPECT_TRUE(click(plugin().xform[orientationRadio]));
        }
        return plugin().objects.currentRecord.art.id();
    }
    // The plain L and the extruded object, both selected.
    void lAndObject(const Side& s, std::size_t orientationRadio = qor::xf::Front) {
        clear();
        const qorhost::ArtId object = this->object(s, orientationRadio);
        const qorhost::ArtId plain = path(kPlainL, s);
        run([&] {
            doc().deselectAll();
            doc().select(plain);
            doc().select(object);
        });
    }
    void menu(const std::string& item) {
        EXPECT_EQ(session.invokeMenu(item), qorhost::Session::MenuResult::Invoked) << item;
    }
    // The tool chosen, on the top face (the bottom face from below) or the right face.
    void tool(const char* name, std::int32_t face) {
        ASSERT_TRUE(session.selectTool(name));
        for (int i = 0; i < 3 && plugin().faceCode != face; ++i) {
            session.hover({700, 700}, kAlt);
            session.hover({700, 700});
        }
        ASSERT_EQ(plugin().faceCode, face);
    }
    // Press, drag through the points, release at the last; the clock moves on first, so that no press is
    // taken for the second click of a double click.
    void drag(const Side& s, const std::vector<ArtboardPoint>& points, std::uint32_t modifiers = 0) {
        session.advanceClock(1);
        session.mouseDown(s.at(points.front()), modifiers);
        for (std::size_t i = 1; i < points.size(); ++i) session.dragTo(s.at(points[i]), modifiers);
        session.mouseUp(s.at(points.back()), modifiers);
    }
    // The tool's Alt-click, which sets the anchor the dialog turns about, opens its dialog: the face radio that
    // names the top face from above and the bottom face from below, then the texts, then OK.
    void axisDialog(const Side& s, const char* toolName, const char* title, qor::FaceDialog& d,
                    const std::vector<std::pair<std::size_t, std::string>>& texts) {
        tool(toolName, 7);
        ui().onDialog(title, [&](qorhost::Interface& u, QorHandle h) {
            EXPECT_TRUE(u.click(d[axisdlg::Top].handle()));
            for (const auto& [row, text] : texts) EXPECT_TRUE(u.setText(d[row].handle(), text));
            u.pressOK(h);
        }, true);
        session.advanceClock(1);
        session.mouseDown(s.at({150, 150}), kAlt);
        session.mouseUp(s.at({150, 150}), kAlt);
    }
    // A click sets the tool's anchor, then the drag on the top or bottom face.
    void transformTool(const Side& s, const char* name, ArtboardPoint anchor, std::vector<ArtboardPoint> points) {
        tool(name, 7);
        drag(s, {anchor});
        drag(s, points);
    }
    void aux(std::size_t button, const char* distance) {
        auto& a = state().auxProjection;
        EXPECT_TRUE(enter(a[qor::auxp::DistanceField], distance));
        EXPECT_TRUE(click(a[button]));
    }

    Picture picture() {
        Picture out;
        for (const qorhost::ArtId id : doc().allArt()) {
            if (doc().kind(id) == qorhost::ArtKind::Path)
                for (const ArtboardSegPoint& s : doc().segments(id)) out.points.insert(out.points.end(), {s.p, s.in, s.out});
            if (doc().kind(id) == qorhost::ArtKind::PluginArt)
                out.orientations.push_back(qor::readTransformationRecord(hdi::core::Art(static_cast<qorsuite::ArtID>(id))).orientation);
        }
        return out;
    }
};

// Each point of `want` matched with one of `got`, none twice.
void expectSamePoints(const std::vector<ArtboardPoint>& got, std::vector<ArtboardPoint> want) {
    ASSERT_EQ(got.size(), want.size());
    std::size_t unmatched = 0;
    for (const ArtboardPoint p : got) {
        const auto it = std::find_if(want.begin(), want.end(), [&](ArtboardPoint q) { return p.equalsWithin(q, 1e-6); });
        if (it == want.end()) {
            if (++unmatched <= 3) ADD_FAILURE() << "no mirror for (" << p.x << ", " << p.y << ")";
            continue;
        }
        want.erase(it);
    }
    EXPECT_EQ(unmatched, 0u);
}

}  // namespace

TEST_F(ViewsFromBelow, EachOperationMakesTheMirrorOfWhatItMakesFromAbove) {
    const auto& panel = state().projection;
    const auto& bar = state().controlBar;
    auto& dialogs = plugin().axisDialogs;
    using Step = std::function<void(const Side&)>;
    const Step lAndAnObject = [&](const Side& s) { lAndObject(s); };
    const auto onFace = [&](const char* top, const char* bottom) {
        return [&, top, bottom](const Side& s) {
            lAndObject(s);
            menu(s.item(top, bottom));
        };
    };
    const Step onTopLeft = onFace("Project to Top (Left)", "Project to Bottom (Left)");
    const Step onTopRight = onFace("Project to Top (Right)", "Project to Bottom (Right)");
    const auto lToMove = [&](std::vector<ArtboardPoint> l) {
        return [&, l](const Side& s) {
            clear();
            const qorhost::ArtId id = path(l, s);
            run([&] { doc().select(id); });
        };
    };
    const Step nothing = [&](const Side&) { clear(); };
    const auto arc = [&](std::int32_t face, double lean) {
        return [&, face, lean](const Side& s) {
            tool("QorArcTool", face);
            std::vector<ArtboardPoint> points{{300, 100}};
            for (int i = 1; i <= 10; ++i) points.push_back({300 + lean * i, 100 + 4.0 * i});
            drag(s, points);
        };
    };
    const auto qorTool = [&](const Side& s) {
        ASSERT_TRUE(session.selectTool("QorTool"));
        drag(s, {{160, 150}, {170, 146}, {185, 141}, {195, 138}});
    };
    struct Row {
        const char* what;
        Step draw, act;
        bool givesTheDrawingBack = false;
    };
    const Row rows[] = {
        // Face buttons and menus, a live object among plain art.
        {"Projection panel top-left button", lAndAnObject, [&](const Side&) { click(panel[qor::proj::TopLeftButton]); }},
        {"Projection panel top-right button", lAndAnObject, [&](const Side&) { click(panel[qor::proj::TopRightButton]); }},
        {"control bar top-left button", lAndAnObject, [&](const Side&) { click(bar[qor::bar::TopLeftButton]); }},
        {"control bar top-right button", lAndAnObject, [&](const Side&) { click(bar[qor::bar::TopRightButton]); }},
        {"menu, left face of the top", lAndAnObject,
         [&](const Side& s) { menu(s.item("Project to Top (Left)", "Project to Bottom (Left)")); }},
        {"menu, right face of the top", lAndAnObject,
         [&](const Side& s) { menu(s.item("Project to Top (Right)", "Project to Bottom (Right)")); }},
        {"menu, left face of the top, reference points in use",
         [&](const Side& s) {
             referencePoints(s);
             lAndObject(s);
         },
         [&](const Side& s) { menu(s.item("Project to Top (Left)", "Project to Bottom (Left)")); }},
        {"Projection panel top-right button, reference points in use",
         [&](const Side& s) {
             referencePoints(s);
             lAndObject(s);
         },
         [&](const Side&) { click(panel[qor::proj::TopRightButton]); }},
        {"an object in Qor Left projected by the menu", [&](const Side& s) { lAndObject(s, qor::xf::QorLeft); },
         [&](const Side& s) { menu(s.item("Project to Top (Left)", "Project to Bottom (Left)")); }},
        {"panel button, then its Shift-click", lAndAnObject,
         [&](const Side&) {
             click(panel[qor::proj::TopRightButton]);
             click(panel[qor::proj::TopRightButton], kShift);
         },
         true},
        {"menu projection, then the menu's flattening", lAndAnObject,
         [&](const Side& s) {
             menu(s.item("Project to Top (Left)", "Project to Bottom (Left)"));
             menu(s.item("Unproject (flatten) from Top (Left)", "Unproject (flatten) from Bottom (Left)"));
         },
         true},
        // Dialogs and tools on the top face, the bottom face from below, after the menu laid the art there.
        {"Rotate Art on Axis", onTopRight,
         [&](const Side& s) {
             axisDialog(s, "QorRotateTool", "Rotate Art on Axis", dialogs.rotate, {{axisdlg::FirstField, s.turn(30)}});
         }},
        {"Scale Art on Axis", onTopRight,
         [&](const Side& s) {
             axisDialog(s, "QorScaleTool", "Scale Art on Axis", dialogs.scale,
                        {{axisdlg::FirstField, "150"}, {axisdlg::SecondField, "70"}});
         }},
        {"Shear Art on Axis", onTopLeft,
         [&](const Side& s) {
             axisDialog(s, "QorShearTool", "Shear Art on Axis", dialogs.shear,
                        {{axisdlg::FirstField, s.turn(25)}, {axisdlg::SecondField, s.turn(20)}});
         }},
        {"Axonometric Move", onTopLeft,
         [&](const Side& s) {
             ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle h) {
                 const qor::FaceDialog& m = dialogs.move;
                 EXPECT_TRUE(u.click(m[movedlg::Top].handle()));
                 EXPECT_TRUE(u.enterText(m[movedlg::DistanceField].handle(), "20"));
                 EXPECT_TRUE(u.enterText(m[movedlg::AngleField].handle(), s.turn(30)));
                 u.pressOK(h);
             }, true);
             menu("Axonometric Move...");
         }},
        {"Rotate tool", onTopRight,
         [&](const Side& s) { transformTool(s, "QorRotateTool", {150, 150}, {{220, 150}, {215, 130}, {205, 115}}); }},
        {"Scale tool", onTopLeft,
         [&](const Side& s) { transformTool(s, "QorScaleTool", {150, 150}, {{200, 180}, {215, 188}, {230, 195}}); }},
        {"Shear tool", onTopRight,
         [&](const Side& s) { transformTool(s, "QorShearTool", {150, 150}, {{150, 110}, {160, 110}, {172, 112}}); }},
        {"Extrude tool Alt drag up the Y axis", lAndAnObject,
         [&](const Side& s) {
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             drag(s, {{60, 100}, {61, 90}, {62, 70}}, kAlt);
         }},
        // The Auxiliary Projection panel along the view's depth axis.
        {"Auxiliary Projection panel Move", lAndAnObject, [&](const Side&) { aux(qor::auxp::Move, "24"); }},
        {"Auxiliary Projection panel Extrude", lToMove(kPlainL), [&](const Side&) { aux(qor::auxp::Extrude, "24"); }},
        // Arcs from empty canvas: square to the start direction (a tie of which way the arc leaves), and off it.
        {"Arc tool on the right face, square to the start", nothing, arc(1, 0)},
        {"Arc tool on the left face, square to the start", nothing, arc(4, 0)},
        {"Arc tool on the top face, square to the start", nothing, arc(7, 0)},
        {"Arc tool on the right face, off square", nothing, arc(1, 0.3)},
        {"Arc tool from a path, square to its tangent",
         [&](const Side& s) {
             clear();
             path({{300, 60}, {300, 140}}, s, false);
         },
         [&](const Side& s) {
             tool("QorArcTool", 1);
             const hdi::core::Angle z = gGlobals.currentProjection.zAxis;
             std::vector<ArtboardPoint> points{{300, 100}};
             for (int i = 1; i <= 10; ++i) points.push_back(s.at(s.at({300, 100}).moved(4.0 * i, z)));
             session.hover(s.at(points.front()));
             drag(s, points);
         }},
        // The Qor tool released exactly the snap distance from the L's upper edge, and from two edges at once.
        {"Qor tool released the snap distance off an edge",
         lToMove({{172, 135}, {232, 135}, {232, 155}, {192, 155}, {192, 205}, {172, 205}}), qorTool},
        {"Qor tool released as far from two edges",
         lToMove({{192, 135}, {252, 135}, {252, 155}, {212, 155}, {212, 205}, {192, 205}}), qorTool},
    };

    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Picture made[2];
        for (const bool below : {false, true}) {
            SCOPED_TRACE(below ? "from below" : "from above");
            const Side side{below};
            view(side);
            r.draw(side);
            const Picture drawn = picture();
            r.act(side);
            made[below] = picture();
            if (r.givesTheDrawingBack) {
                expectSamePoints(made[below].points, drawn.points);
                EXPECT_EQ(made[below].orientations, drawn.orientations);
            } else {
                EXPECT_FALSE(made[below].points == drawn.points) << "nothing changed";
            }
            EXPECT_TRUE(newAlerts().empty());
            EXPECT_TRUE(ui().failures().empty());
            ui().clearFailures();
        }
        std::vector<ArtboardPoint> want;
        for (const ArtboardPoint p : made[0].points) want.push_back(mirrored(p));
        expectSamePoints(made[1].points, want);
        std::vector<std::int64_t> orientations;
        for (const std::int64_t o : made[0].orientations) orientations.push_back(mirroredOrientation(o));
        EXPECT_EQ(made[1].orientations, orientations);
        clear();
    }
}
