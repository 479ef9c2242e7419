// Painter's order of "Extrude Path" checked on the rendered picture: at every pixel clear of an edge, the face
// that shows is the one nearest the viewer, as the flat art and the projection say (tests/support/
// painters_order.h), whatever order the plug-in chose.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine_host_fixture.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "platform/host/io/document_files.h"
#include "tests/support/painters_order.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;

namespace {

ArtboardSegPoint smooth(ArtboardPoint p, ArtboardPoint in, ArtboardPoint out) { return {p, in, out, false}; }

// The open S of the report: M40 100 C40 40 90 40 90 70 C90 100 140 100 140 40.
std::vector<ArtboardSegPoint> sCurve() {
    return {smooth({40, 100}, {40, 100}, {40, 40}), smooth({90, 70}, {90, 40}, {90, 100}), smooth({140, 40}, {140, 100}, {140, 40})};
}

// A ten-pointed star about (200, 200).
std::vector<ArtboardSegPoint> star() {
    std::vector<ArtboardSegPoint> s;
    for (int i = 0; i < 20; ++i) {
        const double r = i % 2 == 0 ? 80 : 36, a = M_PI / 2 + i * M_PI / 10;
        s.push_back(ArtboardSegPoint(ArtboardPoint{200 + r * std::cos(a), 200 - r * std::sin(a)}));
    }
    return s;
}

std::vector<ArtboardSegPoint> rectangle(double l, double t, double r, double b) {
    return {ArtboardSegPoint(ArtboardPoint{l, t}), ArtboardSegPoint(ArtboardPoint{r, t}), ArtboardSegPoint(ArtboardPoint{r, b}),
            ArtboardSegPoint(ArtboardPoint{l, b})};
}

std::vector<ArtboardSegPoint> circle(ArtboardPoint c, double r) {
    const double k = 0.5522847498 * r;
    return {smooth({c.x, c.y - r}, {c.x - k, c.y - r}, {c.x + k, c.y - r}), smooth({c.x + r, c.y}, {c.x + r, c.y - k}, {c.x + r, c.y + k}),
            smooth({c.x, c.y + r}, {c.x + k, c.y + r}, {c.x - k, c.y + r}), smooth({c.x - r, c.y}, {c.x - r, c.y + k}, {c.x - r, c.y - k})};
}

using Drawing = std::vector<std::vector<ArtboardSegPoint>>;  // bottom first

// A plate with a bar across it and a dot on it, drawn on top of the plate: all three share the front plane.
Drawing detailsOnAPlate() {
    return {rectangle(150, 150, 350, 270), rectangle(220, 130, 250, 290), circle({300, 210}, 20)};
}

// Where a face's solids run on the screen: along the view's axis that stands out of the face, away from the
// viewer.
Angle alongZ(const qor::Projection& v) { return v.zTilt < 0 ? v.zAxis + Angle::degrees(180) : v.zAxis; }
Angle alongX(const qor::Projection& v) { return v.xAxis + Angle::degrees(180); }  // out of the right face
Angle alongY(const qor::Projection& v) { return v.yAxis; }  // down through the top face

struct Case {
    const char* name;
    Drawing (*drawing)();
    bool closed;
    int plane;                // projected to it first (0: drawn on the front)
    const char* projectItem;  // the menu item that does it
    std::function<void()> settings;
    bool recessed;
    Angle (*direction)(const qor::Projection&) = &alongZ;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PaintersOrder : public enginetest::EngineHostTest, public ::testing::WithParamInterface<Case> {
protected:
    PaintersOrder() { saved = gGlobals; }
    ~PaintersOrder() override { gGlobals = saved; }
    mvGlobals saved;
};

TEST_P(PaintersOrder, TheNearestFaceShowsAtEveryPixel) {
    const Case& c = GetParam();
    doc.setArtboard({0, 0, 400, 400});
    gGlobals.currentProjection = qor::makeProjection(35.26439, 45, 0);
    gGlobals.extrudeFillMode = 2;
    gGlobals.extrudeApplyWt = false;
    gGlobals.extrudeBackFaces = false;
    gGlobals.extrudeInverted = false;
    gGlobals.extrudeInvertedCutout = false;
    gGlobals.extrudeInvertedRecessed = false;
    gGlobals.extrudeInvertedBackground = false;
    gGlobals.extrudeSeated = false;
    gGlobals.useRefPts = false;
    gGlobals.copyArt = false;
    if (c.settings) c.settings();

    const Drawing flat = c.drawing();
    hdi::core::ArtboardRect bounds;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        Art path(doc.newPath(flat[i], c.closed, qorhost::PaintOrder::Above, qorhost::kNoArt));
        hdi::core::PathStyle style = hdi::core::PathStyle::standard();
        style.fill.on = true;
        style.fill.color = ArtColor::fromRGB(0.95, 0.7, 0.4);
        path.path().setStyle(style);
        path.select();
        bounds = i == 0 ? path.bounds() : bounds.united(path.bounds());
    }
    const ArtboardPoint pin = bounds.center();
    const qor::Projection view = gGlobals.currentProjection;

