// An SVG file's page is the viewport its root names (width × height, in their units), and its viewBox is fitted
// into that page by preserveAspectRatio. Opened and exported again, a file must look the same in rsvg-convert,
// an independent renderer, as the file itself, and keep the art the page clips away.
#include "platform/host/io/document_files.h"
#include "platform/host/io/svg_compare.h"
#include "platform/host/io/svg_import.h"
#include "platform/host/io/svg_reader.h"
#include "platform/host/io/svg_text.h"
#include "platform/host/io/svg_writer.h"
#include "tests/support/png_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace qorhost;
using ::testing::IsEmpty;

namespace {

struct PageCase {
    std::string name;
    std::string root;  // the root's attributes
    Geom::Rect area;   // where the art is drawn, in user units: the viewBox, else the page
    double width, height;  // the page the file names, in points
    bool around = true;    // art also around the area, where the page may or may not reach
    std::string nested;    // when given, the attributes of a nested <svg> holding the art
};

std::ostream& operator<<(std::ostream& os, const PageCase& c) { return os << c.name; }

std::string num(double v) { return svg::formatNumber(v); }

std::string rect(double x, double y, double w, double h, const char* fill) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) + "' fill='" + fill + "'/>";
}

// The area filled, a mark at each of its corners told apart by colour, and art around it on every side, which
// shows only where the page reaches beyond the area.
std::string art(const PageCase& c) {
    const Geom::Rect& a = c.area;
    const double m = std::min(a.width(), a.height()) / 4;
    std::string s = rect(a.left(), a.top(), a.width(), a.height(), "#c0c0c0") +
                    rect(a.left(), a.top(), m, m, "#ff0000") + rect(a.right() - m, a.top(), m, m, "#00a000") +
                    rect(a.left(), a.bottom() - m, m, m, "#0000ff") +
                    "<circle cx='" + num(a.right() - m / 2) + "' cy='" + num(a.bottom() - m / 2) + "' r='" + num(m / 2) +
                    "' fill='#ff00ff'/><circle cx='" + num(a.midpoint().x()) + "' cy='" + num(a.midpoint().y()) + "' r='" +
                    num(m / 3) + "' fill='#404040'/>";
    if (!c.around) return c.nested.empty() ? s : "<svg " + c.nested + ">" + s + "</svg>";
    const double w = a.width(), h = a.height();
    s += rect(a.left() - w, a.top(), w, h / 2, "#ffa000") + rect(a.right(), a.top() + h / 2, w, h / 2, "#00c0c0") +
         rect(a.left(), a.top() - h, w / 2, h, "#804000") + rect(a.left() + w / 2, a.bottom(), w / 2, h, "#000000");
    return s;
}

std::string file(const PageCase& c) {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + c.root + ">" + art(c) + "</svg>\n";
}

