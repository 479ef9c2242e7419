#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/extrusion_lines.h"
#include "engine/extrusion_outline.h"
#include "engine/projection_for_view.h"
#include "geometry/plane_type.h"
#include "engine_host_fixture.h"
#include "geometry/projection.h"
#include "platform/host/io/document_files.h"
#include "platform/host/ui/interface.h"
#include "tests/support/png_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <tuple>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {

// The art tree below `a` as indented "name [kind n]" lines, for failure messages.
std::string dumpTree(const Art& a, int indent = 0) {
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << a.name() << " [" << a.artType();
    if (a.isPath()) out << " " << a.path().segmentCount() << (a.path().isClosed() ? " closed" : " open");
    out << "]\n";
    for (const Art& c : a.children()) out << dumpTree(c, indent + 1);
    return out.str();
}

void leaves(const Art& a, std::vector<Art>& out) {
    if (a.isGroup()) {
        for (const Art& c : a.children()) leaves(c, out);
    } else {
        out.push_back(a);
    }
}

void collect(const Art& a, std::vector<Art>& out) {
    out.push_back(a);
    for (const Art& c : a.children()) collect(c, out);
}

std::vector<Art> leavesOf(const Art& a) {
    std::vector<Art> out;
    leaves(a, out);
    return out;
}

std::vector<ArtboardPoint> flatten(const Art& path, int perBezier = 48) {
    std::vector<ArtboardPoint> pts;
    const auto p = path.path();
    for (int i = 0; i < p.bezierCount(); ++i) {
        const Bezier b = p.bezier(i);
        for (int k = 0; k < perBezier; ++k) pts.push_back(b.pointAt(static_cast<double>(k) / perBezier));
    }
    if (!p.isClosed() && p.segmentCount() > 0) pts.push_back(p.segPoints().back().p);
    return pts;
}

std::vector<ArtboardPoint> convexHull(std::vector<ArtboardPoint> pts) {
    std::sort(pts.begin(), pts.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](ArtboardPoint o, ArtboardPoint a, ArtboardPoint b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<ArtboardPoint> h(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

// A coverage grid: cells whose centres lie inside any of the polygons added (non-zero winding).
class Raster {
public:
    Raster(hdi::core::ArtboardRect area, double cell)
        : area_(area), cell_(cell), w_(static_cast<int>(area.width() / cell) + 1),
          h_(static_cast<int>(area.height() / cell) + 1), on_(static_cast<std::size_t>(w_ * h_), false) {}
    void add(const std::vector<ArtboardPoint>& poly) {
        for (int y = 0; y < h_; ++y) {
            const double cy = area_.top + (y + 0.5) * cell_;
            std::vector<std::pair<double, int>> xs;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const ArtboardPoint a = poly[i], b = poly[(i + 1) % poly.size()];
                if ((a.y <= cy) != (b.y <= cy)) xs.push_back({a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x), a.y < b.y ? 1 : -1});
            }
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].second;
                if (wind == 0) continue;
                for (int x = std::max(0, static_cast<int>((xs[i].first - area_.left) / cell_ - 0.5));
                     x < w_ && area_.left + (x + 0.5) * cell_ < xs[i + 1].first; ++x)
                    if (area_.left + (x + 0.5) * cell_ >= xs[i].first) on_[static_cast<std::size_t>(y * w_ + x)] = true;
            }
        }
    }
    std::size_t count() const { return static_cast<std::size_t>(std::count(on_.begin(), on_.end(), true)); }
    std::size_t size() const { return on_.size(); }
    bool at(std::size_t i) const { return on_[i]; }
    std::size_t differences(const Raster& o) const {
        std::size_t d = 0;
        for (std::size_t i = 0; i < on_.size(); ++i) d += on_[i] != o.on_[i];
        return d;
    }

private:
    hdi::core::ArtboardRect area_;
    double cell_;
    int w_, h_;
    std::vector<bool> on_;
};

double distanceToPolygon(ArtboardPoint p, const std::vector<ArtboardPoint>& poly) {
    double best = 1e300;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const ArtboardPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

}  // namespace

class PathExtrusion : public enginetest::EngineHostTest {
protected:
    PathExtrusion() {
        saved = gGlobals;
        gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.extrudeFillMode = 1;
        gGlobals.extrudeApplyWt = false;
        gGlobals.extrudeBackFaces = false;
    }
    ~PathExtrusion() override { gGlobals = saved; }

    Art extrude(Art a, double depth, bool invert = false, bool compoundPart = false, bool seated = false) {
        Art made;
        inEvent([&] {
            made = qor::gPlugin->extrudePath(a, Angle::degrees(0), depth, invert, true, compoundPart, seated);
            return true;
        });
        return made;
    }
    Art circle(ArtboardPoint c, double r) {
        Art a = Art::newEllipse(c, 2 * r, 2 * r);
        styleFilled(a);
        return a;
    }
    void styleFilled(Art a) {
        auto s = hdi::core::PathStyle::standard();
        s.fill.color = hdi::core::ArtColor::fromCMYK(0.1, 0.5, 0.9, 0);
        a.path().setStyle(s);
    }
    // Where a test's pictures go: the folder QOR_PICTURE_DIR names, to keep them, else this test's own
    // application data folder, which goes with the test.
    std::filesystem::path pictureFolder(const std::string& name) const {
        const char* keep = std::getenv("QOR_PICTURE_DIR");
        const std::filesystem::path dir = (keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData)) / name;
        std::filesystem::create_directories(dir);
        return dir;
    }
    // The depth direction on the screen of the working projection.
    ArtboardPoint depthVector(double depth) const {
        const Angle z = gGlobals.workingProjection.zAxis;
        return {depth * z.cosine(), -depth * z.sine()};
    }

    mvGlobals saved;
};

