#include "core/measurement_text.h"
#include "engine/painter_order.h"

#include "engine/art_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

std::vector<Art> restackAlong(const std::vector<Art>& list, Angle direction, int sortCode, bool reverse) {
    const hdi::core::ArtboardPoint origin{0, 0};
    for (Art a : list) a.rotate(Angle::degrees(0) - direction, origin, kTransformEverything);
    // Art is restacked only among art of the same container: painter's order never moves art out of the
    // user's groups or layers.
    std::vector<Art> sorted;
    std::vector<Art> parents;
    for (const Art& a : list)
        if (!a.isEmpty() && std::find(parents.begin(), parents.end(), a.parent()) == parents.end())
            parents.push_back(a.parent());
    for (const Art& parent : parents) {
        std::vector<Art> siblings;
        for (const Art& a : list)
            if (!a.isEmpty() && a.parent() == parent) siblings.push_back(a);
        for (const Art& a : sortArtByPosition(siblings, sortCode, reverse, true)) sorted.push_back(a);
    }
    for (Art a : list) a.rotate(direction, origin, kTransformEverything);
    return sorted;
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kFlatness = 0.02;  // how far, in points, a flattened curve may stray from the curve
constexpr double kDepthTolerance = 1e-6;
// Faces closer than this along the direction lie in one plane: the user's stacking decides between them.
constexpr double kCoplanar = 1e-3;
// A shared area smaller than this (in square points) is an edge the two only touch along.
constexpr double kLeastShared = 1e-4;
constexpr std::size_t kMostRows = 64;

struct Pt {
    double x = 0, y = 0;
};

struct Box {
    double left = kInf, top = kInf, right = -kInf, bottom = -kInf;
    void add(Pt p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    void add(const Box& b) {
        left = std::min(left, b.left);
        right = std::max(right, b.right);
        top = std::min(top, b.top);
        bottom = std::max(bottom, b.bottom);
    }
    bool valid() const { return left <= right && top <= bottom; }
    // Sharing an area, not only an edge.
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The rotation that takes the direction to +x; rows of the frame run along the direction.
class Frame {
public:
    explicit Frame(Angle direction) : c_(direction.cosine()), s_(direction.sine()) {}
    Pt operator()(ArtboardPoint p) const { return {p.x * c_ - p.y * s_, p.x * s_ + p.y * c_}; }
    ArtboardPoint point(ArtboardPoint p) const {
        const Pt q = (*this)(p);
        return {q.x, q.y};
    }

private:
    double c_, s_;
};

Pt cubicAt(const Pt (&c)[4], double t) {
    const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x, a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y};
}

// The outline of a path in the frame as a closed polyline, curves cut finely enough to stay within
// kFlatness of themselves.
std::vector<Pt> flattened(const Art& path, const Frame& f) {
    std::vector<Pt> ring;
    const std::vector<ArtboardSegPoint> s = path.path().segPoints();
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ArtboardSegPoint& a = s[i];
        const ArtboardSegPoint& b = s[(i + 1) % n];
        const Pt c[4] = {f(a.p), f(a.out), f(b.in), f(b.p)};
        ring.push_back(c[0]);
        if (a.out == a.p && b.in == b.p) continue;
        const double dd = std::max(std::hypot(c[0].x - 2 * c[1].x + c[2].x, c[0].y - 2 * c[1].y + c[2].y),
                                   std::hypot(c[1].x - 2 * c[2].x + c[3].x, c[1].y - 2 * c[2].y + c[3].y));
        const int m = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / kFlatness))), 1, 64);
        for (int k = 1; k < m; ++k) ring.push_back(cubicAt(c, static_cast<double>(k) / m));
    }
    return ring;
}

// An edge of a face that is not horizontal in the frame, top end first.
struct Edge {
    double y0, y1, x0, x1;
};

struct Crossing {
    double x, slant;
};

// A face of a solid: the region it covers on the screen and how its depth runs. A side panel's depth grows
// from its front edge along the direction (within one row of the frame, from the left end of its stretch);
// a front face lies in its plane.
struct Face {
    std::vector<Edge> edges;  // by their top ends
    double tallest = 0;
    bool panel = false;
    Box box;

