// The walls of one compound path extruded as one solid, checked on the rendered picture against a ray model:
// a plate with a round hole, a ring standing in the hole and the ring's own hole. Seen through the gap round
// the ring and through the ring's hole, the wall nearest the eye must show, whichever member it belongs to.
//
// The model is the compound path's area (even-odd, as the members nest), its front plane swept along the
// extrusion direction, which points away from the viewer. The eye at pixel q looks back along the direction,
// in the frame in which the direction is +x: as a solid, q shows the front face when it lies in the area,
// and otherwise the wall of the first member outline crossed going back from q, t behind the front plane, when
// it lies within the depth. Inverted, the area is an opening: q shows the first wall behind it the same way
// when it lies in the area, or the floor at the full depth when it is recessed. Every face the extrusion made
// is painted a colour of its own; a wall that shows must be a side panel whose own front edge lies t back
// from q.

#include "core/global_settings.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine_host_fixture.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/io/document_files.h"
#include "tests/support/painters_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;

namespace {

namespace pd = qortest::painters_detail;

std::vector<ArtboardSegPoint> square(double l, double t, double r, double b) {
    return {ArtboardSegPoint(ArtboardPoint{l, t}), ArtboardSegPoint(ArtboardPoint{r, t}), ArtboardSegPoint(ArtboardPoint{r, b}),
            ArtboardSegPoint(ArtboardPoint{l, b})};
}

std::vector<ArtboardSegPoint> round(double r) { return qorhost::ellipseSegments({200 - r, 200 - r, 200 + r, 200 + r}); }

using Members = std::vector<std::vector<ArtboardSegPoint>>;  // in member order

// A square plate, its round hole, a ring standing in the hole and the ring's hole.
Members ringInHole() { return {square(100, 100, 300, 300), round(80), round(55), round(25)}; }
// The same with a separate outline listed first: the compound path is split into parts.
Members outlineFirst() {
    Members m{square(330, 180, 370, 220)};
    for (auto& s : ringInHole()) m.push_back(s);
    return m;
}
// Three levels: a plate, its hole and a disc standing in it.
Members discInHole() { return {square(100, 100, 300, 300), round(80), round(45)}; }
// Two: a washer.
Members washer() { return {round(80), round(30)}; }

enum class Mode { Solid, Open, Recessed };

struct View {
    const char* name;
    Members (*members)();
    int plane;
    const char* projectItem;
    double tilt, turn;
    Mode mode = Mode::Solid;
    bool hiddenFaces = false;
    bool widths = false;
};

void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

// Where the solid runs on the screen, away from the viewer: down from the top face, up from it seen from below,
// or into the cube behind the left face.
Angle awayFrom(const View& v, const qor::Projection& p) {
    if (v.plane == qor::TopLeft) return v.tilt < 0 ? p.yAxis + Angle::degrees(180) : p.yAxis;
    return p.zTilt < 0 ? p.zAxis + Angle::degrees(180) : p.zAxis;
}

// The anchors of the compound paths the extrusion named as its front faces (or, inverted, its clipping paths).
void compoundAnchors(const Art& a, std::vector<ArtboardPoint>& out) {
    if (a.isEmpty()) return;
    if (a.isCompoundPath() && qor::findNoCase(a.name(), "Qor Compound") == 0) {
        for (const Art& m : a.children())
            for (const ArtboardSegPoint& s : m.path().segPoints()) out.push_back(s.p);
        return;
    }
    if (a.isGroup() || a.isLayerGroup())
        for (const Art& c : a.children()) compoundAnchors(c, out);
}

class NestedWalls : public enginetest::EngineHostTest, public ::testing::WithParamInterface<View> {
protected:
    NestedWalls() { saved = gGlobals; }
    ~NestedWalls() override { gGlobals = saved; }
    mvGlobals saved;
};

TEST_P(NestedWalls, TheWallNearestTheEyeShows) {
    const View& v = GetParam();
    doc.setArtboard({0, 0, 420, 400});
    gGlobals.currentProjection = qor::makeProjection(v.tilt, v.turn, 0);
    gGlobals.extrudeFillMode = 2;
    gGlobals.extrudeApplyWt = v.widths;
    gGlobals.extrudeBackFaces = v.hiddenFaces;
    gGlobals.extrudeInverted = v.mode != Mode::Solid;
    gGlobals.extrudeInvertedCutout = false;
    gGlobals.extrudeInvertedRecessed = v.mode == Mode::Recessed;
    gGlobals.extrudeInvertedBackground = false;
    gGlobals.extrudeSeated = false;
    gGlobals.useRefPts = false;
    gGlobals.copyArt = false;

    const Members flat = v.members();
    Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
    ArtboardRect bounds;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        Art m(doc.newPath(flat[i], true, qorhost::PaintOrder::Above, qorhost::kNoArt));
        m.reorder(hdi::core::kPlaceInsideOnBottom, compound);
        bounds = i == 0 ? m.bounds() : bounds.united(m.bounds());
    }
    hdi::core::PathStyle style = hdi::core::PathStyle::standard();
    style.fill.on = true;
    style.fill.evenOdd = true;
    style.fill.color = ArtColor::fromRGB(0.95, 0.7, 0.4);
    compound.path().setStyle(style);
    compound.select();
    const ArtboardPoint pin = bounds.center();
    const qor::Projection view = gGlobals.currentProjection;

