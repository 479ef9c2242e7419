// Every command that makes art, asked for art reaching beyond the 1,000,000 pt bound, driven as the host
// drives it (a dialog run from its tool's click, a panel's button, a menu, a tool's gesture): it is refused
// with one message, no art is added, no undo step is named, no action is recorded, and the document still
// saves as it opens again.

#include "panels_fixture.h"

#include "fasteners/fastener_panel_state.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/shapes_state.h"

#include "platform/host/io/document_files.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/io_error.h"
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using uitest::PanelsTest;

// The cases below drive the plug-in through the fixture from outside it.
class MadeArtBoundsTest : public PanelsTest {
public:
    using PanelsTest::click;
    using PanelsTest::enter;
    using PanelsTest::newAlerts;
    using PanelsTest::plugin;
    using PanelsTest::session;
    using PanelsTest::state;
    using PanelsTest::ui;

    qorhost::Document& doc() { return *session.document(); }

    // The document the case starts from: a new one, or a file of the source tree with one art selected.
    void startFrom(const std::string& file, const std::string& selected) {
        while (session.document()) ASSERT_TRUE(session.closeDocument());
        if (file.empty()) {
            session.newDocument();
        } else {
            session.addDocument(qorhost::openDocumentFile(std::string(QOR_SOURCE_DIR) + "/" + file).doc);
            const std::vector<qorhost::ArtId> found = doc().findByName(selected);
            ASSERT_EQ(found.size(), 1u) << selected;
            session.host().runEvent([&] { ASSERT_TRUE(doc().select(found.front())); });
        }
        session.flush();
    }

    void gesture(const char* tool, const std::vector<ArtboardPoint>& path) {
        ASSERT_TRUE(session.selectTool(tool)) << tool;
        session.hover(path.front());
        session.mouseDown(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) session.dragTo(path[i]);
        session.mouseUp(path.back());
    }

    // A click of a tool that opens its create dialog, which `fill` fills before OK.
    void clickIntoDialog(const char* tool, ArtboardPoint at, const std::string& title,
                         const std::function<void(qorhost::Interface&)>& fill) {
        ui().onDialog(title, [fill](qorhost::Interface& in, QorHandle dlg) {
            fill(in);
            in.pressOK(dlg);
        }, true);
        gesture(tool, {at, at});
    }

    qor::ShapeDialog& shape(bool rectangle) { return rectangle ? plugin().rectangleDialog : plugin().ellipseDialog; }
};

struct Producer {
    const char* name;
    const char* file;      // "" for a new document
    const char* selected;  // the art selected in the file
    std::function<void(MadeArtBoundsTest&)> make;
    const char* told;
};

std::string beyond(const char* doing) { return std::string(doing) + " would take the art beyond 1000000 pt from the origin."; }

// The arc the Arc tool drags: the first seven drag events leave the start direction to the eighth, which
// turns it towards the cursor, here right and up near the canvas's edge; the cursor then goes far to the left
// and the arc loops out past the edge to reach it.
std::vector<ArtboardPoint> loopingArcDrag() {
    std::vector<ArtboardPoint> path{{999500, 5000}};
    for (int k = 1; k <= 8; ++k) path.push_back({999500.0 + 6 * k, 5000.0 - 3 * k});
    for (int k = 1; k <= 4; ++k) path.push_back({999500.0 - 1125 * k, 5000});
    return path;
}

