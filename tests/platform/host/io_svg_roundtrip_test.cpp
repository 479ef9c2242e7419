// SVG written by the host reads back as the same drawing: every coordinate within the four decimals written,
// and a second export the same text as the first.
#include "platform/host/io/svg_import.h"
#include "platform/host/io/svg_reader.h"
#include "platform/host/io/svg_writer.h"
#include "platform/values/number_bounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace qorhost;
using namespace hdi::core;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QOR_TEST_FIXTURES) / "svg";
const std::filesystem::path kBracket = std::filesystem::path(QOR_SOURCE_DIR) / "examples/art/bracket.svg";

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::unique_ptr<Document> reopened(const std::string& svg) { return importSvgScene(svg::readScene(svg, "exported.svg")).doc; }

// The visible art in painting order, depth first: what an export writes.
void visibleArt(const Document& d, ArtId parent, std::vector<const ArtNode*>& out) {
    const std::vector<ArtId> kids = d.children(parent);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const ArtNode* n = d.node(*it);
        if (!n || d.isHidden(*it)) continue;
        out.push_back(n);
        visibleArt(d, *it, out);
    }
}

std::vector<const ArtNode*> visibleArt(const Document& d) {
    std::vector<const ArtNode*> out;
    for (ArtId layer : d.layers())
        if (!d.isHidden(layer)) visibleArt(d, layer, out);
    return out;
}

// Half of the last decimal written, and what reading the decimal text back may add.
bool withinWrittenPrecision(double written, double read) {
    return std::fabs(written - read) <= 0.00005 + 1e-12 * std::max(1.0, std::fabs(written));
}

// Every anchor and handle of every visible path of `read` lies within the written precision of `written`'s.
void expectSameDrawing(const Document& written, const Document& read) {
    const auto a = visibleArt(written), b = visibleArt(read);
    ASSERT_EQ(a.size(), b.size());
    int coordinates = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("art " + std::to_string(i) + " \"" + a[i]->name + "\"");
        ASSERT_EQ(a[i]->kind, b[i]->kind);
        EXPECT_EQ(a[i]->name, b[i]->name);
        if (a[i]->kind != ArtKind::Path) continue;
        const auto& sa = a[i]->path.segments;
        const auto& sb = b[i]->path.segments;
        EXPECT_EQ(a[i]->path.closed, b[i]->path.closed);
        ASSERT_EQ(sa.size(), sb.size());
        for (std::size_t k = 0; k < sa.size(); ++k) {
            for (auto [p, q] : {std::pair{sa[k].p, sb[k].p}, std::pair{sa[k].in, sb[k].in}, std::pair{sa[k].out, sb[k].out}}) {
                EXPECT_PRED2(withinWrittenPrecision, p.x, q.x) << "segment " << k;
                EXPECT_PRED2(withinWrittenPrecision, p.y, q.y) << "segment " << k;
                coordinates += 2;
            }
        }
    }
    EXPECT_GT(coordinates, 0);
}

class SvgRoundTrip : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(SvgRoundTrip, OpenExportOpenKeepsTheDrawing) {
    ImportedDocument opened = openSvg(GetParam());
    const std::string first = writeSvg(*opened.doc);
    std::unique_ptr<Document> again = reopened(first);
    expectSameDrawing(*opened.doc, *again);
    EXPECT_EQ(writeSvg(*again), first);
}

INSTANTIATE_TEST_SUITE_P(Drawings, SvgRoundTrip,
                         ::testing::Values(kFixtures / "path_commands.svg", kFixtures / "kinds.svg", kFixtures / "strokes.svg",
                                           kBracket),
                         [](const auto& info) { return info.param.stem().string(); });

// The export of a drawing with path data of every form, numbers at many magnitudes, a gradient, a dashed stroke
// and transforms is, byte for byte, the text the host has always written for it.
TEST(SvgRoundTrip, TheExportOfASampleDrawingIsTheTextWrittenBefore) {
    const std::string exported = writeSvg(*openSvg(kFixtures / "path_commands.svg").doc);
    EXPECT_EQ(exported, fileText(kFixtures / "path_commands.exported.svg"));
}

// Anchors and handles from a thousandth of a point to the largest coordinate the host reads, both signs.
TEST(SvgRoundTrip, CoordinatesOfEveryMagnitudeReadBackWithinTheWrittenPrecision) {
    Document d;
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int e = -3; e <= 6; ++e) {
        const double scale = std::min(std::pow(10.0, e), kMaxCoordinate);
        std::vector<ArtboardSegPoint> segs;
        for (int k = 0; k < 40; ++k) {
            const ArtboardPoint p{unit(random) * scale, unit(random) * scale};
            // Every other anchor a corner without handles, so that the path has straight pieces too.
            if (k % 2) segs.emplace_back(p);
            else segs.emplace_back(p, ArtboardPoint{unit(random) * scale, unit(random) * scale},
                                   ArtboardPoint{unit(random) * scale, unit(random) * scale}, true);
        }
        const bool closed = e % 2 == 0;
        if (!closed) segs.front().in = segs.front().p;  // an open path draws no handle before its start
        d.newPath(segs, closed, PaintOrder::InsideOnTop, d.layers().front());
    }
    const std::string first = writeSvg(d);
    std::unique_ptr<Document> again = reopened(first);
    expectSameDrawing(d, *again);
    EXPECT_EQ(writeSvg(*again), first);
}

}  // namespace