// The solid's outline is the convex hull of the face and the face moved by the depth: compared as
// rasterised areas, independent of how the extrusion cut and grouped its panels.
TEST_F(PathExtrusion, FilledArtCoversTheHullOfFaceAndMovedFace) {
    struct Face {
        const char* name;
        std::function<Art()> make;
    };
    const std::vector<Face> faces = {
        {"rectangle", [this] { Art a = rect(100, 120, 220, 180); styleFilled(a); return a; }},
        {"circle", [this] { return circle({160, 150}, 50); }},
        {"rounded rectangle",
         [this] {
             // Corners of radius 15 on a 120 x 70 rectangle, four straight sides and four quarter arcs.
             const double k = 0.5523 * 15, l = 100, tp = 100, r = 220, b = 170, q = 15;
             std::vector<ArtboardSegPoint> s = {
                 {{l + q, tp}, {l + q - k, tp}, {l + q, tp}, false},  {{r - q, tp}, {r - q, tp}, {r - q + k, tp}, false},
                 {{r, tp + q}, {r, tp + q - k}, {r, tp + q}, false},  {{r, b - q}, {r, b - q}, {r, b - q + k}, false},
                 {{r - q, b}, {r - q + k, b}, {r - q, b}, false},     {{l + q, b}, {l + q, b}, {l + q - k, b}, false},
                 {{l, b - q}, {l, b - q + k}, {l, b - q}, false},     {{l, tp + q}, {l, tp + q}, {l, tp + q - k}, false}};
             Art a(doc.newPath(s, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
             styleFilled(a);
             return a;
         }},
        {"tilted hexagon",
         [this] {
             Art a = Art::newRegularPolygon({160, 150}, 60, 6);
             a.rotate(Angle::degrees(17), {160, 150});
             styleFilled(a);
             return a;
         }},
    };
    struct View {
        double tilt, turn, spin, depth;
    };
    // Negative Z tilts (turns past 180) turn the depth axis round.
    const std::vector<View> views = {{35.26439, 45, 0, 40}, {20, 25, 0, 90}, {-30, 240, 0, 50}, {35.26439, 45, 0, -40},
                                     {15, 70, 10, 25}, {25, 300, 0, -35}};
    for (const bool applyWt : {false, true})
        for (const bool backFaces : {false, true})
            for (const Face& face : faces)
                for (const View& v : views) {
                    gGlobals.workingProjection = qor::makeProjection(v.tilt, v.turn, v.spin);
                    gGlobals.extrudeApplyWt = applyWt;
                    gGlobals.extrudeBackFaces = backFaces;
                    Art a = face.make();
                    const std::vector<ArtboardPoint> front = flatten(a);
                    std::vector<ArtboardPoint> both = front;
                    const ArtboardPoint d = depthVector(v.depth);
                    for (ArtboardPoint p : front) both.push_back({p.x + d.x, p.y + d.y});
                    const std::vector<ArtboardPoint> hull = convexHull(both);

                    Art g = extrude(a, v.depth);
                    std::ostringstream what;
                    what << face.name << " tilt " << v.tilt << " turn " << v.turn << " depth " << v.depth << " widths "
                         << applyWt << " back faces " << backFaces << "\n"
                         << dumpTree(g);
                    SCOPED_TRACE(what.str());
                    ASSERT_FALSE(g.isEmpty());

                    hdi::core::ArtboardRect box = g.bounds();
                    box = {box.left - 5, box.top - 5, box.right + 5, box.bottom + 5};
                    Raster want(box, 0.5), got(box, 0.5);
                    want.add(hull);
                    for (const Art& leaf : leavesOf(g))
                        if (leaf.isPath() && leaf.path().isClosed() && leaf.path().style().fill.on) got.add(flatten(leaf));
                    EXPECT_LT(static_cast<double>(want.differences(got)), 0.01 * static_cast<double>(want.count()));

                    // Silhouette strokes lie on the hull's boundary.
                    if (applyWt)
                        for (const Art& leaf : leavesOf(g)) {
                            if (!leaf.isPath()) continue;
                            const auto st = leaf.path().style().stroke;
                            if (!st.on || std::fabs(st.width - gGlobals.extrudeOutlineWt) > 1e-9) continue;
                            for (ArtboardPoint p : flatten(leaf, 8))
                                ASSERT_LT(distanceToPolygon(p, hull), 0.05) << leaf.name() << " at " << p.x << "," << p.y;
                        }
                    g.dispose();
                }
}

// Hidden panels are the ones whose outward side faces away from the viewer: swept along the depth they
// overlap the front face (a visible panel only touches it along its edge). With back faces off none may
// be left; with back faces on they are present but the cap and the visible panels hide them completely.
TEST_F(PathExtrusion, HiddenPanelsAreLeftOutOrPaintedUnderTheVisibleOnes) {
    struct Case {
        const char* name;
        std::function<Art()> make;
    };
    const std::vector<Case> faces = {
        {"rectangle", [this] { Art a = rect(100, 120, 220, 180); styleFilled(a); return a; }},
        {"circle", [this] { return circle({160, 150}, 50); }},
        {"hexagon", [this] { Art a = Art::newRegularPolygon({160, 150}, 60, 6); a.rotate(Angle::degrees(17), {160, 150}); styleFilled(a); return a; }},
    };
    const std::vector<std::array<double, 3>> views = {{35.26439, 45, 40}, {-30, 240, 50}, {20, 25, -90}, {30, 300, -40}};
    for (const bool applyWt : {false, true})
        for (const Case& face : faces)
            for (const auto& v : views) {
                gGlobals.workingProjection = qor::makeProjection(v[0], v[1], 0);
                gGlobals.extrudeApplyWt = applyWt;
                for (const bool backFaces : {false, true}) {
                    gGlobals.extrudeBackFaces = backFaces;
                    Art a = face.make();
                    Art g = extrude(a, v[2]);
                    // The front face is the cap, where the path ends up (moved by a negative depth).
                    const std::vector<ArtboardPoint> front = flatten(a);
                    SCOPED_TRACE(std::string(face.name) + (backFaces ? " back faces on\n" : " back faces off\n") + dumpTree(g));
                    hdi::core::ArtboardRect box = g.bounds();
                    box = {box.left - 5, box.top - 5, box.right + 5, box.bottom + 5};
                    Raster faceCells(box, 0.5);
                    faceCells.add(front);

                    // Topmost filled art per cell (children are listed top-most first).
                    std::vector<Art> filled;
                    for (const Art& leaf : leavesOf(g))
                        if (leaf.isPath() && leaf.path().isClosed() && leaf.path().style().fill.on) filled.push_back(leaf);
                    int hiddenPanels = 0;
                    std::size_t hiddenCellsOnTop = 0, cells = 0;
                    std::vector<Raster> covers;
                    for (const Art& f : filled) {
                        covers.emplace_back(box, 0.5);
                        covers.back().add(flatten(f));
                    }
                    std::vector<bool> hidden(filled.size());
                    for (std::size_t i = 0; i < filled.size(); ++i) {
                        if (filled[i].name().rfind("Qor panel", 0) != 0) continue;
                        Raster overlap = covers[i];
                        const std::size_t own = overlap.count();
                        // cells of the panel that are also inside the front face
                        std::size_t both = 0;
                        for (std::size_t c = 0; c < overlap.size(); ++c) both += overlap.at(c) && faceCells.at(c);
                        hidden[i] = both > own / 10 + 4;

                        hiddenPanels += hidden[i];
                    }
                    for (std::size_t c = 0; c < faceCells.size(); ++c)
                        for (std::size_t i = 0; i < filled.size(); ++i)
                            if (covers[i].at(c)) {
                                ++cells;
                                hiddenCellsOnTop += hidden[i];
                                break;
                            }
                    if (!backFaces) {
                        EXPECT_EQ(hiddenPanels, 0);
                    } else {
                        EXPECT_GT(hiddenPanels, 0);
                        EXPECT_LT(static_cast<double>(hiddenCellsOnTop), 0.002 * static_cast<double>(cells));
                    }
                    g.dispose();
                }
            }
}

namespace {

// The art's name without the number the host appends to keep names unique ("Qor panel 12").
std::string baseName(const Art& a) {
    std::string n = a.name();
    const std::size_t sp = n.find_last_of(' ');
    if (sp != std::string::npos && sp + 1 < n.size() &&
        n.find_first_not_of("0123456789", sp + 1) == std::string::npos)
        n.erase(sp);
    return n;
}

// The tree in paint order (top first): groups as name{...}, runs of like-named leaves as name*count.
std::string shapeOf(const Art& a) {
    if (!a.isGroup()) return baseName(a);
    std::string out = baseName(a) + (a.isGroupClipped() ? "<clip>{" : "{");
    const std::vector<Art> kids = a.children();
    for (std::size_t i = 0; i < kids.size();) {
        std::size_t j = i + 1;
        if (!kids[i].isGroup())
            while (j < kids.size() && !kids[j].isGroup() && baseName(kids[j]) == baseName(kids[i])) ++j;
        if (i) out += ",";
        out += shapeOf(kids[i]);
        if (j - i > 1) out += "*" + std::to_string(j - i);
        i = j;
    }
    return out + "}";
}

}  // namespace

// One small box through the draw settings: the tree the solid is built into (paint order, names, counts),
// and the fill each mode gives the cap and the side panels.
TEST_F(PathExtrusion, DrawSettingsTable) {
    enum Inverted { None, Plain, Background, Recessed };
    enum Lines { NoLines, Layers, Threads };
    struct Row {
        bool applyWt;
        Inverted inverted;
        Lines lines;
        const char* shape;
    };
    const std::vector<Row> rows = {
        {false, None, NoLines,
         "Qor Extrusion{Qor base,Qor Surface*{Qor panel*2}}"},
        {true, None, NoLines,
         "Qor Extrusion{Qor cap{Qor path*4,Qor base},Qor Surface*{Qor connector,Qor path,Qor connector,Qor panel,Qor path,Qor connector,Qor panel}}"},
        {false, Plain, NoLines,
         "Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor panel*2}}"},
        {true, Plain, NoLines,
         "Qor Inversion{Qor cap{Qor path*4},Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor connector,Qor path,Qor connector,Qor panel,Qor path,Qor Connector,Qor panel}}}"},
        {false, Background, NoLines,
         "Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor panel*2}}"},
        {true, Background, NoLines,
         "Qor Inversion{Qor cap{Qor path*4},Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor connector,Qor path,Qor connector,Qor panel,Qor path,Qor Connector,Qor panel}}}"},
        {false, Recessed, NoLines,
         "Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor panel*2},Qor base}"},
        {true, Recessed, NoLines,
         "Qor Inversion{Qor path*4,Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor connector,Qor path,Qor connector,Qor panel,Qor path,Qor Connector,Qor panel},Qor cap{Qor path*4,Qor base}}}"},
        {false, None, Layers,
         "Qor Extrusion{Qor base,Qor Surface*{Qor Layers{Qor Layer*2},Qor panel,Qor Layers{Qor Layer*2},Qor panel}}"},
        {true, None, Layers,
         "Qor Extrusion{Qor cap{Qor path*4,Qor base},Qor Surface*{Qor connector,Qor path,Qor connector,Qor Layers{Qor Layer*2},Qor panel,Qor path,Qor connector,Qor Layers{Qor Layer*2},Qor panel}}"},
        {false, None, Threads,
         "Qor Extrusion{Qor base,Qor Surface*{Qor Threads{Qor Thread*3},Qor panel,Qor Threads{Qor Thread*3},Qor panel}}"},
        {true, None, Threads,
         "Qor Extrusion{Qor cap{Qor path*4,Qor base},Qor Surface*{Qor connector,Qor path,Qor connector,Qor Threads{Qor Thread*3},Qor panel,Qor path,Qor connector,Qor Threads{Qor Thread*3},Qor panel}}"},
        {true, Plain, Layers,
         "Qor Inversion{Qor cap{Qor path*4},Qor Inversion<clip>{Qor clip mask,Qor Surface{Qor connector,Qor path,Qor connector,Qor Layers{Qor Layer*2},Qor panel,Qor path,Qor Connector,Qor Layers{Qor Layer*2},Qor panel}}}"},
    };
    const hdi::core::ArtColor own = hdi::core::ArtColor::fromCMYK(0.1, 0.5, 0.9, 0);
    for (const Row& row : rows)
        for (int fill = 0; fill <= 3; ++fill) {
            gGlobals.extrudeFillMode = fill;
            gGlobals.extrudeApplyWt = row.applyWt;
            gGlobals.extrudeInverted = row.inverted != None;
            gGlobals.extrudeInvertedBackground = row.inverted == Background;
            gGlobals.extrudeInvertedRecessed = row.inverted == Recessed;
            gGlobals.extrudeLayered = row.lines == Layers;
            gGlobals.extrudeLayeredInterpolated = true;
            gGlobals.extrudeLayeredCount = 3;
            gGlobals.threadMode = row.lines == Threads;
            gGlobals.currentPreset.threadPitch = 7;
            gGlobals.threadLength = 22;
            Art box = rect(100, 100, 160, 140);
            styleFilled(box);
            Art g = extrude(box, 30);
            SCOPED_TRACE(std::string("fill mode ") + std::to_string(fill) + "\n" + dumpTree(g));
            EXPECT_EQ(shapeOf(g), row.shape);
            EXPECT_FALSE(gGlobals.threadMode);
            for (const Art& leaf : leavesOf(g)) {
                const std::string name = baseName(leaf);
                if (name == "Qor clip mask") {
                    const auto st = leaf.path().style();
                    EXPECT_TRUE(leaf.hasAttribute(hdi::core::kArtClipMaskAttr));
                    EXPECT_EQ(st.fill.on, row.inverted == Background);
                    if (st.fill.on) {
                        EXPECT_TRUE(st.fill.color.equalsWithin(hdi::core::ArtColor::white(), 1e-9));
                    }
                    EXPECT_EQ(st.stroke.on, !row.applyWt);  // the path's own stroke without widths
                }
                if (name != "Qor panel" && name != "Qor base") continue;
                const auto f = leaf.path().style().fill;
                switch (fill) {
                    case 0: EXPECT_FALSE(f.on) << name; break;
                    case 1: EXPECT_TRUE(f.on && f.color.equalsWithin(hdi::core::ArtColor::white(), 1e-9)) << name; break;
                    case 2: EXPECT_TRUE(f.on && f.color.equalsWithin(own, 1e-6)) << name; break;
                    default:
                        EXPECT_TRUE(f.on && !f.color.equalsWithin(own, 1e-3) && !f.color.equalsWithin(hdi::core::ArtColor::white(), 1e-3)) << name;
                }
            }
            g.dispose();
        }
}

TEST_F(PathExtrusion, NothingToExtrudeLeavesTheDocumentAlone) {
    Art box = rect(100, 100, 160, 140);
    const std::size_t before = doc.allArt().size();
    EXPECT_TRUE(extrude(Art(), 30).isEmpty());
    gGlobals.extrudeInvertedCutout = true;
    EXPECT_TRUE(extrude(box, 30, /*invert*/ true).isEmpty());
    EXPECT_EQ(doc.allArt().size(), before);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, box);
    box.reorder(hdi::core::kPlaceInsideOnTop, group);
    EXPECT_EQ(extrude(group, 30), group);
    EXPECT_EQ(doc.allArt().size(), before + 1);
}

TEST_F(PathExtrusion, ModeFlagsAreClearedOnReturn) {
    gGlobals.threadMode = true;
    gGlobals.currentPreset.threadPitch = 5;
    gGlobals.threadLength = 20;
    EXPECT_FALSE(extrude(Art::newArc({100, 100}, {140, 100}, {60, 100}), 30).isEmpty());
    EXPECT_FALSE(gGlobals.threadMode);
    EXPECT_FALSE(gGlobals.openPathShading);
}

// An open path: a band of panels with no cap contents, every panel kept, no clip mask, its fill removed.
TEST_F(PathExtrusion, OpenPathIsABandWithoutCap) {
    gGlobals.extrudeInverted = true;
    for (const bool applyWt : {false, true}) {
        gGlobals.extrudeApplyWt = applyWt;
        Art arc = Art::newArc({200, 200}, {250, 200}, {150, 200});
        styleFilled(arc);
        Art g = extrude(arc, 40);
        SCOPED_TRACE(dumpTree(g));
        EXPECT_EQ(baseName(g), "Qor Extrusion");
        EXPECT_FALSE(g.isGroupClipped());
        int panels = 0, caps = 0;
        for (const Art& leaf : leavesOf(g)) {
            panels += baseName(leaf) == "Qor panel";
            EXPECT_NE(baseName(leaf), "Qor clip mask");
        }
        for (const Art& c : g.children()) caps += baseName(c) == "Qor cap";
        // The half circle turns across the depth axis once in the iso view: two runs, both kept.
        EXPECT_EQ(panels, 2);
        EXPECT_EQ(caps, applyWt ? 1 : 0);  // with widths the cap holds the front edges, else nothing
        EXPECT_FALSE(arc.path().style().fill.on);
    }
}

// A circle splits where its tangent is parallel to the depth axis: one panel per half, and with widths the
// two silhouette connectors are drawn with the outline width.
TEST_F(PathExtrusion, CircleGivesTwoHalvesWithSilhouetteEdges) {
    gGlobals.extrudeBackFaces = true;
    gGlobals.extrudeApplyWt = true;
    gGlobals.extrudeOutlineWt = 1.5;
    Art c = circle({200, 200}, 50);
    Art g = extrude(c, 60);
    SCOPED_TRACE(dumpTree(g));
    int panels = 0;
    std::vector<Art> connectors;
    for (const Art& leaf : leavesOf(g)) {
        panels += baseName(leaf) == "Qor panel";
        if (baseName(leaf).rfind("Qor", 0) == 0 && (baseName(leaf) == "Qor connector" || baseName(leaf) == "Qor Connector"))
            connectors.push_back(leaf);
    }
    EXPECT_EQ(panels, 2);
    // Each silhouette connector runs along the depth and touches the circle where the circle's tangent
    // has the depth's direction.
    const ArtboardPoint d = depthVector(60);
    int silhouettes = 0;
    for (const Art& k : connectors) {
        const auto s = k.path().segPoints();
        ASSERT_EQ(s.size(), 2u);
        const double len = s[0].p.distanceTo(s[1].p);
        EXPECT_NEAR(len, 60, 1e-6);
        if (std::fabs(k.path().style().stroke.width - 1.5) < 1e-9) {
            ++silhouettes;
            const ArtboardPoint onCircle = s[0].p.distanceTo({200, 200}) < s[1].p.distanceTo({200, 200}) ? s[0].p : s[1].p;
            // the circle's own tangent there has the depth's direction
            double best = 1e300;
            ArtboardPoint tangent;
            for (int i = 0; i < c.path().bezierCount(); ++i) {
                const Bezier b = c.path().bezier(i);
                const double t = b.nearestParameter(onCircle);
                if (b.pointAt(t).distanceTo(onCircle) < best) {
                    best = b.pointAt(t).distanceTo(onCircle);
                    tangent = b.tangentVectorAt(t);
                }
            }
            EXPECT_LT(best, 1e-6);
            const double cross = (tangent.x * d.y - tangent.y * d.x) / std::hypot(tangent.x, tangent.y) / 60;
            EXPECT_NEAR(cross, 0, 1e-6);
        }
    }
    EXPECT_GE(silhouettes, 2);
}

TEST_F(PathExtrusion, SeparateSegmentsGiveOnePanelEach) {
    gGlobals.extrudeBackFaces = true;
    gGlobals.extrudeSeparateSegments = true;
    // a smooth path: a circle of four quarter arcs, split again at its silhouette in the iso view
    Art c = circle({200, 200}, 50);
    Art g = extrude(c, 30);
    int panels = 0;
    for (const Art& leaf : leavesOf(g)) panels += baseName(leaf) == "Qor panel";
    EXPECT_EQ(panels, c.path().segmentCount());
    EXPECT_GT(panels, 2);
}

// The solid lies on the positive side of the Z axis for a positive depth and on the negative side for a
// negative one; the path stays unless the depth's sign and the Z tilt's sign differ.
TEST_F(PathExtrusion, DepthSenseFollowsTheZTilt) {
    struct Case {
        double turn, depth;
        bool pathMoves;
    };
    // Turns of 50 and 230 degrees give a Z tilt of either sign.
    for (const Case& k : std::vector<Case>{{50, 40, false}, {50, -40, true}, {230, 40, true}, {230, -40, false}}) {
        gGlobals.workingProjection = qor::makeProjection(30, k.turn, 0);
        ASSERT_EQ(gGlobals.workingProjection.zTilt < 0, k.turn > 180);
        SCOPED_TRACE(std::to_string(k.turn) + " " + std::to_string(k.depth));
        Art box = rect(100, 100, 160, 140);
        styleFilled(box);
        const auto before = box.bounds();
        Art g = extrude(box, k.depth);
        const ArtboardPoint d = depthVector(k.depth);
        const auto after = box.bounds();
        const ArtboardPoint moved{after.left - before.left, after.top - before.top};
        EXPECT_NEAR(moved.x, k.pathMoves ? d.x : 0, 1e-6);
        EXPECT_NEAR(moved.y, k.pathMoves ? d.y : 0, 1e-6);
        // the whole solid spans the face and the face moved by the depth
        const auto all = g.bounds();
        EXPECT_NEAR(all.width(), before.width() + std::fabs(d.x), 1e-6);
        EXPECT_NEAR(all.height(), before.height() + std::fabs(d.y), 1e-6);
        EXPECT_NEAR(all.left, std::min(before.left, before.left + d.x), 1e-6);
        EXPECT_NEAR(all.top, std::min(before.top, before.top + d.y), 1e-6);
        g.dispose();
    }
}

// A hole handed over by a compound path with inverted extrusion on is extruded as a plain solid and makes
// no clip mask of its own; a seated solid draws its back outline with the detail width.
TEST_F(PathExtrusion, CompoundHoleAndSeatedSolid) {
    gGlobals.extrudeInverted = true;
    gGlobals.extrudeApplyWt = true;
    Art hole = rect(100, 100, 160, 140);
    Art g = extrude(hole, 30, /*invert*/ true, /*compoundPart*/ true);
    SCOPED_TRACE(dumpTree(g));
    EXPECT_EQ(baseName(g), "Qor Extrusion");
    for (const Art& leaf : leavesOf(g)) EXPECT_NE(baseName(leaf), "Qor clip mask");
    EXPECT_FALSE(g.isGroupClipped());

    gGlobals.extrudeInverted = false;
    Art seated = rect(300, 100, 360, 140);
    Art s = extrude(seated, 30, false, false, /*seated*/ true);
    int backPieces = 0;
    for (const Art& c : s.children())
        if (baseName(c).rfind("Qor Surface", 0) == 0)
            for (const Art& leaf : c.children())
                if (baseName(leaf) == "Qor path") {
                    ++backPieces;
                    EXPECT_DOUBLE_EQ(leaf.path().style().stroke.width, gGlobals.extrudeDetailWt);
                }
    EXPECT_EQ(backPieces, 2);
}

// Pictures of a box, a cylinder and an open arc in the shaded mode with widths, each also as a recess in a
// white ground and with layer lines, written as SVG with a PNG beside it into extrusion_pictures/ (see
// pictureFolder), and looked at: the rendered pixels are checked against the region the solid must
// cover, computed from the flat shape and the depth (not from the extruder's art). Each solid covers that
// region whole and nothing beyond it; the cap lies on top in one flat shade; the sides are shaded unlike the
// cap (a curved side in a gradient); the silhouette is outlined; the recess stays within its outline; the
// layered copy shows lines across its sides where the plain one shows none.
TEST_F(PathExtrusion, ShadedPicturesOfABoxACylinderAndAnArc) {
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    gGlobals.extrudeFillMode = 3;
    gGlobals.extrudeApplyWt = true;
    gGlobals.useVariedWidth = true;
    // As the extrusion driver does: the left face's projection, with the light turned alike for shading.
    gGlobals.workingProjection = qor::projectionForView(qor::Left, Angle::degrees(0));
    const std::filesystem::path dir = pictureFolder("extrusion_pictures");
    const ArtboardPoint recessAt{220, 0}, layeredAt{0, 260};

    // The flat shapes, as point tests: a box's face, a cylinder's face, and an open arc (no face of its own).
    const auto inBox = [](ArtboardPoint q) { return q.x >= 60 && q.x <= 190 && q.y >= 150 && q.y <= 240; };
    const auto inDisc = [](ArtboardPoint q) { return std::hypot(q.x - 130, q.y - 190) <= 60; };
    enum Kind { Box, Cylinder, Arc };
    struct Picture {
        Kind kind;
        const char* file;
        std::function<Art()> make;
        double depth;
        std::function<bool(ArtboardPoint)> face;  // the flat face; none for an open path
        ArtboardPoint capPoint;                    // well inside the cap
        ArtboardPoint sideFrom;                    // where a side starts, for a walk along the depth across it
        ArtboardPoint edge;                        // on the silhouette, where it runs across the screen...
        double edgeAlong;                          // ...moved by this part of the depth
    };
    // The rim point of a circle about c of radius r at a screen angle.
    const auto rimAt = [](ArtboardPoint c, double r, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return ArtboardPoint{c.x + r * std::cos(a), c.y - r * std::sin(a)};
    };
    const double z = gGlobals.workingProjection.zAxis.asDegrees();
    const std::vector<Picture> pictures = {
        {Box, "shaded_box", [this] { Art a = rect(60, 150, 190, 240); styleFilled(a); return a; }, 80, inBox,
         {125, 195}, {190, 195}, {125, 240}, 0},
        // The cylinder's side seen beyond the cap starts at the rim's point furthest along the depth.
        {Cylinder, "shaded_cylinder", [this] { return circle({130, 190}, 60); }, 120, inDisc, {130, 190},
         rimAt({130, 190}, 60, z), {130, 250}, 0},
        {Arc, "shaded_arc",
         [this] {
             Art a = Art::newArc({130, 230}, {200, 230}, {60, 230});
             styleFilled(a);
             return a;
         },
         // The arc's top silhouette leaves the arc where it runs along the depth.
         90, nullptr, {}, {130, 160}, rimAt({130, 230}, 70, z + 90), 0.5},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        const ArtboardPoint d = depthVector(p.depth);
        Art g = extrude(p.make(), p.depth);
        ASSERT_FALSE(g.isEmpty());
        gGlobals.extrudeInverted = gGlobals.extrudeInvertedBackground = gGlobals.extrudeInvertedRecessed = true;
        Art recess = p.make();
        recess.translate(recessAt.x, recessAt.y);
        Art r = extrude(recess, p.depth * 0.5);
        gGlobals.extrudeInverted = gGlobals.extrudeInvertedBackground = gGlobals.extrudeInvertedRecessed = false;
        gGlobals.extrudeLayered = true;
        Art layered = p.make();
        layered.translate(layeredAt.x, layeredAt.y);
        Art l = extrude(layered, p.depth);
        gGlobals.extrudeLayered = false;
        const std::filesystem::path svg = dir / (std::string(p.file) + ".svg"), png = dir / (std::string(p.file) + ".png");
        qorhost::exportSvgFile(doc, svg);
        qorhost::renderPng(svg, png);
        const auto img = qortest::readPng(png);
        ASSERT_TRUE(img.has_value());
        g.dispose();
        r.dispose();
        l.dispose();

        // One pixel a point; a pixel is read at the point it covers.
        auto px = [&](ArtboardPoint q) { return img->at(static_cast<int>(q.x), static_cast<int>(q.y)); };
        // (Panels meeting along an edge leave a faint seam where each is smoothed alone.)
        auto opaque = [&](ArtboardPoint q) { return px(q)[3] > 128; };
        auto clear = [&](ArtboardPoint q) { return px(q)[3] < 5; };
        auto rgb = [&](ArtboardPoint q) { return std::array<int, 3>{px(q)[0], px(q)[1], px(q)[2]}; };
        auto luma = [&](ArtboardPoint q) { return 0.3 * px(q)[0] + 0.59 * px(q)[1] + 0.11 * px(q)[2]; };
        // The region a solid sweeps: the face (or the arc) moved along the depth by 0 to the whole depth.
        std::vector<ArtboardPoint> corners = {{60, 150}, {190, 150}, {190, 240}, {60, 240}};
        for (int i = 0; i < 4; ++i) corners.push_back(corners[static_cast<std::size_t>(i)] + d);
        const auto hull = convexHull(corners);  // a box's, at the whole depth
        auto swept = [&](ArtboardPoint q, ArtboardPoint depth) {
            switch (p.kind) {
                case Box: {  // the convex hull of the face and the moved face
                    for (std::size_t i = 0; i < hull.size(); ++i) {
                        const ArtboardPoint a = hull[i], b = hull[(i + 1) % hull.size()];
                        if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < 0) return false;
                    }
                    return true;
                }
                case Cylinder: {  // within the radius of the axis from the face's centre to the moved one
                    const ArtboardPoint w = q - ArtboardPoint{130, 190};
                    const double t = std::clamp((w.x * depth.x + w.y * depth.y) / (depth.x * depth.x + depth.y * depth.y), 0.0, 1.0);
                    return std::hypot(w.x - t * depth.x, w.y - t * depth.y) <= 60;
                }
                case Arc: {  // q - s depth on the upper half circle for some s in 0..1
                    const ArtboardPoint w = q - ArtboardPoint{130, 230};
                    const double a = depth.x * depth.x + depth.y * depth.y, b = -2 * (w.x * depth.x + w.y * depth.y),
                                 c = w.x * w.x + w.y * w.y - 70 * 70, disc = b * b - 4 * a * c;
                    if (disc < 0) return false;
                    for (double sgn : {-1.0, 1.0}) {
                        const double s = (-b + sgn * std::sqrt(disc)) / (2 * a);
                        if (s >= 0 && s <= 1 && w.y - s * depth.y <= 0) return true;
                    }
                    return false;
                }
            }
            return false;
        };
        // Whether the disc of radius m about q lies wholly inside (or wholly outside) a region.
        auto everywhere = [](ArtboardPoint q, double m, const std::function<bool(ArtboardPoint)>& in) {
            for (ArtboardPoint o : {ArtboardPoint{0, 0}, {m, 0}, {-m, 0}, {0, m}, {0, -m}, {m, m}, {-m, -m}, {m, -m}, {-m, m}})
                if (!in(q + o)) return false;
            return true;
        };
        // Clearly inside one of the three solids, or clearly outside all (the recess stays within its outline;
        // an open arc has no recess and is a plain surface at half the depth there).
        auto inSolid = [&](ArtboardPoint t) {
            const ArtboardPoint r = t - recessAt;
            return swept(t, d) || swept(t - layeredAt, d) || (p.face ? p.face(r) : swept(r, d * 0.5));
        };
        auto outside = [&](ArtboardPoint t) {
            const ArtboardPoint r = t - recessAt;
            return !swept(t, d) && !swept(t - layeredAt, d) && (p.face ? !p.face(r) : !swept(r, d * 0.5));
        };
        std::size_t checkedIn = 0, checkedOut = 0, holes = 0, spills = 0;
        std::string firstHole, firstSpill;
        auto where = [](ArtboardPoint q) { return std::to_string(q.x) + "," + std::to_string(q.y); };
        for (double y = 60.5; y < 760; y += 3)
            for (double x = 0.5; x < 600; x += 3) {
                const ArtboardPoint q{x, y};
                if (everywhere(q, 2.5, inSolid)) {
                    ++checkedIn;
                    if (!opaque(q) && holes++ == 0) firstHole = where(q);
                } else if (everywhere(q, 2.5, outside)) {
                    ++checkedOut;
                    if (!clear(q) && spills++ == 0) firstSpill = where(q);
                }
            }
        EXPECT_GT(checkedIn, 300u);
        EXPECT_GT(checkedOut, 3000u);
        EXPECT_EQ(holes, 0u) << "points of the solids not painted, the first at " << firstHole;
        EXPECT_EQ(spills, 0u) << "paint beyond the solids, the first at " << firstSpill;

        // Along the depth across the sides: the plain solid shows one shade, the layered one lines across it.
        const ArtboardPoint from = p.sideFrom;
        int lines = 0, plainSteps = 0;
        bool wasLine = false;
        // A thin line met at a pixel's corner is read in the neighbouring pixel it covers most.
        auto darkestNear = [&](ArtboardPoint q) {
            double m = 255;
            for (ArtboardPoint o : {ArtboardPoint{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}})
                m = std::min(m, luma(q + o));
            return m;
        };
        for (int k = 4; k <= 96; ++k) {
            const ArtboardPoint q = from + d * (k / 100.0);
            const double plain = darkestNear(q), drawn = darkestNear(q + layeredAt);
            const bool line = drawn < plain - 20;
            lines += line && !wasLine;
            wasLine = line;
            plainSteps += std::fabs(luma(q) - luma(from + d * 0.04)) > 20;
        }
        EXPECT_GE(lines, 2) << "layer lines across the side";
        EXPECT_EQ(plainSteps, 0) << "the plain side has no lines";

        // The silhouette is outlined: crossing it, some pixel is far darker than the solid on either side.
        double darkest = 255;
        for (double t = -3; t <= 3; t += 0.5)
            darkest = std::min(darkest, luma(p.edge + d * p.edgeAlong + ArtboardPoint{0, t}));
        EXPECT_LT(darkest, 60) << "an outline along the silhouette";

        if (p.kind == Arc) {
            // An open surface is shaded across its curve: its shade changes from one end of the arc to the top.
            EXPECT_GT(std::fabs(luma(ArtboardPoint{68, 215} + d * 0.5) - luma(ArtboardPoint{130, 162} + d * 0.5)), 10);
            continue;
        }
        // The cap on top, one flat shade over the whole face.
        const auto cap = rgb(p.capPoint);
        int offCap = 0;
        for (double y = 150; y <= 250; y += 2)
            for (double x = 60; x <= 200; x += 2)
                if (everywhere({x, y}, 3, p.face)) offCap += rgb({x, y}) != cap;
        EXPECT_EQ(offCap, 0) << "the cap is painted over";
        // Sides in shades of their own: the box's top and end panels flat and unlike each other and the cap;
        // the cylinder's side a gradient across its curve.
        if (p.kind == Box) {
            const auto top = rgb(ArtboardPoint{125, 150} + d * 0.5 - ArtboardPoint{0, 2});
            const auto end = rgb(ArtboardPoint{190, 195} + d * 0.5);
            EXPECT_NE(top, cap);
            EXPECT_NE(end, cap);
            EXPECT_NE(top, end);
            EXPECT_EQ(rgb(ArtboardPoint{100, 150} + d * 0.3 - ArtboardPoint{0, 2}), top) << "one flat shade a panel";
        } else {
            std::set<std::array<int, 3>> shades;
            for (int k = -50; k <= 50; k += 5) {
                const ArtboardPoint rim = ArtboardPoint{130, 190} + ArtboardPoint{-d.y, d.x} * (k / p.depth * 1.0);
                if (!p.face(rim)) continue;
                shades.insert(rgb(rim + d * 0.6 + d * (60.0 / p.depth)));
            }
            EXPECT_GE(shades.size(), 5u) << "a gradient across the curved side";
        }
    }
}

