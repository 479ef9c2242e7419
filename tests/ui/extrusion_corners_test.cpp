// Where the walls of an extruded path meet, and where the outline drawn with the draw settings is cut: at the
// corners of the art as drawn on its face, whatever the view does to their angles on the screen. A straight
// side meeting a curve at 45 degrees is a corner in every view, also on a face seen nearly edge-on; an anchor
// in the middle of a straight side is no corner, so a flat wall stays one wall.

#include "panels_fixture.h"

#include "engine/projection_tag.h"
#include "objects/objects_state.h"
#include "ui/transformations_panel.h"

#include "platform/host/io/document_files.h"
#include "tests/support/png_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace uitest {
namespace {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
namespace draw = qor::draw;
namespace extr = qor::extr;
namespace proj = qor::proj;
namespace xf = qor::xf;

enum class Axis { X, Y, Z };

struct View {
    const char* name;
    double tilt, turn;
    const char* menu;          // the command that projects onto the face
    std::size_t button;        // the Projection panel's button of the face
    std::size_t orientation;   // the Transformations panel's orientation of an object on the face
    Axis across;               // the axis square to the face
};

// Faces seen nearly edge-on, from above and below, and a usual view. From below the top face's button takes
// art onto the bottom face.
const View kViews[] = {
    {"left face at turn 2", 30, 2, "Project to Left", proj::LeftButton, xf::QorLeft, Axis::Z},
    {"left face at turn 2 from below", -30, 2, "Project to Left", proj::LeftButton, xf::QorLeft, Axis::Z},
    {"left face at turn 45", 30, 45, "Project to Left", proj::LeftButton, xf::QorLeft, Axis::Z},
    {"right face at turn 88", 30, 88, "Project to Right", proj::RightButton, xf::QorRight, Axis::X},
    {"right face at turn 88 from below", -30, 88, "Project to Right", proj::RightButton, xf::QorRight, Axis::X},
    {"top face at tilt 2", 2, 45, "Project to Top (Left)", proj::TopLeftButton, xf::QorTopLeft, Axis::Y},
    {"bottom face at tilt -2", -2, 45, "Project to Bottom (Left)", proj::TopLeftButton, xf::QorBottomLeft, Axis::Y},
};

enum class Caller { ExtrudePath, ExtrudePanel, ExtrudeTool, Object, ProjectWithDrawSettings };

const char* callerName(Caller c) {
    switch (c) {
        case Caller::ExtrudePath: return "Extrude Path";
        case Caller::ExtrudePanel: return "Extrude panel";
        case Caller::ExtrudeTool: return "Extrude tool";
        case Caller::Object: return "transformation object";
        case Caller::ProjectWithDrawSettings: break;
    }
    return "face button with draw settings";
}

// The anchors of a front face where its sides meet at a corner, and those in the middle of a straight side:
// told apart by the geometry alone (a map of the face onto the screen keeps lines straight and in line).
struct Anchors {
    std::vector<ArtboardPoint> corners, inLine;
};

Anchors classify(const std::vector<hdi::core::ArtboardSegPoint>& s) {
    Anchors out;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& prev = s[(i + n - 1) % n];
        const auto& here = s[i];
        const auto& next = s[(i + 1) % n];
        const auto before = hdi::core::Bezier::fromSegPoints(prev, here), after = hdi::core::Bezier::fromSegPoints(here, next);
        if (!before.isStraight() && !after.isStraight()) continue;  // curves meeting: not judged here
        // The directions leaving the anchor each way: along a line its chord, along a curve its handle.
        const ArtboardPoint back = before.isStraight() ? prev.p : (here.in == here.p ? before.p1 : here.in);
        const ArtboardPoint on = after.isStraight() ? next.p : (here.out == here.p ? after.p2 : here.out);
        const double ux = back.x - here.p.x, uy = back.y - here.p.y, vx = on.x - here.p.x, vy = on.y - here.p.y;
        const double sine = (ux * vy - uy * vx) / (std::hypot(ux, uy) * std::hypot(vx, vy));
        const bool opposite = ux * vx + uy * vy < 0;
        if (opposite && std::fabs(sine) < 1e-6) out.inLine.push_back(here.p);
        else out.corners.push_back(here.p);
    }
    return out;
}

