// The snap distance is in screen pixels for every tool and at every step of a gesture: the cursor shown on
// hover, the press, the drag and the release all snap within the same distance on the artboard at any zoom.

#include "tools_fixture.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/ui/interface.h"

#include <cmath>
#include <functional>
#include <utility>

namespace toolstest {
namespace {

using hdi::core::ArtboardPoint;
using P = qor::Plugin;

enum class Step { Hover, Press, Drag, Click };

bool at(ArtboardPoint p, ArtboardPoint q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-9; }

TEST_F(ToolsTest, EveryToolSnapsWithinTheSnapDistanceInScreenPixelsAtEveryStepAndZoom) {
    // The square's top-left corner; the pointer lies beside it on the diagonal outwards, where no other point of
    // the outline is nearer. Drags start straight below it, along the view's vertical Y axis.
    const ArtboardPoint corner{180, 180};
    const auto hitPoint = [](ArtboardPoint c) { return at(gGlobals.hitPoint, c); };
    const auto downPoint = [](ArtboardPoint c) { return at(gGlobals.downPoint, c); };
    const auto currentPoint = [](ArtboardPoint c) { return at(gGlobals.currentPoint, c); };
    const auto upPoint = [](ArtboardPoint c) { return at(gGlobals.upPoint, c); };
    // The Qor tool moves by the snapped distance along the axis nearest the drag: it ends on the corner only
    // when the drag took the corner.
    const auto qorDragEnd = [](ArtboardPoint c) { return at(gGlobals.dragPoint, c); };
    const struct Row {
        const char* caller;
        P::ToolIndex tool;
        Step step;
        std::function<bool(ArtboardPoint)> snapped;  // none for a hover: the cursor tells
        bool selected = false;
        std::uint32_t modifiers = 0;
        ArtboardPoint press{180, 240};  // where a drag starts
    } rows[] = {
        {"Qor tool hover", P::kQorTool, Step::Hover, nullptr},
        {"Qor tool press", P::kQorTool, Step::Press, hitPoint},
        {"Qor tool drag", P::kQorTool, Step::Drag, qorDragEnd},
        {"Qor tool release", P::kQorTool, Step::Click, upPoint},
        {"Extrude tool hover", P::kExtrudeTool, Step::Hover, nullptr},
        {"Extrude tool press", P::kExtrudeTool, Step::Press, hitPoint},
        {"Extrude tool drag", P::kExtrudeTool, Step::Drag, currentPoint, true},
        {"Auxiliary Axis tool hover", P::kAuxAxisTool, Step::Hover, nullptr},
        {"Auxiliary Axis tool press", P::kAuxAxisTool, Step::Press, hitPoint},
        {"Auxiliary Axis tool drag", P::kAuxAxisTool, Step::Drag, currentPoint, false, 0, {220, 220}},
        {"Arc tool hover", P::kArcTool, Step::Hover, nullptr},
        {"Arc tool press", P::kArcTool, Step::Press, hitPoint},
        {"Arc tool release", P::kArcTool, Step::Click, upPoint},
        {"Line tool hover (Alt picks a style)", P::kLineTool, Step::Hover, nullptr, false, kAlt},
        {"Line tool press", P::kLineTool, Step::Press, hitPoint},
        {"Line tool drag", P::kLineTool, Step::Drag, currentPoint},
        {"Tangent Line tool hover", P::kTangentTool, Step::Hover, nullptr},
        {"Rectangle tool press", P::kRectTool, Step::Press, hitPoint},
        {"Rectangle tool drag", P::kRectTool, Step::Drag, currentPoint},
        {"Rectangle tool release", P::kRectTool, Step::Click, upPoint},
        {"Measure tool drag", P::kMeasureTool, Step::Drag, currentPoint},
        {"Scale tool drag", P::kScaleTool, Step::Drag, currentPoint, true},
        {"Fastener tool hover", P::kFastenerTool, Step::Hover, nullptr},
        {"Fastener tool press", P::kFastenerTool, Step::Press, downPoint},
        {"Fastener tool release (Alt-click)", P::kFastenerTool, Step::Click, upPoint, false, kAlt},
    };
    // A click that opens a dialog is a click: the dialog is cancelled.
    session.ui().fallbackScript = [](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); };
    constexpr double kSnapPixels = 5;
    for (const Row& r : rows) {
        for (const double zoom : {0.5, 1.0, 4.0}) {
            const double reach = kSnapPixels / zoom;  // the snap distance on the artboard
            for (const double away : {0.8 * reach, 1.25 * reach}) {
                SCOPED_TRACE(testing::Message() << r.caller << ", zoom " << zoom << ", " << away << " pt away");
                session.closeDocument();
                session.newDocument();
                gGlobals.snapDist = kSnapPixels;
                gGlobals.useRefPts = false;
                const hdi::core::Art art = square({200, 200}, 40);
                if (!r.selected) host().runEvent([] { hdi::core::currentDocument()->deselectAll(); });
                doc().view().setZoom(zoom);
                select(r.tool);
                const ArtboardPoint pointer = corner - ArtboardPoint{away, away} / std::sqrt(2.0);
                const bool within = away < reach;
                gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = gGlobals.upPoint = {-500, -500};
                gGlobals.dragPoint = {-500, -500};
                switch (r.step) {
                case Step::Hover: {
                    session.hover({600, 600}, r.modifiers);
                    const std::pair<int, int> offArt{host().cursorKind(), host().cursorImage()};
                    session.hover(pointer, r.modifiers);
                    EXPECT_EQ(std::make_pair(host().cursorKind(), host().cursorImage()) != offArt, within);
                    break;
                }
                case Step::Press:
                    session.mouseDown(pointer, r.modifiers);
                    EXPECT_EQ(r.snapped(corner), within);
                    session.mouseUp(pointer, r.modifiers);
                    break;
                case Step::Drag:
                    session.mouseDown(r.press, r.modifiers);
                    session.dragTo(pointer, r.modifiers);
                    EXPECT_EQ(r.snapped(corner), within);
                    session.mouseUp(pointer, r.modifiers);
                    break;
                case Step::Click:
                    session.mouseDown(pointer, r.modifiers);
                    session.mouseUp(pointer, r.modifiers);
                    EXPECT_EQ(r.snapped(corner), within);
                    break;
                }
                EXPECT_FALSE(art.isEmpty());
            }
        }
    }
}

}  // namespace
}  // namespace toolstest
