// Compound paths extruded with "Extrude Path" in each mode the Draw Settings panel offers, cut-outs
// included: every outline of a compound path is drawn as that outline alone is drawn, checked on the
// rendered pixels of its area.

#include "panels_fixture.h"

#include "platform/host/io/document_files.h"
#include "tests/support/png_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using uitest::PanelsTest;
namespace draw = qor::draw;

enum class Mode { Plain, Open, Recessed, Cutout };

const char* modeName(Mode m) {
    switch (m) {
        case Mode::Plain: return "plain";
        case Mode::Open: return "open";
        case Mode::Recessed: return "recessed";
        case Mode::Cutout: break;
    }
    return "cutout";
}

struct Extruded {
    qortest::Image picture;
    std::vector<ArtboardRect> parts;  // the bounds of each top-level solid, left to right
};

// A convex polygon (the hull of some points) that a pixel may lie in, with a margin for antialiasing.
class ConvexArea {
public:
    explicit ConvexArea(std::vector<ArtboardPoint> pts) {
        std::sort(pts.begin(), pts.end(), [](ArtboardPoint a, ArtboardPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        auto cross = [](ArtboardPoint o, ArtboardPoint a, ArtboardPoint b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
        };
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t base = hull_.size();
            for (const ArtboardPoint& p : pts) {
                while (hull_.size() >= base + 2 && cross(hull_[hull_.size() - 2], hull_.back(), p) <= 0) hull_.pop_back();
                hull_.push_back(p);
            }
            hull_.pop_back();
            std::reverse(pts.begin(), pts.end());
        }
    }
    bool holds(ArtboardPoint p, double margin) const {
        for (std::size_t i = 0; i < hull_.size(); ++i) {
            const ArtboardPoint a = hull_[i], b = hull_[(i + 1) % hull_.size()];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len < -margin) return false;
        }
        return true;
    }

private:
    std::vector<ArtboardPoint> hull_;  // counter-clockwise in a y-up sense
};

class CompoundExtrusionModes : public PanelsTest {
protected:
    CompoundExtrusionModes() { EXPECT_TRUE(ui().showWindow(state().drawSettings.window.handle())); }

    const hdi::core::Widget& D(std::size_t row) { return state().drawSettings[row]; }

    void open(const std::string& fixture) {
        while (session.document()) ASSERT_TRUE(session.closeDocument());
        session.addDocument(qorhost::openDocumentFile(std::string(QOR_TEST_FIXTURES) + "/documents/" + fixture).doc);
        session.flush();
    }

    // The mode set in the Draw Settings panel, everything selected, "Project to Left" and "Extrude Path"
    // chosen, and the artboard rendered at one pixel a point. `before` looks at the document projected.
    std::optional<Extruded> extrude(const std::string& fixture, Mode mode, bool widths = false,
                                    const std::function<void()>& before = {}) {
        open(fixture);
        if (gGlobals.extrudeInverted != (mode != Mode::Plain)) {
            EXPECT_TRUE(click(D(draw::Invert)));
        }
        if (mode != Mode::Plain) {
            const std::size_t row = mode == Mode::Open       ? draw::InvertOpen
                                    : mode == Mode::Recessed ? draw::InvertRecessed
                                                             : draw::InvertCutout;
            EXPECT_TRUE(click(D(row)));
        }
        if (gGlobals.extrudeApplyWt != widths) {
            EXPECT_TRUE(click(D(draw::ApplyWidths)));
        }
        EXPECT_EQ(gGlobals.extrudeInverted, mode != Mode::Plain);
        if (mode != Mode::Plain) {
            EXPECT_EQ(gGlobals.extrudeInvertedRecessed, mode == Mode::Recessed);
            EXPECT_EQ(gGlobals.extrudeInvertedCutout, mode == Mode::Cutout);
        }
        session.document()->selectAll();
        session.flush();
        EXPECT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        if (before) before();
        EXPECT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);

        Extruded out;
        const qorhost::Document& doc = *session.document();
        for (qorhost::ArtId a : doc.children(doc.layers().front()))
            if (auto b = doc.bounds(a)) out.parts.push_back(b->normalized());
        std::sort(out.parts.begin(), out.parts.end(), [](const ArtboardRect& a, const ArtboardRect& b) { return a.left < b.left; });

