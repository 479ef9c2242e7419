/*
 * Draws one flat test figure six times in a grid and projects each onto a different face. drawFlat
 * builds the figure in a group of its own from paths that stroke styles; projectDrawingOntoFaces
 * hands that group, still flat, to projectArt with the middle of its cell as the pin. Without a
 * current document nothing is drawn.
 */
#include "engine/face_demo.h"

#include "engine/extrusion_outline.h"
#include "engine/plane_settings.h"
#include "geometry/plane_type.h"
#include "engine/project_art.h"
#include "platform/framework/current_document.h"

#include <array>
#include <string>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

Art closedPolygon(const std::vector<ArtboardPoint>& pts, const Art& group) {
    Art a(hdi::core::kPathArt, hdi::core::kPlaceInsideOnTop, group);
    std::vector<hdi::core::ArtboardSegPoint> segs;
    for (const ArtboardPoint& p : pts) segs.emplace_back(p);
    a.path().setSegPoints(segs);
    // Each corner is listed once; closing the path supplies the edge from the last point back to
    // the first.
    a.path().setClosed(true);
    return a;
}

void stroke(Art a, bool filled, hdi::core::ArtColor fill) {
    hdi::core::PathStyle s = roundStrokeStyle(1.0);
    s.fill.on = filled;
    s.fill.color = fill;
    a.path().setStyle(s);
}

// The flat drawing in a square of side d whose top-left corner is o.
Art drawFlat(ArtboardPoint o, double d) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    if (g.isEmpty()) return g;
    stroke(Art::newRect({o.x, o.y, o.x + d, o.y + d}, g), true, hdi::core::ArtColor::fromGray(0.1));
    stroke(Art::newEllipse(ArtboardPoint{o.x + 0.65 * d, o.y + 0.65 * d}, 0.4 * d, 0.4 * d, g), false, {});
    // A tenth of the side, so the letter grows with the square: for d = 120, u is 12 and the stem
    // runs from 24 to 96 below the top edge.
    const double u = d / 10;
    // An "F": a stem with two arms, open to the right, so a mirrored or turned face shows.
    stroke(closedPolygon({{o.x + 2 * u, o.y + 2 * u}, {o.x + 6 * u, o.y + 2 * u}, {o.x + 6 * u, o.y + 3 * u},
                          {o.x + 3 * u, o.y + 3 * u}, {o.x + 3 * u, o.y + 4.5 * u}, {o.x + 5 * u, o.y + 4.5 * u},
                          {o.x + 5 * u, o.y + 5.5 * u}, {o.x + 3 * u, o.y + 5.5 * u}, {o.x + 3 * u, o.y + 8 * u},
                          {o.x + 2 * u, o.y + 8 * u}},
                         g),
           true, hdi::core::ArtColor::fromGray(0.6));
    return g;
}

}  // namespace

std::vector<Art> projectDrawingOntoFaces(const Projection& projection, ArtboardPoint centre, double cellSize) {
    if (!hdi::core::currentDocument()) return {};
    struct Face { int code; const char* name; };
    const std::array<Face, 6> faces{{{TopLeft, "Qor Face Top Left"}, {TopRight, "Qor Face Top Right"},
                                     {Left, "Qor Face Left"}, {Right, "Qor Face Right"},
                                     {BottomLeft, "Qor Face Bottom Left"}, {BottomRight, "Qor Face Bottom Right"}}};
    const PlaneSettings plain;  // no reference points, no copies, no ellipse turns
    std::vector<Art> out;
    const double side = 0.6 * cellSize;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Columns -1, 0, 1 and rows -0.5, 0.5 keep the grid centred. Index 4 gives column 0 and
        // row 0.5: with cellSize 200 the cell's middle lies 100 below centre, and the square of
        // side 120 starts 60 left of and above that middle.
        const double col = static_cast<double>(i % 3) - 1.0;
        const double row = static_cast<double>(i / 3) - 0.5;
        const ArtboardPoint cell{centre.x + col * cellSize, centre.y + row * cellSize};
        Art g = drawFlat({cell.x - side / 2, cell.y - side / 2}, side);
        // A group that could not be made ends the loop; those already finished are still returned,
        // so the result can hold fewer than six.
        if (g.isEmpty()) break;
        projectArt(g, faces[i].code, projection, cell, true, plain);
        g.setName(faces[i].name);
        out.push_back(g);
    }
    return out;
}

}  // namespace qor
