#include "platform/host/document/path_outline.h"

#include "platform/host/document/path_polygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorhost {

using hdi::core::StrokeCap;
using hdi::core::StrokeJoin;
using polygons::Point;
using polygons::Polyline;

namespace {

constexpr double kPi = std::numbers::pi;
// More dash periods than this along one path are drawn as a solid line: the dashes could not be seen
// and would only cost time and memory.
constexpr double kMaxDashPeriods = 100000.0;

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double norm(Point a) { return std::hypot(a.x, a.y); }
Point unit(Point a) {
    const double n = norm(a);
    return n > 0.0 ? a / n : Point{1.0, 0.0};
}
// The normal on the left of a direction, in x-right, y-down coordinates taken as plain math.
Point leftNormal(Point d) { return {-d.y, d.x}; }

// One run of the stroke to be swept: open (with caps) or closed. `direction` serves runs of a single
// point (zero-length dashes and paths), which have caps but nothing to take a direction from.
struct Run {
    std::vector<Point> points;
    std::vector<bool> corner;
    bool closed = false;
    Point direction{1.0, 0.0};
};

class Sweeper {
public:
    Sweeper(const hdi::core::StrokeStyle& s) : h_(s.width / 2.0), style_(s) {}

    void sweep(const Run& r) {
        const std::size_t n = r.points.size();
        if (n == 0) return;
        if (n == 1) {
            cap(r.points[0], r.direction);
            cap(r.points[0], r.direction * -1.0);
            return;
        }
        const std::size_t segs = r.closed ? n : n - 1;
        for (std::size_t i = 0; i < segs; ++i) segment(r.points[i], r.points[(i + 1) % n]);
        for (std::size_t i = 0; i < n; ++i) {
            if (!r.closed && (i == 0 || i + 1 == n)) continue;
            const Point v = r.points[i];
            const Point a = r.points[(i + n - 1) % n], b = r.points[(i + 1) % n];
            join(v, unit(v - a), unit(b - v), r.corner[i]);
        }
        if (!r.closed) {
            cap(r.points.front(), unit(r.points.front() - r.points[1]));
            cap(r.points.back(), unit(r.points.back() - r.points[n - 2]));
        }
    }

    // The union of the pieces. Rounding to Clipper's grid can leave notches and slivers narrower than a
    // grid step where pieces meet at a hair's angle; those go, together with vertices closer than that.
    ClipperLib::Paths result() const {
        ClipperLib::Paths out = polygons::normalized(pieces_, ClipperLib::pftNonZero);
        ClipperLib::CleanPolygons(out, 2.0);
        out.erase(std::remove_if(out.begin(), out.end(), [](const ClipperLib::Path& p) { return p.size() < 3; }),
                  out.end());
        return polygons::normalized(out, ClipperLib::pftNonZero);
    }

private:
    void add(std::vector<Point> pts) {
        ClipperLib::Path p = polygons::toClipper(pts);
        if (p.size() < 3) return;
        if (!ClipperLib::Orientation(p)) std::reverse(p.begin(), p.end());
        pieces_.push_back(std::move(p));
    }

    // Pieces that meet share their edges point for point (the centre line's points are corners of every
    // piece around them), so that rounding to Clipper's grid opens no sliver between them.
    void segment(Point a, Point b) {
        const Point n = leftNormal(unit(b - a)) * h_;
        add({a + n, b + n, b, b - n, a - n, a});
    }

    // The arc of radius h around c from angle a0 turning by sweep (radians), end points included.
    void arc(Point c, double a0, double sweep, std::vector<Point>& out) const {
        const double tol = std::min(polygons::kFlattenTolerance, h_ / 4.0);
        const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - tol / h_));
        const int count = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / std::max(step, 1e-3))));
        for (int k = 0; k <= count; ++k) {
            const double a = a0 + sweep * k / count;
            out.push_back({c.x + h_ * std::cos(a), c.y + h_ * std::sin(a)});
        }
    }

    // The wedge on the outer side of a turn at v from direction d0 to d1.
    void join(Point v, Point d0, Point d1, bool corner) {
        const double turn = cross(d0, d1);
        const double c = d0.x * d1.x + d0.y * d1.y;
        if (std::abs(turn) < 1e-12 && c > 0.0) return;  // straight on
        const double side = turn > 0.0 ? -1.0 : 1.0;      // the outer side, along the left normal
        const Point o0 = leftNormal(d0) * (side * h_), o1 = leftNormal(d1) * (side * h_);
        const StrokeJoin kind = corner ? style_.join : StrokeJoin::Round;
        if (kind == StrokeJoin::Round) {
            std::vector<Point> fan{v};
            const double a0 = std::atan2(o0.y, o0.x);
            double sweep = std::atan2(o1.y, o1.x) - a0;
            // The outer arc turns the way the path turns.
            if (turn > 0.0) { while (sweep < 0.0) sweep += 2.0 * kPi; }
            else { while (sweep > 0.0) sweep -= 2.0 * kPi; }
            if (std::abs(turn) < 1e-12) sweep = side > 0.0 ? -kPi : kPi;  // reversal: a half disc ahead
            arc(v, a0, sweep, fan);
            // The ends exactly where the segments' corners are, so that no sliver opens between them.
            fan[1] = v + o0;
            fan.back() = v + o1;
            add(std::move(fan));
            return;
        }
        if (kind == StrokeJoin::Miter) {
            // Miter length over stroke width is 1 / sin(half the angle between the segments).
            const Point bis = o0 + o1;
            const double halfCos = std::sqrt(std::max(0.0, (1.0 + c) / 2.0));  // cos of half the turn
            if (halfCos > 1e-12 && 1.0 / halfCos <= style_.miterLimit && norm(bis) > 0.0) {
                const Point tip = v + unit(bis) * (h_ / halfCos);
                add({v, v + o0, tip, v + o1});
                return;
            }
        }
        add({v, v + o0, v + o1});
    }

    // The cap at an end p of a run whose direction there, pointing out of the run, is d. A run of one
    // point gets a cap on both sides.
    void cap(Point p, Point d) {
        const Point n = leftNormal(d) * h_;
        switch (style_.cap) {
            case StrokeCap::Butt: return;
            case StrokeCap::Projecting:
                add({p, p + n, p + n + d * h_, p - n + d * h_, p - n});
                return;
            case StrokeCap::Round: {
                std::vector<Point> fan{p};
                arc(p, std::atan2(n.y, n.x), -kPi, fan);
                fan[1] = p + n;
                fan.back() = p - n;
                add(std::move(fan));
                return;
            }
        }
    }

    double h_;
    const hdi::core::StrokeStyle& style_;
    ClipperLib::Paths pieces_;
};