    Face(const std::vector<std::vector<Pt>>& rings, bool isPanel) : panel(isPanel) {
        // Every face of every solid being ordered is held at once: the edges take what they need, no more.
        std::size_t count = 0;
        for (const std::vector<Pt>& ring : rings)
            for (std::size_t i = 0; i < ring.size(); ++i) count += ring[i].y != ring[(i + 1) % ring.size()].y;
        edges.reserve(count);
        for (const std::vector<Pt>& ring : rings) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const Pt a = ring[i], b = ring[(i + 1) % ring.size()];
                box.add(a);
                if (a.y == b.y) continue;
                edges.push_back(a.y < b.y ? Edge{a.y, b.y, a.x, b.x} : Edge{b.y, a.y, b.x, a.x});
                tallest = std::max(tallest, std::fabs(b.y - a.y));
            }
        }
        std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    }

    // Where row y crosses the outline, in order, with the slant (dx/dy) of the edge crossed; the stretches
    // between are inside (even-odd).
    void crossings(double y, std::vector<Crossing>& xs) const {
        xs.clear();
        auto end = std::upper_bound(edges.begin(), edges.end(), y, [](double v, const Edge& e) { return v < e.y0; });
        for (auto it = end; it != edges.begin();) {
            --it;
            if (it->y0 < y - tallest) break;
            if (y >= it->y1) continue;
            const double slant = (it->x1 - it->x0) / (it->y1 - it->y0);
            xs.push_back({it->x0 + (y - it->y0) * slant, slant});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    }
};

bool isSidePanel(const Art& a) { return findNoCase(a.name(), "qor panel") == 0; }

void outlineRings(const Art& a, const Frame& f, std::vector<std::vector<Pt>>& rings) {
    if (a.isPath()) {
        std::vector<Pt> ring = flattened(a, f);
        if (ring.size() >= 3) rings.push_back(std::move(ring));
    } else if (a.isCompoundPath()) {
        for (const Art& m : a.children()) outlineRings(m, f, rings);
    }
}

void collectFaces(const Art& a, const Frame& f, bool panelsOnly, std::vector<Face>& faces) {
    if (a.isEmpty() || a.isHidden()) return;
    switch (a.artType()) {
        case hdi::core::kPathArt:
        case hdi::core::kCompoundPathArt: {
            if (a.hasAttribute(hdi::core::kArtClipMaskAttr)) return;
            if (a.isPath() && !a.path().isClosed()) return;  // a line orders nothing
            const bool panel = a.isPath() && isSidePanel(a);
            if (panelsOnly && !panel) return;
            std::vector<std::vector<Pt>> rings;
            outlineRings(a, f, rings);
            if (!rings.empty()) faces.emplace_back(rings, panel);
            return;
        }
        case hdi::core::kGroupArt: {
            const std::vector<Art> children = a.children();
            if (a.isGroupClipped() && !panelsOnly) {
                // Whatever lies inside shows only through the opening of the clipping path, in the front plane.
                for (const Art& c : children) {
                    if (!c.hasAttribute(hdi::core::kArtClipMaskAttr)) continue;
                    std::vector<std::vector<Pt>> rings;
                    outlineRings(c, f, rings);
                    if (!rings.empty()) faces.emplace_back(rings, false);
                    return;
                }
            }
            for (const Art& c : children) collectFaces(c, f, panelsOnly, faces);
            return;
        }
        default: return;
    }
}

void addFrameBounds(const Art& a, const Frame& f, Box& box) {
    if (a.isEmpty()) return;
    if (a.isPath()) {
        const std::vector<ArtboardSegPoint> s = a.path().segPoints();
        if (s.size() == 1) box.add(f(s[0].p));
        const std::size_t count = a.path().isClosed() ? s.size() : s.size() - (s.empty() ? 0 : 1);
        for (std::size_t i = 0; i < count; ++i) {
            const ArtboardSegPoint& p = s[i];
            const ArtboardSegPoint& q = s[(i + 1) % s.size()];
            const hdi::core::ArtboardRect r =
                hdi::core::Bezier(f.point(p.p), f.point(p.out), f.point(q.in), f.point(q.p)).bounds();
            box.add(Pt{r.left, r.top});
            box.add(Pt{r.right, r.bottom});
        }
    } else if (a.isGroup() || a.isCompoundPath()) {
        for (const Art& c : a.children()) addFrameBounds(c, f, box);
    } else {
        const hdi::core::ArtboardRect r = a.bounds();
        for (const ArtboardPoint p : {ArtboardPoint{r.left, r.top}, ArtboardPoint{r.right, r.top},
                                      ArtboardPoint{r.left, r.bottom}, ArtboardPoint{r.right, r.bottom}})
            box.add(f(p));
    }
}

