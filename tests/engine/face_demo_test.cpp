/*
 * Projects a drawing onto six faces under one axonometric projection, then checks each resulting
 * group's name, child count, projection tag and one frame edge length.
 */
#include "engine/face_demo.h"
#include "geometry/plane_transform.h"
#include "engine/projection_tag.h"
#include "engine_host_fixture.h"

#include <cmath>

using hdi::core::Art;

class FaceDemo : public enginetest::EngineHostTest {};

TEST_F(FaceDemo, SixNamedGroupsEachOnItsFace) {
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);
    const std::vector<Art> groups = qor::projectDrawingOntoFaces(iso, {300, 400}, 200);
    // Fatal on mismatch, because the loop indexes groups up to 5.
    ASSERT_EQ(groups.size(), 6u);
    const char* names[] = {"Qor Face Top Left", "Qor Face Top Right", "Qor Face Left", "Qor Face Right",
                           "Qor Face Bottom Left", "Qor Face Bottom Right"};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(groups[i].name(), names[i]);
        EXPECT_EQ(groups[i].childCount(), 3);
        EXPECT_TRUE(qor::readArtProjectionTag(groups[i], iso).valid);
        // The framing square's edges: projected, they have the face's two foreshortened lengths.
        const Art frame = groups[i].lastChild();
        const auto pts = anchors(frame);
        ASSERT_EQ(pts.size(), 4u);
        // Face codes run in the same order as the names: index 0 gives 7, index 5 gives 12.
        const int code = 7 + static_cast<int>(i);
        const hdi::core::ArtboardPoint pin = groups[i].bounds().center();
        // The 120 span stands for the frame's unprojected side, so it must match the drawing's
        // square for the lengths to agree.
        const auto want0 = qor::projectPoint({0, 0}, pin, code, iso), want1 = qor::projectPoint({120, 0}, pin, code, iso);
        EXPECT_NEAR(pts[0].distanceTo(pts[1]), want0.distanceTo(want1), 1e-6);
    }
}