double segLength(const std::vector<Point>& pts, std::size_t i) { return norm(pts[(i + 1) % pts.size()] - pts[i]); }

// Cuts a polyline into the dashes of the pattern. Dash ends are corners (they get caps).
std::vector<Run> dashed(const Polyline& pl, const hdi::core::DashStyle& dash) {
    std::vector<double> pattern = dash.dashes;
    if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), dash.dashes.begin(), dash.dashes.end());
    double period = 0.0;
    for (double d : pattern) period += d;
    const std::size_t n = pl.points.size();
    const std::size_t segs = pl.closed ? n : (n > 0 ? n - 1 : 0);
    double total = 0.0;
    for (std::size_t i = 0; i < segs; ++i) total += segLength(pl.points, i);
    std::vector<Run> runs;
    if (segs == 0 || total / period > kMaxDashPeriods) {
        runs.push_back(Run{pl.points, pl.corner, pl.closed, {1.0, 0.0}});
        return runs;
    }
    // Where in the pattern the path starts.
    double phase = std::fmod(dash.offset, period);
    if (phase < 0.0) phase += period;
    std::size_t index = 0;
    while (phase >= pattern[index]) {
        phase -= pattern[index];
        index = (index + 1) % pattern.size();
    }
    double left = pattern[index] - phase;  // of the current dash or gap
    bool on = index % 2 == 0;
    Run cur;
    if (on) cur.points.push_back(pl.points[0]), cur.corner.push_back(true);
    for (std::size_t i = 0; i < segs; ++i) {
        const Point a = pl.points[i], b = pl.points[(i + 1) % n];
        const double len = norm(b - a);
        const Point d = unit(b - a);
        double at = 0.0;
        while (len - at > left) {
            at += left;
            const Point p = a + d * at;
            if (on) {
                cur.points.push_back(p), cur.corner.push_back(true);
                cur.direction = d;
                runs.push_back(std::move(cur));
                cur = Run{};
            } else {
                cur.points.push_back(p), cur.corner.push_back(true);
                cur.direction = d;
            }
            on = !on;
            index = (index + 1) % pattern.size();
            left = pattern[index];
        }
        left -= len - at;
        if (on) {
            const std::size_t next = (i + 1) % n;
            cur.points.push_back(b), cur.corner.push_back(i + 1 == segs ? true : pl.corner[next]);
            cur.direction = d;
        }
    }
    if (on && !cur.points.empty()) runs.push_back(std::move(cur));
    // Runs may repeat a point where a dash begins on a vertex; drop the repeats.
    for (auto& r : runs) {
        Run clean;
        clean.direction = r.direction;
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            if (!clean.points.empty() && norm(r.points[k] - clean.points.back()) <= 1e-9) continue;
            clean.points.push_back(r.points[k]);
            clean.corner.push_back(r.corner[k]);
        }
        if (!clean.corner.empty()) clean.corner.front() = clean.corner.back() = true;
        r = std::move(clean);
    }
    return runs;
}

bool usableDash(const hdi::core::DashStyle& dash) {
    if (dash.dashes.empty() || !std::isfinite(dash.offset)) return false;
    double sum = 0.0;
    for (double d : dash.dashes) {
        if (!std::isfinite(d) || d < 0.0) return false;
        sum += d;
    }
    return sum > 0.0;
}

}  // namespace

std::vector<Outline> strokeOutline(const std::vector<Outline>& outlines, const hdi::core::StrokeStyle& stroke) {
    if (!std::isfinite(stroke.width) || stroke.width <= 0.0) return {};
    hdi::core::StrokeStyle s = stroke;
    if (!std::isfinite(s.miterLimit) || s.miterLimit < 1.0) s.miterLimit = 1.0;
    Sweeper sweeper(s);
    for (const auto& o : outlines) {
        if (o.segments.empty()) continue;
        const Polyline pl = polygons::flatten(o);
        if (pl.points.size() == 1) {
            // A path without length: round and projecting caps paint a dot, butt caps nothing.
            sweeper.sweep(Run{pl.points, {true}, false, {1.0, 0.0}});
            continue;
        }
        if (usableDash(s.dash)) {
            for (const Run& r : dashed(pl, s.dash)) sweeper.sweep(r);
        } else {
            sweeper.sweep(Run{pl.points, pl.corner, pl.closed, {1.0, 0.0}});
        }
    }
    return polygons::fromClipper(sweeper.result());
}

}  // namespace qorhost
