#pragma once
// Painter's order checked on the picture, independently of the order the plug-in chose. Every face the
// extrusion made is painted a colour of its own, the document is exported as SVG and rendered with
// rsvg-convert, and at sampled pixels the face that shows must be the one nearest the viewer, as a model
// built from the flat art and the projection says.
//
// The model: every solid is its outline on the screen swept along the extrusion direction, which points away
// from the viewer (the Z axis runs from a face into the cube behind it). A point of a solid seen at pixel q lies
// t behind the front plane, where q - t·u is a point of the front outline (u the direction's unit vector):
// t = 0 on a front face, and on a side wall the distance from the wall's front edge back to q. The surface
// with the smallest t shows. A recessed solid (a hole seen through its opening) shows, inside the opening,
// the first wall behind q, or its floor at the full depth.
//
// Surfaces in one plane (the front faces of a detail drawn on a plate, which share the front plane) are decided
// by the user's stacking: the solids are listed bottom first, and the one drawn on top shows. Solids are painted
// whole, so one whose front face lies partly on a lower one's paints over all of that lower solid, its walls
// included (where the walls run inside the plate they show over its front face: the detail reads as standing out
// of it); the pixels where this differs from the nearest surface are counted apart.

#include "platform/framework/art.h"
#include "platform/host/document/document.h"
#include "platform/host/io/document_files.h"
#include "platform/values/segpoint.h"
#include "tests/support/png_image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qortest {

struct ModelSolid {
    std::vector<hdi::core::ArtboardPoint> outline;  // on the screen, finely cut
    bool closed = true;
    bool recessed = false;
    std::vector<hdi::core::ArtboardPoint> corners;  // anchors, where side panels may meet
};

struct PaintersModel {
    hdi::core::Angle direction;  // away from the viewer
    double depth = 0;            // on the screen
    std::vector<ModelSolid> solids;  // in the user's stacking, bottom first
};

// A flat path (its anchors and handles) carried to the screen by the map, which is affine, as a solid of
// the model: each bezier cut into many straight pieces.
inline ModelSolid modelSolid(const std::vector<hdi::core::ArtboardSegPoint>& s, bool closed,
                             const std::function<hdi::core::ArtboardPoint(hdi::core::ArtboardPoint)>& map,
                             bool recessed = false) {
    ModelSolid m;
    m.closed = closed;
    m.recessed = recessed;
    const std::size_t n = s.size(), count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& a = s[i];
        const auto& b = s[(i + 1) % n];
        const int pieces = (a.out == a.p && b.in == b.p) ? 1 : 48;
        for (int k = 0; k < pieces; ++k) {
            const double t = static_cast<double>(k) / pieces, u = 1 - t;
            m.outline.push_back(map(a.p * (u * u * u) + a.out * (3 * u * u * t) + b.in * (3 * u * t * t) + b.p * (t * t * t)));
        }
        m.corners.push_back(map(a.p));
    }
    if (!closed && n > 0) {
        m.outline.push_back(map(s.back().p));
        m.corners.push_back(map(s.back().p));
    }
    return m;
}

