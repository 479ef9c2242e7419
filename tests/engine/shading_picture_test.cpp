// A picture to look at: outline extrusions of a circle and a rounded shape, a shaded ramp swatch and a
// half cylinder's side panel with its curved-face gradient, exported as SVG (and kept in
// $QOR_PICTURE_DIR when that is set, for rendering with rsvg-convert).
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/path_cleanup.h"
#include "engine/shading.h"
#include "engine_host_fixture.h"
#include "platform/host/io/document_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtColor;
using hdi::core::ArtboardSegPoint;

namespace {

constexpr double kKappa = 0.5522847498;

class ShadingPicture : public enginetest::EngineHostTest {};

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(ShadingPicture, OutlineExtrusionRampSwatchAndShadedPanel) {
    gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
    gGlobals.shadeProjection = qor::makeProjection(30, 30, 0);
    gGlobals.lightIntensity = 0.9;
    gGlobals.ambientIntensity = 0.9;
    gGlobals.backLightIntensity = 0.15;
    gGlobals.stepDist = 0.1;
    gGlobals.extrudeDetailWt = 0.5;
    gGlobals.extrudeApplyWt = true;

    // Outline extrusions along the isometric Z axis.
    Art circle = Art::newEllipse(hdi::core::ArtboardPoint{110, 150}, 100, 100);
    circle.rotate(Angle::degrees(45), {110, 150});
    Art cylinder = qor::gPlugin->extrudePathOutline(circle, 80);
    Art box = qor::gPlugin->extrudePathOutline(rect(230, 100, 310, 180, false), 60);
    ASSERT_TRUE(cylinder.isGroup());
    ASSERT_TRUE(box.isGroup());

    // The ramp of an orange, kept as a swatch and shown as a bar filled with it, light to dark.
    const ArtColor orange = ArtColor::fromCMYK(0, 0.5, 1, 0);
    qor::gPlugin->makeRampSwatch(orange, true, false);
    const qorhost::SwatchGroup* group = doc.swatches().findGroup("Qor Gradients");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->count(), 1u);
    Art bar = rect(60, 260, 610, 320, false);
    hdi::core::PathStyle barStyle = hdi::core::PathStyle::strokeOnly(ArtColor::black(), 0.5);
    barStyle.fill.on = true;
    hdi::core::GradientColor fill = group->at(0)->color.gradientColor();
    fill.origin = {60, 290};
    fill.angle = Angle::degrees(0);
    fill.length = 550;
    barStyle.fill.color = ArtColor::gradient(fill);
    bar.path().setStyle(barStyle);

    // The side of a half cylinder lying along the depth axis: the band behind a half circle, shaded.
    const double cx = 560, cy = 150, r = 50, k = kKappa * r;
    Art piece(doc.newPath({ArtboardSegPoint({cx, cy - r}, {cx, cy - r}, {cx + k, cy - r}),
                           ArtboardSegPoint({cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}),
                           ArtboardSegPoint({cx, cy + r}, {cx + k, cy + r}, {cx, cy + r})},
                          false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    piece.path().setStyle(hdi::core::PathStyle::strokeOnly(ArtColor::black(), 0.75));
    Art panel = qor::buildSideBand(piece, 120);
    ASSERT_FALSE(panel.isEmpty());
    hdi::core::PathStyle panelStyle;
    qor::gPlugin->applyPanelGradient(panelStyle, piece, "Extruded gradients", "Extruded panel gradient", panel);
    ASSERT_TRUE(panelStyle.fill.color.isGradient());

    const std::filesystem::path svg = std::filesystem::path(appData) / "shading.svg";
    qorhost::exportSvgFile(doc, svg);
    const std::string text = readText(svg);
    EXPECT_NE(text.find("C0-M50-Y100-K0"), std::string::npos);
    EXPECT_NE(text.find("extruded"), std::string::npos);
    EXPECT_NE(text.find("linearGradient"), std::string::npos);
    if (const char* keep = std::getenv("QOR_PICTURE_DIR"); keep && *keep) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(svg, std::filesystem::path(keep) / "shading.svg",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}
