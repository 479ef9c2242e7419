// Shapes of typed sizes land where they are asked for: a played-back rectangle or ellipse on its recorded
// point whatever common reference points the document holds, and a primitive on the view's centre.

#include "panels_fixture.h"

#include "platform/host/document/document.h"
#include "ui/shapes_state.h"
#include "ui/working_context_ui.h"

#include <algorithm>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using uitest::PanelsTest;

class ShapeCentringTest : public PanelsTest {
protected:
    qorhost::Document& doc() { return *session.document(); }
    // The bounds of the one "Qor base" made since the last call: the flat shape (or the solid's base).
    ArtboardRect newBase() {
        std::vector<ArtboardRect> found;
        for (qorhost::ArtId id : doc().allArt()) {
            if (doc().name(id).rfind("Qor base", 0) != 0 || std::find(seen_.begin(), seen_.end(), id) != seen_.end())
                continue;
            seen_.push_back(id);
            found.push_back(*doc().bounds(id));
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? ArtboardRect() : found.front();
    }
    std::vector<qorhost::ArtId> seen_;
};

TEST_F(ShapeCentringTest, PlayedBackShapesLieOnTheirRecordedPointWhateverTheCommonPoints) {
    // Common points away from the shapes, set as the Qor tool's click sets them.
    for (const auto& [button, at] : std::vector<std::pair<const char*, ArtboardPoint>>{
             {"Axonometric", {200, 150}}, {"Left", {420, 480}}, {"Right", {520, 200}}, {"Top (R)", {150, 450}}}) {
        gGlobals.upPoint = at;
        ui().onDialog("Define a Common Point", [b = std::string(button)](qorhost::Interface& u, QorHandle d) {
            u.click(u.find(d, b));
        }, true);
        session.host().runEvent([&] { plugin().context.commonPointDialog.show(); });
    }
    ASSERT_EQ(gGlobals.commonQorPt, ArtboardPoint(200, 150));
    gGlobals.useRefPts = true;
    gGlobals.stylizeProjection = false;
    session.setRecording(true);

    struct Case {
        const char* tool;
        const char* dialog;
        const char* face;
    };
    const ArtboardPoint click{300, 300};
    std::size_t recorded = 0;
    for (const Case& c : {Case{"Qor Rectangle Tool", "Create Rectangle/Box", "Right"},
                          Case{"Qor Rectangle Tool", "Create Rectangle/Box", "Left"},
                          Case{"Qor Rectangle Tool", "Create Rectangle/Box", "Top"},
                          Case{"Qor Ellipse Tool", "Create Ellipse/Cylinder", "Right"},
                          Case{"Qor Ellipse Tool", "Create Ellipse/Cylinder", "Left"},
                          Case{"Qor Ellipse Tool", "Create Ellipse/Cylinder", "Top"}}) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.face);
        const qor::ShapeDialog& shape = c.dialog[7] == 'R' ? plugin().rectangleDialog : plugin().ellipseDialog;
        ui().onDialog(c.dialog, [&](qorhost::Interface& u, QorHandle d) {
            u.click(u.find(d, c.face));
            u.setText(shape.widthField.handle(), "60");
            u.setText(shape.heightField.handle(), "40");
            u.setText(shape.depthField.handle(), "0");
            u.pressOK(d);
        }, true);
        ASSERT_TRUE(session.selectTool(c.tool));
        session.mouseDown(click);
        session.mouseUp(click);
        const ArtboardRect drawn = newBase();
        ASSERT_EQ(session.recordedActions().size(), ++recorded);
        // The click's own shape and its playback without the dialog: both centred on the point, the same size.
        session.setRecording(false);
        ASSERT_EQ(session.playRecorded(recorded - 1, false), kQorNoErr);
        session.setRecording(true);
        const ArtboardRect played = newBase();
        for (const ArtboardRect& r : {drawn, played}) {
            EXPECT_NEAR(r.center().x, click.x, 1e-6);
            EXPECT_NEAR(r.center().y, click.y, 1e-6);
        }
        EXPECT_NEAR(played.width(), drawn.width(), 1e-6);
        EXPECT_NEAR(played.height(), drawn.height(), 1e-6);
        EXPECT_GT(drawn.width(), 20);
    }
    EXPECT_TRUE(gGlobals.useRefPts) << "the reference points stay on for what comes next";
    EXPECT_TRUE(ui().failures().empty());
}

// A primitive's size is an edge or a diameter: it is built on the view's centre, and a negative size is refused
// with the range the field keeps, building nothing.
TEST_F(ShapeCentringTest, APrimitiveIsBuiltOnTheViewCentreAndANegativeSizeIsRefused) {
    const ArtboardPoint centre = doc().view().center();
    std::string shown;
    const auto build = [&](int picture, const char* size) {
        ui().onDialog("Create Primitive Object", [&](qorhost::Interface& u, QorHandle d) {
            shown = plugin().primitiveDialog.sizeField.text();
            u.click(plugin().primitiveDialog.pictures[picture].handle());
            u.setText(plugin().primitiveDialog.sizeField.handle(), size);
            u.pressOK(d);
        }, true);
        session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    };
    for (int picture = 0; picture < 4; ++picture) {
        SCOPED_TRACE(picture);
        build(picture, "1 in");
        const ArtboardRect base = newBase();
        EXPECT_NEAR(base.center().x, centre.x, 1e-6);
        EXPECT_NEAR(base.center().y, centre.y, 1e-6);
        EXPECT_DOUBLE_EQ(plugin().primitiveSize, 72);
        const qorhost::DocumentContent before = session.document()->content();
        newAlerts();
        build(picture, "-1 in");
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"The size must be between 0 pt and 1000000 pt."});
        EXPECT_TRUE(session.document()->content() == before);
        EXPECT_DOUBLE_EQ(plugin().primitiveSize, 72);
    }
    // The next opening shows the size as used.
    EXPECT_EQ(shown, "72 pt");
}

}  // namespace
