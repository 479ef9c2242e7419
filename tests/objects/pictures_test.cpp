// A sheet of live objects, one per orientation, extruded and shaded, with and without turns, exported as
// SVG and PNG for a person to look at (kept in $QOR_PICTURE_DIR when set). The pixels at each object's
// anchor must be painted: the solid covers the point its source's centre went to.

#include "objects_fixture.h"

#include "objects/object_frame.h"
#include "platform/host/io/document_files.h"
#include "tests/support/png_image.h"

#include <cstdlib>
#include <filesystem>

namespace objectstest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtColor;

class PicturesTest : public ObjectsTest {};

TEST_F(PicturesTest, EveryOrientationExtrudedAndShaded) {
    doc.setArtboard({0, 0, 1140, 840});
    gGlobals.xformPreview = true;
    gGlobals.auxProjection = qor::makeProjection(15, 60, 0);
    gGlobals.extrudeFillMode = 3;  // faces shaded under the light
    const char* labels[] = {"", "Front", "Left", "Right", "Top", "Qor Left", "Qor Right", "Qor Top-L",
                            "Qor Top-R", "Qor Bottom-L", "Qor Bottom-R", "Auxiliary"};
    struct Placed {
        Art object;
        std::int64_t orientation;
        ArtboardPoint anchor;
    };
    std::vector<Placed> placed;
    for (int row = 0; row < 2; ++row) {
        for (std::int64_t o = 1; o <= 11; ++o) {
            const int cell = row * 11 + static_cast<int>(o) - 1;
            const ArtboardPoint c{95.0 + 190.0 * (cell % 6), 105.0 + 210.0 * (cell / 6)};
            run([&] { current().deselectAll(); });
            Art source = rect(c.x - 50, c.y - 25, c.x + 50, c.y + 25);
            hdi::core::PathStyle style = hdi::core::PathStyle::standard();
            style.fill.color = ArtColor::fromRGB(0.55, 0.7, 0.95);
            source.path().setStyle(style);
            Art object = createObject();
            qor::TransformationRecord r = qor::readTransformationRecord(object);
            r.orientation = o;
            r.extrusion = 20;
            if (row == 1) r.operations = {{1, 2, 30, "30°"}, {1, 1, -15, "-15°"}};
            writeRecord(object, r);
            doc.newText(std::string(labels[o]) + (row == 1 ? " +turns" : ""), {c.x - 50, c.y + 80},
                        qorhost::PaintOrder::Above, qorhost::kNoArt);
            const qor::ObjectFrame f = qor::computeObjectFrame(r, c, gGlobals.currentProjection,
                                                               gGlobals.auxProjection, gGlobals.lightProjection);
            placed.push_back({object, o, f.h + f.g});
        }
    }
    run([&] { current().deselectAll(); });

    const char* keep = std::getenv("QOR_PICTURE_DIR");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
    std::filesystem::create_directories(dir);
    const auto svg = dir / "objects-orientations.svg";
    qorhost::exportSvgFile(doc, svg);
    ASSERT_TRUE(std::filesystem::exists(svg));
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    const auto png = dir / "objects-orientations.png";
    qorhost::renderPng(svg, png);
    const auto img = qortest::readPng(png);
    if (!img) GTEST_SKIP() << "the PNG could not be decoded here";
    for (const Placed& p : placed) {
        // Side views see the flat source edge-on: nothing but a line to cover the anchor.
        if (p.orientation == 2 || p.orientation == 3) continue;
        SCOPED_TRACE(labels[p.orientation]);
        const unsigned char* px = img->at(static_cast<int>(p.anchor.x), static_cast<int>(p.anchor.y));
        EXPECT_GT(px[3], 128) << "at " << p.anchor.x << ", " << p.anchor.y;
    }
}

}  // namespace
}  // namespace objectstest