TEST_F(MadeArtBoundsTest, ArtBeyondTheBoundIsRefusedByEveryProducer) {
    using T = MadeArtBoundsTest;
    const char* bracket = "examples/art/bracket.svg";
    // A 150 x 100 pt rectangle "Edge" from x = 999800.
    const char* edge = "tests/e2e/bounds_refusals-edge.svg";
    const Producer producers[] = {
        {"Create Arc", "", "",
         [](T& t) {
             t.clickIntoDialog("Qor Arc Tool", {500, 400}, "Create Arc", [&t](qorhost::Interface& in) {
                 in.setText(t.plugin().arcDialog[qor::arcdlg::RadiusField].handle(), "999999");
             });
         },
         "Creating the arc"},
        {"Arc tool", "", "", [](T& t) { t.gesture("Qor Arc Tool", loopingArcDrag()); }, "Creating the arc"},
        {"Create Rectangle/Box", "", "",
         [](T& t) {
             t.clickIntoDialog("Qor Rectangle Tool", {900000, 400}, "Create Rectangle/Box", [&t](qorhost::Interface& in) {
                 in.setText(t.shape(true).widthField.handle(), "500000");
             });
         },
         "Creating the rectangle"},
        {"Create Rectangle/Box, a box", "", "",
         [](T& t) {
             t.clickIntoDialog("Qor Rectangle Tool", {999000, 400}, "Create Rectangle/Box", [&t](qorhost::Interface& in) {
                 in.setText(t.shape(true).depthField.handle(), "2000");
             });
         },
         "Creating the box"},
        {"Create Ellipse/Cylinder", "", "",
         [](T& t) {
             t.clickIntoDialog("Qor Ellipse Tool", {900000, 400}, "Create Ellipse/Cylinder", [&t](qorhost::Interface& in) {
                 in.setText(t.shape(false).widthField.handle(), "500000");
             });
         },
         "Creating the ellipse"},
        {"Create Ellipse/Cylinder, a cylinder", "", "",
         [](T& t) {
             t.clickIntoDialog("Qor Ellipse Tool", {500, 999000}, "Create Ellipse/Cylinder", [&t](qorhost::Interface& in) {
                 in.setText(t.shape(false).depthField.handle(), "2000");
             });
         },
         "Creating the cylinder"},
        // On the top face a drag along the canvas's lower edge spans a rhombus whose far corner lies below it.
        {"Rectangle tool", "", "", [](T& t) { t.gesture("Qor Rectangle Tool", {{500, 999990}, {900, 999990}, {1366, 999990}}); },
         "Creating the rectangle"},
        {"Ellipse tool", "", "", [](T& t) { t.gesture("Qor Ellipse Tool", {{500, 999990}, {900, 999990}, {1366, 999990}}); },
         "Creating the ellipse"},
        {"Extrude panel", bracket, "Plate",
         [](T& t) {
             EXPECT_TRUE(t.enter(t.state().extrude[qor::extr::DistanceField], "999999"));
             EXPECT_TRUE(t.enter(t.state().extrude[qor::extr::AngleField], "0"));
             EXPECT_TRUE(t.click(t.state().extrude[qor::extr::ExtrudeButton]));
         },
         "Extruding"},
        // "Extrude Path" extrudes by the last extrusion's parameters: those the panel's refused one left. Each
        // refusal is told, though the shape tools' gestures above held their refusals to once a gesture.
        {"Extrude Path", bracket, "Plate",
         [](T& t) {
             EXPECT_TRUE(t.enter(t.state().extrude[qor::extr::DistanceField], "999999"));
             EXPECT_TRUE(t.enter(t.state().extrude[qor::extr::AngleField], "0"));
             EXPECT_TRUE(t.click(t.state().extrude[qor::extr::ExtrudeButton]));
             EXPECT_EQ(t.newAlerts(), std::vector<std::string>{beyond("Extruding")});
             EXPECT_EQ(t.session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
         },
         "Extruding"},
        {"Extrude tool", edge, "Edge",
         [](T& t) {
             t.gesture("Qor Extrude Tool",
                       {{999850, 150}, {999890, 130}, {999930, 110}, {999970, 90}, {999990, 80}});
         },
         "Extruding"},
        {"Auxiliary Projection: Extrude", edge, "Edge",
         [](T& t) {
             EXPECT_TRUE(t.ui().showWindow(t.state().auxProjection.window.handle()));
             EXPECT_TRUE(t.enter(t.state().auxProjection[qor::auxp::DistanceField], "500"));
             EXPECT_TRUE(t.click(t.state().auxProjection[qor::auxp::Extrude]));
         },
         "Extruding"},
        {"Fasteners: Create Fastener(s)", "", "",
         [](T& t) {
             EXPECT_TRUE(t.ui().showWindow(t.plugin().fastenersPanel().handle()));
             t.doc().view().setCenter({999995, 0});
             EXPECT_TRUE(t.click(t.plugin().fasteners.createButton));
         },
         "Creating the fastener"},
        {"Fastener tool", "", "",
         [](T& t) {
             EXPECT_TRUE(t.ui().showWindow(t.plugin().fastenersPanel().handle()));
             t.gesture("Qor Fastener Tool", {{999995, 400}, {999995, 390}, {999995, 380}});
         },
         "Creating the fastener"},
        // Pressed on the top edge, whose direction the line follows, and dragged far down: the line runs right
        // as long as the drag.
        {"Tangent Line tool", edge, "Edge",
         [](T& t) { t.gesture("Qor Tangent Line Tool", {{999900, 50}, {999950, 1000}, {999999, 300000}}); },
         "Drawing the line"},
    };
    for (const Producer& p : producers) {
        SCOPED_TRACE(p.name);
        startFrom(p.file, p.selected);
        session.setRecording(true);
        const qorhost::DocumentContent before = doc().content();
        const std::size_t steps = session.host().undoHistory()->undoCount();
        const std::size_t recorded = session.recordedActions().size();
        newAlerts();

        p.make(*this);
        session.flush();

        EXPECT_EQ(newAlerts(), std::vector<std::string>{beyond(p.told)});
        EXPECT_TRUE(doc().content() == before);
        EXPECT_EQ(session.host().undoHistory()->undoCount(), steps);
        EXPECT_EQ(session.recordedActions().size(), recorded);
        EXPECT_NO_THROW(qorhost::readNative(qorhost::writeNative(doc()), "")) << "the document would not open again";
        session.setRecording(false);
    }
}

// The guard refuses only what reaches beyond: the same producers near the edge, where the art fits, still make it.
TEST_F(MadeArtBoundsTest, ArtWithinTheBoundIsStillMade) {
    startFrom("tests/e2e/bounds_refusals-edge.svg", "Edge");
    EXPECT_TRUE(ui().showWindow(state().auxProjection.window.handle()));
    EXPECT_TRUE(enter(state().auxProjection[qor::auxp::DistanceField], "20"));
    const std::size_t before = doc().allArt().size();
    EXPECT_TRUE(click(state().auxProjection[qor::auxp::Extrude]));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_GT(doc().allArt().size(), before);
    EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Extrude");

    startFrom("", "");
    clickIntoDialog("Qor Rectangle Tool", {999000, 400}, "Create Rectangle/Box", [&](qorhost::Interface& in) {
        in.setText(shape(true).widthField.handle(), "500");
    });
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor Rectangle");
    EXPECT_NO_THROW(qorhost::readNative(qorhost::writeNative(doc()), ""));

    // A cylinder 200,000 pt across standing on the top face, centred 900,000 pt out, reaches the bound itself
    // (x = 1,000,000 pt) and no further: it is made, where a guess at its reach from its size and depth refused it.
    ui().onDialog("Create Primitive Object", [&](qorhost::Interface& in, QorHandle dlg) {
        in.setText(plugin().primitiveDialog.sizeField.handle(), "200000");
        in.pressOK(dlg);
    }, true);
    session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    startFrom("", "");
    doc().view().setCenter({900000, 0});
    ASSERT_TRUE(ui().chooseFlyout(state().projection.window.handle(), "Create cylinder primitive"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(session.host().undoHistory()->undoText(), "Undo Qor Primitive Cylinder");
    EXPECT_NO_THROW(qorhost::readNative(qorhost::writeNative(doc()), ""));
}

}  // namespace
