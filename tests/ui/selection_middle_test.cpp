// Every command that turns about the middle of the selection, driven through its producer, on a selection
// whose top art is a straight vertical line beside a rectangle: the middle is that of the box round both,
// the line's box without area counting as any other.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/action_manager.h"

#include <functional>

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using uitest::PanelsTest;

class SelectionMiddleTest : public PanelsTest {
protected:
    SelectionMiddleTest() {
        gGlobals.useRefPts = false;
        gGlobals.copyArt = false;
        gGlobals.stylizeProjection = false;
    }
    // A rectangle from (300, 300) to (400, 340) and, on top of it, a vertical line at x 240 as high as it:
    // the box round both has its middle at (320, 320); the rectangle's alone at (350, 320).
    void selectLineAndRectangle() {
        session.host().runEvent([&] {
            hdi::core::currentDocument()->deselectAll();
            for (Art a : made) a.dispose();
            made.clear();
            made.push_back(Art::newRect(hdi::core::ArtboardRect{300, 300, 400, 340}));
            line = Art::newLine({240, 300}, {240, 340});
            made.push_back(line);
            for (Art a : made) a.select();
        });
    }
    ArtboardPoint lineTop() {
        ArtboardPoint p;
        session.host().runEvent([&] { p = line.path().segPoints().front().p; });
        return p;
    }
    AIActionValueBlock rotateOnLeft() {
        AIActionValueBlock block;
        block.values[qorhost::fourCC("mode")] = std::int32_t{4};
        block.values[qorhost::fourCC("rota")] = 30.0;
        block.values[qorhost::fourCC("face")] = std::string("Qor Left");
        block.values[qorhost::fourCC("dupl")] = false;
        return block;
    }

    std::vector<Art> made;
    Art line;
};

TEST_F(SelectionMiddleTest, EveryCommandTurnsAboutTheMiddleOfTheWholeSelection) {
    const ArtboardPoint middle{320, 320};
    struct Case {
        const char* name;
        std::function<void()> run;
        // The pin the command used: the anchor it set, or where it left the line's top end.
        std::function<void()> check;
    };
    const auto anchorAtMiddle = [&] {
        EXPECT_NEAR(gGlobals.anchorPoint.x, middle.x, 1e-9);
        EXPECT_NEAR(gGlobals.anchorPoint.y, middle.y, 1e-9);
    };
    // Turned by 30 degrees in the left face about the middle: flattened from the face, turned, laid back.
    const auto turnedOnLeftFace = [&] {
        const qor::Projection& view = gGlobals.currentProjection;
        const ArtboardPoint flat = qor::projectPoint({240, 300}, middle, qor::OrthoLeft, view);
        const ArtboardPoint turned = hdi::core::TransformMatrix::rotation(hdi::core::Angle::degrees(30), middle).apply(flat);
        const ArtboardPoint want = qor::projectPoint(turned, middle, qor::Left, view);
        const ArtboardPoint top = lineTop();
        EXPECT_NEAR(top.x, want.x, 1e-6);
        EXPECT_NEAR(top.y, want.y, 1e-6);
    };
    const Case cases[] = {
        {"Scale tool over the art",
         [&] {
             ASSERT_TRUE(session.selectTool("QorScaleTool"));
             session.hover({600, 600});
         },
         anchorAtMiddle},
        {"Rotate played without its dialog",
         [&] { ASSERT_EQ(session.playAction("Morvain_Quorvane_Rotate", rotateOnLeft(), false), kQorNoErr); },
         turnedOnLeftFace},
        {"Rotate played with its dialog",
         [&] {
             ui().onDialog("Rotate Art on Axis", [](qorhost::Interface& u, QorHandle d) { u.pressOK(d); }, true);
             ASSERT_EQ(session.playAction("Morvain_Quorvane_Rotate", rotateOnLeft(), true), kQorNoErr);
         },
         turnedOnLeftFace},
        {"Project to Left",
         [&] {
             ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
         },
         [&] {
             const ArtboardPoint want =
                 qor::projectPoint({240, 300}, middle, qor::Left, gGlobals.currentProjection);
             const ArtboardPoint top = lineTop();
             EXPECT_NEAR(top.x, want.x, 1e-6);
             EXPECT_NEAR(top.y, want.y, 1e-6);
         }},
        // Flattened about the point that becomes the middle of the flat drawing.
        {"Unproject (flatten) from Left",
         [&] {
             ASSERT_EQ(session.invokeMenu("Unproject (flatten) from Left", "Axonometric"),
                       qorhost::Session::MenuResult::Invoked);
         },
         [&] {
             const qor::Projection& view = gGlobals.currentProjection;
             const auto flat = [&](ArtboardPoint p) { return qor::projectPoint(p, {0, 0}, qor::OrthoLeft, view); };
             hdi::core::ArtboardRect box{flat({240, 300}).x, flat({240, 300}).y, flat({240, 300}).x, flat({240, 300}).y};
             for (const ArtboardPoint p : {ArtboardPoint{240, 340}, ArtboardPoint{300, 300}, ArtboardPoint{400, 300},
                                           ArtboardPoint{400, 340}, ArtboardPoint{300, 340}}) {
                 const ArtboardPoint q = flat(p);
                 box = box.united({q.x, q.y, q.x, q.y});
             }
             const ArtboardPoint pin = qor::projectPoint(box.center(), {0, 0}, qor::Left, view);
             const ArtboardPoint want = qor::projectPoint({240, 300}, pin, qor::OrthoLeft, view);
             const ArtboardPoint top = lineTop();
             EXPECT_NEAR(top.x, want.x, 1e-6);
             EXPECT_NEAR(top.y, want.y, 1e-6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
        selectLineAndRectangle();
        c.run();
        c.check();
    }
}

}  // namespace