        if (!qorhost::findRsvgConvert()) return std::nullopt;
        const std::string stem = fixture.substr(0, fixture.find('.')) + "-" + modeName(mode) + (widths ? "-widths" : "");
        const auto svg = pictureDir() / (stem + ".svg"), png = pictureDir() / (stem + ".png");
        qorhost::exportSvgFile(doc, svg);
        qorhost::renderPng(svg, png);
        auto img = qortest::readPng(png);
        if (!img) return std::nullopt;
        out.picture = *img;
        return out;
    }

    // Kept in $QOR_PICTURE_DIR when set, for a person to look at.
    std::filesystem::path pictureDir() const {
        const char* keep = std::getenv("QOR_PICTURE_DIR");
        const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// Pixels of the area that differ (any channel by more than 24), among those `counted` takes.
int differing(const qortest::Image& a, const qortest::Image& b, const ArtboardRect& area,
              const std::function<bool(ArtboardPoint)>& counted, int* total) {
    int n = 0;
    *total = 0;
    for (int y = std::max(0, static_cast<int>(area.top) - 2); y < std::min(a.height, static_cast<int>(area.bottom) + 3); ++y) {
        for (int x = std::max(0, static_cast<int>(area.left) - 2); x < std::min(a.width, static_cast<int>(area.right) + 3); ++x) {
            if (!counted({x + 0.5, y + 0.5})) continue;
            ++*total;
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            for (int c = 0; c < 4; ++c)
                if (std::abs(p[c] - q[c]) > 24) {
                    ++n;
                    break;
                }
        }
    }
    return n;
}

// The drawing: two plates and a frame round a block, in one compound path. Each plate is split off
// and must look as a plate drawn on its own; the framed block as the framed block on its own.
TEST_F(CompoundExtrusionModes, EachOutlineLooksAsItDoesAlone) {
    for (const bool widths : {false, true}) {
        for (const Mode mode : {Mode::Plain, Mode::Open, Mode::Recessed, Mode::Cutout}) {
            SCOPED_TRACE(std::string(modeName(mode)) + (widths ? ", stroke widths applied" : ""));
            ArtboardPoint plate;  // the left plate's centre, as projected
            const auto together = extrude("compound-plates.svg", mode, widths, [&] {
                const qorhost::Document& doc = *session.document();
                const qorhost::ArtId compound = doc.children(doc.layers().front()).front();
                ArtboardRect leftmost{1e9, 0, 0, 0};
                for (qorhost::ArtId m : doc.children(compound))
                    if (const ArtboardRect b = doc.bounds(m)->normalized(); b.left < leftmost.left) leftmost = b;
                plate = leftmost.center();
            });
            const auto apart = extrude("compound-plates-apart.svg", mode, widths);
            if (!together || !apart) GTEST_SKIP() << "rsvg-convert is not installed, or its PNG could not be decoded";
            ASSERT_EQ(apart->parts.size(), 3u);
            const char* names[] = {"left plate", "middle plate", "framed block"};
            for (std::size_t i = 0; i < 3; ++i) {
                int total = 0;
                const int off = differing(together->picture, apart->picture, apart->parts[i],
                                          [](ArtboardPoint) { return true; }, &total);
                EXPECT_LE(off, total / 200) << names[i] << ": " << off << " of " << total << " pixels differ";
            }
            // Halfway down the depth from the plate's centre: through an opening, the back shows; a recess
            // shows its floor in the plate's colour, and so does a cut-out its copy at the depth.
            if (mode != Mode::Plain) {
                const qor::OperationParams& op = plugin().operationParams;
                const double depth = op.extrudeDistance * (op.foreshorten ? gGlobals.workingProjection.zScale : 1);
                const ArtboardPoint p = plate.moved(depth / 2, gGlobals.currentProjection.zAxis);
                const unsigned char* px = together->picture.at(static_cast<int>(p.x), static_cast<int>(p.y));
                if (mode == Mode::Open) {
                    EXPECT_LT(px[3], 32) << "the opening shows through";
                } else {
                    EXPECT_GT(px[3], 224) << "the floor closes the recess";
                    EXPECT_NEAR(px[0], 0x99, 24);
                    EXPECT_NEAR(px[1], 0xaa, 24);
                    EXPECT_NEAR(px[2], 0xbb, 24);
                }
            }
        }
    }
}

// The framed block's frame has its floor, walls and rims where the frame alone has them: away from the block
// (and from where the block's pillar reaches along the depth) its pixels are those of the frame alone.
TEST_F(CompoundExtrusionModes, TheFrameRoundTheBlockLooksAsTheFrameAlone) {
    for (const auto& [mode, widths] : {std::pair{Mode::Plain, false}, {Mode::Open, false}, {Mode::Recessed, false},
                                       {Mode::Recessed, true}}) {
        SCOPED_TRACE(std::string(modeName(mode)) + (widths ? ", stroke widths applied" : ""));
        std::vector<ArtboardPoint> block;
        const auto framed = extrude("compound-plates-apart.svg", mode, widths, [&] {
            // The block: the smallest member of the framed block's compound path, as projected.
            const qorhost::Document& doc = *session.document();
            double smallest = 1e300;
            for (qorhost::ArtId a : doc.children(doc.layers().front())) {
                if (doc.kind(a) != qorhost::ArtKind::CompoundPath) continue;
                for (qorhost::ArtId m : doc.children(a)) {
                    const ArtboardRect b = doc.bounds(m)->normalized();
                    if (b.width() * b.height() >= smallest) continue;
                    smallest = b.width() * b.height();
                    block.clear();
                    for (const auto& s : doc.segments(m)) block.push_back(s.p);
                }
            }
        });
        const auto frame = extrude("compound-plates-outlines.svg", mode, widths);
        if (!framed || !frame) GTEST_SKIP() << "rsvg-convert is not installed, or its PNG could not be decoded";
        ASSERT_EQ(block.size(), 4u);
        ASSERT_EQ(frame->parts.size(), 3u);
        // Where the block stands, swept along the depth axis well past the depth.
        std::vector<ArtboardPoint> swept = block;
        for (ArtboardPoint p : block) swept.push_back(p.moved(120, gGlobals.currentProjection.zAxis));
        const ConvexArea pillar(swept);
        int total = 0;
        const int off = differing(framed->picture, frame->picture, frame->parts[2],
                                  [&](ArtboardPoint p) { return !pillar.holds(p, 3); }, &total);
        EXPECT_GT(total, 2000) << "enough of the frame is compared";
        EXPECT_LE(off, total / 200) << off << " of " << total << " pixels differ";
    }
}

}  // namespace