// rsvg-convert at 72 dots per inch, where a user unit, a px and a pt are all one pixel, as in documents.
bool render(const std::filesystem::path& svgFile, const std::filesystem::path& png) {
    const std::string program = findRsvgConvert()->string(), out = png.string(), in = svgFile.string();
    std::vector<std::string> args = {program, "-d", "72", "-p", "72", "-f", "png", "-o", out, in};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SvgPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(SvgPage, IsTheViewportTheFileNamesAndLooksTheSameExported) {
    const PageCase& c = GetParam();
    const std::string input = file(c);
    SCOPED_TRACE(input);
    const svg::Scene scene = svg::readScene(input, "in.svg");
    ImportedDocument imported = importSvgScene(scene);
    const hdi::core::ArtboardRect page = imported.doc->artboard().normalized();
    EXPECT_NEAR(page.width(), c.width, 1e-9);
    EXPECT_NEAR(page.height(), c.height, 1e-9);
    const std::string exported = writeSvg(*imported.doc);
    // Nothing is lost: what the page clips away is imported as drawn.
    EXPECT_THAT(svg::compareScenes(scene, svg::readScene(exported, "out.svg"), 1e-3), IsEmpty());

    if (!findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("qor-page-" + std::to_string(::getpid()) + "-" + c.name);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in.svg") << input;
    std::ofstream(dir / "out.svg") << exported;
    ASSERT_TRUE(render(dir / "in.svg", dir / "in.png"));
    ASSERT_TRUE(render(dir / "out.svg", dir / "out.png"));
    const auto want = qortest::readPng(dir / "in.png"), got = qortest::readPng(dir / "out.png");
    ASSERT_TRUE(want && got);
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    // Edges may be smoothed a little differently, as the export rounds coordinates to four decimals.
    int differing = 0;
    for (int y = 0; y < want->height; ++y)
        for (int x = 0; x < want->width; ++x) {
            const unsigned char *a = want->at(x, y), *b = got->at(x, y);
            if (std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 || std::abs(a[2] - b[2]) > 8 || std::abs(a[3] - b[3]) > 8)
                if (differing++ == 0) ADD_FAILURE() << "the export looks different, first at pixel " << x << ", " << y;
        }
    if (differing == 0) std::filesystem::remove_all(dir);
    else ADD_FAILURE() << differing << " pixels differ; the pictures are in " << dir;
}

constexpr double kMm = 72 / 25.4;
const Geom::Rect kBox = Geom::Rect::from_xywh(-20, 10, 100, 80);
const std::string kWide = "width='240' height='120' viewBox='-20 10 100 80' preserveAspectRatio=";

// Fitted into the wide page, a meet leaves room at the sides (its x alignment shows) and a slice cuts the top
// and bottom (its y alignment shows).
std::vector<PageCase> alignments() {
    static const char* kAligns[] = {"xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid", "xMidYMid",
                                    "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax"};
    std::vector<PageCase> cases;
    for (const char* align : kAligns)
        for (const char* fit : {"meet", "slice"})
            cases.push_back({std::string(align) + "_" + fit, kWide + "'" + align + " " + fit + "'", kBox, 240, 120});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Alignments, SvgPage, ::testing::ValuesIn(alignments()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Pages, SvgPage,
    ::testing::Values(
        PageCase{"mm_wider_box", "width='100mm' height='50mm' viewBox='0 0 200 50'", {0, 0, 200, 50}, 100 * kMm, 50 * kMm},
        PageCase{"slice_square", "width='300' height='300' viewBox='0 0 100 50' preserveAspectRatio='xMidYMid slice'",
                 {0, 0, 100, 50}, 300, 300},
        PageCase{"default_meet", "width='240' height='120' viewBox='-20 10 100 80'", kBox, 240, 120},
        PageCase{"defer_taller", "width='90' height='200' viewBox='-20 10 100 80' preserveAspectRatio='defer xMaxYMax meet'",
                 kBox, 90, 200},
        PageCase{"none", kWide + "'none'", kBox, 240, 120},
        PageCase{"same_shape", "width='200' height='160' viewBox='-20 10 100 80'", kBox, 200, 160},
        PageCase{"in", "width='2in' height='1in' viewBox='0 0 100 80'", {0, 0, 100, 80}, 144, 72},
        PageCase{"cm", "width='5cm' height='2.5cm' viewBox='0 0 100 80'", {0, 0, 100, 80}, 50 * kMm, 25 * kMm},
        PageCase{"pt_pc", "width='150pt' height='6pc' viewBox='0 0 100 80'", {0, 0, 100, 80}, 150, 72},
        PageCase{"px_plain", "width='180px' height='90' viewBox='0 0 100 80'", {0, 0, 100, 80}, 180, 90},
        PageCase{"percent", "width='100%' height='50%' viewBox='-20 10 100 80'", kBox, 100, 80},
        PageCase{"percent_width", "width='50%' height='160' viewBox='-20 10 100 80'", kBox, 200, 160},
        PageCase{"no_height", "width='200' viewBox='-20 10 100 80'", kBox, 200, 160},
        PageCase{"no_width", "height='40mm' viewBox='0 0 100 50'", {0, 0, 100, 50}, 80 * kMm, 40 * kMm},
        PageCase{"no_size", "viewBox='-20 10 100 80'", kBox, 100, 80},
        PageCase{"no_viewbox", "width='2in' height='100'", {0, 0, 144, 100}, 144, 100},
        // Naming no page, a file shows the area its art covers.
        PageCase{"nothing_named", "", {0, 0, 100, 60}, 100, 60, false},
        PageCase{"nested", "width='300' height='150' viewBox='0 0 150 75'", kBox, 300, 150, false,
                 "x='20' y='10' width='100' height='50' viewBox='-20 10 100 80' preserveAspectRatio='xMaxYMid meet'"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// A value no renderer reads is warned about and read as the default, the way renderers fall back.
TEST(SvgPageFit, AnUnreadablePreserveAspectRatioIsReadAsTheDefault) {
    const PageCase base{"", "width='240' height='120' viewBox='-20 10 100 80'", kBox, 240, 120};
    const svg::Scene want = svg::readScene(file(base), "in.svg");
    ASSERT_THAT(want.warnings, IsEmpty());
    for (const char* value : {"xMidYMid stretch", "xLeftYTop", "xMinYMin meet slice", "defer", "slice"}) {
        PageCase bad = base;
        bad.root += std::string(" preserveAspectRatio='") + value + "'";
        const svg::Scene got = svg::readScene(file(bad), "in.svg");
        EXPECT_THAT(got.warnings, ::testing::ElementsAre(std::string("in.svg:1: bad preserveAspectRatio=\"") + value +
                                                         "\" of <svg>: read as xMidYMid meet"));
        EXPECT_EQ(got.artboard, want.artboard) << value;
        EXPECT_THAT(svg::compareScenes(want, got, 1e-9), IsEmpty()) << value;
    }
}

}  // namespace
