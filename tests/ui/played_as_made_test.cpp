// Every operation that records a host action, made through the tool, panel, menu or dialog a user makes it
// with, recorded, taken back, and played after the settings it read have changed: the playback leaves the
// document the operation left (geometry, paint, structure, names, dictionaries and selection), each played
// action one undo step named as the operation's, with the dialog (OK) as without it.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"

#include "platform/framework/illustrator.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/values/segpoint.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <functional>

namespace {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using uitest::PanelsTest;
using json = nlohmann::json;
namespace proj = qor::proj;
namespace extr = qor::extr;
namespace auxp = qor::auxp;
namespace draw = qor::draw;
namespace movedlg = qor::movedlg;

// Bit masks for the keys argument of the helpers below; they combine with |, as in kAlt | kShift
// for the ellipse drawn from its centre.
constexpr std::uint32_t kShift = hdi::core::kShiftKey, kAlt = hdi::core::kAltKey, kCtrl = hdi::core::kCtrlKey;

// setView turns these into tilts of 35.26439, -35.26439, 0 and 2 degrees, all with the same turn
// of 45.
enum class View { Above, Below, Level, Tilt2 };

// The settings an operation may read, in force while it is made. Before the playback each is turned the other
// way, and the outline width changed.
struct Settings {
    // The rows fill these fields by position: {true, 3, true} sets drawSettings, fill and widths
    // and leaves copy and refPoints false. A field put in the middle would shift the meaning of
    // the presets in the first test.
    bool drawSettings = false;  // "Draw Settings to projected art"
    // drawValues clicks the shaded button for 3 and the no-fill button for any other number, then
    // expects the fill mode to equal this value. The rows use just 0 and 3.
    int fill = 0;               // 3: "Shaded object color"
    bool widths = false;        // "Apply stroke widths to new art"
    bool copy = false;          // "Always copy"
    bool refPoints = false;     // the common reference points in use
};

// The inherited members are made public again because the table rows are lambdas that work on a
// PlayedAsMadeTest reference. Code in a TEST_F body belongs to a class derived from this one, so
// it could not reach protected members through such a reference.
class PlayedAsMadeTest : public PanelsTest {
public:
    using PanelsTest::click;
    using PanelsTest::enter;
    using PanelsTest::plugin;
    using PanelsTest::session;
    using PanelsTest::state;
    using PanelsTest::ui;

    // The two windows are opened here because apply() and the rows click their widgets. A
    // constructor cannot hold an ASSERT, which returns from the function, so a refusal is reported
    // with EXPECT and the test goes on.
    PlayedAsMadeTest() {
        // The casts give the braced list one element type, without which the loop could not deduce
        // it.
        for (const hdi::core::Widget* w : {static_cast<const hdi::core::Widget*>(&state().auxProjection.window),
                                           static_cast<const hdi::core::Widget*>(&state().drawSettings.window)})
            EXPECT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
    }
    // Looked up again at each call and dereferenced at once, so a document must be open.
    qorhost::Document& doc() { return *session.document(); }
    const qorhost::UndoHistory& history() { return *session.host().undoHistory(); }