    qor::OperationParams& op = qor::gPlugin->operationParams;
    op.extrudeDistance = 40;
    op.foreshorten = false;
    op.projectFirst = false;
    ASSERT_EQ(session.invokeMenu(v.projectItem), qorhost::Session::MenuResult::Invoked);
    ASSERT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);

    const double D = 40;
    const Angle direction = awayFrom(v, view);
    const pd::Frame f(direction);
    const ArtboardPoint back = ArtboardPoint{0, 0}.moved(D, direction);
    std::vector<qortest::ModelSolid> members;
    for (const auto& m : flat)
        members.push_back(qortest::modelSolid(m, true, [&](ArtboardPoint p) { return qor::projectPoint(p, pin, v.plane, view); }));
    // The front plane lies where the art was projected or, where the plug-in builds the solid from the back
    // outline, one depth nearer the viewer: the compound path's anchors tell which.
    std::vector<ArtboardPoint> anchors;
    compoundAnchors(current().currentLayer(), anchors);
    ASSERT_FALSE(anchors.empty());
    auto matches = [&](ArtboardPoint shift) {
        return std::count_if(anchors.begin(), anchors.end(), [&](ArtboardPoint a) {
            return std::any_of(members.begin(), members.end(), [&](const qortest::ModelSolid& m) {
                return std::any_of(m.corners.begin(), m.corners.end(), [&](ArtboardPoint c) { return a.distanceTo(c + shift) < 0.01; });
            });
        });
    };
    const ArtboardPoint shift = matches({0, 0}) >= matches({-back.x, -back.y}) ? ArtboardPoint{0, 0} : ArtboardPoint{-back.x, -back.y};
    ASSERT_EQ(matches(shift), static_cast<std::ptrdiff_t>(anchors.size())) << "the front faces lie elsewhere";

    struct Outline {
        std::vector<pd::P> line;
        std::vector<pd::P> turns;  // corners and silhouette points, where walls meet
    };
    std::vector<Outline> outlines;
    ArtboardRect swept{1e300, 1e300, -1e300, -1e300};
    for (qortest::ModelSolid& m : members) {
        for (ArtboardPoint& p : m.outline) p = p + shift;
        for (ArtboardPoint& p : m.corners) p = p + shift;
        Outline o{pd::inFrame(m.outline, f), pd::inFrame(m.corners, f)};
        for (std::size_t i = 0; i < o.line.size(); ++i) {
            const pd::P a = o.line[(i + o.line.size() - 1) % o.line.size()], p = o.line[i], b = o.line[(i + 1) % o.line.size()];
            if ((p.y - a.y) * (b.y - p.y) <= 0) o.turns.push_back(p);
        }
        outlines.push_back(o);
        for (const ArtboardPoint p : m.outline)
            for (const ArtboardPoint q : {p, p + back}) swept = swept.united({q.x, q.y, q.x, q.y});
    }
    if (v.mode == Mode::Solid) {
        // The model's solid covers what the extrusion covers: the direction and depth are the plug-in's.
        const ArtboardRect made = current().currentLayer().bounds().normalized();
        for (const double d : {made.left - swept.left, made.top - swept.top, made.right - swept.right, made.bottom - swept.bottom})
            ASSERT_NEAR(d, 0, 1.5) << "the solid reaches elsewhere";
    }

    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    std::vector<Art> faces;
    pd::collectFaces(current().currentLayer(), faces);
    std::vector<std::vector<pd::P>> panelLines;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        hdi::core::PathStyle s = faces[i].path().style();
        s.fill.on = true;
        s.fill.color = pd::paletteColour(i);
        s.stroke.on = false;
        faces[i].path().setStyle(s);
        panelLines.push_back(pd::isPanel(faces[i]) ? pd::outlineInFrame(faces[i], f) : std::vector<pd::P>{});
    }
    const char* keep = std::getenv("QOR_PICTURE_DIR");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
    std::filesystem::create_directories(dir);
    const std::string name = std::string("nested-walls-") + v.name;
    const std::filesystem::path svg = dir / (name + ".svg"), png = dir / (name + ".png");
    qorhost::exportSvgFile(doc, svg);
    // Rendered three times larger, so that thin gaps still hold whole pixels.
    constexpr double zoom = 3;
    {
        std::ifstream in(svg);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [attr, value] : {std::pair<std::string, double>{"width", 420}, {"height", 400}}) {
            const std::string key = " " + attr + "=\"";
            const std::size_t at = text.find(key), end = at == std::string::npos ? at : text.find('"', at + key.size());
            ASSERT_NE(end, std::string::npos);
            text.replace(at + key.size(), end - at - key.size(), std::to_string(value * zoom));
        }
        std::ofstream(svg) << text;
    }
    qorhost::renderPng(svg, png);
    const auto img = qortest::readPng(png);
    ASSERT_TRUE(img.has_value());

    // The model's edges in the frame, bucketed by rows (for crossings) and by cells (for the edges to keep
    // clear of: front and back outlines, and the lines along the direction where walls meet).
    const double margin = 1.5, cell = 4;
    struct Segment {
        pd::P a, b;
    };
    std::vector<Segment> crossing, clear;
    for (const Outline& o : outlines) {
        for (std::size_t i = 0; i < o.line.size(); ++i) {
            const pd::P a = o.line[i], b = o.line[(i + 1) % o.line.size()];
            crossing.push_back({a, b});
            clear.push_back({a, b});
            clear.push_back({{a.x + D, a.y}, {b.x + D, b.y}});
        }
        for (const pd::P& p : o.turns) clear.push_back({p, {p.x + D, p.y}});
    }
    pd::P low{1e300, 1e300}, high{-1e300, -1e300};
    for (const Segment& s : clear)
        for (const pd::P& p : {s.a, s.b}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    const auto cols = static_cast<std::size_t>((high.x - low.x) / cell) + 3, rows = static_cast<std::size_t>((high.y - low.y) / cell) + 3;
    auto cellOf = [&](double at, double from, std::size_t count) {
        return static_cast<std::size_t>(std::clamp((at - from) / cell + 1, 0.0, static_cast<double>(count - 1)));
    };
    std::vector<std::vector<std::size_t>> byRow(rows), byCell(rows * cols);
    for (std::size_t k = 0; k < crossing.size(); ++k) {
        const Segment& s = crossing[k];
        for (std::size_t r = cellOf(std::min(s.a.y, s.b.y), low.y, rows); r <= cellOf(std::max(s.a.y, s.b.y), low.y, rows); ++r)
            byRow[r].push_back(k);
    }
    for (std::size_t k = 0; k < clear.size(); ++k) {
        const Segment& s = clear[k];
        for (std::size_t r = cellOf(std::min(s.a.y, s.b.y) - margin, low.y, rows); r <= cellOf(std::max(s.a.y, s.b.y) + margin, low.y, rows); ++r)
            for (std::size_t c = cellOf(std::min(s.a.x, s.b.x) - margin, low.x, cols); c <= cellOf(std::max(s.a.x, s.b.x) + margin, low.x, cols); ++c)
                byCell[r * cols + c].push_back(k);
    }

    const bool opening = v.mode != Mode::Solid;
    int walls = 0, plain = 0, wrong = 0, nearer = 0;
    std::ostringstream report;
    std::vector<double> xs;
    for (int py = 0; py < img->height; ++py)
        for (int px = 0; px < img->width; ++px) {
            const ArtboardPoint screen{(px + 0.5) / zoom, (py + 0.5) / zoom};
            if (screen.x < swept.left || screen.x > swept.right || screen.y < swept.top || screen.y > swept.bottom) continue;
            const pd::P q = f(screen);
            const std::vector<std::size_t>& near = byCell[cellOf(q.y, low.y, rows) * cols + cellOf(q.x, low.x, cols)];
            if (std::any_of(near.begin(), near.end(), [&](std::size_t k) { return pd::distanceToSegment(q, clear[k].a, clear[k].b) < margin; }))
                continue;
            // Every member's crossings of q's row; the even-odd area lies between them.
            xs.clear();
            for (std::size_t k : byRow[cellOf(q.y, low.y, rows)]) {
                const pd::P a = crossing[k].a, b = crossing[k].b;
                if ((a.y <= q.y) != (b.y <= q.y)) xs.push_back(a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            const auto behind = std::upper_bound(xs.begin(), xs.end(), q.x);
            const bool inArea = (behind - xs.begin()) % 2 == 1;
            // A solid's front face, the surface round an opening, or far enough back to see the floor or nothing.
            const bool face = inArea != opening;
            const bool deep = behind == xs.begin() || q.x - *(behind - 1) > D;
            if (!face && !deep && q.x - *(behind - 1) > D - margin) continue;
            if (!face && deep && (!opening || !inArea)) continue;
            const double t = face || deep ? 0 : q.x - *(behind - 1);
            (face || deep ? plain : walls) += 1;
            // The walls further back: painted over the nearest, one of them would hide it.
            for (auto it = behind; !face && !deep && it != xs.begin() && q.x - *(it - 1) <= D; --it)
                if (q.x - *(it - 1) > t + margin) ++nearer;
            const auto index = pd::paletteIndex(img->at(px, py));
            const bool none = !index || *index >= faces.size();
            std::string problem;
            if (face || deep) {
                // The front face, or, inverted, nothing round the opening, the floor or what shows through it.
                if (!none && pd::isPanel(faces[*index])) problem = "a wall shows where no wall is";
                else if (none && !opening) problem = "no face shows";
                else if (none && !face && v.mode == Mode::Recessed) problem = "no floor shows";
            } else if (none) {
                problem = "no face shows";
            } else if (!pd::isPanel(faces[*index])) {
                problem = "a face shows over the wall " + std::to_string(t) + " behind";
            } else if (const auto got = pd::panelDepthAt(panelLines[*index], q); !got || std::fabs(*got - t) > 0.5) {
                problem = "the wall " + (got ? std::to_string(*got) : std::string("?")) + " behind shows over the wall " +
                          std::to_string(t) + " behind";
            }
            if (!problem.empty() && ++wrong <= 8) report << "at (" << screen.x << ", " << screen.y << "): " << problem << "\n";
        }
    EXPECT_GT(plain, 1000);
    EXPECT_GT(walls, 1000);
    EXPECT_GT(nearer, 100) << "too few pixels where one wall stands behind another to tell anything";
    EXPECT_EQ(wrong, 0) << wrong << " pixels wrong\n" << report.str();
}

// Each view of the ring in the plate's hole; then the neighbours: the split compound path, hidden faces drawn,
// stroke widths applied, the opening and the recess of inverted extrusion, and the three-level and two-level
// solids, which were painted right before.
INSTANTIATE_TEST_SUITE_P(
    ExtrudePath, NestedWalls,
    ::testing::Values(View{"top-from-above", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 45},
                      View{"top-from-below", &ringInHole, qor::TopLeft, "Project to Top (Left)", -30, 45},
                      View{"top-turn-0", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 0},
                      View{"top-turn-90", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 90},
                      View{"top-steep", &ringInHole, qor::TopLeft, "Project to Top (Left)", 60, 30},
                      View{"left-level", &ringInHole, qor::Left, "Project to Left", 0, 45},
                      View{"left-from-above", &ringInHole, qor::Left, "Project to Left", 30, 45},
                      View{"left-from-below", &ringInHole, qor::Left, "Project to Left", -30, 45},
                      View{"outline-listed-first", &outlineFirst, qor::TopLeft, "Project to Top (Left)", 30, 45},
                      View{"hidden-faces", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 45, Mode::Solid, true},
                      View{"stroke-widths", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 45, Mode::Solid, false, true},
                      View{"open", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 45, Mode::Open},
                      View{"open-from-below", &ringInHole, qor::TopLeft, "Project to Top (Left)", -30, 45, Mode::Open},
                      View{"recessed", &ringInHole, qor::TopLeft, "Project to Top (Left)", 30, 45, Mode::Recessed},
                      View{"three-levels", &discInHole, qor::TopLeft, "Project to Top (Left)", 30, 45},
                      View{"three-levels-hidden-faces", &discInHole, qor::TopLeft, "Project to Top (Left)", 30, 45, Mode::Solid, true},
                      View{"washer-hidden-faces", &washer, qor::TopLeft, "Project to Top (Left)", 30, 45, Mode::Solid, true}),
    [](const ::testing::TestParamInfo<View>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