double keyOf(const Box& b, int code) {
    if (!b.valid()) return 0;
    switch (code) {
        case 1: return b.top;
        case 2: return b.left;
        case 3: return b.bottom;
        case 4: return b.right;
        case 6: return (b.top + b.bottom) / 2;
        default: return (b.left + b.right) / 2;
    }
}

struct Node {
    Art art;
    std::vector<Face> faces;
    Box box;                  // of the faces
    std::vector<double> rows;  // the heights of the faces' corners, in order
    double key = 0;
    std::size_t stacked = 0;  // place in the user's stacking, from the bottom
    bool last = false;        // kept for the top
};

Node nodeOf(const Art& a, const Frame& frame, bool panelsOnly) {
    Node node;
    node.art = a;
    collectFaces(a, frame, panelsOnly, node.faces);
    node.faces.shrink_to_fit();
    std::size_t edges = 0;
    for (const Face& f : node.faces) edges += f.edges.size();
    std::vector<double> rows;
    rows.reserve(2 * edges);
    for (const Face& f : node.faces) {
        node.box.add(f.box);
        for (const Edge& e : f.edges) {
            rows.push_back(e.y0);
            rows.push_back(e.y1);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Kept with the node while every node is compared: only the distinct heights.
    node.rows.assign(rows.begin(), rows.end());
    return node;
}

// A stretch of a row covered by one face: depth at x is 0 on a front face and x - from on a side panel.
struct Stretch {
    double l, r, from, slant;  // the front edge of a side panel crosses the row at from, slanting so
    bool panel;
};

void stretchesOf(const Node& n, double y, double x0, double x1, std::vector<Stretch>& out, std::vector<Crossing>& xs) {
    out.clear();
    for (const Face& face : n.faces) {
        if (y < face.box.top || y >= face.box.bottom || face.box.right <= x0 || face.box.left >= x1) continue;
        face.crossings(y, xs);
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            const double l = xs[k].x, r = xs[k + 1].x;
            if (r <= x0 || l >= x1 || r <= l) continue;
            out.push_back({std::max(l, x0), std::min(r, x1), l, xs[k].slant, face.panel});
        }
    }
}

// The nearest surface of one entry at x: its depth, and where a side panel starts (its front edge in the row).
struct Surface {
    double t = kInf;
    double from = 0, slant = 0;
    bool panel = false;
};

Surface surfaceAt(const std::vector<Stretch>& s, double x) {
    Surface best;
    for (const Stretch& st : s) {
        if (st.l > x || x > st.r) continue;
        const double t = st.panel ? x - st.from : 0.0;
        if (t < best.t) best = {t, st.from, st.slant, st.panel};
    }
    return best;
}

// Two surfaces in one plane: two front faces, or two side panels swept from one front edge (crossing the
// row at one point with one slant; edges that only cross each other there are not). A side panel close to a
// front face only near its own front edge is not one of them.
bool coplanar(const Surface& a, const Surface& b) {
    if (a.panel != b.panel) return false;
    return !a.panel || (std::fabs(a.from - b.from) <= kCoplanar && std::fabs(a.slant - b.slant) <= kCoplanar);
}

// How much of the screen two entries share with a in front, with b in front, and in one plane.
struct Overlap {
    double aFront = 0, bFront = 0, level = 0;
};

// The area in which the order of two entries can show: outside a front face painted over all of them, or
// inside the opening of a clipping path they are seen through.
struct Mask {
    Face face;
    std::vector<double> rows;
    bool opening = false;
};

Overlap compare(const Node& a, const Node& b, const Mask* mask = nullptr) {
    const double y0 = std::max(a.box.top, b.box.top), y1 = std::min(a.box.bottom, b.box.bottom);
    const double x0 = std::max(a.box.left, b.box.left), x1 = std::min(a.box.right, b.box.right);
    if (y1 <= y0 || x1 <= x0) return {};
    // Between two corner heights every outline crossing a row moves linearly, so one row in the middle of
    // each such band stands for the band.
    std::vector<double> cuts{y0, y1};
    const std::vector<double> none;
    for (const std::vector<double>* rows : {&a.rows, &b.rows, mask ? &mask->rows : &none})
        for (auto it = std::upper_bound(rows->begin(), rows->end(), y0); it != rows->end() && *it < y1; ++it) cuts.push_back(*it);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (cuts.size() > kMostRows + 1) {
        cuts.resize(kMostRows + 1);
        for (std::size_t k = 0; k <= kMostRows; ++k) cuts[k] = y0 + (y1 - y0) * static_cast<double>(k) / kMostRows;
    }
    Overlap o;
    std::vector<Stretch> sa, sb;
    std::vector<Crossing> xs, masked;
    std::vector<double> breaks;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double h = cuts[k + 1] - cuts[k];
        if (h <= 1e-9) continue;
        const double y = (cuts[k] + cuts[k + 1]) / 2;
        stretchesOf(a, y, x0, x1, sa, xs);
        if (sa.empty()) continue;
        stretchesOf(b, y, x0, x1, sb, xs);
        if (sb.empty()) continue;
        breaks.clear();
        for (const auto* s : {&sa, &sb})
            for (const Stretch& st : *s) {
                breaks.push_back(st.l);
                breaks.push_back(st.r);
            }
        if (mask) {
            mask->face.crossings(y, masked);
            for (const Crossing& c : masked) breaks.push_back(c.x);
        }
        std::sort(breaks.begin(), breaks.end());
        for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
            const double w = breaks[i + 1] - breaks[i];
            if (w <= 1e-9) continue;
            const double x = (breaks[i] + breaks[i + 1]) / 2;
            if (mask) {
                const auto inside = std::count_if(masked.begin(), masked.end(), [&](const Crossing& c) { return c.x < x; }) % 2 == 1;
                if (inside != mask->opening) continue;
            }
            const Surface sa0 = surfaceAt(sa, x), sb0 = surfaceAt(sb, x);
            if (sa0.t == kInf || sb0.t == kInf) continue;
            if (coplanar(sa0, sb0)) o.level += w * h;
            else if (sb0.t - sa0.t > kDepthTolerance) o.aFront += w * h;
            else if (sa0.t - sb0.t > kDepthTolerance) o.bFront += w * h;
        }
    }
    return o;
}