class ExtrusionCorners : public PanelsTest {
protected:
    ExtrusionCorners() {
        EXPECT_TRUE(ui().showWindow(state().drawSettings.window.handle()));
        EXPECT_TRUE(ui().showWindow(state().transformations.window.handle()));
    }

    const hdi::core::Widget& D(std::size_t row) { return state().drawSettings[row]; }

    // The fixture opened in the view with the draw settings asked for, everything selected.
    void open(const View& v, bool widths, bool hiddenFaces) {
        while (session.document()) ASSERT_TRUE(session.closeDocument());
        session.addDocument(
            qorhost::openDocumentFile(std::string(QOR_TEST_FIXTURES) + "/documents/corner-shapes.svg").doc);
        session.flush();
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        EXPECT_TRUE(click(D(draw::FillNone)));
        if (gGlobals.extrudeApplyWt != widths) {
            EXPECT_TRUE(click(D(draw::ApplyWidths)));
        }
        if (gGlobals.extrudeBackFaces != hiddenFaces) {
            EXPECT_TRUE(click(D(draw::HiddenFaces)));
        }
        session.document()->selectAll();
        session.flush();
    }

    // The screen direction of the axis square to the view's face.
    Angle across(const View& v) const {
        const qor::Projection& p = gGlobals.currentProjection;
        return v.across == Axis::X ? p.xAxis : v.across == Axis::Y ? p.yAxis : p.zAxis;
    }