    void setView(View v) {
        // Below is Above with the sign turned, so the pair looks at the same art from opposite
        // sides of the horizontal. Tilt2 is the last branch and gives 2 degrees, close to level
        // without being level.
        const double tilt = v == View::Above ? 35.26439 : v == View::Below ? -35.26439 : v == View::Level ? 0 : 2;
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, 45); });
    }
    // The settings as the user sets them: the Projection panel's toggles and the Draw Settings panel.
    void toggle(bool& setting, bool on, std::size_t row) {
        // A click flips the setting, so it is made only when the setting differs from what is
        // wanted; clicking regardless would switch off one that is already on. The parameter is a
        // reference to the global, so the check that follows reads the value the click left.
        if (setting != on) {
            EXPECT_TRUE(click(state().projection[row]));
        }
        EXPECT_EQ(setting, on);
    }
    // Brings the user's settings to a known state from whatever the last row or playback left. The
    // three toggles and the draw settings go through the panels, the reference points straight
    // into the globals.
    void apply(const Settings& s) {
        toggle(gGlobals.stylizeProjection, s.drawSettings, proj::WtToggle);
        toggle(gGlobals.copyArt, s.copy, proj::CopyToggle);
        toggle(gGlobals.useRefPts, s.refPoints, proj::RefPtToggle);
        // Art is made with an outline of 0.75 pt; before playback the first test types 2 pt, so an
        // action that read the panel instead of its recorded values would show it in the stroke.
        drawValues(s.fill, s.widths, "0.75 pt");
        // The points are written whether or not refPoints is on, so the rows share one set and the
        // toggle alone decides if they are used. The playback turns the toggle but leaves the
        // points as they are.
        gGlobals.commonQorPt = {420, 320};
        gGlobals.commonTopLeftPt = {120, 60};
        gGlobals.commonTopRightPt = {240, 70};
        gGlobals.commonLeftPt = {80, 220};
        gGlobals.commonRightPt = {280, 230};
        gGlobals.commonBottomLeftPt = {110, 520};
        gGlobals.commonBottomRightPt = {260, 540};
    }

    // Leaves the fill mode, the widths switch and the outline width as asked, whatever they were
    // before. The switch may be turned on for a moment so that the width can be typed, even when
    // it has to end up off.
    void drawValues(int fill, bool widths, const char* outline) {
        const auto& d = state().drawSettings;
        EXPECT_TRUE(click(d[fill == 3 ? draw::FillShaded : draw::FillNone]));
        // The width fields take a width while widths are applied.
        if (!gGlobals.extrudeApplyWt) {
            // With widths off and asked to stay off, this click turns them on, the width is typed,
            // and the click below turns them off again. With widths already on and wanted on,
            // neither click is made.
            EXPECT_TRUE(click(d[draw::ApplyWidths]));
        }
        EXPECT_TRUE(enter(d[draw::OutlineField], outline)) << ui().lastRefusal();
        // Compared with the state after typing, when widths are on: this clicks exactly when the
        // caller wants them off.
        if (gGlobals.extrudeApplyWt != widths) {
            EXPECT_TRUE(click(d[draw::ApplyWidths]));
        }
        // Both globals are read back, so a panel that took the clicks without changing the
        // settings fails here and not later as an unexplained difference in the art.
        EXPECT_EQ(gGlobals.extrudeFillMode, fill);
        EXPECT_EQ(gGlobals.extrudeApplyWt, widths);
    }

    // An L of unequal arms, red with a black outline, alone in the selection: a mirror or a move shows on it.
    void fixture() {
        // The document is edited inside a host event, as in plate(), and not through a tool or
        // panel: this is setup, not the operation under test.
        session.host().runEvent([&] {
            // Clears what the row before left behind. Layers are kept because the new path goes
            // onto the current layer.
            for (qorhost::ArtId id : doc().allArt())
                if (!doc().isLayer(id)) doc().dispose(id);
            // One arm runs 60 along x and the other 50 along y, both 15 wide, so no mirror or
            // quarter turn maps the shape onto itself.
            const std::vector<ArtboardSegPoint> segs{
                ArtboardSegPoint({200, 200}), ArtboardSegPoint({260, 200}), ArtboardSegPoint({260, 215}),
                ArtboardSegPoint({215, 215}), ArtboardSegPoint({215, 250}), ArtboardSegPoint({200, 250})};
            const qorhost::ArtId id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
            hdi::core::PathStyle style = hdi::core::PathStyle::standard();
            style.fill.on = true;
            style.fill.color = hdi::core::ArtColor::fromRGB(0.9, 0.1, 0.1);
            style.stroke.on = true;
            style.stroke.width = 1;
            doc().setStyle(id, style);
            doc().setName(id, "L");
            // Deselecting first makes the L the whole selection, which the operations act on.
            doc().deselectAll();
            doc().select(id);
        });
    }

    // A blue plate with a square hole, one compound path, alone in the selection in place of the L.
    void plate() {
        // Runs as a row's `before`, after fixture(). The L stays in the document and is merely
        // deselected, so the comparison also shows an operation that touched art outside the
        // selection.
        session.host().runEvent([&] {
            const qorhost::ArtId id =
                doc().newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
            using Box = std::array<double, 4>;
            // The plate is 80 by 70 and its hole 30 by 30, off the middle: 20 from the left edge
            // but 30 from the right, 15 from the top but 25 from the bottom.
            for (const auto& [l, t, r, b] : {Box{190, 190, 270, 260}, Box{210, 205, 240, 235}})
                doc().newPath({ArtboardSegPoint({l, t}), ArtboardSegPoint({r, t}), ArtboardSegPoint({r, b}),
                               ArtboardSegPoint({l, b})},
                              true, qorhost::PaintOrder::InsideOnBottom, id);
            hdi::core::PathStyle style = hdi::core::PathStyle::standard();
            style.fill.on = true;
            style.fill.color = hdi::core::ArtColor::fromRGB(0.2, 0.4, 0.9);
            doc().setStyle(id, style);
            doc().deselectAll();
            doc().select(id);
        });
    }

    // The document as a person compares it: the art with everything it holds, the gradients and swatches.
    json snapshot() {
        // Goes through the native file format, so whatever that format writes for the art is
        // compared without naming each property here. at() throws if one of the four parts is
        // missing, so a changed format cannot pass as two equal empty snapshots.
        const json j = json::parse(qorhost::writeNative(doc()));
        return {{"layers", j.at("layers")}, {"gradients", j.at("gradients")}, {"swatches", j.at("swatches")},
                {"symbols", j.at("symbols")}};
    }

    // Drag gestures: the press, events along the way, the release, with the modifier keys held throughout. The
    // tool is chosen unless it is already (choosing it again would drop an anchor clicked with it).
    void drag(const char* tool, ArtboardPoint from, ArtboardPoint to, std::uint32_t keys = 0, bool choose = true) {
        // A failed ASSERT in this helper leaves only the helper; the calling row carries on and
        // fails later, on the undo count or the missing recording.
        if (choose) {
            ASSERT_TRUE(session.selectTool(tool));
        }
        session.hover(from, keys);
        session.mouseDown(from, keys);
        // A drag from (262, 198) to (290, 180) sends (269, 193.5), (276, 189), (283, 184.5) and
        // (290, 180). The last step is already at the end point, so the release adds no movement
        // of its own.
        for (double f : {0.25, 0.5, 0.75, 1.0})
            session.dragTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, keys);
        session.mouseUp(to, keys);
    }
    void clickTool(const char* tool, ArtboardPoint at, std::uint32_t keys = 0) {
        // The tool is chosen on every call. A row that sets an anchor this way must follow with
        // drag(..., false), or the second choice of the tool would lose the anchor.
        ASSERT_TRUE(session.selectTool(tool));
        session.advanceClock(1);  // never a double click
        session.hover(at, keys);
        session.mouseDown(at, keys);
        session.mouseUp(at, keys);
    }
    // The Rectangle and Ellipse tools' face (1 right, 4 left, 7 top), stepped by Alt as the user steps it.
    void shapeFace(const char* tool, std::int32_t face) {
        ASSERT_TRUE(session.selectTool(tool));
        // Hovering with Alt and then without it is one press and release, so the next round counts
        // as a new press. The loop stops as soon as the face is right and makes no step at all if
        // it already is. The point (600, 600) is clear of the L and the plate.
        for (int i = 0; i < 3 && plugin().faceCode != face; ++i) {
            session.hover({600, 600}, kAlt);
            session.hover({600, 600});
        }
        ASSERT_EQ(plugin().faceCode, face);
    }
    // A dialog answered by typing into fields (by widget) and pressing OK.
    void answer(const char* title, std::vector<std::pair<hdi::core::Widget, std::string>> texts,
                std::function<void(qorhost::Interface&)> more = {}) {
        // This only registers the reply, so it must be called before the click or menu command
        // that opens the dialog. The texts and `more` are captured by value because answer() has
        // returned by the time the dialog runs.
        ui().onDialog(title, [texts, more](qorhost::Interface& u, QorHandle d) {
            for (const auto& [w, t] : texts) EXPECT_TRUE(u.enterText(w.handle(), t)) << t;
            // Runs after the fields are filled and before OK, which is where a row presses further
            // controls such as Copy. An empty function is skipped.
            if (more) more(u);
            u.pressOK(d);
        }, true);
    }

    // Links a recorded event to the title of the dialog that its playback opens. The titles must
    // match those the rows pass to answer(). An event not listed gives null, and the playback then
    // registers no reply for it.
    static const char* dialogOf(const std::string& event) {
        if (event == "Morvain_Quorvane_Scale") return "Scale Art on Axis";
        if (event == "Morvain_Quorvane_Rotate") return "Rotate Art on Axis";
        if (event == "Morvain_Quorvane_Shear") return "Shear Art on Axis";
        if (event == "Morvain_Quorvane_Move") return "Axonometric Move";
        if (event == "Morvain_Quorvane_Rect") return "Create Rectangle/Box";
        if (event == "Morvain_Quorvane_Ellipse") return "Create Ellipse/Cylinder";
        return nullptr;
    }
};