// Orders the nodes bottom first: every "below" relation found is kept where the relations allow it, and the
// key decides the rest. Where two entries share a plane (a detail drawn on a plate: their front faces
// coincide), the user's stacking holds over depth, so that what was drawn on top stays on top. A cycle (art
// that interlocks) is broken at the node held below by the fewest such relations, then by the least area.
std::vector<std::size_t> depthOrder(const std::vector<Node>& nodes, bool reverse, const Mask* mask) {
    const std::size_t n = nodes.size();
    struct Link {
        std::size_t other;
        double area;
        bool level;
    };
    std::vector<std::vector<Link>> ups(n), downs(n);  // must be above / below
    auto below = [&](std::size_t lower, std::size_t upper, double area, bool level) {
        ups[lower].push_back({upper, area, level});
        downs[upper].push_back({lower, area, level});
    };
    std::vector<std::size_t> byLeft;
    for (std::size_t i = 0; i < n; ++i)
        if (nodes[i].box.valid()) byLeft.push_back(i);
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t l, std::size_t r) { return nodes[l].box.left < nodes[r].box.left; });
    for (std::size_t p = 0; p < byLeft.size(); ++p) {
        const Node& a = nodes[byLeft[p]];
        for (std::size_t q = p + 1; q < byLeft.size() && nodes[byLeft[q]].box.left < a.box.right; ++q) {
            const std::size_t i = byLeft[p], j = byLeft[q];
            if (!a.box.overlaps(nodes[j].box)) continue;
            const Overlap o = compare(a, nodes[j], mask);
            if (o.level > kLeastShared) {
                if (nodes[i].stacked < nodes[j].stacked) below(i, j, o.level, true);
                else below(j, i, o.level, true);
            } else if (o.aFront > o.bFront) {
                below(j, i, o.aFront, false);
            } else if (o.bFront > o.aFront) {
                below(i, j, o.bFront, false);
            }
        }
    }

    auto first = [&](std::size_t l, std::size_t r) {
        if (nodes[l].last != nodes[r].last) return !nodes[l].last;
        if (nodes[l].key != nodes[r].key) return reverse ? nodes[l].key > nodes[r].key : nodes[l].key < nodes[r].key;
        return reverse ? l > r : l < r;
    };
    std::set<std::size_t, decltype(first)> ready(first);
    std::vector<std::size_t> waiting(n, 0);
    std::vector<bool> placed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        waiting[i] = downs[i].size();
        if (waiting[i] == 0) ready.insert(i);
    }
    std::vector<std::size_t> order;
    order.reserve(n);
    while (order.size() < n) {
        if (ready.empty()) {
            std::size_t pick = n;
            std::pair<std::size_t, double> least{0, kInf};
            for (std::size_t i = 0; i < n; ++i) {
                if (placed[i]) continue;
                std::pair<std::size_t, double> held{0, 0};
                for (const Link& l : downs[i]) {
                    if (placed[l.other]) continue;
                    if (l.level) ++held.first;
                    else held.second += l.area;
                }
                if (pick == n || held < least || (held == least && first(i, pick))) {
                    least = held;
                    pick = i;
                }
            }
            ready.insert(pick);
        }
        const std::size_t i = *ready.begin();
        ready.erase(ready.begin());
        placed[i] = true;
        order.push_back(i);
        for (const Link& l : ups[i]) {
            if (placed[l.other] || waiting[l.other] == 0) continue;
            if (--waiting[l.other] == 0) ready.insert(l.other);
        }
    }
    return order;
}