    // Where each front face's edges along the depth run: from an anchor by `depth`, one way or the other.
    ArtboardPoint extrudeWith(Caller c, const View& v) {
        const qorhost::Document& doc = *session.document();
        if (c == Caller::Object) {
            EXPECT_TRUE(click(plugin().xform[xf::Create]));
            EXPECT_TRUE(click(plugin().xform[v.orientation]));
            EXPECT_TRUE(enter(plugin().xform[xf::ExtrusionField], "18 pt"));
            hdi::core::Art object = plugin().objects.currentRecord.art;
            qor::ArtProjectionTag tag;
            session.host().runEvent([&] { tag = qor::readArtProjectionTag(object, gGlobals.currentProjection); });
            const qor::Projection z = qor::makeProjection(tag.tilt, tag.turn, tag.spin);
            return ArtboardPoint{0, 0}.moved(tag.depth * z.zScale, z.zAxis);
        }
        EXPECT_EQ(session.invokeMenu(v.menu, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        const ArtboardPoint centre = doc.bounds(doc.selection().front())->normalized().center();
        switch (c) {
            case Caller::ExtrudePath:
                EXPECT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
                break;
            case Caller::ExtrudePanel:
                EXPECT_TRUE(enter(state().extrude[extr::DistanceField], "18"));
                EXPECT_TRUE(enter(state().extrude[extr::AngleField], std::to_string(across(v).asDegrees())));
                EXPECT_TRUE(click(state().extrude[extr::ExtrudeButton]));
                break;
            case Caller::ExtrudeTool:
                EXPECT_TRUE(session.selectTool("QorExtrudeTool"));
                session.mouseDown(centre);
                for (int step = 1; step <= 3; ++step) EXPECT_TRUE(session.dragTo(centre.moved(6 * step, across(v))));
                session.mouseUp(centre.moved(18, across(v)));
                break;
            case Caller::Object:
            case Caller::ProjectWithDrawSettings: break;
        }
        const qor::OperationParams& op = plugin().operationParams;
        const double depth = op.extrudeDistance * (op.foreshorten ? gGlobals.workingProjection.zScale : 1);
        return ArtboardPoint{0, 0}.moved(depth, gGlobals.workingProjection.zAxis);
    }

    std::filesystem::path pictureDir() const {
        const char* keep = std::getenv("QOR_PICTURE_DIR");
        const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// Every command that builds walls from the art, or cuts its outline with the draw settings, a row. Extruded
// with no fill and the hidden faces kept, every wall is drawn as its outline, so an edge along the depth is
// drawn exactly where two walls meet: halfway along the depth from each corner of a front face there is ink;
// from an anchor in line there is none. With the draw settings and stroke widths applied, the outline is
// redrawn in pieces, whose ends lie at the same corners.
TEST_F(ExtrusionCorners, WallsAndOutlinesMeetAtTheCornersOfTheArtOnItsFace) {
    const Caller callers[] = {Caller::ExtrudePath, Caller::ExtrudePanel, Caller::ExtrudeTool, Caller::Object,
                              Caller::ProjectWithDrawSettings};
    for (const Caller c : callers)
        for (const View& v : kViews) {
            SCOPED_TRACE(std::string(callerName(c)) + ", " + v.name);
            const bool drawn = c == Caller::ProjectWithDrawSettings;
            if (gGlobals.stylizeProjection != drawn) {
                ASSERT_TRUE(click(state().projection[proj::WtToggle]));
            }
            open(v, drawn, !drawn);
            const qorhost::Document& doc = *session.document();
            ArtboardPoint d;
            if (drawn) {
                ASSERT_TRUE(click(state().projection[v.button]));
            } else {
                d = extrudeWith(c, v);
                ASSERT_GT(std::hypot(d.x, d.y), 10);
            }
            Anchors a;
            std::vector<ArtboardPoint> ends;  // of the pieces of a drawn outline
            for (const qorhost::ArtId id : doc.allArt()) {
                if (doc.kind(id) != qorhost::ArtKind::Path) continue;
                const auto s = doc.segments(id);
                if (doc.name(id).rfind("Qor base", 0) == 0) {
                    const Anchors face = classify(s);
                    a.corners.insert(a.corners.end(), face.corners.begin(), face.corners.end());
                    a.inLine.insert(a.inLine.end(), face.inLine.begin(), face.inLine.end());
                } else if (drawn && doc.name(id).rfind("Qor path", 0) == 0) {
                    ends.push_back(s.front().p);
                    ends.push_back(s.back().p);
                }
            }
            // The Tab's four corners and the Box's, and the Box's two anchors in line.
            ASSERT_EQ(a.corners.size(), 8u);
            ASSERT_EQ(a.inLine.size(), 2u);

            std::function<bool(ArtboardPoint)> meet;
            if (drawn) {
                meet = [&](ArtboardPoint p) {
                    return std::any_of(ends.begin(), ends.end(), [&](ArtboardPoint e) { return e.distanceTo(p) < 0.01; });
                };
            } else {
                if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
                std::string stem = std::string("corners-") + callerName(c) + "-" + v.name;
                for (char& ch : stem)
                    if (ch == ' ') ch = '_';
                const auto svg = pictureDir() / (stem + ".svg"), png = pictureDir() / (stem + ".png");
                qorhost::exportSvgFile(doc, svg);
                qorhost::renderPng(svg, png);
                const auto img = qortest::readPng(png);
                ASSERT_TRUE(img.has_value());
                // A dark pixel within a pixel and a half.
                auto ink = [img](ArtboardPoint p) {
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int x = static_cast<int>(std::floor(p.x)) + dx, y = static_cast<int>(std::floor(p.y)) + dy;
                            if (x < 0 || y < 0 || x >= img->width || y >= img->height) continue;
                            const unsigned char* px = img->at(x, y);
                            if (px[3] > 100 && px[0] + px[1] + px[2] < 3 * 150) return true;
                        }
                    return false;
                };
                // The front face lies at one end of the solid, which reaches the depth either way from it.
                meet = [ink, d](ArtboardPoint p) {
                    return ink({p.x + d.x / 2, p.y + d.y / 2}) || ink({p.x - d.x / 2, p.y - d.y / 2});
                };
            }
            for (const ArtboardPoint p : a.corners)
                EXPECT_TRUE(meet(p)) << "no edge or cut at the corner at " << p.x << ", " << p.y;
            for (const ArtboardPoint p : a.inLine)
                EXPECT_FALSE(meet(p)) << "a seam or cut at the anchor at " << p.x << ", " << p.y;
        }
}

}  // namespace
}  // namespace uitest
