// Every command that changes the selection, run on the pieces the user sees: a compound part (an outline with
// a hole and an island in it), a compound part and a group with a locked or a hidden member. Each command is
// driven through its producer (menu, panel button, flyout, dialog, tool drag, Transform Again) and must act on
// the piece as one: its members stay its members, the ones that move all move by one map, and locked and
// hidden art stays exactly as it was.

#include "panels_fixture.h"

#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/interface_state.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/transformations_panel.h"

#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/host/document/document.h"
#include "platform/values/segpoint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace uitest {
namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using qorhost::ArtId;
namespace axisdlg = qor::axisdlg;
namespace movedlg = qor::movedlg;

constexpr std::uint32_t kAlt = hdi::core::kAltKey;

// The affine map a x + b y + c taking `from` onto `to`, from three of the points that span the plane.
struct Affine {
    double a, b, c, d, e, f;
    ArtboardPoint apply(ArtboardPoint p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
};
std::optional<Affine> affineFrom(const std::vector<ArtboardPoint>& from, const std::vector<ArtboardPoint>& to) {
    for (std::size_t i = 0; i + 2 < from.size(); ++i) {
        const ArtboardPoint p = from[i], q = from[i + 1], r = from[i + 2];
        const double det = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
        if (std::fabs(det) < 1e-6) continue;
        // Solve for each output coordinate: [x y 1] * (a b c) = out.
        const auto solve = [&](double up, double uq, double ur) {
            const double a = ((uq - up) * (r.y - p.y) - (ur - up) * (q.y - p.y)) / det;
            const double b = ((ur - up) * (q.x - p.x) - (uq - up) * (r.x - p.x)) / det;
            return std::array<double, 3>{a, b, up - a * p.x - b * p.y};
        };
        const auto x = solve(to[i].x, to[i + 1].x, to[i + 2].x);
        const auto y = solve(to[i].y, to[i + 1].y, to[i + 2].y);
        return Affine{x[0], x[1], x[2], y[0], y[1], y[2]};
    }
    return std::nullopt;
}

enum class Fixed { None, Locked, Hidden };
enum class Kind { Compound, Group };

struct Fixture {
    const char* name;
    Kind kind;
    Fixed fixed;
    std::size_t fixedMember = 2;  // of a compound part: 1 the hole, 2 the island
};
const Fixture kFixtures[] = {
    {"compound part", Kind::Compound, Fixed::None},
    {"compound part with a hidden island", Kind::Compound, Fixed::Hidden},
    {"compound part with a locked island", Kind::Compound, Fixed::Locked},
    {"compound part with a locked hole", Kind::Compound, Fixed::Locked, 1},
    {"group with a locked member", Kind::Group, Fixed::Locked},
    {"group with a hidden member", Kind::Group, Fixed::Hidden},
};

// What a command does to the piece: moves it (all of it by one map), moves it and leaves a copy where it was,
// extrudes it (its solids built inside it), takes it into a transformation object, gives it back as it was (an
// object released), or restyles the member pressed (with the compound path it belongs to, which is drawn with
// one style).
// A live object made of the piece and turned shows it, or leaves it once expanded, turned as one but for its locked
// or hidden member. Projected with the draw settings, the piece is drawn with them (a compound part with a locked
// or hidden member, drawn as one shape, is left a compound part).
enum class Effect {
    Moves, MovesLeavingCopy, Extrudes, TakenIntoObject, GivenBack, Restyles, ShownTurned, ExpandedTurned, Drawn
};

class CommandsOnPiecesTest : public PanelsTest {
public:
    using PanelsTest::click;
    using PanelsTest::plugin;
    using PanelsTest::session;
    using PanelsTest::state;
    using PanelsTest::ui;

protected:
    CommandsOnPiecesTest() {
        for (const hdi::core::Widget* w : {static_cast<const hdi::core::Widget*>(&plugin().ui.auxProjection.window),
                                           static_cast<const hdi::core::Widget*>(&plugin().ui.transformations.window)})
            EXPECT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
        gGlobals.useRefPts = false;
        gGlobals.copyArt = false;
        gGlobals.stylizeProjection = false;
    }
public:
    qorhost::Document& doc() { return *session.document(); }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }

    ArtId path(const std::vector<ArtboardPoint>& pts, ArtId parent) {
        std::vector<ArtboardSegPoint> segs;
        for (ArtboardPoint p : pts) segs.emplace_back(p);
        return doc().newPath(segs, true, qorhost::PaintOrder::InsideOnBottom, parent);
    }
    std::vector<ArtboardPoint> anchors(ArtId id) {
        std::vector<ArtboardPoint> out;
        for (const auto& s : doc().segments(id)) out.push_back(s.p);
        return out;
    }

    // A clean document holding the fixture, the piece selected as the user selects it (a click on it).
    void build(const Fixture& f) {
        run([&] {
            doc().deselectAll();
            for (ArtId c : doc().children(doc().currentLayer())) doc().dispose(c);
            gGlobals.anchorPoint = hdi::core::kUnsetPoint;
            if (f.kind == Kind::Compound) {
                piece = doc().newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::InsideOnTop,
                                     doc().currentLayer());
                members = {path({{100, 100}, {260, 100}, {260, 200}, {100, 200}}, piece),  // outline
                           path({{130, 120}, {190, 120}, {190, 180}, {130, 180}}, piece),  // hole
                           path({{145, 170}, {175, 170}, {160, 135}}, piece)};             // island
                hdi::core::PathStyle st = hdi::core::PathStyle::standard();
                st.fill.evenOdd = true;
                doc().setStyle(piece, st);
            } else {
                piece = doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
                members = {path({{100, 100}, {160, 100}, {160, 150}, {100, 150}}, piece),
                           path({{110, 170}, {170, 170}, {140, 210}}, piece),
                           path({{200, 100}, {260, 100}, {260, 150}, {200, 150}}, piece)};
            }
            fixed = f.fixed == Fixed::None ? qorhost::kNoArt : members[f.kind == Kind::Compound ? f.fixedMember : 2];
            if (f.fixed == Fixed::Locked) doc().setLocked(fixed, true);
            if (f.fixed == Fixed::Hidden) doc().setHidden(fixed, true);
            doc().select(piece);
        });
        for (ArtId m : members) {
            before.push_back(anchors(m));
            stylesBefore.push_back(*doc().style(m));
        }
    }

    std::size_t fixedIndex() const {
        return static_cast<std::size_t>(std::find(members.begin(), members.end(), fixed) - members.begin());
    }

    bool inside(ArtId art, ArtId container) {
        for (ArtId p = doc().parent(art); p != qorhost::kNoArt; p = doc().parent(p))
            if (p == container) return true;
        return false;
    }

    // The piece after the command: nothing said, the locked or hidden member untouched; then its members kept and
    // all those that move moved by one map that is not the identity; or its members all still inside it, its
    // solids built; or, taken into an object, whole and unchanged inside the object's edit group.
    void check(Effect effect, const Fixture& f) {
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        if (effect == Effect::ShownTurned || effect == Effect::ExpandedTurned) {
            // One copy of the piece, in the object's result or left by its expansion in its place.
            ArtId shown = qorhost::kNoArt;
            if (effect == Effect::ShownTurned) {
                const ArtId object = doc().parent(doc().parent(piece));
                ASSERT_EQ(doc().kind(object), qorhost::ArtKind::PluginArt);
                const std::vector<ArtId> result = doc().children(doc().resultGroup(object));
                ASSERT_EQ(result.size(), 1u);
                shown = result[0];
            } else {
                EXPECT_FALSE(doc().exists(piece));
                const std::vector<ArtId> layer = doc().children(doc().currentLayer());
                ASSERT_EQ(layer.size(), 1u);
                shown = layer[0];
            }
            EXPECT_EQ(doc().kind(shown),
                      f.kind == Kind::Compound ? qorhost::ArtKind::CompoundPath : qorhost::ArtKind::Group);
            const std::vector<ArtId> copies = doc().children(shown);
            ASSERT_EQ(copies.size(), members.size());
            if (fixed != qorhost::kNoArt) {
                const ArtId kept = copies[fixedIndex()];
                EXPECT_EQ(anchors(kept), before[fixedIndex()]) << "locked or hidden art is shown where it stands";
                EXPECT_TRUE(f.fixed == Fixed::Locked ? doc().isLocked(kept) : doc().isHidden(kept));
            }
            expectMovedAsOne(copies);
            return;
        }
        ASSERT_TRUE(doc().exists(piece));
        if (fixed != qorhost::kNoArt) {
            EXPECT_EQ(anchors(fixed), before[fixedIndex()]) << "locked or hidden art is never changed";
            EXPECT_TRUE(f.fixed == Fixed::Locked ? doc().isLocked(fixed) : doc().isHidden(fixed));
            EXPECT_TRUE(inside(fixed, piece)) << "locked or hidden art stays in its piece";
        }
        if (effect == Effect::Drawn) {
            if (fixed != qorhost::kNoArt && f.kind == Kind::Compound) {
                EXPECT_EQ(doc().children(piece), members);
                EXPECT_EQ(doc().parent(piece), doc().currentLayer());
                EXPECT_EQ(*doc().style(piece), stylesBefore[0]);
            }
            return;
        }
        if (effect == Effect::MovesLeavingCopy) {
            // One copy, just below the piece and unselected, one piece of the same kind holding what the command
            // changed where it was: the locked or hidden member, which stays where it is, is not doubled there.
            const std::vector<ArtId> layer = doc().children(doc().currentLayer());
            ASSERT_EQ(layer.size(), 2u) << "one copy of the piece, beside it";
            ASSERT_EQ(layer[0], piece) << "the copy lies below the piece";
            const ArtId copy = layer[1];
            EXPECT_EQ(doc().kind(copy), doc().kind(piece));
            EXPECT_FALSE(doc().isSelected(copy));
            std::vector<std::vector<ArtboardPoint>> expected, held;
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i] != fixed) expected.push_back(before[i]);
            for (ArtId c : doc().children(copy)) {
                held.push_back(anchors(c));
                EXPECT_FALSE(doc().isLocked(c) || doc().isHidden(c));
            }
            EXPECT_EQ(held, expected);
        }
        if (effect == Effect::Extrudes) {
            for (ArtId m : members) EXPECT_TRUE(inside(m, piece)) << "no member leaves the piece";
            return;
        }
        EXPECT_EQ(doc().children(piece), members) << "the piece keeps its members, in their order";
        if (effect == Effect::TakenIntoObject) {
            const ArtId edit = doc().parent(piece);
            ASSERT_EQ(doc().kind(doc().parent(edit)), qorhost::ArtKind::PluginArt);
            EXPECT_EQ(doc().children(edit), std::vector<ArtId>{piece});
            for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(anchors(members[i]), before[i]);
            return;
        }
        EXPECT_EQ(doc().parent(piece), doc().currentLayer());
        if (effect == Effect::GivenBack || effect == Effect::Restyles) {
            for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(anchors(members[i]), before[i]);
        }
        if (effect == Effect::Restyles) {
            // The first member was pressed: in a compound part every member shows its new width, in a group
            // that member alone.
            EXPECT_NE(doc().style(members[0])->stroke.width, stylesBefore[0].stroke.width) << "nothing restyled";
            for (std::size_t i = 1; i < members.size(); ++i)
                EXPECT_EQ(*doc().style(members[i]),
                          f.kind == Kind::Compound ? *doc().style(members[0]) : stylesBefore[i]) << "member " << i;
        }
        if (effect == Effect::GivenBack || effect == Effect::Restyles) return;
        expectMovedAsOne(members);
    }

    // The paths standing for the members now (the members, or their copies), all but the locked or hidden one
    // moved from where the members were by one map that is not the identity.
    void expectMovedAsOne(const std::vector<ArtId>& now) {
        const std::optional<Affine> map = affineFrom(before[0], anchors(now[0]));
        ASSERT_TRUE(map);
        const ArtboardPoint probe = map->apply({1000, 700});
        EXPECT_GT(probe.distanceTo({1000, 700}) + std::fabs(map->a - 1) + std::fabs(map->e - 1), 1e-3)
            << "the command changed nothing";
        for (std::size_t i = 1; i < members.size(); ++i) {
            if (members[i] == fixed) continue;
            const std::vector<ArtboardPoint> at = anchors(now[i]);
            ASSERT_EQ(at.size(), before[i].size());
            for (std::size_t k = 0; k < at.size(); ++k)
                EXPECT_LT(at[k].distanceTo(map->apply(before[i][k])), 1e-6)
                    << "member " << i << " anchor " << k << " moved apart from the piece";
        }
    }

    // One press of a tool, or a drag through the points.
    void toolGesture(const char* tool, const std::vector<ArtboardPoint>& pts, std::uint32_t modifiers = 0) {
        ASSERT_TRUE(session.selectTool(tool));
        session.mouseDown(pts.front(), modifiers);
        for (std::size_t i = 1; i < pts.size(); ++i) session.dragTo(pts[i], modifiers);
        session.mouseUp(pts.back(), modifiers);
    }
    // An Alt-click of a transform tool opens its dialog; the left face is chosen, the first field typed and OK
    // pressed.
    void dialogOK(const char* tool, const char* title, qor::FaceDialog& d, const char* value, bool copy = false) {
        ui().onDialog(title, [&](qorhost::Interface& u, QorHandle h) {
            EXPECT_TRUE(u.click(d[axisdlg::Left].handle()));
            EXPECT_TRUE(u.enterText(d[axisdlg::FirstField].handle(), value));
            // The box shows the last operation's choice: it is clicked only to change it.
            if (qor::as<hdi::core::Checkbox>(d[axisdlg::Copy]).checked() != copy) {
                EXPECT_TRUE(u.click(d[axisdlg::Copy].handle()));
            }
            u.pressOK(h);
        }, true);
        toolGesture(tool, {{400, 400}}, kAlt);
    }

    ArtId piece = qorhost::kNoArt, fixed = qorhost::kNoArt;
    std::vector<ArtId> members;
    std::vector<std::vector<ArtboardPoint>> before;
    std::vector<hdi::core::PathStyle> stylesBefore;
};