std::vector<Art> restackSiblings(const std::vector<Art>& siblings, const Frame& frame, const Frame& keyFrame,
                                 const StackingKey& key, bool panelsOnly, const Mask* mask) {
    std::vector<Node> nodes;
    nodes.reserve(siblings.size());
    // Places from the bottom of the container: the user's stacking, before anything moves.
    std::unordered_map<qorsuite::ArtID, std::size_t> position;
    if (!siblings.empty()) {
        const std::vector<Art> stack = siblings.front().parent().children();
        for (std::size_t i = 0; i < stack.size(); ++i) position[stack[i].id()] = stack.size() - 1 - i;
    }
    double furthest = -kInf;
    std::size_t top = siblings.size();
    for (const Art& a : siblings) {
        Node node = nodeOf(a, frame, panelsOnly);
        Box b;
        if (key.sortCode != 0 || key.furthestOnTop) addFrameBounds(a, keyFrame, b);
        node.stacked = position[a.id()];
        node.key = key.sortCode == 0 ? static_cast<double>(node.stacked) : keyOf(b, key.sortCode);
        if (key.furthestOnTop && b.valid() && b.right > furthest) {
            furthest = b.right;
            top = nodes.size();
        }
        nodes.push_back(std::move(node));
    }
    if (top < nodes.size()) nodes[top].last = true;
    std::vector<Art> sorted;
    sorted.reserve(nodes.size());
    for (std::size_t i : depthOrder(nodes, key.reverse, mask)) sorted.push_back(nodes[i].art);
    for (std::size_t k = 1; k < sorted.size(); ++k) sorted[k].reorder(hdi::core::kPlaceAbove, sorted[k - 1]);
    return sorted;
}

// Whether no order of the solids, each painted whole, puts the nearer of every two overlapping members of
// different solids on top: some solid must be both above and below another, directly or through others.
bool interlocked(const std::vector<Art>& solids, const Frame& frame, const Mask* mask) {
    std::vector<Node> nodes;
    std::vector<std::size_t> owner;
    for (std::size_t k = 0; k < solids.size(); ++k)
        for (const Art& m : solids[k].children()) {
            if (m.isEmpty() || m.isHidden()) continue;
            nodes.push_back(nodeOf(m, frame, false));
            owner.push_back(k);
        }
    const std::size_t n = solids.size();
    std::vector<std::vector<bool>> below(n, std::vector<bool>(n, false));  // [lower][upper]
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            if (owner[i] == owner[j] || !nodes[i].box.overlaps(nodes[j].box)) continue;
            const Overlap o = compare(nodes[i], nodes[j], mask);
            if (o.level > kLeastShared || std::max(o.aFront, o.bFront) <= kLeastShared) continue;
            if (o.aFront > o.bFront) below[owner[j]][owner[i]] = true;
            else if (o.bFront > o.aFront) below[owner[i]][owner[j]] = true;
        }
    // Peel off solids that nothing left must be below; whatever stays holds a cycle.
    std::vector<bool> placed(n, false);
    for (std::size_t round = 0; round < n; ++round) {
        bool peeled = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (placed[k]) continue;
            bool free = true;
            for (std::size_t l = 0; l < n && free; ++l) free = placed[l] || !below[l][k];
            if (free) placed[k] = peeled = true;
        }
        if (!peeled) break;
    }
    return std::find(placed.begin(), placed.end(), false) != placed.end();
}