// What differs between two snapshots, numbers within a hair (projection tags are kept in single precision).
void differences(const json& a, const json& b, const std::string& at, std::vector<std::string>& out) {
    // Stops going deeper once more than 12 differences are listed, so two quite different
    // documents still give a readable message. The check is made on entry, so the list can end a
    // little longer than that.
    if (out.size() > 12) return;
    // Numbers are handled before the types are compared because the JSON library keeps integers
    // and floating point numbers as different types: 60 and 60.0 would otherwise count as a
    // mismatch.
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        // The tolerance is relative for large values and absolute for small ones: 500 may be off
        // by 0.0005, while 0.01 may be off by 0.000001.
        if (std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x)))
            out.push_back(at + ": " + a.dump() + " vs " + b.dump());
        return;
    }
    if (a.type() != b.type()) {
        out.push_back(at + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200));
        return;
    }
    if (a.is_array()) {
        // With different lengths the items are not compared: after one missing item the rest would
        // be paired with the wrong partners and fill the list with noise.
        if (a.size() != b.size()) {
            out.push_back(at + ": " + std::to_string(a.size()) + " items vs " + std::to_string(b.size()));
            return;
        }
        // The path grows on the way down, so a message starts with something like .layers[0] and
        // leads to the value that differs.
        for (std::size_t i = 0; i < a.size(); ++i) differences(a[i], b[i], at + "[" + std::to_string(i) + "]", out);
    } else if (a.is_object()) {
        // This pass finds keys that are missing from b and values that changed; the pass after it
        // finds keys that only b has.
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) out.push_back(at + "." + it.key() + ": missing");
            else differences(it.value(), b.at(it.key()), at + "." + it.key(), out);
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) out.push_back(at + "." + it.key() + ": more");
    } else if (a != b) {
        // Strings, booleans and nulls arrive here and must match exactly.
        out.push_back(at + ": " + a.dump() + " vs " + b.dump());
    }
}