namespace {

// Pixels of the rendered front faces (a compound path's, named "Qor Compound", and a path's own, its "Qor
// base"; by the fill rule, away from the outlines' strokes) that do not show the front
// face's own colour: where a wall is painted over the face.
struct CoveredFace {
    int covered = 0, total = 0;
};

std::vector<CoveredFace> coveredFrontFaces(const qorhost::Document& doc, const qortest::Image& img) {
    std::vector<CoveredFace> out;
    for (qorhost::ArtId face : doc.allArt()) {
        const bool compound = doc.kind(face) == qorhost::ArtKind::CompoundPath && doc.name(face).rfind("Qor Compound", 0) == 0;
        const bool base =
            doc.kind(face) == qorhost::ArtKind::Path && doc.isClosed(face) && doc.name(face).rfind("Qor base", 0) == 0;
        if (!compound && !base) continue;
        const auto style = doc.style(face);
        if (!style || !style->fill.on) continue;
        const auto rgb = style->fill.color.toRGB();
        const double r = rgb.r, g = rgb.g, b = rgb.b;
        // The outlines as rings of chords far shorter than the margin kept from them.
        struct Chord {
            ArtboardPoint a, b;
        };
        std::vector<Chord> chords;
        for (qorhost::ArtId m : compound ? doc.children(face) : std::vector<qorhost::ArtId>{face})
            for (std::size_t i = 0; i < doc.bezierCount(m); ++i) {
                const hdi::core::Bezier e = *doc.bezier(m, i);
                for (int k = 0; k < 32; ++k) chords.push_back({e.pointAt(k / 32.0), e.pointAt((k + 1) / 32.0)});
            }
        auto distance = [](ArtboardPoint p, const Chord& e) {
            const ArtboardPoint d{e.b.x - e.a.x, e.b.y - e.a.y};
            const double len2 = d.x * d.x + d.y * d.y;
            const double t = len2 > 0 ? std::clamp(((p.x - e.a.x) * d.x + (p.y - e.a.y) * d.y) / len2, 0.0, 1.0) : 0;
            return std::hypot(p.x - e.a.x - t * d.x, p.y - e.a.y - t * d.y);
        };
        const ArtboardRect box = doc.bounds(face)->normalized();
        CoveredFace c;
        for (int y = std::max(0, static_cast<int>(box.top)); y < std::min(img.height, static_cast<int>(box.bottom) + 1); ++y) {
            // Where the row crosses the outlines, with the sense of each crossing, left to right.
            const double cy = y + 0.5;
            std::vector<std::pair<double, int>> xs;
            for (const Chord& e : chords)
                if ((e.a.y <= cy) != (e.b.y <= cy))
                    xs.push_back({e.a.x + (cy - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y), e.a.y < e.b.y ? 1 : -1});
            std::sort(xs.begin(), xs.end());
            std::size_t next = 0;
            int winding = 0, crossings = 0;
            for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(img.width, static_cast<int>(box.right) + 1); ++x) {
                const ArtboardPoint p{x + 0.5, cy};
                for (; next < xs.size() && xs[next].first < p.x; ++next) {
                    winding += xs[next].second;
                    ++crossings;
                }
                if (style->fill.evenOdd ? crossings % 2 == 0 : winding == 0) continue;
                if (std::any_of(chords.begin(), chords.end(), [&](const Chord& e) { return distance(p, e) < 2.5; })) continue;
                ++c.total;
                const unsigned char* px = img.at(x, y);
                if (std::abs(px[0] - r * 255) > 12 || std::abs(px[1] - g * 255) > 12 || std::abs(px[2] - b * 255) > 12)
                    ++c.covered;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Outlines of one compound path that stand in each other's way, projected onto a face and extruded with
// "Extrude Path" in shaded colours, from above and below: no wall is painted over a front face. A plate whose
// hole holds a ring with a hole of its own; a plate with a disc in its hole after a separate outline; a disc
// standing in the notch of a plate.
TEST_F(CompoundExtrusionModes, NoWallIsPaintedOverAFrontFace) {
    for (const char* fixture : {"ring-in-hole.svg", "island-after-outline.svg", "disc-in-notch.svg"})
        for (const char* plane : {"Project to Top (Left)", "Project to Left"})
            for (const char* tilt : {"30", "-30"}) {
                SCOPED_TRACE(std::string(fixture) + ", " + plane + ", tilt " + tilt);
                open(fixture);
                EXPECT_TRUE(click(D(draw::FillShaded)));
                ASSERT_TRUE(enter(plugin().ui.projection[qor::proj::TiltField], tilt));
                session.document()->selectAll();
                session.flush();
                ASSERT_EQ(session.invokeMenu(plane, "Axonometric"), qorhost::Session::MenuResult::Invoked);
                ASSERT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
                if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
                const std::string stem = std::string("front-") + fixture + "-" + (plane[11] == 'T' ? "top" : "left") + tilt;
                const auto svg = pictureDir() / (stem + ".svg"), png = pictureDir() / (stem + ".png");
                qorhost::exportSvgFile(*session.document(), svg);
                qorhost::renderPng(svg, png);
                const auto img = qortest::readPng(png);
                ASSERT_TRUE(img.has_value());
                const std::vector<CoveredFace> faces = coveredFrontFaces(*session.document(), *img);
                ASSERT_FALSE(faces.empty());
                for (const CoveredFace& f : faces) {
                    EXPECT_GT(f.total, 500);
                    EXPECT_LE(f.covered, f.total / 200) << f.covered << " of " << f.total << " pixels of a front face covered";
                }
            }
}