namespace painters_detail {

struct P {
    double x, y;
};

// Frame in which the direction is +x; rows of the frame run along the direction.
struct Frame {
    double c, s;
    explicit Frame(hdi::core::Angle a) : c(std::cos(a.asRadians())), s(std::sin(a.asRadians())) {}
    P operator()(hdi::core::ArtboardPoint p) const { return {p.x * c - p.y * s, p.x * s + p.y * c}; }
};

inline std::vector<P> inFrame(const std::vector<hdi::core::ArtboardPoint>& pts, const Frame& f) {
    std::vector<P> out;
    for (const auto& p : pts) out.push_back(f(p));
    return out;
}

// Where row y crosses the polyline, in order.
inline std::vector<double> crossings(const std::vector<P>& line, bool closed, double y) {
    std::vector<double> xs;
    const std::size_t n = line.size(), count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const P a = line[i], b = line[(i + 1) % n];
        if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

inline double distanceToSegment(P q, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

inline std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool isPanel(const hdi::core::Art& a) { return lowered(a.name()).rfind("qor panel", 0) == 0; }

// The faces to paint: closed paths and compound paths, not clipping paths.
inline void collectFaces(const hdi::core::Art& a, std::vector<hdi::core::Art>& out) {
    if (a.isEmpty()) return;
    if (a.hasAttribute(hdi::core::kArtClipMaskAttr)) return;
    if ((a.isPath() && a.path().isClosed()) || a.isCompoundPath()) {
        out.push_back(a);
        return;
    }
    for (const auto& c : a.children()) collectFaces(c, out);
}

// Colours far apart for neighbouring indexes, and read back exactly: channel steps of 16 in a shuffled order.
inline constexpr int kShuffle[14] = {0, 7, 3, 10, 5, 12, 1, 8, 4, 11, 6, 13, 2, 9};

inline hdi::core::ArtColor paletteColour(std::size_t i) {
    const std::size_t a = i % 14, b = (i / 14) % 14, c = i / 196;
    return hdi::core::ArtColor::fromRGB((16 + 16 * kShuffle[a]) / 255.0, (16 + 16 * kShuffle[(a + b) % 14]) / 255.0,
                                        (64 + 32 * static_cast<double>(c)) / 255.0);
}

inline std::optional<std::size_t> paletteIndex(const unsigned char* px) {
    if (px[3] < 250) return std::nullopt;
    auto step = [](int v, int base, int size) -> int {
        const int k = (v - base + size / 2) / size;
        return v - base >= -3 && std::abs(v - base - size * k) <= 3 ? k : -1;
    };
    auto unshuffle = [](int k) -> int {
        for (int j = 0; j < 14; ++j)
            if (kShuffle[j] == k) return j;
        return -1;
    };
    const int ra = step(px[0], 16, 16), gb = step(px[1], 16, 16), c = step(px[2], 64, 32);
    const int a = ra < 0 ? -1 : unshuffle(ra), ab = gb < 0 ? -1 : unshuffle(gb);
    if (a < 0 || ab < 0 || c < 0) return std::nullopt;
    const int b = (ab - a + 14) % 14;
    return static_cast<std::size_t>(a + 14 * b + 196 * c);
}

// A path's outline in the frame, finely cut.
inline std::vector<P> outlineInFrame(const hdi::core::Art& path, const Frame& f) {
    std::vector<hdi::core::ArtboardPoint> pts;
    const auto s = path.path().segPoints();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto& a = s[i];
        const auto& b = s[(i + 1) % s.size()];
        for (int k = 0; k < 48; ++k) {
            const double t = k / 48.0, u = 1 - t;
            pts.push_back(a.p * (u * u * u) + a.out * (3 * u * u * t) + b.in * (3 * u * t * t) + b.p * (t * t * t));
        }
    }
    return inFrame(pts, f);
}

// The depth of a side panel at q from its own outline: from the left end of its stretch of q's row.
inline std::optional<double> panelDepthAt(const std::vector<P>& outline, P q) {
    const auto xs = crossings(outline, true, q.y);
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
        if (xs[k] <= q.x && q.x <= xs[k + 1]) return q.x - xs[k];
    return std::nullopt;
}

}  // namespace painters_detail

struct PaintersResult {
    int samples = 0;   // pixels checked
    int overlaps = 0;  // of them, pixels where more than one surface lies
    int level = 0;     // of them, pixels where front faces of several solids lie in one plane
    int whole = 0;     // of them, pixels where a solid painted whole covers a nearer surface of a lower one
    int wrong = 0;
    std::string report;  // the first wrong pixels
};

// Paints the faces inside root, renders the document's artboard and checks every pixel that lies clear of
// the model's edges. Pictures are written into dir as NAME.svg and NAME.png.
inline PaintersResult checkPaintersOrder(qorhost::Document& doc, const hdi::core::Art& root, const PaintersModel& model,
                                         const std::filesystem::path& dir, const std::string& name, double zoom = 3) {
    using namespace painters_detail;
    PaintersResult result;
    std::vector<hdi::core::Art> faces;
    collectFaces(root, faces);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        hdi::core::PathStyle style = faces[i].path().style();
        style.fill.on = true;
        style.fill.color = paletteColour(i);
        style.stroke.on = false;
        faces[i].path().setStyle(style);
    }
    std::filesystem::create_directories(dir);
    const std::filesystem::path svg = dir / (name + ".svg"), png = dir / (name + ".png");
    qorhost::exportSvgFile(doc, svg);
    // Rendered `zoom` times larger, so that thin overlaps still hold whole pixels: the picture's size is
    // scaled, its view box (the artboard) kept.
    const hdi::core::ArtboardRect board = doc.artboard();
    {
        std::ifstream in(svg);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto scaleAttribute = [&](const std::string& attr, double value) {
            const std::string key = " " + attr + "=\"";
            const std::size_t at = text.find(key), end = at == std::string::npos ? at : text.find('"', at + key.size());
            if (end == std::string::npos) return;
            text.replace(at + key.size(), end - at - key.size(), std::to_string(value * zoom));
        };
        scaleAttribute("width", board.width());
        scaleAttribute("height", board.height());
        std::ofstream(svg) << text;
    }
    qorhost::renderPng(svg, png);
    const auto img = readPng(png);
    if (!img) {
        result.report = "the picture could not be read";
        result.wrong = 1;
        return result;
    }

