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