// Puts each difference on its own indented line; an empty list gives an empty string.
std::string listed(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace

// Each row is made once while recording, undone, then played twice from the same start, without
// and with the dialog. An ASSERT in this body ends the whole test, so the rows after a failing one
// are not run; an ASSERT inside a row's lambda leaves only that lambda.
TEST_F(PlayedAsMadeTest, EveryRecordedOperationPlaysBackWhatItMade) {
    using Made = std::function<void(PlayedAsMadeTest&)>;
    // Rows are filled by position. One ending in {}, true has nothing done before and is anchored;
    // one ending in liveObject(), false, true starts from a live object, is not anchored, and is
    // live.
    struct Row {
        const char* name;
        View view;
        Settings settings;
        Made made;
        Made before = {};  // done first, not recorded (the fixture is what it leaves)
        bool anchored = false;  // a scale, rotation or shear about a point the user set, not the art's middle
        // A live object's preview is drawn with the draw settings in force at each rebuild, whatever asked for
        // it: they stay as they were made with.
        bool live = false;
    };
    // Like the other helpers here, this does nothing yet but return the step to run. It captures
    // by value because the step runs in the loop far below, after the helper's arguments are gone.
    const auto faceButton = [](std::size_t button, std::uint32_t keys = 0) {
        return [button, keys](PlayedAsMadeTest& t) { ASSERT_TRUE(t.click(t.state().projection[button], keys)); };
    };
    const auto menu = [](const char* item) {
        return [item](PlayedAsMadeTest& t) {
            ASSERT_EQ(t.session.invokeMenu(item), qorhost::Session::MenuResult::Invoked);
        };
    };
    // A drag of `length` along a screen direction of the current view from inside the L.
    const auto along = [](const char* tool, double length, std::function<Angle()> direction, std::uint32_t keys = 0) {
        return [=](PlayedAsMadeTest& t) {
            // (207, 240) lies in the arm of the L that spans x 200 to 215, and also in the solid
            // part of the plate, left of and below its hole, so the same drag can start on either.
            const ArtboardPoint from{207, 240};
            t.drag(tool, from, from.moved(length, direction()), keys);
        };
    };
    // The axis is a function and not a value because it depends on the view. It is read when the
    // drag is made, after setView has set the row's view; read here, it would hold the axis of
    // whatever view was in force while the table was built.
    const auto zAxis = [] { return gGlobals.currentProjection.zAxis; };
    const auto xAxis = [] { return gGlobals.currentProjection.xAxis; };
    const auto extrudePanel = [](const char* distance, std::size_t compass, bool projectFirst, std::size_t button) {
        return [=](PlayedAsMadeTest& t) {
            auto& e = t.state().extrude;
            // The panel keeps its state from row to row, so the box is clicked only when it
            // differs from what this row needs.
            if (qor::as<hdi::core::Checkbox>(e[extr::ProjectBox]).checked() != projectFirst) {
                ASSERT_TRUE(t.click(e[extr::ProjectBox]));
            }
            // The distance and direction must be in place before the last click, since that button
            // carries out the operation.
            ASSERT_TRUE(t.enter(e[extr::DistanceField], distance));
            ASSERT_TRUE(t.click(e[compass]));
            ASSERT_TRUE(t.click(e[button]));
        };
    };
    const auto axisDialog = [](const char* tool, const char* title, qor::FaceDialog qor::AxisDialogs::*which,
                               std::vector<std::pair<std::size_t, std::string>> texts) {
        return [=](PlayedAsMadeTest& t) {
            // The pointer to member picks one of the plugin's dialogs when the row runs, so one
            // helper serves scale, rotate and shear.
            qor::FaceDialog& d = t.plugin().axisDialogs.*which;
            std::vector<std::pair<hdi::core::Widget, std::string>> typed;
            // Turns field numbers into the dialog's own widgets, which answer() types into.
            for (const auto& [row, text] : texts) typed.emplace_back(d[row], text);
            t.answer(title, typed);
            // An Alt click opens the dialog and sets the anchor there.
            t.clickTool(tool, {240, 260}, kAlt);
        };
    };
    const auto shapeDrag = [](const char* tool, std::int32_t face, ArtboardPoint from, ArtboardPoint to,
                              std::uint32_t keys = 0) {
        return [=](PlayedAsMadeTest& t) {
            // The face is settled first because the drag draws on the face in force. Both calls
            // choose the same tool.
            t.shapeFace(tool, face);
            t.drag(tool, from, to, keys);
        };
    };
    const auto shapeDialog = [](const char* tool, std::int32_t face, const char* w, const char* h, const char* d) {
        return [=](PlayedAsMadeTest& t) {
            t.shapeFace(tool, face);
            const bool rect = std::string(tool) == "QorRectTool";
            // The two tools have separate dialogs with the same three fields, so the tool's name
            // selects both the dialog and its title.
            qor::ShapeDialog& s = rect ? t.plugin().rectangleDialog : t.plugin().ellipseDialog;
            t.answer(rect ? "Create Rectangle/Box" : "Create Ellipse/Cylinder",
                     {{s.widthField, w}, {s.heightField, h}, {s.depthField, d}});
            // A click without a drag opens the dialog, whose reply is already registered. The
            // point is well away from the L.
            t.clickTool(tool, {520, 420});
        };
    };
    // The presets differ from the defaults in few places: styled turns on the first three fields,
    // copying just the fourth and pinned just the fifth.
    const Settings plain;
    const Settings styled{true, 3, true};
    const Settings copying{false, 0, false, true};
    const Settings pinned{false, 0, false, false, true};
    // The L made a live transformation object with the Transformations panel, then what `more` does to it.
    const auto liveObject = [](Made more = {}) {
        return [more](PlayedAsMadeTest& t) {
            // The Transformations window has to be open before its Create button can be clicked.
            ASSERT_TRUE(t.ui().showWindow(t.state().transformations.window.handle())) << t.ui().lastRefusal();
            ASSERT_TRUE(t.click(t.plugin().xform[qor::xf::Create])) << t.ui().lastRefusal();
            if (more) more(t);
        };
    };
    const auto barButton = [](std::size_t button, std::uint32_t keys = 0) {
        return [button, keys](PlayedAsMadeTest& t) { ASSERT_TRUE(t.click(t.state().controlBar[button], keys)); };
    };

    // The order of the rows does not matter, as the loop resets the view, settings, face, anchor
    // and art for each.
    const Row rows[] = {
        // Project: the face buttons (with and without the draw settings), the menu commands.
        {"left face button", View::Above, plain, faceButton(proj::LeftButton)},
        {"left face button with shaded draw settings and widths", View::Above, styled, faceButton(proj::LeftButton)},
        {"top-left face button with draw settings from below", View::Below, styled, faceButton(proj::TopLeftButton)},
        {"right face button with draw settings, level", View::Level, styled, faceButton(proj::RightButton)},
        {"top-right face button, a copy with Alt", View::Above, styled, faceButton(proj::TopRightButton, kAlt)},
        {"right face button with draw settings on a plate with a hole", View::Above, styled,
         faceButton(proj::RightButton), [](PlayedAsMadeTest& t) { t.plate(); }},
        {"left face button with reference points", View::Above, pinned, faceButton(proj::LeftButton)},
        {"control bar's top-right face button with draw settings from below", View::Below, styled,
         [](PlayedAsMadeTest& t) { ASSERT_TRUE(t.click(t.state().controlBar[qor::bar::TopRightButton])); }},
        {"left face button with Always copy", View::Above, copying, faceButton(proj::LeftButton)},
        {"right face button with Shift flattens with reference points", View::Above, pinned,
         faceButton(proj::RightButton, kShift), faceButton(proj::RightButton)},
        {"Project to Left with Always copy", View::Above, copying, menu("Project to Left")},
        {"Project to Bottom (Right) with reference points", View::Below, pinned, menu("Project to Bottom (Right)")},
        {"Unproject (flatten) from Left with reference points", View::Above, pinned,
         menu("Unproject (flatten) from Left"), menu("Project to Left")},
        // A live transformation object lands where the art beside it would: its anchor about the same pin,
        // onto the same landing point.
        {"live object, control bar's left face button with reference points", View::Above, pinned,
         barButton(qor::bar::LeftButton), liveObject(), false, true},
        {"live object, left face button", View::Above, plain, faceButton(proj::LeftButton), liveObject(), false, true},
        {"live object, top-right face button, a copy with Alt, with reference points", View::Above, pinned,
         faceButton(proj::TopRightButton, kAlt), liveObject(), false, true},
        {"live object, control bar's left face button with Shift flattens with reference points", View::Above,
         pinned, barButton(qor::bar::LeftButton, kShift), liveObject(menu("Project to Left")), false, true},
        {"live object, right face button with Shift flattens", View::Above, plain,
         faceButton(proj::RightButton, kShift), liveObject(faceButton(proj::RightButton)), false, true},
        {"live object, top-left face button from below with reference points", View::Below, pinned,
         faceButton(proj::TopLeftButton), liveObject(), false, true},
        {"live object, Project to Bottom (Right) with reference points", View::Below, pinned,
         menu("Project to Bottom (Right)"), liveObject(), false, true},
        {"live object, Unproject (flatten) from Top (Left) with reference points", View::Above, pinned,
         menu("Unproject (flatten) from Top (Left)"), liveObject(menu("Project to Top (Left)")), false, true},
        {"live object, Unproject (flatten) from Bottom (Left) with reference points from below", View::Below,
         pinned, menu("Unproject (flatten) from Bottom (Left)"), liveObject(menu("Project to Bottom (Left)")), false,
         true},
        {"live object, left face button with shaded draw settings and reference points", View::Above,
         Settings{true, 3, true, false, true}, faceButton(proj::LeftButton), liveObject(), false, true},
        {"live object on the left face, Rotate tool drag with reference points", View::Above, pinned,
         [](PlayedAsMadeTest& t) { t.drag("QorRotateTool", {262, 198}, {250, 160}); },
         liveObject(menu("Project to Left")), true, true},
        {"live object, Scale tool drag", View::Above, plain,
         [](PlayedAsMadeTest& t) { t.drag("QorScaleTool", {262, 198}, {290, 180}); }, liveObject(), true, true},
        // Extrude: the tool (along an axis, Alt projecting first, Ctrl freely), the panel and the menu.
        {"Extrude tool along Z", View::Above, plain, along("QorExtrudeTool", 60, zAxis)},
        {"Extrude tool Alt drag from above", View::Above, plain, along("QorExtrudeTool", 60, zAxis, kAlt)},
        {"Extrude tool Alt drag from below", View::Below, plain, along("QorExtrudeTool", 60, zAxis, kAlt)},
        {"Extrude tool Alt drag at Tilt 2", View::Tilt2, plain, along("QorExtrudeTool", 60, xAxis, kAlt)},
        {"Extrude tool Alt drag with draw settings shaded", View::Above, styled,
         along("QorExtrudeTool", 60, xAxis, kAlt)},
        {"Extrude tool Alt drag on a plate with a hole from below", View::Below, styled,
         along("QorExtrudeTool", 50, zAxis, kAlt), [](PlayedAsMadeTest& t) { t.plate(); }},
        {"Extrude tool Ctrl drag", View::Above, plain,
         along("QorExtrudeTool", 60, [] { return Angle::degrees(70); }, kCtrl)},
        {"Extrude panel, projecting first", View::Above, plain,
         extrudePanel("24", extr::Compass1, true, extr::ExtrudeButton)},
        {"Extrude panel from below", View::Below, styled,
         extrudePanel("30", extr::Compass3, false, extr::ExtrudeButton)},
        {"Extrude Path", View::Above, plain, menu("Extrude Path"),
         extrudePanel("12", extr::Compass2, false, extr::ExtrudeButton)},
        // Scale, rotate and shear: the tools (about the middle of the selection, about an anchor clicked first),
        // their dialogs (about the Alt click), tiny and long values, Transform Again.
        {"Scale tool drag", View::Above, plain,
         [](PlayedAsMadeTest& t) { t.drag("QorScaleTool", {262, 198}, {290, 180}); }},
        {"Scale tool drag about a clicked anchor", View::Above, plain,
         [](PlayedAsMadeTest& t) {
             // The click puts the anchor at (150, 150), outside the L. The drag must not choose
             // the tool again, hence its last argument.
             t.clickTool("QorScaleTool", {150, 150});
             t.drag("QorScaleTool", {262, 198}, {300, 190}, 0, false);
         },
         {}, true},
        {"Scale dialog, 0.004 %", View::Above, plain,
         axisDialog("QorScaleTool", "Scale Art on Axis", &qor::AxisDialogs::scale,
                    {{qor::axisdlg::FirstField, "0.004"}, {qor::axisdlg::SecondField, "100"}}),
         {}, true},
        {"Scale dialog, 33.333 % and 0.456 %, a copy from below", View::Below, plain,
         [](PlayedAsMadeTest& t) {
             qor::FaceDialog& d = t.plugin().axisDialogs.scale;
             t.answer("Scale Art on Axis",
                      {{d[qor::axisdlg::FirstField], "33.333"}, {d[qor::axisdlg::SecondField], "0.456"}},
                      [&d](qorhost::Interface& u) { EXPECT_TRUE(u.click(d[qor::axisdlg::Copy].handle())); });
             t.clickTool("QorScaleTool", {240, 260}, kAlt);
         },
         {}, true},
        {"Scale again (Transform Again)", View::Above, plain,
         [](PlayedAsMadeTest& t) { ASSERT_TRUE(t.session.transformAgain()); },
         [](PlayedAsMadeTest& t) { t.drag("QorScaleTool", {262, 198}, {280, 190}); }, true},
        {"Rotate tool drag about a clicked anchor", View::Above, plain,
         [](PlayedAsMadeTest& t) {
             // The anchor (180, 280) is outside the L, so a playback that turned it about its
             // middle would put it somewhere else.
             t.clickTool("QorRotateTool", {180, 280});
             t.drag("QorRotateTool", {262, 198}, {250, 160}, 0, false);
         },
         {}, true},
        {"Rotate dialog, 33.3333 degrees", View::Below, plain,
         axisDialog("QorRotateTool", "Rotate Art on Axis", &qor::AxisDialogs::rotate,
                    {{qor::axisdlg::FirstField, "33.3333"}}),
         {}, true},
        {"Shear tool drag", View::Above, plain,
         [](PlayedAsMadeTest& t) { t.drag("QorShearTool", {262, 198}, {275, 170}); }},
        {"Shear tool drag about a clicked anchor, a copy, from below", View::Below, plain,
         [](PlayedAsMadeTest& t) {
             t.clickTool("QorShearTool", {300, 180});
             // Alt is held for the drag alone, not for the click that set the anchor: with Alt
             // that click would open the dialog.
             t.drag("QorShearTool", {262, 198}, {250, 230}, kAlt, false);
         },
         {}, true},
        {"Shear dialog", View::Above, plain,
         axisDialog("QorShearTool", "Shear Art on Axis", &qor::AxisDialogs::shear,
                    {{qor::axisdlg::FirstField, "20"}, {qor::axisdlg::SecondField, "30"}}),
         {}, true},
        // Move: the Qor tool, the Move dialog, the Extrude and Auxiliary Projection panels.
        {"Qor tool drag", View::Above, plain,
         [](PlayedAsMadeTest& t) { t.drag("QorTool", {207, 240}, {247.123, 261.4567}); }},
        {"Move dialog, a long value", View::Above, plain,
         [](PlayedAsMadeTest& t) {
             qor::FaceDialog& d = t.plugin().axisDialogs.move;
             t.answer("Axonometric Move",
                      {{d[movedlg::DistanceField], "12.3456789"}, {d[movedlg::AngleField], "17"}});
             // This dialog opens from the menu, so unlike the axis dialogs no click sets an
             // anchor, and the row is not marked as anchored.
             ASSERT_EQ(t.session.invokeMenu("Axonometric Move..."), qorhost::Session::MenuResult::Invoked);
         }},
        {"Extrude panel Move", View::Above, plain, extrudePanel("18", extr::Compass2, false, extr::MoveButton)},
        {"Auxiliary Projection panel Move", View::Above, plain,
         [](PlayedAsMadeTest& t) {
             auto& a = t.state().auxProjection;
             // The distance has to be in the field before Move is clicked.
             ASSERT_TRUE(t.enter(a[auxp::DistanceField], "21"));
             ASSERT_TRUE(t.click(a[auxp::Move]));
         }},
        // Rectangle and Ellipse: tool drags (plain, with the draw settings, from the centre, back up to the left,
        // from below, level) and the dialogs.
        {"Rectangle tool drag", View::Above, plain, shapeDrag("QorRectTool", 1, {500, 400}, {540, 370})},
        {"Rectangle tool drag with shaded draw settings and widths", View::Above, styled,
         shapeDrag("QorRectTool", 4, {500, 400}, {540, 370})},
        {"Rectangle tool drag back up to the left", View::Above, plain,
         shapeDrag("QorRectTool", 1, {540, 400}, {500, 350})},
        {"Rectangle tool Alt drag from the centre, draw settings", View::Above, styled,
         shapeDrag("QorRectTool", 7, {520, 400}, {545, 390}, kAlt)},
        {"Rectangle tool drag from below", View::Below, styled, shapeDrag("QorRectTool", 7, {500, 400}, {540, 420})},
        {"Rectangle tool drag, level", View::Level, plain, shapeDrag("QorRectTool", 4, {500, 400}, {470, 360})},
        {"Ellipse tool drag", View::Above, plain, shapeDrag("QorEllipseTool", 1, {500, 400}, {540, 370})},
        {"Ellipse tool drag with shaded draw settings and widths", View::Above, styled,
         shapeDrag("QorEllipseTool", 4, {500, 400}, {470, 360})},
        {"Ellipse tool Alt Shift drag from below", View::Below, plain,
         shapeDrag("QorEllipseTool", 7, {520, 400}, {545, 400}, kAlt | kShift)},
        {"Create Rectangle/Box, a tiny width", View::Above, plain,
         shapeDialog("QorRectTool", 4, "0.0123456", "40", "0")},
        {"Create Rectangle/Box, a box from below", View::Below, styled,
         shapeDialog("QorRectTool", 7, "50", "20", "15")},
        {"Create Ellipse/Cylinder", View::Above, styled, shapeDialog("QorEllipseTool", 1, "33.3333333", "20", "0")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The view comes first, as the row's own steps and its `before` project and drag according
        // to it.
        setView(row.view);
        apply(row.settings);
        // The playback of the row before left face 4 and the anchor (10, 10); without these two
        // resets the result of a row would depend on the one above it.
        plugin().faceCode = 1;
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
        fixture();
        if (row.before) row.before(*this);
        // Drops what earlier rows recorded, so that the list read below holds this row's actions
        // alone.
        session.host().actions().clearRecorded();
        const json fixtureState = snapshot();
        // Counts are taken as differences from here because the history and the alerts go on
        // growing from row to row.
        const std::size_t steps = history().undoCount();
        const std::size_t alerts = session.alerts().size();

        // Recording is on just for the operation itself; the setup before it and the undo after it
        // stay out of the recording.
        session.setRecording(true);
        row.made(*this);
        session.setRecording(false);
        EXPECT_TRUE(ui().failures().empty());
        ui().clearFailures();
        // The text of the last alert is read only if the check fails, so an empty list of alerts
        // does no harm when it passes.
        ASSERT_EQ(session.alerts().size(), alerts) << session.alerts().back().text;
        const json made = snapshot();
        ASSERT_EQ(history().undoCount(), steps + 1) << "the operation is one undo step";
        // Read before the undo, while the operation is still the top step; the played action must
        // end up with this same name.
        const std::string undoText = history().undoText();
        // Kept as the test's own list, since it is played twice after further work in the session.
        const std::vector<qorhost::RecordedAction> recorded = session.recordedActions();
        ASSERT_FALSE(recorded.empty()) << "nothing was recorded";
        for (const qorhost::RecordedAction& a : recorded) {
            // Actions without this value are passed over. For the others it must be exactly 2048
            // in a row that is not anchored and anything else in one that is: this tells a point
            // the user set from the default even when the resulting art would look alike.
            const auto anchor = a.values.values.find(qorhost::fourCC("ancx"));
            if (anchor == a.values.values.end()) continue;
            EXPECT_EQ(std::get<double>(anchor->second) != 2048, row.anchored) << "the anchor recorded";
        }
        // The operation must be taken back completely, or the playback would start from other art
        // than the operation did and the comparison would mean nothing.
        ASSERT_TRUE(session.undo());
        {
            std::vector<std::string> d;
            differences(fixtureState, snapshot(), "", d);
            ASSERT_TRUE(d.empty()) << "undo left" << listed(d);
        }

        // The second pass plays the same recording through the dialog, where there is one. The
        // view is not changed for either pass.
        for (bool withDialog : {false, true}) {
            SCOPED_TRACE(withDialog ? "with the dialog" : "without the dialog");
            // Other settings, another face for the tools, no anchor: what the recording holds decides.
            if (!row.live) toggle(gGlobals.stylizeProjection, !row.settings.drawSettings, proj::WtToggle);
            // The toggles are set to the opposite of the row's value, not simply clicked, so both
            // passes run under the same changed settings.
            toggle(gGlobals.copyArt, !row.settings.copy, proj::CopyToggle);
            toggle(gGlobals.useRefPts, !row.settings.refPoints, proj::RefPtToggle);
            if (!row.live) drawValues(row.settings.fill == 3 ? 0 : 3, !row.settings.widths, "2 pt");
            plugin().faceCode = 4;
            // No row uses this point, so an action that read the current anchor instead of the
            // recorded one would visibly land elsewhere.
            gGlobals.anchorPoint = {10, 10};
            for (const qorhost::RecordedAction& a : recorded) {
                // Counted for each action, because a recording may hold several and each must add
                // one step of its own.
                const std::size_t before = history().undoCount();
                const char* title = dialogOf(a.eventId);
                // The reply presses OK without typing anything, so the dialog has to come up
                // already holding the recorded values for the result to match.
                if (withDialog && title)
                    ui().onDialog(title, [](qorhost::Interface& u, QorHandle d) { u.pressOK(d); }, true);
                // A failed playback ends the test here, since the undo calls below would otherwise
                // take back steps that were never played.
                ASSERT_EQ(session.playAction(a.eventId, a.values, withDialog), kQorNoErr);
                EXPECT_EQ(history().undoCount(), before + 1) << a.eventId << " played is one undo step";
            }
            EXPECT_TRUE(ui().failures().empty());
            ui().clearFailures();
            EXPECT_EQ(session.alerts().size(), alerts) << session.alerts().back().text;
            // With several actions recorded, this compares the name of the last one played with
            // that of the whole operation.
            EXPECT_EQ(history().undoText(), undoText);
            std::vector<std::string> d;
            differences(made, snapshot(), "", d);
            EXPECT_TRUE(d.empty()) << "made vs played:" << listed(d);
            // One undo for each action played, which the count above has checked, brings back the
            // fixture for the next pass.
            for (std::size_t i = 0; i < recorded.size(); ++i) ASSERT_TRUE(session.undo());
            // Puts the row's own settings back, so that both passes turn away from the same
            // starting point.
            apply(row.settings);
        }
    }
}

// An in-plane transform of a live object on a face flattens it, transforms it and lays it back about the
// command's own anchor: the reference points, which that command leaves aside for plain art, leave the object
// where the same command puts it without them.
TEST_F(PlayedAsMadeTest, ALiveObjectIsTransformedOnItsFaceAlikeWithReferencePointsOnOrOff) {
    struct Gesture {
        const char* tool;
        ArtboardPoint from, to;
    };
    // These are the same drags as in the rows above. They start near the corner of the L at (260,
    // 200), away from its middle, so each has a clear effect.
    const Gesture gestures[] = {{"QorRotateTool", {262, 198}, {250, 160}},
                                {"QorScaleTool", {262, 198}, {290, 180}},
                                {"QorShearTool", {262, 198}, {275, 170}}};
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.tool);
        std::vector<json> results;
        // The whole setup is rebuilt for each value, so the two results differ in nothing but the
        // toggle.
        for (bool refPoints : {false, true}) {
            setView(View::Above);
            // Reference points are off while the object is created and projected, in both rounds.
            // They are turned on only afterwards, because with them on, Project to Left could
            // itself place the object elsewhere and hide what the transform does.
            apply(Settings{});
            fixture();
            ASSERT_TRUE(ui().showWindow(state().transformations.window.handle())) << ui().lastRefusal();
            ASSERT_TRUE(click(plugin().xform[qor::xf::Create])) << ui().lastRefusal();
            ASSERT_EQ(session.invokeMenu("Project to Left"), qorhost::Session::MenuResult::Invoked);
            toggle(gGlobals.useRefPts, refPoints, proj::RefPtToggle);
            // Counted after the setup, so that the single step checked below is the drag alone.
            const std::size_t steps = history().undoCount();
            drag(g.tool, g.from, g.to);
            ASSERT_EQ(history().undoCount(), steps + 1);
            results.push_back(snapshot());
        }
        std::vector<std::string> d;
        // The first result is without the reference points and the second with them. Both exist by
        // now, as a failed ASSERT in the loop would have ended the test.
        differences(results[0], results[1], "", d);
        EXPECT_TRUE(d.empty()) << "without vs with the reference points:" << listed(d);
    }
}