    const Frame f(model.direction);
    const double D = model.depth, margin = 2.0;
    std::vector<std::vector<P>> faceOutlines;
    for (const hdi::core::Art& face : faces) faceOutlines.push_back(isPanel(face) ? outlineInFrame(face, f) : std::vector<P>{});
    // Which solids a front face may be: those whose outline has its bounds.
    auto boundsOf = [](const std::vector<hdi::core::ArtboardPoint>& pts) {
        hdi::core::ArtboardRect r{1e300, 1e300, -1e300, -1e300};
        for (const auto& p : pts) {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x);
            r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    };
    auto sameBounds = [](const hdi::core::ArtboardRect& a, const hdi::core::ArtboardRect& b) {
        return std::fabs(a.left - b.left) < 0.5 && std::fabs(a.top - b.top) < 0.5 && std::fabs(a.right - b.right) < 0.5 &&
               std::fabs(a.bottom - b.bottom) < 0.5;
    };
    std::vector<std::vector<std::size_t>> faceSolids(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (isPanel(faces[i])) continue;
        const hdi::core::ArtboardRect fb = faces[i].bounds();
        for (std::size_t k = 0; k < model.solids.size(); ++k)
            if (sameBounds(fb, boundsOf(model.solids[k].outline))) faceSolids[i].push_back(k);
    }
    struct Solid {
        std::vector<P> line, corners;
        bool closed, recessed;
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;  // swept, in the frame
        bool near(P q, double by) const { return q.x >= left - by && q.x <= right + by && q.y >= top - by && q.y <= bottom + by; }
    };
    std::vector<Solid> solids;
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    const hdi::core::ArtboardPoint back = hdi::core::ArtboardPoint{0, 0}.moved(D, model.direction);
    for (const ModelSolid& m : model.solids) {
        Solid s{inFrame(m.outline, f), inFrame(m.corners, f), m.closed, m.recessed};
        for (const P& p : s.line) {
            s.left = std::min(s.left, p.x);
            s.right = std::max(s.right, p.x + D);
            s.top = std::min(s.top, p.y);
            s.bottom = std::max(s.bottom, p.y);
        }
        // Panels also meet where the outline turns across the direction (its silhouette).
        for (std::size_t i = 1; i + 1 < s.line.size(); ++i) {
            const double a = s.line[i].y - s.line[i - 1].y, b = s.line[i + 1].y - s.line[i].y;
            if (a * b <= 0) s.corners.push_back(s.line[i]);
        }
        solids.push_back(s);
        for (const auto& p : m.outline)
            for (const auto& q : {p, p + back}) {
                left = std::min(left, q.x);
                right = std::max(right, q.x);
                top = std::min(top, q.y);
                bottom = std::max(bottom, q.y);
            }
    }
    const bool anyRecessed = std::any_of(solids.begin(), solids.end(), [](const Solid& s) { return s.recessed; });
    auto pixel = [&](double v, double origin) { return static_cast<int>(std::floor((v - origin) * zoom)); };
    const int pyFrom = std::max(0, pixel(top, board.top)), pyTo = std::min(img->height, pixel(bottom, board.top) + 1);
    const int pxFrom = std::max(0, pixel(left, board.left)), pxTo = std::min(img->width, pixel(right, board.left) + 1);
    auto screenAt = [&](int px, int py) {
        return hdi::core::ArtboardPoint{board.left + (px + 0.5) / zoom, board.top + (py + 0.5) / zoom};
    };
    auto frontContains = [&](const Solid& s, P q) {
        if (!s.closed || s.recessed || !s.near(q, 0)) return false;
        const auto xs = crossings(s.line, true, q.y);
        return std::count_if(xs.begin(), xs.end(), [&](double x) { return x <= q.x; }) % 2 == 1;
    };
    // Which solids lie on top of which: front faces sharing more than a square point, the upper drawn later.
    const std::size_t count = solids.size();
    std::vector<std::vector<int>> shared(count, std::vector<int>(count, 0));
    if (count > 1) {
        for (int py = pyFrom; py < pyTo; ++py)
            for (int px = pxFrom; px < pxTo; ++px) {
                const P q = f(screenAt(px, py));
                std::vector<std::size_t> in;
                for (std::size_t k = 0; k < count; ++k)
                    if (frontContains(solids[k], q)) in.push_back(k);
                for (std::size_t a = 0; a < in.size(); ++a)
                    for (std::size_t b = a + 1; b < in.size(); ++b) ++shared[in[b]][in[a]];
            }
    }
    auto onTopOf = [&](std::size_t upper, std::size_t lower) { return upper > lower && shared[upper][lower] > zoom * zoom; };

