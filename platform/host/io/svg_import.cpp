/*
 * Builds an editable document from a scene read out of an SVG file. openSvg has the reader turn
 * each shape into anchors as it goes, then importSvgScene runs an Importer: run sets the artboard,
 * shares the top-level nodes out over layers and sends them through add, which makes the art, then
 * its style, clip, name and visibility. Warnings, the tally of lost opacities and the gradients
 * already made gather in members during the walk. The walk empties the scene's shape geometry, so
 * one scene serves one import.
 */
#include "platform/host/io/svg_import.h"

#include "platform/host/io/svg_reader.h"

#include <2geom/bezier-curve.h>

#include <cmath>
#include <map>

namespace qorhost {
namespace {

using namespace hdi::core;

ArtboardPoint toPoint(Geom::Point p) { return {p.x(), p.y()}; }

// Anchors with handles; a closed outline whose last anchor lands on its first is closed by that curve.
std::vector<ArtboardSegPoint> segmentsOf(const Geom::Path& path) {
    // Each curve finishes the anchor before it: a cubic sets the last anchor's out handle and
    // brings a new anchor with its in handle. Anything else adds just its end point, so curves
    // other than cubics come out straight. size_open leaves out the closing side, which the closed
    // flag stands for.
    std::vector<ArtboardSegPoint> segs;
    segs.reserve(path.size_open() + 1);
    segs.emplace_back(toPoint(path.initialPoint()));
    for (std::size_t i = 0; i < path.size_open(); ++i) {
        const Geom::Curve& c = path[i];
        if (auto* cubic = dynamic_cast<const Geom::CubicBezier*>(&c)) {
            segs.back().out = toPoint((*cubic)[1]);
            ArtboardSegPoint next(toPoint((*cubic)[3]));
            next.in = toPoint((*cubic)[2]);
            segs.push_back(next);
        } else {
            segs.emplace_back(toPoint(c.finalPoint()));
        }
    }
    // Two anchors on one spot become one: the last one's in handle moves to the first, so no curve
    // is lost. Four cubics that return to their start give five anchors here and leave four.
    if (path.closed() && segs.size() > 1 && segs.back().p.equalsWithin(segs.front().p, 1e-9)) {
        segs.front().in = segs.back().in;
        segs.pop_back();
    }
    // Handles in line on both sides make a smooth anchor.
    for (ArtboardSegPoint& s : segs) {
        ArtboardPoint a = s.in - s.p, b = s.out - s.p;
        double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        // The cross product is held against the handle lengths, so the test measures the angle
        // alone; the negative dot product asks for opposite directions. Handles (-3, 0) and (5, 0)
        // give 0 and -15, which is smooth; (3, 0) and (5, 0) give 15, a corner.
        bool smooth = la > 1e-9 && lb > 1e-9 && std::abs(a.x * b.y - a.y * b.x) <= 1e-6 * la * lb && a.x * b.x + a.y * b.y < 0;
        s.corner = !smooth;
    }
    return segs;
}

// The outlines of a path that draw something: those of two anchors or more, or of one anchor a closed curve
// returns to.
std::vector<svg::Outline> outlinesOf(const Geom::PathVector& pv) {
    std::vector<svg::Outline> out;
    for (const Geom::Path& p : pv) {
        std::vector<ArtboardSegPoint> segs = segmentsOf(p);
        if (segs.size() >= 2 || (segs.size() == 1 && p.closed() && p.size_open() > 0)) out.push_back({std::move(segs), p.closed()});
    }
    return out;
}

// One import of one scene. It holds a reference, so the scene must outlive it, and run is called
// once because it gives the warnings away and leaves the shapes empty.
class Importer {
public:
    explicit Importer(svg::Scene& scene) : scene_(scene) {}