TEST_F(CommandsOnPiecesTest, EveryCommandActsOnThePieceAsOneAndLeavesLockedAndHiddenArtAlone) {
    using T = CommandsOnPiecesTest;
    struct Command {
        const char* name;
        Effect effect;
        std::function<void(T&)> run;
    };
    const auto menu = [](const char* item) {
        return [item](T& t) {
            EXPECT_EQ(t.session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        };
    };
    const auto auxButton = [](std::size_t row) {
        return [row](T& t) { EXPECT_TRUE(t.click(t.plugin().ui.auxProjection[row])); };
    };
    const auto flyout = [](const char* title) {
        return [title](T& t) { EXPECT_TRUE(t.ui().chooseFlyout(t.state().projection.window.handle(), title)); };
    };
    // The command recorded on the piece and taken back, then played: it acts on the piece as the command does.
    // With the dialog's title, it is played with the dialog shown and OK pressed on what was recorded.
    const auto played = [](std::function<void(T&)> command, const char* dialog = nullptr) {
        return [command, dialog](T& t) {
            t.session.setRecording(true);
            command(t);
            t.session.setRecording(false);
            ASSERT_FALSE(t.session.recordedActions().empty());
            ASSERT_TRUE(t.session.undo());
            if (dialog) t.ui().onDialog(dialog, [](qorhost::Interface& u, QorHandle h) { u.pressOK(h); }, true);
            EXPECT_EQ(t.session.playRecorded(t.session.recordedActions().size() - 1, dialog != nullptr), kQorNoErr);
        };
    };
    const Command commands[] = {
        {"Project to Left", Effect::Moves, menu("Project to Left")},
        {"Project to Top (Right)", Effect::Moves, menu("Project to Top (Right)")},
        {"Unproject (flatten) from Left", Effect::Moves, menu("Unproject (flatten) from Left")},
        {"Auxiliary Projection: Project", Effect::Moves, auxButton(qor::auxp::Project)},
        {"Auxiliary Projection: Flatten", Effect::Moves, auxButton(qor::auxp::Flatten)},
        {"Rotate Art on Axis", Effect::Moves,
         [](T& t) { t.dialogOK("QorRotateTool", "Rotate Art on Axis", t.plugin().axisDialogs.rotate, "30"); }},
        {"Scale Art on Axis", Effect::Moves,
         [](T& t) { t.dialogOK("QorScaleTool", "Scale Art on Axis", t.plugin().axisDialogs.scale, "150"); }},
        {"Shear Art on Axis", Effect::Moves,
         [](T& t) { t.dialogOK("QorShearTool", "Shear Art on Axis", t.plugin().axisDialogs.shear, "20"); }},
        {"Axonometric Move", Effect::Moves,
         [](T& t) {
             t.ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle h) {
                 EXPECT_TRUE(u.enterText(t.plugin().axisDialogs.move[movedlg::DistanceField].handle(), "25"));
                 u.pressOK(h);
             }, true);
             EXPECT_EQ(t.session.invokeMenu("Axonometric Move...", "Axonometric"),
                       qorhost::Session::MenuResult::Invoked);
         }},
        {"Rotate tool drag", Effect::Moves,
         [](T& t) { t.toolGesture("QorRotateTool", {{300, 150}, {300, 170}, {290, 200}}); }},
        {"Scale tool drag", Effect::Moves,
         [](T& t) { t.toolGesture("QorScaleTool", {{300, 220}, {320, 240}, {340, 260}}); }},
        {"Shear tool drag", Effect::Moves,
         [](T& t) { t.toolGesture("QorShearTool", {{300, 220}, {310, 220}, {330, 220}}); }},
        {"Qor tool drag", Effect::Moves, [](T& t) { t.toolGesture("QorTool", {{150, 110}, {170, 110}, {200, 112}}); }},
        {"Rotate tool Alt drag", Effect::MovesLeavingCopy,
         [](T& t) { t.toolGesture("QorRotateTool", {{300, 150}, {300, 170}, {290, 200}}, kAlt); }},
        {"Scale tool Alt drag", Effect::MovesLeavingCopy,
         [](T& t) { t.toolGesture("QorScaleTool", {{300, 220}, {320, 240}, {340, 260}}, kAlt); }},
        {"Shear tool Alt drag", Effect::MovesLeavingCopy,
         [](T& t) { t.toolGesture("QorShearTool", {{300, 220}, {310, 220}, {330, 220}}, kAlt); }},
        {"Rotate Art on Axis, a copy", Effect::MovesLeavingCopy,
         [](T& t) { t.dialogOK("QorRotateTool", "Rotate Art on Axis", t.plugin().axisDialogs.rotate, "30", true); }},
        {"Scale Art on Axis, a copy", Effect::MovesLeavingCopy,
         [](T& t) { t.dialogOK("QorScaleTool", "Scale Art on Axis", t.plugin().axisDialogs.scale, "150", true); }},
        {"Shear Art on Axis, a copy", Effect::MovesLeavingCopy,
         [](T& t) { t.dialogOK("QorShearTool", "Shear Art on Axis", t.plugin().axisDialogs.shear, "20", true); }},
        {"Qor tool Alt drag", Effect::MovesLeavingCopy,
         [](T& t) { t.toolGesture("QorTool", {{150, 110}, {170, 110}, {200, 112}}, kAlt); }},
        {"Transform Again", Effect::Moves,
         [](T& t) {
             // A turn made on other art, then done again on the piece.
             const std::vector<ArtId> pieceSelection = t.doc().selection();
             ArtId other = qorhost::kNoArt;
             t.run([&] {
                 t.doc().deselectAll();
                 other = t.path({{500, 500}, {540, 500}, {540, 530}}, t.doc().currentLayer());
                 t.doc().select(other);
             });
             t.dialogOK("QorRotateTool", "Rotate Art on Axis", t.plugin().axisDialogs.rotate, "25");
             t.run([&] {
                 t.doc().deselectAll();
                 t.doc().select(t.piece);
             });
             std::string why;
             EXPECT_TRUE(t.session.transformAgain(&why)) << why;
         }},
        {"Extrude tool Alt drag", Effect::Extrudes,
         [](T& t) { t.toolGesture("QorExtrudeTool", {{150, 110}, {150, 100}, {150, 80}}, kAlt); }},
        {"Extrude Path", Effect::Extrudes, menu("Extrude Path")},
        {"Rotate selection to X", Effect::Moves, flyout("Rotate selection to X")},
        {"Unrotate selection from Z", Effect::Moves, flyout("Unrotate selection from Z")},
        {"Create Transformation Object", Effect::TakenIntoObject,
         [](T& t) { EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::Create])); }},
        {"Create Transformation Object, then Release", Effect::GivenBack,
         [](T& t) {
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::Create]));
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::Release]));
         }},
        {"Create Transformation Object, turned to Left", Effect::ShownTurned,
         [](T& t) {
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::Create]));
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::QorLeft]));
         }},
        {"Create Transformation Object, turned to Left, expanded", Effect::ExpandedTurned,
         [](T& t) {
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::Create]));
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::QorLeft]));
             EXPECT_TRUE(t.click(t.plugin().xform[qor::xf::Expand]));
         }},
        {"Line tool width click", Effect::Restyles, [](T& t) { t.toolGesture("QorLineTool", {{100, 125}}); }},
        {"Projection panel Left with the draw settings", Effect::Drawn,
         [](T& t) {
             gGlobals.stylizeProjection = true;
             EXPECT_TRUE(t.click(t.plugin().ui.projection[qor::proj::LeftButton]));
             gGlobals.stylizeProjection = false;
         }},
        {"Project to Left, played", Effect::Moves, played(menu("Project to Left"))},
        {"Rotate Art on Axis, played with its dialog", Effect::Moves,
         played([](T& t) { t.dialogOK("QorRotateTool", "Rotate Art on Axis", t.plugin().axisDialogs.rotate, "30"); },
                "Rotate Art on Axis")},
    };
    for (const Fixture& f : kFixtures) {
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(c.name) + " on a " + f.name);
            before.clear();
            stylesBefore.clear();
            build(f);
            c.run(*this);
            check(c.effect, f);
        }
    }
}

