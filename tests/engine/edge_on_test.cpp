// The one rule for a face seen edge-on and for a direction lying in a face, against the model's own axes: in the
// view of tilt t and turn u a unit along X lies at (sin u, -cos u sin t, cos u cos t) in the page's space (x
// right, y up, z out of the page), along Z at (cos u, sin u sin t, -sin u cos t), along Y at (0, -cos t, -sin t).

#include "engine/edge_on.h"
#include "engine/plane_tag_projection.h"
#include "geometry/plane_type.h"
#include "geometry/projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>

namespace {

using qor::Projection;

constexpr double kPi = 3.14159265358979323846;

enum Axis { X, Y, Z };
using Vec = std::array<double, 3>;

Vec modelAxis(Axis a, double tilt, double turn) {
    const double t = tilt * kPi / 180, u = turn * kPi / 180;
    switch (a) {
        case X: return {std::sin(u), -std::cos(u) * std::sin(t), std::cos(u) * std::cos(t)};
        case Z: return {std::cos(u), std::sin(u) * std::sin(t), -std::sin(u) * std::cos(t)};
        case Y: break;
    }
    return {0, -std::cos(t), -std::sin(t)};
}

// The two axes each face holds.
std::array<Axis, 2> faceAxes(int plane) {
    switch (qor::planeFace(plane)) {
        case 3: return {X, Y};  // left
        case 4: return {Z, Y};  // right
        default: return {X, Z};  // top and bottom
    }
}

// Seen edge-on: the face's normal lies in the page (its two axes hold no area out of the page's normal).
bool edgeOnByModel(int plane, double tilt, double turn) {
    const auto [a, b] = faceAxes(plane);
    const Vec p = modelAxis(a, tilt, turn), q = modelAxis(b, tilt, turn);
    return std::fabs(p[0] * q[1] - p[1] * q[0]) < qor::kEdgeOnTolerance;
}

TEST(EdgeOn, AFaceIsSeenEdgeOnWithinATenThousandthOfADegree) {
    const struct {
        double tilt, turn;
    } views[] = {{35.26439, 45}, {0, 45}, {30, 0}, {30, 90}, {-30, 0}, {-30, 90}, {0.5, 45}, {30, 0.5},
                 {-0.5, 30},        {89, 60}, {0.00009, 45}, {-0.00009, 45}, {0.00011, 45}, {30, 89.99991},
                 {30, 89.99989}};
    for (const auto& v : views) {
        const Projection p = qor::makeProjection(v.tilt, v.turn, 0);
        for (int plane = qor::OrthoTopLeft; plane <= qor::BottomRight; ++plane) {
            std::ostringstream what;
            what << "tilt " << v.tilt << ", turn " << v.turn << ", plane " << plane;
            EXPECT_EQ(qor::seesFaceEdgeOn(plane, p), edgeOnByModel(plane, v.tilt, v.turn)) << what.str();
        }
    }
    // The level view shows the top and bottom faces edge-on and the sides open; no face for other codes.
    const Projection level = qor::makeProjection(0, 45, 0);
    EXPECT_TRUE(qor::seesFaceEdgeOn(qor::TopRight, level));
    EXPECT_TRUE(qor::seesFaceEdgeOn(qor::BottomLeft, level));
    EXPECT_FALSE(qor::seesFaceEdgeOn(qor::Left, level));
    for (int code : {-1, 0, 13, 14}) EXPECT_FALSE(qor::seesFaceEdgeOn(code, level)) << code;
}

TEST(EdgeOn, AShiftAlongTheLineOfSightShowsAsNothing) {
    EXPECT_TRUE(qor::showsAsNothing({30, 0}, {0, 0}));
    EXPECT_TRUE(qor::showsAsNothing({30, 0}, {1e-14, -3e-15}));
    EXPECT_TRUE(qor::showsAsNothing({30, 0}, {5e-5, 0}));
    EXPECT_FALSE(qor::showsAsNothing({30, 0}, {6e-5, 0}));
    EXPECT_FALSE(qor::showsAsNothing({1e-9, 0}, {1e-9, 0}));
    EXPECT_EQ(qor::edgeOnRefusal("scale"), "Cannot scale art on this face using this projection.");
}

// The face art lies on is the view its tag records (the face turned to be that view's left face); an extrusion
// runs along the depth axis of its working view. Each face holds two of the axes. A free direction, drawn on the
// page at some angle, lies in a face only where the page draws one of the face's own axes along it and not the
// face's depth axis too.
TEST(EdgeOn, ADirectionLiesInAFaceThatHoldsIt) {
    const hdi::core::ArtboardPoint unset = hdi::core::kUnsetPoint;
    const struct {
        double tilt, turn, spin;
    } views[] = {{35.26439, 45, 0}, {30, 30, 0}, {-30, 60, 0}, {20, 10, 15}, {30, 0, 0}, {0, 45, 0}, {60, 90, -20}};
    for (const auto& v : views) {
        const Projection view = qor::makeProjection(v.tilt, v.turn, v.spin);
        const struct {
            Axis axis;
            Projection along;
        } directions[] = {{Z, view},
                          {X, qor::rotateProjection(view, qor::kAxisY, 90, unset)},
                          {Y, qor::rotateProjection(view, qor::kAxisX, -90, unset)},
                          {Y, qor::rotateProjection(view, qor::kAxisX, 90, unset)}};
        for (int plane = qor::TopLeft; plane <= qor::BottomRight; ++plane) {
            const Projection face = qor::tagProjectionForPlane(view, plane, view);
            // The tag keeps the face's view by its tilt, turn and spin.
            const Projection tagged = qor::makeProjection(face.viewTilt, face.viewTurn, face.viewSpin);
            const auto held = faceAxes(plane);
            for (const auto& d : directions) {
                std::ostringstream what;
                what << "tilt " << v.tilt << ", turn " << v.turn << ", spin " << v.spin << ", plane " << plane
                     << ", axis " << d.axis;
                const bool in = d.axis == held[0] || d.axis == held[1];
                EXPECT_EQ(qor::liesInFace(d.along, tagged), in) << what.str();
            }
            if (v.spin != 0) continue;
            // The page draws an axis along the angle of its x and y in the page's space.
            const auto drawn = [&](Axis a) {
                const Vec m = modelAxis(a, v.tilt, v.turn);
                return std::hypot(m[0], m[1]) < 1e-9 ? NAN : std::atan2(m[1], m[0]) * 180 / kPi;
            };
            const auto sameLine = [](double a, double b) {
                return std::fabs(std::sin((a - b) * kPi / 180)) < 1e-9;
            };
            const Axis depth = held[0] != X && held[1] != X ? X : held[0] != Y && held[1] != Y ? Y : Z;
            for (Axis own : held) {
                const double a = drawn(own);
                if (std::isnan(a)) continue;
                const bool in = !sameLine(a, drawn(depth));
                for (double off : {0.0, 180.0, 5e-5, -5e-5}) {
                    EXPECT_EQ(qor::freeDirectionLiesInFace(hdi::core::Angle::degrees(a + off), tagged), in)
                        << "tilt " << v.tilt << ", turn " << v.turn << ", plane " << plane << ", along axis " << own
                        << " turned by " << off;
                }
                // A thousandth of a degree off the axis is off it.
                EXPECT_FALSE(qor::freeDirectionLiesInFace(hdi::core::Angle::degrees(a + 1e-3), tagged))
                    << "tilt " << v.tilt << ", turn " << v.turn << ", plane " << plane;
            }
            // Along the face's depth axis it runs out of the face.
            if (!std::isnan(drawn(depth))) {
                EXPECT_FALSE(qor::freeDirectionLiesInFace(hdi::core::Angle::degrees(drawn(depth)), tagged))
                    << "tilt " << v.tilt << ", turn " << v.turn << ", plane " << plane << ", along the depth axis";
            }
        }
        // Half a degree out of a face is out of it.
        const Projection left = qor::tagProjectionForPlane(view, qor::Left, view);
        EXPECT_FALSE(qor::liesInFace(qor::rotateProjection(qor::rotateProjection(view, qor::kAxisY, 90, unset),
                                                           qor::kAxisY, 0.5, unset),
                                     left));
    }
}

}  // namespace
