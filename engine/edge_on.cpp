#include "engine/edge_on.h"

#include "engine/art_tree.h"
#include "engine/projection_tag.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "geometry/projection_trig.h"
#include "platform/framework/current_document.h"

#include <array>
#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

bool seesFaceEdgeOn(int plane, const Projection& projection) {
    const int face = planeFace(plane);
    if (face == 0) return false;
    const PlaneTransform t = getPlaneTransform(projection, face + (TopLeft - OrthoTopLeft));
    // A map that is no number holds nothing either.
    return !(std::fabs(t.sx) > kEdgeOnTolerance && std::fabs(t.sy) > kEdgeOnTolerance);
}

bool showsAsNothing(ArtboardPoint flat, ArtboardPoint shown) {
    return !(std::hypot(shown.x, shown.y) > kEdgeOnTolerance * std::hypot(flat.x, flat.y));
}

std::string edgeOnRefusal(std::string_view verb) {
    return "Cannot " + std::string(verb) + " art on this face using this projection.";
}

namespace {

struct Vec {
    double x, y, z;
};
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The view's model axes X, Y and Z in the space of the page (x right, y up, z out of the page). The page draws
// each along its screen direction, shortened by its scale; the part out of the page is the sine of its tilt,
// signed so that the three stand square to each other (the axis most out of the page keeps its sign and gives
// the others theirs) and turn the same way in every view.
std::array<Vec, 3> axesInSpace(const Projection& p) {
    const hdi::core::Angle drawn[3] = {p.xAxis, p.yAxis, p.zAxis};
    const double scale[3] = {p.xScale, p.yScale, p.zScale};
    const double tilt[3] = {p.xTilt, p.tilt, p.zTilt};
    std::array<Vec, 3> a;
    std::size_t most = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        a[i] = {scale[i] * drawn[i].cosine(), scale[i] * drawn[i].sine(), std::fabs(sinDegrees(tilt[i]))};
        if (a[i].z > a[most].z) most = i;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (i != most && a[most].z > 0) a[i].z = -(a[i].x * a[most].x + a[i].y * a[most].y) / a[most].z;
    const Vec& x = a[0];
    const Vec& y = a[1];
    const Vec& z = a[2];
    const double handedness = dot(x, {y.y * z.z - y.z * z.y, y.z * z.x - y.x * z.z, y.x * z.y - y.y * z.x});
    if (handedness < 0)
        for (Vec& v : a) v.z = -v.z;
    return a;
}

}  // namespace

bool liesInFace(const Projection& along, const Projection& face) {
    const Vec d = axesInSpace(along)[2], n = axesInSpace(face)[2];
    return !(std::fabs(dot(d, n)) > kEdgeOnTolerance * std::sqrt(dot(d, d) * dot(n, n)));
}

bool freeDirectionLiesInFace(hdi::core::Angle drawn, const Projection& face) {
    // Along an axis the page draws with some length, either way.
    const auto runsAlong = [drawn](hdi::core::Angle axis, double scale) {
        return std::fabs(scale) > kEdgeOnTolerance && std::fabs((drawn - axis).sine()) <= kEdgeOnTolerance;
    };
    return (runsAlong(face.xAxis, face.xScale) || runsAlong(face.yAxis, face.yScale)) &&
           !runsAlong(face.zAxis, face.zScale);
}

bool extrusionLiesInSelectedFace(const Projection& along, bool free) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return false;
    std::vector<Art> arts;
    // The host lists the layer that holds selected art as selected too: only the art itself is extruded.
    for (const Art& selected : doc->selectedArt())
        if (!selected.isLayerGroup()) collectArtTree(selected, arts);
    for (const Art& art : arts) {
        if (!art.isPath() && !art.isCompoundPath()) continue;
        // The face is that of the first tag found going out from the art, as the extrusion reads it.
        for (Art a = art; !a.isEmpty() && !a.isLayerGroup() && !a.isPluginArt(); a = a.parent()) {
            const ArtProjectionTag tag = readArtProjectionTag(a, along, Stale::Keep);
            if (!tag.valid) continue;
            const Projection face = makeProjection(tag.tilt, tag.turn, tag.spin);
            if (free ? freeDirectionLiesInFace(along.zAxis, face) : liesInFace(along, face)) return true;
            break;
        }
    }
    return false;
}

}  // namespace qor
