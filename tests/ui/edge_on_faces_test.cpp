// Art taken onto or off a face the view shows edge-on (or looks straight down onto), by every command that
// does it. Taking it off (the face buttons of the Projection panel and of the control bar with Shift, the
// "Unproject (flatten)" menu commands, the Auxiliary Projection panel's Flatten and a played flatten action)
// is refused with its message and leaves the drawing, the undo history and the recorded actions as they were.
// Taking it onto the face and on (the projection commands, alone or with the draw settings, and every command
// that extrudes) builds for a compound path what its outline alone, a plain path, builds in the same view.

#include "panels_fixture.h"

#include "platform/framework/illustrator.h"
#include "platform/host/io/document_files.h"
#include "tests/support/png_image.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using uitest::PanelsTest;
namespace bar = qor::bar;
namespace extr = qor::extr;
namespace proj = qor::proj;

constexpr const char* kCannotFlatten = "Cannot flatten art using this projection";

class EdgeOnFacesTest : public PanelsTest {
protected:
    qorhost::Document& doc() { return *session.document(); }
    // The view as the user types it into the Projection panel.
    void view(const std::string& tilt, const std::string& turn) {
        const QorHandle panel = ui().window("Quorvane Projection");
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(panel, "Enter a value for the turn setting"), turn));
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(panel, "Enter a vlue for the tilt setting"), tilt));
    }
    qorhost::ArtId rectangle() {
        using hdi::core::ArtboardSegPoint;
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({100, 100}), ArtboardSegPoint({160, 100}),
                                                 ArtboardSegPoint({160, 130}), ArtboardSegPoint({100, 130})};
        const qorhost::ArtId id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
        doc().select(id);
        return id;
    }
    std::vector<hdi::core::ArtboardSegPoint> everyPoint() {
        std::vector<hdi::core::ArtboardSegPoint> out;
        for (const qorhost::ArtId id : doc().allArt())
            for (const hdi::core::ArtboardSegPoint& s : doc().segments(id)) out.push_back(s);
        return out;
    }
};