namespace {

// The panel gradients ("extruded gradient", "extruded gradient 2", ...) of a document that no art of its
// layers is filled or stroked with.
std::vector<std::string> unusedPanelGradients(const qorhost::Document& d, std::size_t& panelGradients) {
    std::set<std::string> used;
    for (qorhost::ArtId id : d.allArt())
        if (const auto s = d.style(id))
            for (const auto* c : {&s->fill.color, &s->stroke.color})
                if (c->isGradient()) used.insert(c->gradientColor().gradient);
    std::vector<std::string> unused;
    panelGradients = 0;
    for (const qorhost::Gradient& g : d.gradients()) {
        if (g.name.rfind("extruded gradient", 0) != 0) continue;
        ++panelGradients;
        if (!used.count(g.name)) unused.push_back(g.name);
    }
    return unused;
}

}  // namespace

// Hidden panels are removed once the solid is built: they leave no gradient behind, while every visible
// curved panel keeps the one it is filled with.
TEST_F(PathExtrusion, ShadedSolidsLeaveOnlyTheGradientsInUse) {
    {
        SCOPED_TRACE("a circle");
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = true;
        gGlobals.workingProjection = qor::projectionForView(qor::Left, Angle::degrees(0));
        ASSERT_FALSE(extrude(circle({130, 190}, 60), 120).isEmpty());
        std::size_t panels = 0;
        EXPECT_EQ(unusedPanelGradients(doc, panels), std::vector<std::string>{});
        EXPECT_EQ(panels, 1u);  // the visible half of the cylinder
    }
    {
        SCOPED_TRACE("the demo's bracket");
        qorhost::OpenResult opened =
            qorhost::openDocumentFile(std::filesystem::path(QOR_SOURCE_DIR) / "examples/art/bracket-shaded.qor.json");
        qorhost::Document& bracket = session.addDocument(std::move(opened.doc));
        for (qorhost::ArtId id : bracket.findByName("Bracket")) bracket.select(id);
        session.flush();
        ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        ASSERT_EQ(session.invokeMenu("Extrude Path", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        std::size_t panels = 0;
        EXPECT_EQ(unusedPanelGradients(bracket, panels), std::vector<std::string>{});
        EXPECT_GT(panels, 0u);
    }
}

TEST(ExtrusionLines, SpacingAndCount) {
    // threads: the pitch foreshortened and scaled, never closer than twice the stroke
    auto t = qor::threadLineSpacing(0.25, 4, 1, 0.816497, 20);
    EXPECT_NEAR(t.spacing, 3.265988, 1e-6);
    EXPECT_EQ(t.count, 6);
    t = qor::threadLineSpacing(0.25, 0.1, 1, 0.816497, 20);
    EXPECT_DOUBLE_EQ(t.spacing, 0.5);
    EXPECT_EQ(t.count, 40);
    t = qor::threadLineSpacing(0.25, 4, 0.5, 1, 20);  // a drawing scale of 1:2 halves the pitch
    EXPECT_DOUBLE_EQ(t.spacing, 2);
    EXPECT_EQ(t.count, 10);
    // by divisions: c parts of the depth, c - 1 lines; none below one part
    EXPECT_EQ(qor::layerLinesByDivisions(0.5, 30).count, 0);
    EXPECT_EQ(qor::layerLinesByDivisions(1, 30).count, 0);
    auto d = qor::layerLinesByDivisions(4, 30);
    EXPECT_DOUBLE_EQ(d.spacing, 7.5);
    EXPECT_EQ(d.count, 3);
    // by distance: never closer than the minimum spacing; lines strictly inside the depth
    auto s = qor::layerLinesByDistance(0.1, 1, 30, 0.35);
    EXPECT_DOUBLE_EQ(s.spacing, 0.35);
    EXPECT_EQ(s.count, 84);
    s = qor::layerLinesByDistance(6, 0.816497, 30, 0.35);
    EXPECT_NEAR(s.spacing, 4.898982, 1e-6);
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(qor::layerLinesByDistance(10, 1, 30, 0.35).count, 2);
    EXPECT_EQ(qor::layerLinesByDistance(0, 0, 30, 0).count, 0);  // no spacing draws nothing
    // A whole number of spacings stays whole though the view's scales round it a hair below.
    const double z = std::sqrt(2.0 / 3.0);
    EXPECT_EQ(qor::threadLineSpacing(0.25, 72.0 / 28, 1, z, z * 54).count, 21);
    EXPECT_EQ(qor::threadLineSpacing(0.25, 72.0 / 28, 1, 1, 54 * (1 - 1e-13)).count, 21);
    EXPECT_EQ(qor::threadLineSpacing(0.25, 72.0 / 28, 1, 1, 54 * (1 - 1e-6)).count, 20);
    EXPECT_EQ(qor::layerLinesByDistance(0.1 * 3, 1, 3, 0.25).count, 9);  // 3 / 0.30000000000000004 - 1

    // More than 1000 lines (a 1000-inch shank's 28,000 threads) are spread over the same length.
    t = qor::threadLineSpacing(0.25, 72.0 / 28, 1, 1, 72000);
    EXPECT_EQ(t.count, 1000);
    EXPECT_DOUBLE_EQ(t.spacing, 72);
    t = qor::threadLineSpacing(0.25, 2, 1, 1, 2000);  // exactly 1000 stay as they are
    EXPECT_EQ(t.count, 1000);
    EXPECT_DOUBLE_EQ(t.spacing, 2);
    s = qor::layerLinesByDistance(0.35, 1, 1e6, 0.35);
    EXPECT_EQ(s.count, 1000);
    EXPECT_DOUBLE_EQ(s.spacing, 1e6 / 1001);  // still strictly inside the depth
    d = qor::layerLinesByDivisions(900000, 30);
    EXPECT_EQ(d.count, 1000);
    EXPECT_DOUBLE_EQ(d.spacing, 30.0 / 1001);
}

// The walk of the back outline, shared by the extrusion and the draw settings on flat art. A first segment
// along the depth axis faces upper; on the walk a curve's facing is that of its direction at 0.05 alone, so
// a curve leaving the axis run just below it (0.005 degrees down the screen) faces lower and one just above
// it upper, although both directions lie within 0.01 degrees of the axis.
TEST(BackOutlineWalk, FacingAtTheSilhouetteAndTheCuts) {
    // Along +x, then a curve from (100, 0) whose direction at 0.05 leans `lean` points per 10 off the axis
    // (positive: down the screen), then straight on.
    auto outline = [](double lean) {
        const double rise = 9.5 + lean / 0.095;
        const ArtboardPoint a{0, 0}, b{100, 0}, c{130, rise - 1};
        return std::vector<ArtboardSegPoint>{ArtboardSegPoint(a, a, a), ArtboardSegPoint(b, b, {110, -1}),
                                             ArtboardSegPoint(c, {120, rise - 1}, c),
                                             ArtboardSegPoint({200, rise - 1}, true)};
    };
    const double lean = 10 * std::tan(0.005 * std::numbers::pi / 180);
    const Angle atCurveStart = Bezier::fromSegPoints(outline(lean)[1], outline(lean)[2]).tangentAt(0.05);
    ASSERT_LT(atCurveStart.smallestDifference(Angle::degrees(0)).asDegrees(), 0.01);
    struct Case {
        double lean;
        qor::Facing curve;
    } cases[] = {{lean, qor::Facing::Lower}, {-lean, qor::Facing::Upper}};
    for (const Case& c : cases) {
        const auto cuts = qor::backOutlineCuts(outline(c.lean), false, 0);
        // Cut where the axis run ends and where the curve meets the straight end, and at the last anchor.
        ASSERT_EQ(cuts.size(), 3u) << c.lean;
        EXPECT_EQ(cuts[0].anchor, 1);
        EXPECT_EQ(cuts[0].before, qor::Facing::Upper) << "a first segment along the axis";
        EXPECT_EQ(cuts[0].after, c.curve) << c.lean;
        EXPECT_TRUE(cuts[0].touchedTop);
        EXPECT_EQ(cuts[2].anchor, 3);
        EXPECT_TRUE(cuts[2].last);
    }
    // A join that bends by under 5 degrees on the face is run through, unless every segment is cut, whatever
    // its anchor: two lines, a line running on into a curve's handle, a handle retracted. A bend of 5 degrees or
    // more is cut, also where the view squeezes it on the screen: a line meeting a curve at 45 degrees on a face
    // seen so nearly edge-on that its heights show at 3 % (the curve leaves at 1.7 degrees on the screen), while
    // lines in line there stay one run. On a face seen edge-on (no map onto it) the anchor tells a corner: two
    // lines meeting, or a retracted handle, are cut however they show. Fewer than two anchors give no cut.
    const ArtboardPoint a{0, 0}, b{100, -10}, c{200, -21};
    using hdi::core::TransformMatrix;
    const TransformMatrix screen, view = TransformMatrix::scaling(1, 0.03) * TransformMatrix::rotation(Angle::degrees(20));
    const TransformMatrix squeezed = *view.inverse();
    auto shown = [&](std::vector<ArtboardSegPoint> onFace) {
        for (ArtboardSegPoint& p : onFace) p = view.apply(p);
        return onFace;
    };
    const std::vector<ArtboardSegPoint> tab = {ArtboardSegPoint(a, true), ArtboardSegPoint({100, 0}, {100, 0}, {110, -10}),
                                               ArtboardSegPoint({150, -60}, {150, -40}, {150, -60})};
    const qor::FaceMap edgeOn;
    struct Bend {
        const char* what;
        std::vector<ArtboardSegPoint> segs;
        qor::FaceMap toFace;
        std::size_t cuts;
    } bends[] = {
        {"two curves, a smooth join bent by 0.6 degrees",
         {ArtboardSegPoint(a, a, {30, -1}), ArtboardSegPoint(b, {70, -7}, {130, -13.3}), ArtboardSegPoint(c, {170, -17}, c)}, screen, 1},
        {"a line running on into a curve", {ArtboardSegPoint(a, true), ArtboardSegPoint(b, b, {130, -13}), ArtboardSegPoint(c, {170, -17}, c)}, screen, 1},
        {"two lines bent by 0.6 degrees", {ArtboardSegPoint(a, true), ArtboardSegPoint(b, true), ArtboardSegPoint(c, true)}, screen, 1},
        {"two curves meeting on a retracted handle, in line",
         {ArtboardSegPoint(a, a, {30, -1}), ArtboardSegPoint(b, {70, -7}, b), ArtboardSegPoint(c, {170, -17}, c)}, screen, 1},
        {"a curve reaching a line on a retracted handle",
         {ArtboardSegPoint(a, a, {30, -1}), ArtboardSegPoint(b, b, b), ArtboardSegPoint({200, -20}, true)}, screen, 1},
        {"a line meeting a curve at 45 degrees, squeezed", shown(tab), squeezed, 2},
        {"the same taken as drawn on the screen", shown(tab), screen, 1},
        {"two lines in line, squeezed", shown({ArtboardSegPoint(a, true), ArtboardSegPoint({100, 0}, true), ArtboardSegPoint({200, 0}, true)}),
         squeezed, 1},
        {"two lines in line, edge-on", {ArtboardSegPoint(a, true), ArtboardSegPoint(b, true), ArtboardSegPoint({200, -20}, true)}, edgeOn, 2},
        {"two curves meeting on a retracted handle, edge-on",
         {ArtboardSegPoint(a, a, {30, -1}), ArtboardSegPoint(b, {70, -7}, b), ArtboardSegPoint(c, {170, -17}, c)}, edgeOn, 2},
        {"two curves, a smooth join, edge-on",
         {ArtboardSegPoint(a, a, {30, -1}), ArtboardSegPoint(b, {70, -7}, {130, -13.3}), ArtboardSegPoint(c, {170, -17}, c)}, edgeOn, 1},
    };
    for (const Bend& bend : bends) {
        EXPECT_EQ(qor::backOutlineCuts(bend.segs, false, 0, bend.toFace).size(), bend.cuts) << bend.what;
        EXPECT_EQ(qor::backOutlineCuts(bend.segs, true, 0, bend.toFace).size(), 2u) << bend.what;
    }
    EXPECT_TRUE(qor::backOutlineCuts({ArtboardSegPoint({0, 0}, true)}, false, 0).empty());

    // A square's back outline seen exactly along the depth axis, run clockwise: its side straight up the screen
    // faces upper as a side leaning up does, its side straight down lower.
    std::vector<ArtboardSegPoint> square;
    for (const ArtboardPoint p : {ArtboardPoint{120, 160}, {120, 100}, {180, 100}, {180, 160}, {120, 160}})
        square.push_back(ArtboardSegPoint(p, true));
    const auto cuts = qor::backOutlineCuts(square, false, 100);
    std::vector<qor::Facing> facings;
    for (const qor::OutlineCut& c : cuts) facings.push_back(c.before);
    using enum qor::Facing;
    EXPECT_EQ(facings, (std::vector<qor::Facing>{Upper, Upper, Lower, Upper}));
}

// The cube primitive from the Projection panel's flyout, in views where its square face is seen nearly
// edge-on, so that two of its edges meet at a small angle on the screen: every edge between two faces in view
// is drawn. The edges are worked out from the cube's corners alone: the outline round its eight corners, and
// the three edges that meet at the corner nearest the viewer (the front face's corner inside that outline);
// the three meeting at the far corner are hidden, and nothing is drawn along them where they stand clear of
// the edges in view.
TEST_F(PathExtrusion, TheCubePrimitiveDrawsEveryEdgeBetweenFacesInView) {
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    qorhost::Interface& ui = session.ui();
    const QorHandle projection = ui.window("Quorvane Projection");
    ASSERT_TRUE(ui.showWindow(projection));
    const QorHandle tiltField = ui.findByTooltip(projection, "Enter a vlue for the tilt setting"),
                    turnField = ui.findByTooltip(projection, "Enter a value for the turn setting");
    ASSERT_TRUE(tiltField && turnField);
    const std::filesystem::path dir = pictureFolder("cube_pictures");
    const auto segmentDistance = [](ArtboardPoint p, ArtboardPoint a, ArtboardPoint b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    };

    for (const double tilt : {30.0, -30.0})
        for (const double turn : {1.0, 2.0, 3.0, 45.0, 87.0, 88.0, 89.0}) {
            std::ostringstream what;
            what << "tilt " << tilt << " turn " << turn;
            SCOPED_TRACE(what.str());
            qorhost::Document& d = session.newDocument("Cube");
            ASSERT_TRUE(ui.enterText(tiltField, (std::ostringstream() << tilt).str()));
            ASSERT_TRUE(ui.enterText(turnField, (std::ostringstream() << turn).str()));
            ASSERT_TRUE(ui.chooseFlyout(projection, "Create cube primitive"));
            ASSERT_EQ(d.findByName("Qor base").size(), 1u);
            const Art cap(d.findByName("Qor base").front());

            // The corners: the front face's, and those moved by the cube's depth along the Z axis, on the side
            // where the solid lies.
            const qor::Projection& view = gGlobals.currentProjection;
            const std::vector<ArtboardPoint> front = anchors(cap);
            ASSERT_EQ(front.size(), 4u);
            hdi::core::ArtboardRect drawn = cap.bounds();
            for (const qorhost::ArtId id : d.allArt())
                if (Art a(id); a.isPath()) drawn = drawn.united(a.bounds());
            const ArtboardPoint w{72 * view.zScale * view.zAxis.cosine(), -72 * view.zScale * view.zAxis.sine()};
            std::vector<ArtboardPoint> back;
            for (const double sense : {1.0, -1.0}) {
                std::vector<ArtboardPoint> moved;
                hdi::core::ArtboardRect r = cap.bounds();
                for (const ArtboardPoint p : front) {
                    moved.push_back({p.x + sense * w.x, p.y + sense * w.y});
                    r = r.united({moved.back().x, moved.back().y, moved.back().x, moved.back().y});
                }
                if (std::fabs(r.left - drawn.left) + std::fabs(r.top - drawn.top) + std::fabs(r.right - drawn.right) +
                        std::fabs(r.bottom - drawn.bottom) < 0.01)
                    back = moved;
            }
            ASSERT_EQ(back.size(), 4u) << "the solid is not the front face swept by the cube's depth";

            // Edges in view: the outline, and the edges at the near corner to its neighbours on the front face
            // and to the back. Hidden: the edges at the far corner.
            std::vector<ArtboardPoint> corners = front;
            corners.insert(corners.end(), back.begin(), back.end());
            const std::vector<ArtboardPoint> hull = convexHull(corners);
            auto onHull = [&](ArtboardPoint p) {
                return std::any_of(hull.begin(), hull.end(), [&](ArtboardPoint h) { return h.distanceTo(p) < 1e-6; });
            };
            std::vector<std::pair<ArtboardPoint, ArtboardPoint>> seen, hidden;
            for (std::size_t i = 0; i < hull.size(); ++i) seen.push_back({hull[i], hull[(i + 1) % hull.size()]});
            ASSERT_EQ(std::count_if(front.begin(), front.end(), [&](ArtboardPoint p) { return !onHull(p); }), 1)
                << "one corner of the front face lies inside the outline";
            for (std::size_t i = 0; i < 4; ++i) {
                if (!onHull(front[i])) {
                    seen.push_back({front[i], front[(i + 1) % 4]});
                    seen.push_back({front[i], front[(i + 3) % 4]});
                    seen.push_back({front[i], back[i]});
                }
                if (!onHull(back[i])) {
                    hidden.push_back({back[i], back[(i + 1) % 4]});
                    hidden.push_back({back[i], back[(i + 3) % 4]});
                    hidden.push_back({back[i], front[i]});
                }
            }

            const std::filesystem::path svg = dir / ("cube_" + what.str() + ".svg"), png = dir / ("cube_" + what.str() + ".png");
            qorhost::exportSvgFile(d, svg);
            qorhost::renderPng(svg, png);
            const auto img = qortest::readPng(png);
            ASSERT_TRUE(img.has_value());
            // Ink: a dark pixel within a pixel and a half of the point.
            auto ink = [&](ArtboardPoint p) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = static_cast<int>(std::floor(p.x)) + dx, y = static_cast<int>(std::floor(p.y)) + dy;
                        if (x < 0 || y < 0 || x >= img->width || y >= img->height) continue;
                        const unsigned char* c = img->at(x, y);
                        if (c[3] > 100 && c[0] + c[1] + c[2] < 3 * 150) return true;
                    }
                return false;
            };
            for (const auto& [a, b] : seen) {
                if (a.distanceTo(b) < 8) continue;  // too short to tell from the corners' own ink
                for (const double t : {0.25, 0.5, 0.75}) {
                    const ArtboardPoint p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                    EXPECT_TRUE(ink(p)) << "no edge drawn from " << a.x << "," << a.y << " to " << b.x << "," << b.y
                                        << " at " << t;
                }
            }
            for (const auto& [a, b] : hidden) {
                const ArtboardPoint p{(a.x + b.x) / 2, (a.y + b.y) / 2};
                bool clear = true;
                for (const auto& [c, e] : seen) clear = clear && segmentDistance(p, c, e) > 4;
                if (clear) {
                    EXPECT_FALSE(ink(p)) << "a hidden edge drawn from " << a.x << "," << a.y << " to " << b.x << "," << b.y;
                }
            }
            ASSERT_TRUE(session.closeDocument());
        }
}

