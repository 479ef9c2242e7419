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

struct Case {
    const char* name;
    std::vector<ArtboardSegPoint> (*shape)();
    bool closed;
    bool projectToLeft;  // "Project to Left" first
    std::function<void()> settings;
    bool recessed;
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

    const std::vector<ArtboardSegPoint> flat = c.shape();
    Art path(doc.newPath(flat, c.closed, qorhost::PaintOrder::Above, qorhost::kNoArt));
    hdi::core::PathStyle style = hdi::core::PathStyle::standard();
    style.fill.on = true;
    style.fill.color = ArtColor::fromRGB(0.95, 0.7, 0.4);
    path.path().setStyle(style);
    path.select();
    const ArtboardPoint pin = path.bounds().center();
    const qor::Projection view = gGlobals.currentProjection;

    qor::OperationParams& op = qor::gPlugin->operationParams;
    op.planeType = qor::Left;
    op.extrudeDistance = 40;
    op.foreshorten = false;
    op.projectFirst = false;
    if (c.projectToLeft) {
        ASSERT_EQ(session.invokeMenu("Project to Left"), qorhost::Session::MenuResult::Invoked);
    }
    ASSERT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);

    // The extrusion runs along the view's Z axis (turned round for a view from below), 40 points long.
    qortest::PaintersModel model;
    model.direction = view.zTilt < 0 ? view.zAxis + Angle::degrees(180) : view.zAxis;
    model.depth = 40;
    model.solids.push_back(qortest::modelSolid(flat, c.closed, [&](ArtboardPoint p) {
        return c.projectToLeft ? qor::projectPoint(p, pin, qor::Left, view) : p;
    }, c.recessed));

    if (!qorhost::findRsvgConvert()) {
        GTEST_SKIP() << "rsvg-convert is not installed";
    }
    const char* keep = std::getenv("QOR_PICTURE_DIR");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
    const qortest::PaintersResult r =
        qortest::checkPaintersOrder(doc, current().currentLayer(), model, dir, std::string("painters-") + c.name);
    EXPECT_GT(r.overlaps, 100) << "too few pixels where faces overlap to tell anything";
    EXPECT_EQ(r.wrong, 0) << r.wrong << " of " << r.samples << " pixels wrong\n" << r.report;
}

INSTANTIATE_TEST_SUITE_P(
    ExtrudePath, PaintersOrder,
    ::testing::Values(
        Case{"open-s-curve", &sCurve, false, false, nullptr, false},
        Case{"star-hidden-faces", &star, true, true, [] { gGlobals.extrudeBackFaces = true; }, false},
        Case{"star-seen-from-below", &star, true, true,
             [] {
                 gGlobals.currentProjection = qor::makeProjection(-35.26439, 45, 0);
                 gGlobals.extrudeBackFaces = true;
             },
             false},
        Case{"star-recessed", &star, true, true,
             [] {
                 gGlobals.extrudeBackFaces = true;
                 gGlobals.extrudeInverted = true;
                 gGlobals.extrudeInvertedRecessed = true;
                 gGlobals.extrudeInvertedBackground = true;
                 gGlobals.extrudeApplyWt = true;
             },
             true}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