    qor::OperationParams& op = qor::gPlugin->operationParams;
    op.planeType = qor::Left;
    op.extrudeDistance = 40;
    op.foreshorten = false;
    op.projectFirst = false;
    if (c.plane != 0) {
        ASSERT_EQ(session.invokeMenu(c.projectItem), qorhost::Session::MenuResult::Invoked);
    }
    ASSERT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);

    // The extrusion runs along the axis that stands out of the face, away from the viewer, 40 points long.
    qortest::PaintersModel model;
    model.direction = c.direction(view);
    model.depth = 40;
    for (const auto& shape : flat)
        model.solids.push_back(qortest::modelSolid(shape, c.closed, [&](ArtboardPoint p) {
            return c.plane != 0 ? qor::projectPoint(p, pin, c.plane, view) : p;
        }, c.recessed));

    if (!qorhost::findRsvgConvert()) {
        GTEST_SKIP() << "rsvg-convert is not installed";
    }
    const char* keep = std::getenv("QOR_PICTURE_DIR");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
    const qortest::PaintersResult r =
        qortest::checkPaintersOrder(doc, current().currentLayer(), model, dir, std::string("painters-") + c.name);
    EXPECT_GT(r.overlaps, 100) << "too few pixels where faces overlap to tell anything";
    if (flat.size() > 1) {
        EXPECT_GT(r.level, 100) << "too few pixels where front faces lie in one plane";
    }
    EXPECT_EQ(r.wrong, 0) << r.wrong << " of " << r.samples << " pixels wrong (" << r.whole
                          << " where a solid painted whole covers a nearer surface)\n"
                          << r.report;
}

Drawing justOne(std::vector<ArtboardSegPoint> (*shape)()) { return {shape()}; }
Drawing sCurveAlone() { return justOne(&sCurve); }
Drawing starAlone() { return justOne(&star); }

INSTANTIATE_TEST_SUITE_P(
    ExtrudePath, PaintersOrder,
    ::testing::Values(
        Case{"open-s-curve", &sCurveAlone, false, 0, nullptr, nullptr, false},
        Case{"star-hidden-faces", &starAlone, true, qor::Left, "Project to Left", [] { gGlobals.extrudeBackFaces = true; }, false},
        Case{"star-seen-from-below", &starAlone, true, qor::Left, "Project to Left",
             [] {
                 gGlobals.currentProjection = qor::makeProjection(-35.26439, 45, 0);
                 gGlobals.extrudeBackFaces = true;
             },
             false},
        Case{"star-recessed", &starAlone, true, qor::Left, "Project to Left",
             [] {
                 gGlobals.extrudeBackFaces = true;
                 gGlobals.extrudeInverted = true;
                 gGlobals.extrudeInvertedRecessed = true;
                 gGlobals.extrudeInvertedBackground = true;
                 gGlobals.extrudeApplyWt = true;
             },
             true},
        // What is drawn on top of the plate stays on top: the front faces lie in one plane.
        Case{"details-on-a-plate-left", &detailsOnAPlate, true, qor::Left, "Project to Left", nullptr, false},
        Case{"details-on-a-plate-right", &detailsOnAPlate, true, qor::Right, "Project to Right", nullptr, false, &alongX},
        Case{"details-on-a-plate-top-left", &detailsOnAPlate, true, qor::TopLeft, "Project to Top (Left)", nullptr, false,
             &alongY}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