// Layer and thread lines lie on the visible panels, parallel copies of the back edge stepped along the
// depth; reversed threads sit at the other end of the shank.
TEST_F(PathExtrusion, LinesSteppedAlongTheDepthOnTheVisibleSide) {
    const std::vector<ArtboardPoint> corners = {{100, 100}, {160, 100}, {160, 140}, {100, 140}};
    const ArtboardPoint dhat = depthVector(1);
    // Distance of a line from the front face along the depth.
    auto offsetFromFront = [&](const Art& line) {
        const ArtboardPoint p = line.path().segPoints().front().p;
        for (ArtboardPoint c : corners) {
            const ArtboardPoint v{p.x - c.x, p.y - c.y};
            if (std::fabs(v.x * dhat.y - v.y * dhat.x) < 1e-6) return v.x * dhat.x + v.y * dhat.y;
        }
        ADD_FAILURE() << "line off the panel's corners";
        return -1.0;
    };
    struct Case {
        bool threads, reversed;
        int perPanel;
        double first, step;  // offset of the line nearest the front, and between neighbours
    };
    const double pitch = 4 * gGlobals.workingProjection.zScale;
    const std::vector<Case> cases = {
        {false, false, 84, 30 - 84 * 0.35, 0.35},       // by distance 0.1: the 0.35 pt minimum
        {true, false, 6, 30 - 6 * pitch, pitch},       // threads over 20 pt at the back end
        {true, true, 6, pitch, pitch},                  // reversed: from one pitch behind the front
    };
    for (const Case& k : cases) {
        gGlobals.extrudeLayered = !k.threads;
        gGlobals.extrudeLayeredInterpolated = false;
        gGlobals.extrudeLayeredForeshortened = false;
        gGlobals.extrudeLayeredDist = 0.1;
        gGlobals.threadMode = k.threads;
        gGlobals.threadsReversed = k.reversed;
        gGlobals.currentPreset.threadPitch = 4;
        gGlobals.threadLength = 20;
        Art box = rect(100, 100, 160, 140);
        styleFilled(box);
        Art g = extrude(box, 30);
        SCOPED_TRACE(shapeOf(g));
        int groups = 0;
        for (const Art& s : g.children())
            for (const Art& member : s.children()) {
                if (!member.isGroup()) continue;
                ++groups;
                EXPECT_EQ(baseName(member), k.threads ? "Qor Threads" : "Qor Layers");
                EXPECT_EQ(baseName(member.nextSibling()), "Qor panel");  // just above its panel
                std::vector<double> offsets;
                for (const Art& line : member.children()) {
                    EXPECT_EQ(baseName(line), k.threads ? "Qor Thread" : "Qor Layer");
                    offsets.push_back(offsetFromFront(line));
                }
                ASSERT_EQ(static_cast<int>(offsets.size()), k.perPanel);
                std::sort(offsets.begin(), offsets.end());
                EXPECT_NEAR(offsets.front(), k.first, 1e-6);
                for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i] - offsets[i - 1], k.step, 1e-6);
            }
        EXPECT_EQ(groups, 2);  // the two visible panels of the box
        g.dispose();
    }
}