TEST_F(EdgeOnFacesTest, TakingArtOffAFaceSeenEdgeOnIsRefusedByEveryCommand) {
    ui().showWindow(ui().window("Quorvane Projection"));
    ui().showWindow(ui().window("Quorvane Auxiliary Projection"));
    const QorHandle aux = ui().window("Quorvane Auxiliary Projection");
    rectangle();

    // Flattenings recorded where they can be made, to be played where they cannot.
    session.setRecording(true);
    view("30", "45");
    for (const char* item : {"Unproject (flatten) from Top (Left)", "Unproject (flatten) from Bottom (Right)",
                             "Unproject (flatten) from Left"}) {
        ASSERT_EQ(session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        ASSERT_TRUE(session.undo());
    }
    ASSERT_EQ(session.recordedActions().size(), 3u);

    const auto button = [&](const hdi::core::Widget& w) {
        return [&] { EXPECT_TRUE(click(w, hdi::core::kShiftKey)); };
    };
    const auto& panel = state().projection;
    const auto& bar = state().controlBar;
    const auto menu = [&](const char* item) {
        return [&, item] {
            EXPECT_EQ(session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        };
    };
    const auto played = [&](std::size_t index) {
        return [&, index] { EXPECT_EQ(session.playRecorded(index, false), kQorNoErr); };
    };
    const auto auxFlatten = [&] { EXPECT_TRUE(ui().click(ui().find(aux, "Flatten"))); };
    // The auxiliary view read from art projected in the view in force, as the user takes it.
    const auto auxFromArt = [&] {
        ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        EXPECT_TRUE(ui().click(ui().find(aux, "Evaluate")));
    };
    struct Row {
        const char* what;
        const char *tilt, *turn;  // typed into the Projection panel
        std::function<void()> command;
        std::function<void()> before = [] {};  // what the user did first
    };
    const Row rows[] = {
        // A tilt too small to show is the level view, which sees the top and bottom faces edge-on.
        {"panel top-left button, level view", "1e-7", "45", button(panel[qor::proj::TopLeftButton])},
        {"panel top-right button, level view", "0", "30", button(panel[qor::proj::TopRightButton])},
        {"control bar top-left button, level view", "0", "45", button(bar[qor::bar::TopLeftButton])},
        {"control bar top-right button, nearly level from below", "-0.5", "45", button(bar[qor::bar::TopRightButton])},
        {"menu, top (left), level view", "1e-7", "45", menu("Unproject (flatten) from Top (Left)")},
        {"menu, top (right), nearly level", "0.5", "60", menu("Unproject (flatten) from Top (Right)")},
        {"menu, bottom (left), level view", "0", "45", menu("Unproject (flatten) from Bottom (Left)")},
        {"menu, bottom (right), nearly level from below", "-0.5", "45", menu("Unproject (flatten) from Bottom (Right)")},
        {"played top (left), level view", "1e-7", "45", played(0)},
        {"played bottom (right), level view", "0", "45", played(1)},
        // The side faces at turn 0 and 90, and the top looked straight down onto.
        {"panel left button, turn 0", "30", "0", button(panel[qor::proj::LeftButton])},
        {"control bar right button, turn 90", "30", "90", button(bar[qor::bar::RightButton])},
        {"menu, left, turn 0", "-30", "0", menu("Unproject (flatten) from Left")},
        {"menu, right, turn 90", "30", "90", menu("Unproject (flatten) from Right")},
        {"played left, turn 90", "30", "90", played(2)},
        // The auxiliary view's left face seen edge-on: that of a view at turn 0.
        {"auxiliary panel", "30", "0", auxFlatten, auxFromArt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        view(r.tilt, r.turn);
        doc().deselectAll();
        for (const qorhost::ArtId id : doc().allArt()) doc().select(id);
        r.before();
        const auto before = everyPoint();
        const std::size_t steps = session.host().undoHistory()->undoCount();
        const std::size_t recorded = session.recordedActions().size();
        newAlerts();
        r.command();
        EXPECT_EQ(newAlerts(), std::vector<std::string>{kCannotFlatten});
        EXPECT_EQ(everyPoint(), before) << "the drawing is as it was";
        EXPECT_EQ(session.host().undoHistory()->undoCount(), steps) << "no undo step";
        EXPECT_EQ(session.recordedActions().size(), recorded) << "nothing recorded";
    }
}


enum class Caller { ProjectMenu, ControlBar, PlayedProject, ProjectWithDrawSettings, ExtrudePath, ExtrudePanel, ExtrudeTool };

const char* callerName(Caller c) {
    switch (c) {
        case Caller::ProjectMenu: return "Project menu";
        case Caller::ControlBar: return "control bar button";
        case Caller::PlayedProject: return "played Project";
        case Caller::ProjectWithDrawSettings: return "face button with draw settings";
        case Caller::ExtrudePath: return "Extrude Path";
        case Caller::ExtrudePanel: return "Extrude panel";
        case Caller::ExtrudeTool: break;
    }
    return "Extrude tool";
}

struct View {
    const char* name;
    double tilt, turn;
    const char* menu;       // the command that projects onto the face
    std::size_t button;     // the Projection panel's button of the face
    std::size_t barButton;  // the control bar's
    std::size_t played;     // the recorded Project onto the face
    double along;           // the screen angle of the axis square to the face, which the solids run along
};

class EdgeOnCompounds : public PanelsTest {
protected:
    void open(const std::string& fixture) {
        while (session.document()) ASSERT_TRUE(session.closeDocument());
        session.addDocument(qorhost::openDocumentFile(std::string(QOR_TEST_FIXTURES) + "/documents/" + fixture).doc);
        session.flush();
    }

    // What each pixel of a rendering shows: nothing, paint, or a line (an edge drawn over the paint).
    enum class Ink { None, Paint, Line };

    // The fixture taken onto the view's face (and on) by the caller; its rendering at one pixel a point, or
    // nothing when no picture could be made.
    std::optional<std::vector<Ink>> covered(const std::string& fixture, const View& v, Caller c) {
        open(fixture);
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        session.document()->selectAll();
        session.flush();
        newAlerts();
        switch (c) {
            case Caller::ProjectWithDrawSettings: EXPECT_TRUE(click(state().projection[v.button])); break;
            case Caller::ControlBar: EXPECT_TRUE(click(state().controlBar[v.barButton])); break;
            case Caller::PlayedProject: EXPECT_EQ(session.playRecorded(v.played, false), kQorNoErr); break;
            default: EXPECT_EQ(session.invokeMenu(v.menu, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        }
        const qorhost::Document& doc = *session.document();
        const ArtboardPoint centre = doc.bounds(doc.selection().front())->normalized().center();
        switch (c) {
            case Caller::ExtrudePath:
                EXPECT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
                break;
            case Caller::ExtrudePanel:
                EXPECT_TRUE(enter(state().extrude[extr::AngleField], std::to_string(v.along)));
                EXPECT_TRUE(click(state().extrude[extr::ExtrudeButton]));
                break;
            case Caller::ExtrudeTool:
                EXPECT_TRUE(session.selectTool("QorExtrudeTool"));
                session.mouseDown(centre);
                for (int step = 1; step <= 4; ++step)
                    EXPECT_TRUE(session.dragTo(centre.moved(10 * step, hdi::core::Angle::degrees(v.along))));
                session.mouseUp(centre.moved(40, hdi::core::Angle::degrees(v.along)));
                break;
            default: break;
        }
        EXPECT_EQ(newAlerts(), std::vector<std::string>{}) << "nothing is refused";
        if (!qorhost::findRsvgConvert()) return std::nullopt;
        const char* keep = std::getenv("QOR_PICTURE_DIR");
        const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
        std::filesystem::create_directories(dir);
        std::string stem = fixture.substr(0, fixture.find('.')) + "-" + v.name + "-" + callerName(c);
        for (char& ch : stem)
            if (ch == ' ' || ch == ',') ch = '_';
        qorhost::exportSvgFile(doc, dir / (stem + ".svg"));
        qorhost::renderPng(dir / (stem + ".svg"), dir / (stem + ".png"));
        const auto img = qortest::readPng(dir / (stem + ".png"));
        if (!img) return std::nullopt;
        std::vector<Ink> out(static_cast<std::size_t>(img->width * img->height));
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const unsigned char* px = img->at(x, y);
                out[static_cast<std::size_t>(y * img->width + x)] =
                    px[3] <= 32 ? Ink::None : px[3] > 100 && px[0] + px[1] + px[2] < 3 * 100 ? Ink::Line : Ink::Paint;
            }
        return out;
    }
};

TEST_F(EdgeOnCompounds, TakingACompoundPathOntoAFaceSeenEdgeOnBuildsWhatItsOutlineAloneBuilds) {
    // Projections onto each face recorded in a usual view, to be played where the face is seen edge-on.
    open("edge-on-plate-plain.svg");
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(30, 45); });
    session.document()->selectAll();
    session.setRecording(true);
    for (const char* item : {"Project to Left", "Project to Right", "Project to Top (Left)"}) {
        ASSERT_EQ(session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        ASSERT_TRUE(session.undo());
    }
    session.setRecording(false);
    ASSERT_EQ(session.recordedActions().size(), 3u);

    const View views[] = {
        // Z and X lie level at turn 0 and 90; Y stands upright.
        {"left face at turn 0 from above", 30, 0, "Project to Left", proj::LeftButton, bar::LeftButton, 0, 0},
        {"left face at turn 0 from below", -30, 0, "Project to Left", proj::LeftButton, bar::LeftButton, 0, 0},
        {"right face at turn 90 from above", 30, 90, "Project to Right", proj::RightButton, bar::RightButton, 1, 0},
        {"right face at turn 90 from below", -30, 90, "Project to Right", proj::RightButton, bar::RightButton, 1, 0},
        {"top face at tilt 0", 0, 45, "Project to Top (Left)", proj::TopLeftButton, bar::TopLeftButton, 2, 90},
    };
    ASSERT_TRUE(enter(state().extrude[extr::DistanceField], "40"));
    for (const Caller c : {Caller::ProjectMenu, Caller::ControlBar, Caller::PlayedProject, Caller::ExtrudePath,
                           Caller::ExtrudePanel, Caller::ExtrudeTool, Caller::ProjectWithDrawSettings}) {
        const bool solid = c == Caller::ExtrudePath || c == Caller::ExtrudePanel || c == Caller::ExtrudeTool;
        if (c == Caller::ProjectWithDrawSettings) {
            ASSERT_TRUE(click(state().projection[proj::WtToggle]));
            ASSERT_TRUE(gGlobals.stylizeProjection);
        }
        for (const View& v : views) {
            SCOPED_TRACE(std::string(callerName(c)) + ", " + v.name);
            const auto plain = covered("edge-on-plate-plain.svg", v, c);
            const auto compound = covered("edge-on-plate.svg", v, c);
            if (!plain || !compound) GTEST_SKIP() << "rsvg-convert is not installed, or its PNG could not be decoded";
            ASSERT_EQ(plain->size(), compound->size());
            std::size_t made = 0, differ = 0;
            for (std::size_t i = 0; i < plain->size(); ++i) {
                made += (*plain)[i] != Ink::None;
                differ += (*plain)[i] != (*compound)[i];
            }
            // A solid is a band the depth wide; the art drawn, a line. Edges the plain solid has not (the walls of
            // holes hidden in the plate) differ too.
            EXPECT_GT(made, solid ? 2000u : 150u);
            EXPECT_LE(differ, made / 100) << differ << " pixels differ, of " << made << " the plain path covers";
        }
    }
}

}  // namespace