    ImportedDocument run() {
        ImportedDocument out;
        out.doc = std::make_unique<Document>();
        doc_ = out.doc.get();
        warnings_ = scene_.warnings;
        const Geom::Rect& ab = scene_.artboard;
        doc_->setArtboard({ab.left(), ab.top(), ab.right(), ab.bottom()});
        doc_->view().setCenter({ab.midpoint().x(), ab.midpoint().y()});
        initial_ = doc_->layers().front();

        // Loose elements in a row share one layer. A marked layer resets `plain`, so that loose
        // art after it does not land in a layer before it: a loose rectangle, a layer "A" and a
        // loose circle give "Layer 1", "A" and "Layer 3".
        ArtId plain = kNoArt;
        int layerCount = 0;
        for (svg::Node& n : scene_.nodes) {
            if (n.layer) {
                ++layerCount;
                ArtId layer = takeLayer(n.id.empty() ? "Layer " + std::to_string(layerCount) : n.id);
                for (svg::Node& c : n.children) add(c, layer);
                if (n.hidden) doc_->setHidden(layer, true);
                plain = kNoArt;
            } else {
                if (plain == kNoArt) plain = takeLayer("Layer " + std::to_string(++layerCount));
                add(n, plain);
            }
        }
        if (!initialUsed_ && doc_->layers().size() > 1) doc_->dispose(initial_);
        doc_->setCurrentLayer(doc_->layers().front());
        if (opacityLost_ > 0)
            warnings_.push_back("transparency of " + std::to_string(opacityLost_) +
                                " element(s) is not kept (solid paint is opaque in documents)");
        doc_->deselectAll();
        doc_->setModified(false);
        out.warnings = std::move(warnings_);
        return out;
    }

private:
    svg::Scene& scene_;
    Document* doc_ = nullptr;
    ArtId initial_ = kNoArt;
    bool initialUsed_ = false;
    std::vector<std::string> warnings_;
    int opacityLost_ = 0;
    // The opacity belongs to the key because it is multiplied into the document gradient's stops:
    // one scene gradient seen at 1 and at 0.5 needs two document gradients.
    std::map<std::pair<std::string, double>, std::string> gradients_;  // (scene gradient, opacity) -> name

    // The first call renames the layer the document started with and later calls add new ones, so
    // no unused layer is left over.
    ArtId takeLayer(const std::string& name) {
        if (!initialUsed_) {
            initialUsed_ = true;
            doc_->setName(initial_, name);
            return initial_;
        }
        return doc_->newLayer(name);
    }

    void add(svg::Node& n, ArtId parent) {
        ArtId id = kNoArt;
        if (n.kind == svg::Node::Kind::Group) {
            id = doc_->newArt(ArtKind::Group, PaintOrder::InsideOnTop, parent);
            for (svg::Node& c : n.children) add(c, id);
            // The mask has to lie above the children, and each of them is added on top, so it can
            // be made only after the last one.
            if (!n.clip.empty()) clipGroup(id, n.clip);
        } else if (n.kind == svg::Node::Kind::Text) {
            id = doc_->newText(n.text, toPoint(n.origin), PaintOrder::InsideOnTop, parent);
            doc_->setTextLook(id, n.fontSize, textFill(n));
        } else {
            ArtId target = parent;
            ArtId wrapper = kNoArt;
            // A single shape cannot hold its own mask, so a clipped one gets a group around it.
            // The node's name goes to the shape inside, not to this group.
            if (!n.clip.empty()) target = wrapper = doc_->newArt(ArtKind::Group, PaintOrder::InsideOnTop, parent);
            // Filled already when the scene came through openSvg; a scene from another caller has
            // only its curves so far.
            if (n.outlines.empty()) n.outlines = outlinesOf(n.path);
            id = shape(std::move(n.outlines), target);
            // A large drawing is not held twice, as a scene and as a document.
            n.outlines.clear();
            n.outlines.shrink_to_fit();
            n.path.clear();
            if (id == kNoArt) {
                if (wrapper != kNoArt) doc_->dispose(wrapper);
                return;
            }
            doc_->setStyle(id, style(n.style.get()));
            if (wrapper != kNoArt) {
                clipGroup(wrapper, n.clip);
                if (n.hidden) doc_->setHidden(wrapper, true);
            }
        }
        if (!n.id.empty()) doc_->setName(id, n.id);
        if (n.hidden) doc_->setHidden(id, true);
    }