// The inner edge of a cylinder's front face tapers from the outline width where it meets the silhouette to
// the detail width; a recess keeps only the two end widths of its rim.
TEST_F(PathExtrusion, VariedWidthsTaperTheFrontEdgeIntoTheSilhouette) {
    gGlobals.extrudeApplyWt = true;
    gGlobals.useVariedWidth = true;
    gGlobals.extrudeOutlineWt = 1;
    gGlobals.extrudeDetailWt = 0.25;
    Art g = extrude(circle({200, 200}, 50), 60);
    std::vector<qorsuite::WidthPoint> profile;
    int tapered = 0;
    for (const Art& c : g.children())
        if (baseName(c) == "Qor cap")
            for (const Art& m : c.children())
                if (!m.path().widthProfile().empty()) {
                    ++tapered;
                    profile = m.path().widthProfile();
                }
    EXPECT_EQ(tapered, 1);
    const std::vector<qorsuite::WidthPoint> want = {{0, 1, 16}, {0.08, 0.25, 16}, {0.5, 0.25, 0}, {0.92, 0.25, 16}, {1, 1, 16}};
    EXPECT_EQ(profile, want);

    gGlobals.extrudeInverted = true;
    gGlobals.extrudeInvertedRecessed = true;
    Art r = extrude(circle({400, 200}, 50), 60);
    SCOPED_TRACE(shapeOf(r));
    int rims = 0;
    for (const Art& m : r.children())
        if (m.isPath()) {
            ++rims;
            EXPECT_LE(m.path().widthProfile().size(), 2u);
            EXPECT_DOUBLE_EQ(m.path().style().stroke.width, 0.25);
        }
    EXPECT_GE(rims, 2);
    // The recess floor (the cap moved back by the depth) keeps the full taper of an inverted solid.
    std::vector<qorsuite::WidthPoint> floorProfile;
    std::vector<Art> all;
    collect(r, all);
    for (const Art& a : all)
        if (a.isPath() && a.path().widthProfile().size() > 2) floorProfile = a.path().widthProfile();
    const std::vector<qorsuite::WidthPoint> inverted = {{0, 1, 16}, {0.2, 0.25, 1}, {0.5, 0.25, 0}, {0.8, 0.25, 4}, {1, 1, 16}};
    EXPECT_EQ(floorProfile, inverted);
}