std::vector<Art> restackIn(const std::vector<Art>& list, Angle direction, const StackingKey& key, bool sidePanelsOnly,
                           const Mask* mask) {
    std::vector<Art> entries;
    std::set<qorsuite::ArtID> seen;
    // Locked or hidden art (a member of a group being extruded) stays where it is.
    for (const Art& a : list)
        if (!a.isEmpty() && !(a.isGroup() && a.childCount() == 0) && a.isEditable() && seen.insert(a.id()).second)
            entries.push_back(a);
    const Frame frame(direction), keyFrame(key.along);
    // Containers in the order they are first met, each with its entries.
    std::vector<std::vector<Art>> families;
    std::unordered_map<qorsuite::ArtID, std::size_t> familyOf;
    for (const Art& a : entries) {
        const auto [it, added] = familyOf.try_emplace(a.parent().id(), families.size());
        if (added) families.emplace_back();
        families[it->second].push_back(a);
    }
    std::vector<Art> sorted;
    sorted.reserve(entries.size());
    for (const std::vector<Art>& siblings : families) {
        if (siblings.size() < 2) {
            sorted.insert(sorted.end(), siblings.begin(), siblings.end());
            continue;
        }
        for (const Art& a : restackSiblings(siblings, frame, keyFrame, key, sidePanelsOnly, mask)) sorted.push_back(a);
    }
    return sorted;
}

}  // namespace

std::vector<Art> restackSolids(const std::vector<Art>& solids, Angle direction, StackingKey key, StackingKey memberKey,
                               const Art& front, bool opening) {
    std::vector<Art> entries;
    for (const Art& a : solids)
        if (!a.isEmpty() && a.isGroup() && a.childCount() > 0 && a.isEditable()) entries.push_back(a);
    const bool siblings = std::all_of(entries.begin(), entries.end(), [&](const Art& a) { return a.parent() == entries.front().parent(); });
    const Frame frame(direction);
    std::optional<Mask> mask;
    if (!front.isEmpty()) {
        std::vector<std::vector<Pt>> rings;
        outlineRings(front, frame, rings);
        if (!rings.empty()) {
            mask = Mask{Face(rings, false), {}, opening};
            for (const Edge& e : mask->face.edges) {
                mask->rows.push_back(e.y0);
                mask->rows.push_back(e.y1);
            }
            std::sort(mask->rows.begin(), mask->rows.end());
            mask->rows.erase(std::unique(mask->rows.begin(), mask->rows.end()), mask->rows.end());
        }
    }
    const Mask* shown = mask ? &*mask : nullptr;
    if (entries.size() < 2 || !siblings || !interlocked(entries, frame, shown)) return restackByDepth(entries, direction, key);
    // Every member joins the first solid, in the stacking they had (bottom first: the solids' order, then the
    // members' order within each), so that where depth leaves them free nothing moves without a reason.
    std::vector<Art> stack = entries.front().parent().children();
    std::reverse(stack.begin(), stack.end());
    std::vector<Art> members;
    for (const Art& s : stack) {
        if (std::find(entries.begin(), entries.end(), s) == entries.end()) continue;
        std::vector<Art> own = s.children();
        members.insert(members.end(), own.rbegin(), own.rend());
    }
    Art into = entries.front();
    for (Art m : members) m.reorder(hdi::core::kPlaceInsideOnTop, into);
    for (std::size_t k = 1; k < entries.size(); ++k) Art(entries[k]).dispose();
    restackIn(into.children(), direction, memberKey, false, shown);
    return {into};
}

std::vector<Art> restackByDepth(const std::vector<Art>& list, Angle direction, StackingKey key, bool sidePanelsOnly) {
    return restackIn(list, direction, key, sidePanelsOnly, nullptr);
}

}  // namespace qor
