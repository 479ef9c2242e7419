// Art on a face seen edge-on (a line on the screen) taken further by every command that extrudes it or draws
// it with the draw settings: a compound path gives what its outline alone, as a plain path, gives in the same
// view. Checked on rendered pixels: what each covers on the artboard.

#include "panels_fixture.h"

#include "platform/host/io/document_files.h"
#include "tests/support/png_image.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace uitest {
namespace {

using hdi::core::ArtboardPoint;
namespace proj = qor::proj;
namespace extr = qor::extr;

enum class Caller { ExtrudePath, ExtrudePanel, ExtrudeTool, ProjectWithDrawSettings };

const char* callerName(Caller c) {
    switch (c) {
        case Caller::ExtrudePath: return "Extrude Path";
        case Caller::ExtrudePanel: return "Extrude panel";
        case Caller::ExtrudeTool: return "Extrude tool";
        case Caller::ProjectWithDrawSettings: break;
    }
    return "face button with draw settings";
}

struct View {
    const char* name;
    double tilt, turn;
    const char* menu;    // the command that projects onto the face
    std::size_t button;  // the Projection panel's button of the face
    double along;        // the screen angle of the axis square to the face, which the solids run along
};

class EdgeOnCompounds : public PanelsTest {
protected:
    void open(const std::string& fixture) {
        while (session.document()) ASSERT_TRUE(session.closeDocument());
        session.addDocument(qorhost::openDocumentFile(std::string(QOR_TEST_FIXTURES) + "/documents/" + fixture).doc);
        session.flush();
    }

    // The fixture taken onto the view's face and on by the caller; the inked pixels of its rendering at one
    // pixel a point, or nothing when no picture could be made.
    std::optional<std::vector<bool>> covered(const std::string& fixture, const View& v, Caller c) {
        open(fixture);
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        session.document()->selectAll();
        session.flush();
        if (c == Caller::ProjectWithDrawSettings) {
            EXPECT_TRUE(click(state().projection[v.button]));
        } else {
            EXPECT_EQ(session.invokeMenu(v.menu, "Axonometric"), qorhost::Session::MenuResult::Invoked);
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
            case Caller::ProjectWithDrawSettings: break;
        }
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
        std::vector<bool> out(static_cast<std::size_t>(img->width * img->height));
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) out[static_cast<std::size_t>(y * img->width + x)] = img->at(x, y)[3] > 32;
        return out;
    }
};

TEST_F(EdgeOnCompounds, ACompoundPathGivesWhatItsOutlineAloneGives) {
    const View views[] = {
        // Z and X lie level at turn 0 and 90; Y stands upright.
        {"left face at turn 0 from above", 30, 0, "Project to Left", proj::LeftButton, 0},
        {"left face at turn 0 from below", -30, 0, "Project to Left", proj::LeftButton, 0},
        {"right face at turn 90 from above", 30, 90, "Project to Right", proj::RightButton, 0},
        {"right face at turn 90 from below", -30, 90, "Project to Right", proj::RightButton, 0},
        {"top face at tilt 0", 0, 45, "Project to Top (Left)", proj::TopLeftButton, 90},
    };
    ASSERT_TRUE(enter(state().extrude[extr::DistanceField], "40"));
    for (const Caller c : {Caller::ExtrudePath, Caller::ExtrudePanel, Caller::ExtrudeTool, Caller::ProjectWithDrawSettings}) {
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
                made += (*plain)[i];
                differ += (*plain)[i] != (*compound)[i];
            }
            // A solid is a band the depth wide; the art drawn, a line.
            EXPECT_GT(made, c == Caller::ProjectWithDrawSettings ? 150u : 2000u);
            EXPECT_LE(differ, made / 50) << differ << " pixels differ, of " << made << " the plain path covers";
        }
    }
}

}  // namespace
}  // namespace uitest