// A path handed over as a hole: named "Qor Inversion", its cap gone, the walls facing the other way kept.
// A round hole's two halves end in one group, "Qor Surface**", when its last group holds just a panel and
// the path.
TEST_F(PathExtrusion, HolesKeepTheWallsSeenThroughTheOpening) {
    struct Case {
        bool round, backFaces;
        const char* shape;
    };
    const std::vector<Case> cases = {
        {true, false, "Qor Inversion{Qor panel}"},
        {false, false, "Qor Inversion{Qor Surface{Qor panel*2}}"},
        {true, true, "Qor Inversion{Qor Surface**{Qor panel*2}}"},
        {false, true, "Qor Inversion{Qor Surface*{Qor panel*2},Qor Surface{Qor panel*2}}"},
    };
    for (const Case& k : cases) {
        gGlobals.extrudeBackFaces = k.backFaces;
        Art hole = k.round ? circle({200, 200}, 50) : rect(300, 100, 360, 140);
        styleFilled(hole);
        Art g = extrude(hole, 40, /*invert*/ true);
        EXPECT_EQ(shapeOf(g), k.shape);
        EXPECT_TRUE(hole.isEmpty());  // a plain hole has no floor
        g.dispose();
    }
}


// On an open arch the layer lines go on its outside, the face turned towards the depth; seen through the
// arch, its inside gets none.
TEST_F(PathExtrusion, LayersOfAnOpenArchLieOnItsOutside) {
    gGlobals.extrudeLayered = true;
    gGlobals.extrudeLayeredInterpolated = true;
    gGlobals.extrudeLayeredCount = 4;
    for (const bool reversed : {false, true}) {
        Art arc = Art::newArc({200, 200}, {250, 200}, {150, 200});
        if (reversed) arc.path().reverse();  // the same arch drawn the other way round
        Art g = extrude(arc, 40);
        int lines = 0;
        std::vector<Art> all;
        collect(g, all);
        for (const Art& a : all)
            if (baseName(a) == "Qor Layer") {
                ++lines;
                for (ArtboardPoint p : flatten(a, 8)) EXPECT_GT(p.distanceTo({200, 200}), 50 - 1e-3);
            }
        EXPECT_EQ(lines, 3);
        g.dispose();
    }
}