    // A path, or a compound path for several subpaths; nothing for outlines of fewer than two anchors.
    // The outlines' anchors are handed over.
    ArtId shape(std::vector<svg::Outline>&& outlines, ArtId parent) {
        if (outlines.empty()) return kNoArt;
        if (outlines.size() == 1) return doc_->newPath(std::move(outlines[0].segments), outlines[0].closed, PaintOrder::InsideOnTop, parent);
        ArtId compound = doc_->newArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, parent);
        // Each part goes below the ones before it, so the first outline ends up topmost in the
        // compound path.
        for (svg::Outline& o : outlines) doc_->newPath(std::move(o.segments), o.closed, PaintOrder::InsideOnBottom, compound);
        return compound;
    }

    // The clip path goes on top inside the group and the group clips to it.
    void clipGroup(ArtId group, const std::vector<svg::Node>& clip) {
        // All shapes of the clip become one mask, a path or a compound path, with neither fill nor
        // stroke. One shape with the even-odd rule is enough to give the whole mask that rule.
        Geom::PathVector all;
        bool evenOdd = false;
        for (const svg::Node& c : clip) {
            for (const Geom::Path& p : c.path) all.push_back(p);
            evenOdd = evenOdd || c.style->evenOdd;
        }
        ArtId mask = shape(outlinesOf(all), group);
        if (mask == kNoArt) return;
        PathStyle none;
        none.fill.evenOdd = evenOdd;
        doc_->setStyle(mask, none);
        doc_->setAttribute(mask, attr::ClipMask, true);
        if (doc_->kind(mask) == ArtKind::CompoundPath)
            for (ArtId m : doc_->children(mask)) doc_->setAttribute(m, attr::ClipMask, true);
        doc_->setGroupClipped(group, true);
    }

    // Point text is filled with a colour or not at all: a gradient gives way to its first stop's colour (the
    // reader told so).
    ArtColor textFill(const svg::Node& n) {
        const svg::Style& s = n.style.get();
        if (s.fill.kind == svg::Paint::Kind::Gradient) {
            auto it = scene_.gradients.find(s.fill.gradient);
            if (it != scene_.gradients.end() && !it->second.stops.empty()) {
                const svg::Rgb& c = it->second.stops.front().color;
                return ArtColor::fromRGB(c.r, c.g, c.b);
            }
            return ArtColor::black();
        }
        return paint(s.fill, s.fillOpacity * s.opacity).value_or(ArtColor::none());
    }

    // No value means that nothing is painted, and style then leaves the fill or stroke off. A
    // solid colour loses its opacity, which is counted for the warning; a gradient keeps it in its
    // stops.
    std::optional<ArtColor> paint(const svg::Paint& p, double opacity) {
        switch (p.kind) {
            case svg::Paint::Kind::None: return std::nullopt;
            case svg::Paint::Kind::Color:
                if (opacity < 1) ++opacityLost_;
                return ArtColor::fromRGB(p.color.r, p.color.g, p.color.b);
            case svg::Paint::Kind::Gradient: {
                auto it = scene_.gradients.find(p.gradient);
                if (it == scene_.gradients.end()) return std::nullopt;
                return gradientColor(it->second, opacity);
            }
        }
        return std::nullopt;
    }