// Art taken into an object from several groups, and from the layer between them, goes back into each at Release,
// where it stood among the art that stayed. An object the user moved to another group or layer gives its art back
// just above itself, in its order.
TEST_F(CommandsOnPiecesTest, ReleaseGivesArtTakenFromSeveralGroupsBackWhereItStood) {
    struct Case {
        const char* name;
        bool nested;       // the second group inside the first, between two of its members
        bool objectMoved;  // the object moved to the top of the layer before Release
    };
    const Case cases[] = {
        {"two groups and a path between them", false, false},
        {"a group in a group", true, false},
        {"the object moved to the layer's top", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtId g1 = qorhost::kNoArt, g2 = qorhost::kNoArt, between = qorhost::kNoArt;
        std::vector<ArtId> a, b;  // the groups' paths, top first
        run([&] {
            doc().deselectAll();
            for (ArtId x : doc().children(doc().currentLayer())) doc().dispose(x);
            const ArtId layer = doc().currentLayer();
            g1 = doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnBottom, layer);
            a.clear();
            b.clear();
            for (int i = 0; i < 3; ++i) a.push_back(path({{10.0 * i, 0}, {10.0 * i + 30, 0}, {10.0 * i, 30}}, g1));
            between = path({{0, 50}, {30, 50}, {0, 80}}, layer);
            g2 = c.nested ? doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::Above, a[2])
                          : doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnBottom, layer);
            for (int i = 0; i < 3; ++i) b.push_back(path({{10.0 * i, 100}, {10.0 * i + 30, 100}, {10.0 * i, 130}}, g2));
            for (ArtId x : {a[1], between, b[0], b[2]}) doc().select(x);
        });
        const auto tree = [&] {
            return std::vector<std::vector<ArtId>>{doc().children(doc().currentLayer()), doc().children(g1),
                                                   doc().children(g2)};
        };
        const auto before = tree();
        ASSERT_TRUE(click(plugin().xform[qor::xf::Create]));
        const ArtId object = plugin().objects.currentRecord.art.id();
        ASSERT_EQ(doc().kind(object), qorhost::ArtKind::PluginArt);
        if (c.objectMoved)
            run([&] { EXPECT_TRUE(doc().reorder(object, qorhost::PaintOrder::InsideOnTop, doc().currentLayer())); });
        ASSERT_TRUE(click(plugin().xform[qor::xf::Release]));
        EXPECT_FALSE(doc().exists(object));
        for (ArtId x : {a[1], between, b[0], b[2]}) EXPECT_TRUE(doc().isSelected(x));
        if (!c.objectMoved) {
            EXPECT_EQ(tree(), before);
            continue;
        }
        const std::vector<ArtId> layer = doc().children(doc().currentLayer());
        EXPECT_EQ(layer, (std::vector<ArtId>{a[1], between, b[0], b[2], g1, g2}));
        EXPECT_EQ(doc().children(g1), (std::vector<ArtId>{a[0], a[2]}));
        EXPECT_EQ(doc().children(g2), (std::vector<ArtId>{b[1]}));
    }
}

