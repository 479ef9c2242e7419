// Painter's order of a live object's solids, checked on the rendered picture: a 3 × 3 grid of squares made one
// object, seen on the left face and extruded, must show at every pixel clear of an edge the face nearest the
// viewer, in the live preview and once expanded (tests/support/painters_order.h).

#include "objects_fixture.h"

#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "platform/host/io/document_files.h"
#include "tests/support/painters_order.h"

#include <cstdlib>
#include <filesystem>

namespace objectstest {
namespace {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;

class PaintersOrderTest : public ObjectsTest {
protected:
    // Makes the selected paths one object on the left face, extruded 80 points, and checks its picture live
    // and expanded. The paths are listed bottom first.
    void checkLiveAndExpanded(const std::vector<Art>& paths, const std::string& name, int leastOverlaps) {
        std::vector<std::vector<ArtboardSegPoint>> flat;
        hdi::core::ArtboardRect bounds = paths.front().bounds();
        for (Art p : paths) {
            hdi::core::PathStyle style = hdi::core::PathStyle::standard();
            style.fill.color = ArtColor::fromRGB(0.55, 0.75, 0.5);
            p.path().setStyle(style);
            flat.push_back(p.path().segPoints());
            bounds = bounds.united(p.bounds());
        }
        const Art object = createObject();
        ASSERT_FALSE(object.isEmpty());
        qor::TransformationRecord r = qor::readTransformationRecord(object);
        r.orientation = 5;  // Qor Left
        r.extrusion = 80;
        writeRecord(object, r);

        // The paths lie on the left face of the view about the centre of their bounds, and are extruded along
        // its Z axis by 80 points foreshortened.
        const qor::Projection z = gGlobals.currentProjection;
        const ArtboardPoint h = bounds.center();
        qortest::PaintersModel model;
        model.direction = z.zTilt < 0 ? z.zAxis + Angle::degrees(180) : z.zAxis;
        model.depth = 80 * z.zScale;
        for (const auto& s : flat)
            model.solids.push_back(qortest::modelSolid(s, true, [&](ArtboardPoint p) { return qor::projectPoint(p, h, qor::Left, z); }));

        if (!qorhost::findRsvgConvert()) {
            GTEST_SKIP() << "rsvg-convert is not installed";
        }
        const char* keep = std::getenv("QOR_PICTURE_DIR");
        const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);

        const Art result = object.pluginGroup().resultArt();
        ASSERT_GT(result.childCount(), 1);
        const qortest::PaintersResult live = qortest::checkPaintersOrder(doc, result, model, dir, name + "-live", 2);
        EXPECT_GT(live.overlaps, leastOverlaps) << "too few pixels where solids overlap to tell anything";
        EXPECT_EQ(live.wrong, 0) << live.wrong << " of " << live.samples << " pixels wrong\n" << live.report;

        run([&] { plugin().onExpandClicked(); });
        const Art expanded = plugin().objects.popArtPlaced;
        ASSERT_TRUE(expanded.isGroup());
        ASSERT_EQ(expanded.childCount(), static_cast<int>(paths.size()));
        const qortest::PaintersResult flatResult = qortest::checkPaintersOrder(doc, expanded, model, dir, name + "-expanded", 2);
        EXPECT_GT(flatResult.overlaps, leastOverlaps) << "too few pixels where solids overlap to tell anything";
        EXPECT_EQ(flatResult.wrong, 0) << flatResult.wrong << " of " << flatResult.samples << " pixels wrong\n"
                                       << flatResult.report;
    }

    void SetUp() override {
        ObjectsTest::SetUp();
        doc.setArtboard({0, 0, 400, 400});
        setView(35.26439, 45);
        gGlobals.xformPreview = true;
        gGlobals.extrudeFillMode = 2;
        gGlobals.extrudeBackFaces = false;
        gGlobals.extrudeInverted = false;
    }
};

TEST_F(PaintersOrderTest, AGridOfSquaresLiveAndExpanded) {
    std::vector<Art> squares;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double l = 100 + 50 * col, t = 100 + 50 * row;
            squares.push_back(rect(l, t, l + 40, t + 40));
        }
    }
    checkLiveAndExpanded(squares, "painters-grid", 1000);
}

// A bar drawn across a plate and a square on it stay on top of the plate, in the object and once expanded.
TEST_F(PaintersOrderTest, DetailsDrawnOnAPlateStayOnTop) {
    checkLiveAndExpanded({rect(100, 120, 300, 240), rect(170, 100, 200, 260), rect(230, 160, 260, 190)}, "painters-details", 1000);
}

}  // namespace
}  // namespace objectstest