// The Extrude panel's Extrude button along the screen's axis directions (typed) and along the view's axes
// (its compass buttons), seen from above and from below, on a square, a rounded square and a circle. The
// walls are checked against areas worked out from the outline alone: a solid adds the hull of its two end
// faces around the face it shows, and keeps no wall inside that face; an opening shows, inside its outline,
// walls wherever its floor (the outline at the other end) does not cover it. An edge square to the direction
// (a vertical side extruded at 0 degrees) is a wall like any other.
TEST_F(PathExtrusion, TheExtrudePanelsWallsAlongEveryAxisDirection) {
    gGlobals.extrudeFillMode = 2;
    qorhost::Interface& ui = session.ui();
    const QorHandle panel = ui.window("Quorvane Extrude"), settings = ui.window("Quorvane Draw Settings");
    ASSERT_TRUE(ui.showWindow(panel) && ui.showWindow(settings));
    const QorHandle distanceField = ui.findAt(panel, 10, 8), angleField = ui.findAt(panel, 110, 110),
                    extrudeButton = ui.find(panel, "Extrude"), invertBox = ui.find(settings, "Invert extruded art");
    ASSERT_TRUE(distanceField && angleField && extrudeButton && invertBox);
    ASSERT_TRUE(ui.enterText(distanceField, "20"));

    struct Shape {
        const char* name;
        std::function<Art()> make;
    };
    const std::vector<Shape> shapes = {
        {"square", [this] { return rect(100, 100, 160, 160); }},
        {"rounded square",
         [this] {
             const double k = 0.5523 * 15, l = 100, tp = 100, r = 160, b = 160, q = 15;
             const std::vector<ArtboardSegPoint> s = {
                 {{l + q, tp}, {l + q - k, tp}, {l + q, tp}, false}, {{r - q, tp}, {r - q, tp}, {r - q + k, tp}, false},
                 {{r, tp + q}, {r, tp + q - k}, {r, tp + q}, false}, {{r, b - q}, {r, b - q}, {r, b - q + k}, false},
                 {{r - q, b}, {r - q + k, b}, {r - q, b}, false},    {{l + q, b}, {l + q, b}, {l + q - k, b}, false},
                 {{l, b - q}, {l, b - q + k}, {l, b - q}, false},    {{l, tp + q}, {l, tp + q}, {l, tp + q - k}, false}};
             Art a(doc.newPath(s, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
             a.select();
             return a;
         }},
        {"circle", [this] { Art a = circle({130, 130}, 30); a.select(); return a; }},
    };
    // A typed angle, or compass button n (numbered as on the panel: 1 to 3 on the top row).
    struct Direction {
        const char* typed;
        int compass;
    };
    const std::vector<Direction> directions = {{"0", 0},     {"90", 0},    {"180", 0},   {"270", 0},   {nullptr, 1},
                                               {nullptr, 2}, {nullptr, 3}, {nullptr, 4}, {nullptr, 5}, {nullptr, 6}};
    std::map<std::tuple<double, std::ptrdiff_t, std::ptrdiff_t>, ArtboardPoint> reach;
    for (const double tilt : {35.26439, -35.26439})
        for (const bool inverted : {false, true}) {
            inEvent([&] {
                qor::gPlugin->setProjectionFromTiltTurn(tilt, 45);
                return true;
            });
            if (gGlobals.extrudeInverted != inverted) {
                ASSERT_TRUE(ui.click(invertBox));
            }
            ASSERT_EQ(gGlobals.extrudeInverted, inverted);
            for (const Direction& dir : directions) {
                if (dir.typed) {
                    ASSERT_TRUE(ui.enterText(angleField, dir.typed));
                } else {
                    const int n = dir.compass - 1;
                    ASSERT_TRUE(ui.click(ui.findAt(panel, 19 + 26 * (n % 3), n < 3 ? 102 : 126)));
                }
                const double degrees = std::stod(ui.widget(angleField)->text);
                for (const Shape& shape : shapes) {
                    current().deselectAll();
                    Art a = shape.make();
                    styleFilled(a);
                    const std::vector<ArtboardPoint> face = flatten(a);
                    const hdi::core::ArtboardRect was = a.bounds();
                    ASSERT_TRUE(ui.click(extrudeButton));
                    const std::vector<Art> made = current().currentLayer().children();
                    std::ostringstream what;
                    what << shape.name << (inverted ? ", inverted" : ", plain") << ", tilt " << tilt << ", angle "
                         << degrees << "\n";
                    for (const Art& m : made) what << dumpTree(m);
                    SCOPED_TRACE(what.str());
                    ASSERT_EQ(made.size(), 1u);

                    // The solid reaches 20 pt along the angle shown, in its sense, from above and from below. (An
                    // opening is clipped to its outline: it reaches as far as the solid did.)
                    ArtboardPoint& d = reach[{tilt, &dir - directions.data(), &shape - shapes.data()}];
                    if (!inverted) {
                        const hdi::core::ArtboardRect got = made.front().bounds();
                        d = {got.left < was.left - 1e-6 ? got.left - was.left : got.right - was.right,
                             got.top < was.top - 1e-6 ? got.top - was.top : got.bottom - was.bottom};
                    }
                    const ArtboardPoint along = ArtboardPoint{0, 0}.moved(20, Angle::degrees(degrees));
                    ASSERT_LT(d.distanceTo(along), 1e-3) << d.x << ", " << d.y;
                    std::vector<ArtboardPoint> moved, both = face;
                    for (const ArtboardPoint p : face) moved.push_back({p.x + d.x, p.y + d.y});
                    both.insert(both.end(), moved.begin(), moved.end());

                    // The face the viewer sees (the cap, or the opening's outline) lies at one end: where the
                    // shape was, or at the other end, by the sense of the axis the panel chose.
                    std::vector<Art> all;
                    collect(made.front(), all);
                    Art seen;
                    for (const Art& x : all)
                        if (baseName(x) == (inverted ? "Qor clip mask" : "Qor base")) seen = x;
                    ASSERT_FALSE(seen.isEmpty());
                    const hdi::core::ArtboardRect at = seen.bounds();
                    const bool movedSeen = std::hypot(at.left - was.left - d.x, at.top - was.top - d.y) < 1e-3;
                    ASSERT_TRUE(movedSeen || std::hypot(at.left - was.left, at.top - was.top) < 1e-3);
                    const std::vector<ArtboardPoint>& front = movedSeen ? moved : face;
                    const std::vector<ArtboardPoint>& back = movedSeen ? face : moved;

                    const hdi::core::ArtboardRect box{70, 70, 190, 190};
                    Raster walls(box, 0.5), inFront(box, 0.5), inHull(box, 0.5), inBack(box, 0.5);
                    for (const Art& w : all)
                        if (baseName(w) == "Qor panel" && w.path().isClosed() && w.path().style().fill.on)
                            walls.add(flatten(w));
                    inFront.add(front);
                    inHull.add(convexHull(both));
                    inBack.add(back);
                    // Cells where a wall is wanted but missing, or present where none may be.
                    std::size_t wanted = 0, wrong = 0;
                    for (std::size_t c = 0; c < walls.size(); ++c) {
                        if (inverted && !inFront.at(c)) continue;  // outside the opening: clipped away
                        const bool want = inverted ? !inBack.at(c) : inHull.at(c) && !inFront.at(c);
                        wanted += want;
                        wrong += want != walls.at(c);
                    }
                    ASSERT_GT(wanted, 0u);
                    EXPECT_LT(static_cast<double>(wrong), 0.03 * static_cast<double>(wanted)) << wrong << " of " << wanted;
                    for (Art m : made) m.dispose();
                }
            }
        }
}

namespace {

// Gradient fills on faces, checked on pictures: the flat art (projected or not) is rendered, then the same
// art after the operation, and every point of a face the operation leaves in view must show the colour the
// flat art showed at the point it came from.
const char* const kGradientShapes[] = {"Disc", "Lens", "Bar", "Strip", "Boss", "Plate"};

std::filesystem::path gradientFixture() { return std::filesystem::path(QOR_TEST_FIXTURES) / "documents/gradient-shapes.svg"; }

qortest::Image gradientPicture(const qorhost::Document& d, const std::filesystem::path& dir, const std::string& stem) {
    qorhost::exportSvgFile(d, dir / (stem + ".svg"));
    qorhost::renderPng(dir / (stem + ".svg"), dir / (stem + ".png"));
    auto img = qortest::readPng(dir / (stem + ".png"));
    return img ? *img : qortest::Image{};
}

ArtboardPoint centreOf(const hdi::core::ArtboardRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The art of the document nearest to `at` (within 40 pt) that passes the test; empty when none.
Art nearestArt(const qorhost::Document& d, ArtboardPoint at, const std::function<bool(const Art&)>& test) {
    Art best;
    double bestDistance = 40;
    for (const qorhost::ArtId id : d.allArt()) {
        const Art a(id);
        if (!test(a)) continue;
        const double distance = centreOf(a.bounds()).distanceTo(at);
        if (distance < bestDistance) {
            best = a;
            bestDistance = distance;
        }
    }
    return best;
}

// A face that shows a gradient: the cap, the floor or the flat face the operations make of a shape.
bool gradientFace(const Art& a) {
    const std::string n = baseName(a);
    if (n != "Qor base" && n != "Qor Compound") return false;
    const hdi::core::PathStyle s = a.path().style();
    return s.fill.on && s.fill.color.isGradient();
}

struct FaceCheck {
    std::size_t samples = 0, wrong = 0;
    std::string first;  // the first point that differs, with both colours
};

// Compares the face the operation made of a shape that lay within `was` in the flat picture. The face lies
// where the document says it went; an opening (a clip mask) in front of it shows it only where the line
// back to the opening stays inside the shape, the walls hiding the rest.
FaceCheck compareFace(const qortest::Image& flat, const qortest::Image& made, const qorhost::Document& d,
                      const hdi::core::ArtboardRect& was) {
    FaceCheck out;
    const Art face = nearestArt(d, centreOf(was), gradientFace);
    if (face.isEmpty()) {
        out.first = "no face with a gradient";
        return out;
    }
    const ArtboardPoint shift = centreOf(face.bounds()) - centreOf(was);
    const Art opening = nearestArt(d, centreOf(was), [](const Art& a) { return a.hasAttribute(hdi::core::kArtClipMaskAttr); });
    const ArtboardPoint back = opening.isEmpty() ? ArtboardPoint{0, 0} : centreOf(face.bounds()) - centreOf(opening.bounds());
    auto opaque = [&](ArtboardPoint p) {
        const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
        return x >= 0 && y >= 0 && x < flat.width && y < flat.height && flat.at(x, y)[3] == 255;
    };
    auto deepInside = [&](ArtboardPoint p) {
        for (const ArtboardPoint o : {ArtboardPoint{0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, -2}, {2, -2}, {-2, 2}})
            if (!opaque(p + o)) return false;
        return true;
    };
    // The flat picture's colour at a point, mixed from the four pixels about it.
    auto flatColour = [&](ArtboardPoint p) {
        const double u = p.x - 0.5, v = p.y - 0.5;
        const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        const double fu = u - i, fv = v - j;
        std::array<double, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[static_cast<std::size_t>(k)] = (1 - fu) * (1 - fv) * flat.at(i, j)[k] + fu * (1 - fv) * flat.at(i + 1, j)[k] +
                                             (1 - fu) * fv * flat.at(i, j + 1)[k] + fu * fv * flat.at(i + 1, j + 1)[k];
        return c;
    };
    for (double y = std::floor(was.top + shift.y) + 0.5; y < was.bottom + shift.y; y += 2)
        for (double x = std::floor(was.left + shift.x) + 0.5; x < was.right + shift.x; x += 2) {
            const ArtboardPoint q{x, y}, from = q - shift;
            bool seen = true;
            for (int k = 0; k <= 12 && seen; ++k) seen = deepInside(from + back * (k / 12.0));
            if (!seen || x < 0 || y < 0 || x >= made.width || y >= made.height) continue;
            ++out.samples;
            const auto want = flatColour(from);
            const unsigned char* got = made.at(static_cast<int>(x), static_cast<int>(y));
            bool same = got[3] == 255;
            for (int k = 0; k < 3; ++k) same = same && std::fabs(got[k] - want[static_cast<std::size_t>(k)]) <= 6;
            if (!same && out.wrong++ == 0) {
                std::ostringstream s;
                s << "at " << x << "," << y << " (" << int(got[0]) << " " << int(got[1]) << " " << int(got[2]) << ") instead of ("
                  << std::lround(want[0]) << " " << std::lround(want[1]) << " " << std::lround(want[2]) << ")";
                out.first = s.str();
            }
        }
    return out;
}

}  // namespace

// The reviewer's case and its neighbours: art filled with gradients (linear and radial, on the artboard or on
// the shape's bounds; paths and compound paths), extruded from the Extrude panel in the object's colour at
// every angle the compass shows, seen from above and from below, as drawn or projected onto the left face
// first, plain, as a recess or cut out (the cut-out surface lies back along the Z axis, whatever the angle).
// The face in front (the cap, the recess's floor, the surface behind the opening) shows the gradient as the
// flat art showed it, moved with the face; the walls take the same fill where they stand.
TEST_F(PathExtrusion, GradientFacesLookAsTheFlatArtDid) {
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::filesystem::path pictures = pictureFolder("gradient_pictures");
    qorhost::Interface& ui = session.ui();
    const QorHandle panel = ui.window("Quorvane Extrude"), settings = ui.window("Quorvane Draw Settings"),
                    projection = ui.window("Quorvane Projection");
    ASSERT_TRUE(ui.showWindow(panel) && ui.showWindow(settings) && ui.showWindow(projection));
    const QorHandle distanceField = ui.findAt(panel, 10, 8), angleField = ui.findAt(panel, 110, 110),
                    extrudeButton = ui.find(panel, "Extrude"), objectColour = ui.find(settings, "Object color"),
                    invertBox = ui.find(settings, "Invert extruded art"), recessed = ui.find(settings, "Recessed"),
                    cutout = ui.find(settings, "Cutout"), tiltField = ui.findByTooltip(projection, "Enter a vlue for the tilt setting");
    ASSERT_TRUE(distanceField && angleField && extrudeButton && objectColour && invertBox && recessed && cutout && tiltField);

    enum class Kind { Solid, Recess, Cutout };
    std::map<std::pair<double, bool>, qortest::Image> flatPictures;
    for (const double tilt : {35.26439, -35.26439})
        for (const bool projected : {false, true})
            for (const Kind kind : {Kind::Solid, Kind::Recess, Kind::Cutout})
                for (const int angle : {0, 30, 90, 150, 210, 270}) {
                    if (kind == Kind::Cutout && angle != 30) continue;
                    const bool inverted = kind != Kind::Solid;
                    std::ostringstream what;
                    what << (tilt > 0 ? "above" : "below") << (projected ? "_projected" : "")
                         << (kind == Kind::Recess ? "_recessed" : kind == Kind::Cutout ? "_cutout" : "") << "_" << angle;
                    SCOPED_TRACE(what.str());
                    qorhost::Document& d = session.addDocument(qorhost::openDocumentFile(gradientFixture()).doc);
                    ASSERT_TRUE(ui.enterText(tiltField, std::to_string(tilt)));
                    ASSERT_EQ(gGlobals.currentProjection.tilt < 0, tilt < 0);
                    ASSERT_TRUE(ui.click(objectColour));
                    if (gGlobals.extrudeInverted != inverted) {
                        ASSERT_TRUE(ui.click(invertBox));
                    }
                    if (inverted) {
                        ASSERT_TRUE(ui.click(kind == Kind::Recess ? recessed : cutout));
                    }
                    ASSERT_EQ(gGlobals.extrudeFillMode, 2);
                    ASSERT_EQ(gGlobals.extrudeInverted && gGlobals.extrudeInvertedRecessed, kind == Kind::Recess);
                    ASSERT_EQ(gGlobals.extrudeInverted && gGlobals.extrudeInvertedCutout, kind == Kind::Cutout);

                    d.selectAll();
                    session.flush();
                    // Art projected onto the left face extruded along X or Y, which lie in that face, would be a
                    // solid of no depth: such an extrusion is refused.
                    const auto onLine = [&](hdi::core::Angle axis) {
                        return std::fabs(std::remainder(axis.asDegrees() - angle, 180.0)) < 0.01;
                    };
                    const qor::Projection& view = gGlobals.currentProjection;
                    if (projected && (onLine(view.xAxis) || onLine(view.yAxis))) {
                        ASSERT_TRUE(session.closeDocument());
                        continue;
                    }
                    if (projected) {
                        ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
                    }
                    std::map<std::string, hdi::core::ArtboardRect> was;
                    for (const char* name : kGradientShapes) {
                        ASSERT_EQ(d.findByName(name).size(), 1u) << name;
                        was[name] = Art(d.findByName(name).front()).bounds();
                    }
                    auto flat = flatPictures.find({tilt, projected});
                    if (flat == flatPictures.end())
                        flat = flatPictures.emplace(std::make_pair(tilt, projected), gradientPicture(d, pictures, "flat_" + what.str())).first;
                    ASSERT_GT(flat->second.width, 0);

                    ASSERT_TRUE(ui.enterText(distanceField, "24"));
                    ASSERT_TRUE(ui.enterText(angleField, std::to_string(angle)));
                    ASSERT_TRUE(ui.click(extrudeButton));
                    const qortest::Image made = gradientPicture(d, pictures, "extruded_" + what.str());
                    ASSERT_EQ(made.width, flat->second.width);

                    for (const char* name : kGradientShapes) {
                        const FaceCheck c = compareFace(flat->second, made, d, was[name]);
                        EXPECT_GT(c.samples, inverted ? 8u : 150u) << name << ": " << c.first;
                        EXPECT_EQ(c.wrong, 0u) << name << " of " << c.samples << " points, first " << c.first;
                    }
                    ASSERT_TRUE(session.closeDocument());
                }
}

// Projecting with the draw settings on redraws each shape as a face in the object's colour: that face shows the
// gradient where the projection without draw settings shows it, seen from above and from below.
TEST_F(PathExtrusion, GradientFacesOfStyledProjectionsLieOnTheArt) {
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::filesystem::path pictures = pictureFolder("gradient_pictures");
    qorhost::Interface& ui = session.ui();
    const QorHandle settings = ui.window("Quorvane Draw Settings"), projection = ui.window("Quorvane Projection");
    ASSERT_TRUE(ui.showWindow(settings) && ui.showWindow(projection));
    const QorHandle objectColour = ui.find(settings, "Object color"),
                    tiltField = ui.findByTooltip(projection, "Enter a vlue for the tilt setting"),
                    styled = ui.findByTooltip(projection, "Click to enable/disable Draw Settings to projected art"),
                    leftFace = ui.findByTooltip(projection, "Click to project selected art to left plane, shift-click to unproject (flatten)");
    ASSERT_TRUE(objectColour && tiltField && styled && leftFace);
    ASSERT_TRUE(ui.click(objectColour));
    ASSERT_EQ(gGlobals.extrudeFillMode, 2);

    for (const double tilt : {35.26439, -35.26439}) {
        const std::string view = tilt > 0 ? "above" : "below";
        SCOPED_TRACE(view);
        ASSERT_TRUE(ui.enterText(tiltField, std::to_string(tilt)));
        auto projected = [&](bool withDrawSettings) {
            if (gGlobals.stylizeProjection != withDrawSettings) {
                session.advanceClock(1);
                EXPECT_TRUE(ui.click(styled));
            }
            qorhost::Document& d = session.addDocument(qorhost::openDocumentFile(gradientFixture()).doc);
            d.selectAll();
            session.flush();
            EXPECT_TRUE(ui.click(leftFace));
            return std::ref(d);
        };
        qorhost::Document& plain = projected(false);
        std::map<std::string, hdi::core::ArtboardRect> was;
        for (const char* name : kGradientShapes) {
            ASSERT_EQ(plain.findByName(name).size(), 1u) << name;
            was[name] = Art(plain.findByName(name).front()).bounds();
        }
        const qortest::Image flat = gradientPicture(plain, pictures, "projected_plain_" + view);
        ASSERT_GT(flat.width, 0);
        ASSERT_TRUE(session.closeDocument());

        qorhost::Document& d = projected(true);
        const qortest::Image made = gradientPicture(d, pictures, "projected_styled_" + view);
        ASSERT_EQ(made.width, flat.width);
        for (const char* name : kGradientShapes) {
            const Art face = nearestArt(d, centreOf(was[name]), gradientFace);
            ASSERT_FALSE(face.isEmpty()) << name;
            EXPECT_LT(centreOf(face.bounds()).distanceTo(centreOf(was[name])), 0.01) << name;
            const FaceCheck c = compareFace(flat, made, d, was[name]);
            EXPECT_GT(c.samples, 150u) << name << ": " << c.first;
            EXPECT_EQ(c.wrong, 0u) << name << " of " << c.samples << " points, first " << c.first;
        }
        ASSERT_TRUE(session.closeDocument());
    }
}