    std::ostringstream report;
    for (int py = pyFrom; py < pyTo; ++py) {
        for (int px = pxFrom; px < pxTo; ++px) {
            const hdi::core::ArtboardPoint screen = screenAt(px, py);
            const P q = f(screen);
            // Every surface at q: its depth, its solid and what it is (-1 a front face, -2 a floor, else a wall).
            struct Hit {
                double t;
                int kind;
                std::size_t solid;
            };
            std::vector<Hit> hits;
            bool inOpening = false;
            for (std::size_t k = 0; k < count; ++k) {
                const Solid& s = solids[k];
                if (!s.near(q, 0)) continue;
                const auto xs = crossings(s.line, s.closed, q.y);
                const auto behind = static_cast<std::size_t>(std::count_if(xs.begin(), xs.end(), [&](double x) { return x <= q.x; }));
                const bool inside = s.closed && behind % 2 == 1;
                if (s.recessed) {
                    if (!inside) continue;
                    inOpening = true;
                    for (double x : xs)
                        if (x <= q.x && q.x - x <= D) hits.push_back({q.x - x, 0, k});
                    // The floor is the opening moved back by the depth.
                    if (std::count_if(xs.begin(), xs.end(), [&](double x) { return x <= q.x - D; }) % 2 == 1) hits.push_back({D, -2, k});
                    continue;
                }
                if (inside) hits.push_back({0, -1, k});
                for (double x : xs)
                    if (x <= q.x && q.x - x <= D) hits.push_back({q.x - x, 0, k});
            }
            if (hits.empty() || (anyRecessed && !inOpening)) continue;
            const std::size_t surfaces = hits.size();
            const bool levelFronts = std::count_if(hits.begin(), hits.end(), [](const Hit& h) { return h.kind == -1; }) > 1;
            // A lower solid that one on top of it covers here does not show.
            const double nearest = std::min_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; })->t;
            std::vector<Hit> shown;
            for (const Hit& h : hits)
                if (std::none_of(hits.begin(), hits.end(), [&](const Hit& o) { return onTopOf(o.solid, h.solid); })) shown.push_back(h);
            // Nearest first; in one plane, the solid drawn on top.
            std::sort(shown.begin(), shown.end(), [](const Hit& a, const Hit& b) {
                if (std::fabs(a.t - b.t) > 1e-6) return a.t < b.t;
                return a.solid > b.solid;
            });
            const bool coveredNearer = shown[0].t - nearest > 1e-6;
            if (shown.size() > 1 && std::fabs(shown[1].t - shown[0].t) > 1e-6 && shown[1].t - shown[0].t < margin) continue;
            // Clear of every edge: front and back outlines, and the lines along the direction where panels meet.
            bool clear = true;
            for (const Solid& s : solids) {
                if (!s.near(q, margin)) continue;
                const std::size_t n = s.line.size(), edges = s.closed ? n : n - 1;
                for (std::size_t i = 0; clear && i < edges; ++i) {
                    const P a = s.line[i], b = s.line[(i + 1) % n];
                    if (distanceToSegment(q, a, b) < margin || distanceToSegment(q, {a.x + D, a.y}, {b.x + D, b.y}) < margin)
                        clear = false;
                }
                for (std::size_t i = 0; clear && i < s.corners.size(); ++i)
                    if (distanceToSegment(q, s.corners[i], {s.corners[i].x + D, s.corners[i].y}) < margin) clear = false;
                if (!clear) break;
            }
            if (!clear) continue;
            ++result.samples;
            if (surfaces > 1) ++result.overlaps;
            if (levelFronts) ++result.level;
            if (coveredNearer) ++result.whole;

            const Hit& expected = shown[0];
            const auto index = paletteIndex(img->at(px, py));
            std::string problem;
            if (!index || *index >= faces.size()) {
                problem = "no face shows";
            } else {
                const hdi::core::Art painted = faces[*index];
                if (expected.kind != 0) {
                    if (isPanel(painted)) {
                        problem = "a side panel shows over the " + std::string(expected.kind == -1 ? "front face" : "floor");
                    } else if (expected.kind == -1 && levelFronts &&
                               std::find(faceSolids[*index].begin(), faceSolids[*index].end(), expected.solid) == faceSolids[*index].end()) {
                        problem = "another front face shows over the front face of solid " + std::to_string(expected.solid) +
                                  ", drawn above it";
                    }
                } else if (!isPanel(painted)) {
                    problem = "a face shows over the wall " + std::to_string(expected.t) + " behind";
                } else if (const auto t = panelDepthAt(faceOutlines[*index], q); !t || std::fabs(*t - expected.t) > 0.5) {
                    problem = "the wall " + (t ? std::to_string(*t) : std::string("?")) + " behind shows over the wall " +
                              std::to_string(expected.t) + " behind";
                }
                if (!problem.empty()) problem += " (" + painted.name() + ")";
            }
            if (!problem.empty()) {
                if (++result.wrong <= 8) report << "at (" << screen.x << ", " << screen.y << "): " << problem << "\n";
            }
        }
    }
    result.report = report.str();
    return result;
}

}  // namespace qortest