// A group selected whole that holds a live object stays one group when projected: the object takes the face as
// a live object does (its orientation, its source only moved), the other members are projected.
TEST_F(CommandsOnPiecesTest, AGroupHoldingALiveObjectIsProjectedAsOneGroup) {
    ArtId path1 = qorhost::kNoArt, source = qorhost::kNoArt;
    run([&] {
        source = path({{100, 100}, {160, 100}, {160, 140}, {100, 140}}, doc().currentLayer());
        doc().deselectAll();
        doc().select(source);
    });
    ASSERT_TRUE(click(plugin().xform[qor::xf::Create]));
    const hdi::core::Art object = plugin().objects.currentRecord.art;
    ASSERT_TRUE(qor::isTransformationObject(object));
    run([&] {
        piece = doc().newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
        path1 = path({{200, 100}, {260, 100}, {230, 150}}, piece);
        doc().reorder(object.id(), qorhost::PaintOrder::InsideOnBottom, piece);
        doc().deselectAll();
        doc().select(piece);
    });
    const std::vector<ArtId> members = doc().children(piece);
    const auto sourceBefore = anchors(source), pathBefore = anchors(path1);
    EXPECT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(doc().children(piece), members);
    EXPECT_EQ(doc().parent(piece), doc().currentLayer());
    EXPECT_EQ(qor::readTransformationRecord(object).orientation, qor::kQorLeft);
    // The source is moved, never turned or skewed: its sides keep their lengths and directions.
    const auto sourceAfter = anchors(source);
    for (std::size_t k = 1; k < sourceAfter.size(); ++k)
        EXPECT_LT((sourceAfter[k] - sourceAfter[0]).distanceTo(sourceBefore[k] - sourceBefore[0]), 1e-9);
    EXPECT_NE(anchors(path1), pathBefore);
}

}  // namespace
}  // namespace uitest