    // The document gradient for a scene gradient seen through an opacity, made on first use.
    ArtColor gradientColor(const svg::Gradient& g, double opacity) {
        auto key = std::make_pair(g.id, opacity);
        auto it = gradients_.find(key);
        if (it == gradients_.end()) {
            std::string name = doc_->newGradient(g.id);
            Gradient* dg = doc_->editGradient(name);
            dg->type = g.radial ? GradientType::Radial : GradientType::Linear;
            dg->stops.clear();
            // Offsets of 0..1 become percent and the outer opacity goes into each stop: a stop at
            // 0.25 with opacity 0.8, seen through 0.5, lands at 25 with opacity 0.4.
            for (const svg::GradientStop& s : g.stops)
                dg->insertStop({s.offset * 100.0, 50.0, ArtColor::fromRGB(s.color.r, s.color.g, s.color.b), s.opacity * opacity});
            it = gradients_.emplace(key, name).first;
        }
        GradientColor gc;
        gc.gradient = it->second;
        const Geom::Affine& m = g.matrix;
        gc.matrix = TransformMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
        // The scene's y grows downwards while these angles turn counter-clockwise on the screen,
        // hence the minus: a gradient from (0, 0) to (0, 10) runs straight down and gets -90
        // degrees.
        auto screenAngle = [](Geom::Point v) { return Angle::degrees(std::atan2(-v.y(), v.x()) * 180.0 / M_PI); };
        if (g.radial) {
            gc.origin = toPoint(g.center);
            gc.length = g.radius;
            Geom::Point f = g.focus - g.center;
            // A focus on the centre has no direction, so the highlight fields keep their defaults.
            // Otherwise the length is a share of the radius: a focus 5 away at radius 20 gives
            // 0.25.
            if (Geom::L2(f) > 0) {
                gc.highlightAngle = screenAngle(f);
                gc.highlightLength = Geom::L2(f) / g.radius;
            }
        } else {
            gc.origin = toPoint(g.start);
            gc.angle = screenAngle(g.end - g.start);
            gc.length = Geom::L2(g.end - g.start);
        }
        return ArtColor::gradient(gc);
    }

    PathStyle style(const svg::Style& s) {
        PathStyle ps;
        if (auto fill = paint(s.fill, s.fillOpacity * s.opacity)) {
            ps.fill.on = true;
            ps.fill.color = *fill;
        }
        ps.fill.evenOdd = s.evenOdd;
        // Asked before paint is called, so that a stroke too thin to show does not count as lost
        // transparency.
        if (s.strokeWidth > 0) {
            if (auto stroke = paint(s.stroke, s.strokeOpacity * s.opacity)) {
                ps.stroke.on = true;
                ps.stroke.color = *stroke;
            }
        }
        ps.stroke.width = s.strokeWidth;
        ps.stroke.cap = s.cap == svg::Cap::Round ? StrokeCap::Round : s.cap == svg::Cap::Square ? StrokeCap::Projecting : StrokeCap::Butt;
        ps.stroke.join = s.join == svg::Join::Round ? StrokeJoin::Round : s.join == svg::Join::Bevel ? StrokeJoin::Bevel : StrokeJoin::Miter;
        ps.stroke.miterLimit = s.miterLimit;
        ps.stroke.dash.dashes = s.dashes;
        ps.stroke.dash.offset = s.dashOffset;
        return ps;
    }
};

}  // namespace

// The scene is taken by value because the import empties it; a caller that moves it in avoids a
// copy of the geometry.
ImportedDocument importSvgScene(svg::Scene scene) { return Importer(scene).run(); }

ImportedDocument openSvg(const std::filesystem::path& path) {
    // Each shape is taken into the form documents keep as it is read, so that a large drawing is never held
    // as curves and as outlines at once.
    ImportedDocument imported = importSvgScene(svg::readSceneFile(path, [](svg::Node& n) {
        // Called once the reader has taken bounds, style and clip from the curves, so they can go.
        // A shape that gives no outlines is left with both lists empty, and add drops it.
        n.outlines = outlinesOf(n.path);
        n.path.clear();
    }));
    imported.doc->setFilePath(path.string());
    imported.doc->setTitle(path.filename().string());
    imported.doc->setModified(false);
    return imported;
}

}  // namespace qorhost
