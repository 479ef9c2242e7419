/*
 * Lists the differences between two scenes as readable messages. compareScenes() hands both to a
 * Comparer, whose run() checks the picture areas, flattens each node tree with collect() into a
 * list of visible leaves and walks the two lists in step. For a pair, shape() goes on to text(),
 * or to style() and outline(), and these report through diff(), which puts the current label_ in
 * front. Many checks carry on after a mismatch, so one shape can yield several messages. The lists
 * hold pointers into the scenes, which must stay alive and unchanged during the run.
 */
#include "platform/host/io/svg_compare.h"

#include <2geom/path.h>

#include <cmath>
#include <cstdio>

namespace qorhost::svg {
namespace {

// One visible leaf of the tree. Groups get no entry of their own; what remains of them here is
// their clip shapes.
struct Drawn {
    const Node* node = nullptr;
    std::vector<const Node*> clips;  // the clip shapes of the element and of its groups
};

// Walks depth first in document order. clips holds what the enclosing groups contribute; each node
// extends its own copy, so siblings do not see each other's clips. A path with two clip shapes
// inside a group with one ends up with three, the group's first.
void collect(const std::vector<Node>& nodes, std::vector<const Node*> clips, std::vector<Drawn>& out) {
    for (const Node& n : nodes) {
        // Skipping a hidden group drops its whole subtree.
        if (n.hidden) continue;
        std::vector<const Node*> c = clips;
        for (const Node& k : n.clip) c.push_back(&k);
        if (n.kind == Node::Kind::Group) collect(n.children, c, out);
        else out.push_back({&n, c});
    }
}

std::string fmt(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string fmt(Geom::Point p) { return "(" + fmt(p.x()) + ", " + fmt(p.y()) + ")"; }

// Distance from a point to an outline; a path of a single point ("M x y") is that point.
double distanceTo(const Geom::Path& b, Geom::Point p) {
    if (b.size_default() == 0) return Geom::L2(p - b.initialPoint());
    double d = 0.0;
    // The returned time is of no interest; the distance arrives through the second argument.
    b.nearestTime(p, &d);
    return d;
}

// Largest distance from sample points of a to the outline b.
double oneWayDistance(const Geom::Path& a, const Geom::Path& b) {
    double worst = 0.0;
    const std::size_t n = a.size_default();
    // Takes eight samples per segment, at t = i, i + 1/8 up to i + 7/8; the end of the last
    // segment is added by the return statement. A path without segments still gets one round,
    // which samples its initial point and stops.
    for (std::size_t i = 0; i < std::max<std::size_t>(n, 1); ++i) {
        for (int k = 0; k < 8; ++k) {
            double t = static_cast<double>(i) + k / 8.0;
            if (n == 0 && t > 0) break;
            const Geom::Point p = n == 0 ? a.initialPoint() : a.pointAt(std::min(t, static_cast<double>(n)));
            worst = std::max(worst, distanceTo(b, p));
        }
    }
    return std::max(worst, distanceTo(b, a.finalPoint()));
}

class Comparer {
public:
    Comparer(const Scene& e, const Scene& a, double tol) : e_(e), a_(a), tol_(tol) {}

    std::vector<std::string> run() {
        const Geom::Rect& x = e_.artboard;
        const Geom::Rect& y = a_.artboard;
        if (!near(x.min(), y.min()) || !near(x.max(), y.max()))
            diff("picture area " + fmt(x.min()) + "-" + fmt(x.max()) + " vs " + fmt(y.min()) + "-" + fmt(y.max()));
        std::vector<Drawn> de, da;
        collect(e_.nodes, {}, de);
        collect(a_.nodes, {}, da);
        if (de.size() != da.size())
            diff(std::to_string(de.size()) + " drawn shapes expected, " + std::to_string(da.size()) + " found");
        // Shapes are paired by position, not by id. A shape missing early in one list therefore
        // shifts all later pairs, and the surplus at the end shows up in the count message alone.
        for (std::size_t i = 0; i < std::min(de.size(), da.size()); ++i) shape(i, de[i], da[i]);
        return diffs_;
    }

private:
    const Scene& e_;
    const Scene& a_;
    double tol_;
    std::vector<std::string> diffs_;
    // Empty while differences of the whole picture are reported; shape() sets it and clears it
    // again on each way out.
    std::string label_;

    void diff(const std::string& what) { diffs_.push_back(label_.empty() ? what : label_ + ": " + what); }
    bool near(double p, double q, double tol) const { return std::abs(p - q) <= tol; }
    bool near(double p, double q) const { return near(p, q, tol_); }
    bool near(Geom::Point p, Geom::Point q) const { return Geom::L2(p - q) <= tol_; }
    static bool sameColor(const Rgb& p, const Rgb& q) {
        // Allows one step of an 8-bit channel whatever tol_ is, with a little slack for rounding:
        // 127 against 128 passes, 126 against 128 does not.
        constexpr double k = 1.0 / 255.0 + 1e-9;
        return std::abs(p.r - q.r) <= k && std::abs(p.g - q.g) <= k && std::abs(p.b - q.b) <= k;
    }
    static std::string colorText(const Rgb& c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                      static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        return buf;
    }

    void shape(std::size_t i, const Drawn& e, const Drawn& a) {
        label_ = "shape " + std::to_string(i + 1) + (e.node->id.empty() ? "" : " \"" + e.node->id + "\"") + " (line " +
                 std::to_string(e.node->line) + " vs " + std::to_string(a.node->line) + ")";
        if (e.node->id != a.node->id) diff("ids differ (\"" + e.node->id + "\" vs \"" + a.node->id + "\")");
        const bool textE = e.node->kind == Node::Kind::Text, textA = a.node->kind == Node::Kind::Text;
        // A text and a shape have nothing further in common to compare, so the pair ends here.
        if (textE != textA) {
            diff(textE ? "a text vs a shape" : "a shape vs a text");
            label_.clear();
            return;
        }
        if (textE) {
            text(*e.node, *a.node);
            label_.clear();
            return;
        }
        style(e.node->style.get(), a.node->style.get());
        outline("outline", e.node->path, a.node->path);
        if (e.clips.size() != a.clips.size()) {
            diff("clipped by " + std::to_string(e.clips.size()) + " vs " + std::to_string(a.clips.size()) + " clip shapes");
        } else {
            // The subpaths of all clip shapes are joined in order before comparing, so it does not
            // matter how they are spread over the shapes: one and two subpaths match two and one.
            Geom::PathVector ce, ca;
            for (const Node* c : e.clips) ce.insert(ce.end(), c->path.begin(), c->path.end());
            for (const Node* c : a.clips) ca.insert(ca.end(), c->path.begin(), c->path.end());
            outline("clip", ce, ca);
        }
        label_.clear();
    }

    // Point text: its characters, where its baseline starts, its size and its fill.
    void text(const Node& e, const Node& a) {
        if (e.text != a.text) diff("texts differ (\"" + e.text + "\" vs \"" + a.text + "\")");
        if (!near(e.origin, a.origin)) diff("text origins " + fmt(e.origin) + " vs " + fmt(a.origin));
        if (!near(e.fontSize, a.fontSize)) diff("font sizes " + fmt(e.fontSize) + " vs " + fmt(a.fontSize));
        const Paint& pe = e.style->fill;
        const Paint& pa = a.style->fill;
        // Colour values are compared for plain colours; for other paints it is enough that the
        // kinds agree.
        if (pe.kind != pa.kind || (pe.kind == Paint::Kind::Color && !sameColor(pe.color, pa.color)))
            diff("text fills differ");
    }

    void outline(const std::string& what, const Geom::PathVector& e, const Geom::PathVector& a) {
        if (e.size() != a.size()) {
            diff(what + ": " + std::to_string(e.size()) + " vs " + std::to_string(a.size()) + " subpaths");
            return;
        }
        // Subpaths are paired by index, so their order counts, but where a closed one starts or
        // which way it runs does not affect the distance.
        for (std::size_t k = 0; k < e.size(); ++k) {
            if (e[k].closed() != a[k].closed()) diff(what + ": subpath " + std::to_string(k + 1) + " open vs closed");
            // Both directions are needed. A line from 0 to 10 lies wholly on one from 0 to 100 and
            // measures 0 that way, while the far end of the longer line is 90 away from the
            // shorter.
            double d = std::max(oneWayDistance(e[k], a[k]), oneWayDistance(a[k], e[k]));
            if (d > tol_)
                diff(what + ": subpath " + std::to_string(k + 1) + " deviates by " + fmt(d) + " (starts " +
                     fmt(e[k].initialPoint()) + " vs " + fmt(a[k].initialPoint()) + ")");
        }
    }

    void paint(const std::string& what, const Paint& e, const Paint& a) {
        if (e.kind != a.kind) {
            diff(what + " kinds differ");
            return;
        }
        if (e.kind == Paint::Kind::Color && !sameColor(e.color, a.color))
            diff(what + " " + colorText(e.color) + " vs " + colorText(a.color));
        // Each key is looked up in its own scene, so the same gradient may have different keys in
        // the two.
        if (e.kind == Paint::Kind::Gradient) gradient(what, e_.gradients.at(e.gradient), a_.gradients.at(a.gradient));
    }

    void gradient(const std::string& what, const Gradient& e, const Gradient& a) {
        if (e.radial != a.radial) {
            diff(what + " gradient kinds differ");
            return;
        }
        if (e.stops.size() != a.stops.size()) {
            diff(what + " gradient has " + std::to_string(e.stops.size()) + " vs " + std::to_string(a.stops.size()) + " stops");
        } else {
            for (std::size_t k = 0; k < e.stops.size(); ++k) {
                const GradientStop &x = e.stops[k], &y = a.stops[k];
                // Offsets and opacities are ratios rather than lengths, hence a fixed 1e-3 instead
                // of tol_.
                if (!near(x.offset, y.offset, 1e-3) || !sameColor(x.color, y.color) || !near(x.opacity, y.opacity, 1e-3))
                    diff(what + " gradient stop " + std::to_string(k + 1) + " differs");
            }
        }
        // Points are compared after applying the gradient's matrix, so different notations of one
        // gradient agree: a start of (1, 0) scaled by 10 equals (10, 0) with an identity matrix.
        if (e.radial) {
            if (!near(e.center * e.matrix, a.center * a.matrix) || !near(e.focus * e.matrix, a.focus * a.matrix))
                diff(what + " gradient centre or focus differs");
            // The radius is a length, so it is carried as a vector along x and the translation
            // must be left out. Radius 5 scaled by 2 matches radius 10 unscaled.
            Geom::Point re = Geom::Point(e.radius, 0) * e.matrix.withoutTranslation();
            Geom::Point ra = Geom::Point(a.radius, 0) * a.matrix.withoutTranslation();
            if (!near(re, ra)) diff(what + " gradient radius differs");
        } else if (!near(e.start * e.matrix, a.start * a.matrix) || !near(e.end * e.matrix, a.end * a.matrix)) {
            diff(what + " gradient runs " + fmt(e.start * e.matrix) + "-" + fmt(e.end * e.matrix) + " vs " +
                 fmt(a.start * a.matrix) + "-" + fmt(a.end * a.matrix));
        }
    }

    void style(const Style& e, const Style& a) {
        paint("fill", e.fill, a.fill);
        if (e.fill.kind != Paint::Kind::None && e.evenOdd != a.evenOdd) diff("fill rules differ");
        // The product counts, so a fill opacity of 0.5 at full opacity equals a full fill at
        // opacity 0.5.
        if (!near(e.fillOpacity * e.opacity, a.fillOpacity * a.opacity, 1e-3)) diff("fill opacities differ");
        // A stroke of zero width draws nothing and is treated like no stroke at all.
        bool se = e.stroke.kind != Paint::Kind::None && e.strokeWidth > 0;
        bool sa = a.stroke.kind != Paint::Kind::None && a.strokeWidth > 0;
        if (se != sa) {
            diff(se ? "stroke missing" : "unexpected stroke");
            return;
        }
        if (!se) return;
        paint("stroke", e.stroke, a.stroke);
        if (!near(e.strokeWidth, a.strokeWidth)) diff("stroke width " + fmt(e.strokeWidth) + " vs " + fmt(a.strokeWidth));
        if (e.cap != a.cap) diff("stroke caps differ");
        if (e.join != a.join) diff("stroke joins differ");
        // The limit has an effect on miter joins alone, so it is ignored for the others.
        if (e.join == Join::Miter && !near(e.miterLimit, a.miterLimit)) diff("miter limits differ");
        if (!near(e.strokeOpacity * e.opacity, a.strokeOpacity * a.opacity, 1e-3)) diff("stroke opacities differ");
        bool sameDash = e.dashes.size() == a.dashes.size();
        // sameDash starts as the size comparison and also guards the loop, which keeps a.dashes[k]
        // within range. The offset is compared just when there are dashes for it to shift.
        for (std::size_t k = 0; sameDash && k < e.dashes.size(); ++k) sameDash = near(e.dashes[k], a.dashes[k]);
        if (!sameDash || (!e.dashes.empty() && !near(e.dashOffset, a.dashOffset))) diff("dashes differ");
    }
};

}  // namespace

std::vector<std::string> compareScenes(const Scene& expected, const Scene& actual, double tolerance) {
    return Comparer(expected, actual, tolerance).run();
}

}  // namespace qorhost::svg
