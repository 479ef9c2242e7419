#include "platform/host/runtime/path_actions.h"

#include "platform/host/document/path_booleans.h"
#include "platform/host/document/path_outline.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace qorhost {

using hdi::core::ArtboardSegPoint;
using hdi::core::PathStyle;

namespace {

// The selected paths and compound paths the actions work on, top-most first. Members of a compound path
// count as the compound path.
std::vector<ArtId> selectedShapes(const Document& doc) {
    std::vector<ArtId> out;
    for (ArtId id : doc.selection()) {
        const ArtKind k = doc.kind(id);
        if (k != ArtKind::Path && k != ArtKind::CompoundPath) continue;
        if (k == ArtKind::Path && doc.kind(doc.parent(id)) == ArtKind::CompoundPath) continue;
        if (!doc.isEditable(id)) continue;
        out.push_back(id);
    }
    return out;
}

std::vector<Outline> outlinesOf(const Document& doc, ArtId id) {
    if (doc.kind(id) == ArtKind::Path) return {doc.outline(id)};
    std::vector<Outline> out;
    for (ArtId c : doc.children(id))
        if (doc.kind(c) == ArtKind::Path) out.push_back(doc.outline(c));
    return out;
}

Region regionOf(const Document& doc, ArtId id) {
    const auto style = doc.style(id);
    return Region{outlinesOf(doc, id), style && style->fill.evenOdd ? FillRule::EvenOdd : FillRule::NonZero};
}

// A closed path for one outline, a compound path for several, at the paint order; kNoArt for none.
ArtId newShape(Document& doc, const std::vector<Outline>& outlines, const PathStyle& style, PaintOrder order,
               ArtId relative) {
    if (outlines.empty()) return kNoArt;
    ArtId shape = kNoArt;
    if (outlines.size() == 1) {
        shape = doc.newPath(outlines.front().segments, true, order, relative);
    } else {
        shape = doc.newArt(ArtKind::CompoundPath, order, relative);
        if (shape == kNoArt) return kNoArt;
        for (const auto& o : outlines) doc.newPath(o.segments, true, PaintOrder::InsideOnBottom, shape);
    }
    if (shape != kNoArt) doc.setStyle(shape, style);
    return shape;
}

bool stroked(const PathStyle& s) { return s.stroke.on && std::isfinite(s.stroke.width) && s.stroke.width > 0.0; }

// Removes the groups that removing art left empty, from `parent` upwards; layers, the groups of plug-in
// art and isolation containers stay.
void removeEmptyGroups(Document& doc, ArtId parent) {
    while (parent != kNoArt && doc.kind(parent) == ArtKind::Group && !doc.isLayer(parent) &&
           doc.childCount(parent) == 0) {
        const ArtNode* n = doc.node(parent);
        if (!n || n->isolationContainer) return;
        const ArtId up = doc.parent(parent);
        if (!doc.dispose(parent)) return;
        parent = up;
    }
}

// A group whose every member was an operand was, to the user, one selected object: the result takes the
// group's place instead of sitting alone inside it (plain groups only; layers, clipping groups and
// isolation containers keep what they hold).
void liftOutOfConsumedGroups(Document& doc, ArtId made) {
    for (ArtId group = doc.parent(made); group != kNoArt && doc.kind(group) == ArtKind::Group && !doc.isLayer(group) &&
                                         !doc.isGroupClipped(group) && doc.childCount(group) == 1;
         group = doc.parent(made)) {
        const ArtNode* n = doc.node(group);
        if (!n || n->isolationContainer) return;
        if (!doc.reorder(made, PaintOrder::Above, group) || !doc.dispose(group)) return;
    }
}

std::string stringValue(const AIActionValueBlock& values, const char* key) {
    auto it = values.values.find(fourCC(key));
    if (it == values.values.end()) return {};
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string{};
}

}  // namespace

QorErr outlineSelectedStrokes(Document& doc) {
    for (ArtId art : selectedShapes(doc)) {
        const auto style = doc.style(art);
        if (!style || !stroked(*style)) continue;
        std::vector<Outline> outline;
        try {
            outline = strokeOutline(outlinesOf(doc, art), style->stroke);
        } catch (const std::exception&) {
            continue;  // coordinates beyond what the polygon clipper can hold: the art stays as it is
        }
        if (outline.empty()) continue;  // the stroke paints nothing
        PathStyle paint;
        paint.fill.on = true;
        paint.fill.color = style->stroke.color;
        paint.fill.overprint = style->stroke.overprint;
        paint.stroke.on = false;
        if (style->fill.on) {
            // The fill stays as it was, under the outline, the two grouped where the art was.
            const ArtId group = doc.newArt(ArtKind::Group, PaintOrder::Above, art);
            if (group == kNoArt) continue;
            const ArtId shape = newShape(doc, outline, paint, PaintOrder::InsideOnTop, group);
            PathStyle fillOnly = *style;
            fillOnly.stroke.on = false;
            if (shape == kNoArt || !doc.reorder(art, PaintOrder::InsideOnBottom, group)) {
                if (shape != kNoArt) doc.dispose(shape);
                doc.dispose(group);
                continue;
            }
            doc.setStyle(art, fillOnly);
            doc.select(group);
        } else {
            const ArtId shape = newShape(doc, outline, paint, PaintOrder::Above, art);
            if (shape == kNoArt) continue;
            const std::string name = doc.name(art);
            doc.dispose(art);
            if (!name.empty()) doc.setName(shape, name);
            doc.select(shape);
        }
    }
    return kQorNoErr;
}

QorErr applyPathfinder(Document& doc, PathfinderOp op) {
    const std::vector<ArtId> shapes = selectedShapes(doc);
    if (shapes.empty()) return kQorNoErr;
    std::vector<Outline> result;
    const ArtId place = op == PathfinderOp::Unite ? shapes.front() : shapes.back();
    try {
        if (op == PathfinderOp::Unite) {
            std::vector<Region> regions;
            for (ArtId id : shapes) regions.push_back(regionOf(doc, id));
            result = uniteRegions(regions);
        } else {
            std::vector<Region> front;
            for (std::size_t i = 0; i + 1 < shapes.size(); ++i) front.push_back(regionOf(doc, shapes[i]));
            result = subtractRegions(regionOf(doc, place), front);
        }
    } catch (const std::exception&) {
        return kQorBadParameter;  // coordinates beyond what the polygon clipper can hold: nothing changes
    }
    const PathStyle style = doc.style(place).value_or(doc.currentStyle());
    const ArtId made = newShape(doc, result, style, PaintOrder::Above, place);
    if (!result.empty() && made == kNoArt) return kQorBadParameter;  // nowhere to put it: leave all as it was
    std::vector<ArtId> parents;
    for (ArtId id : shapes) {
        parents.push_back(doc.parent(id));
        doc.dispose(id);
    }
    for (ArtId p : parents) removeEmptyGroups(doc, p);
    if (made != kNoArt) {
        liftOutOfConsumedGroups(doc, made);
        doc.select(made);
    }
    return kQorNoErr;
}

void registerPathActions(ActionManager& actions, std::function<Document*()> currentDocument) {
    actions.registerHostAction(kOutlineStrokeAction, [currentDocument](const AIActionValueBlock&, int) {
        Document* doc = currentDocument();
        return doc ? outlineSelectedStrokes(*doc) : kQorBadParameter;
    });
    actions.registerHostAction(kPathfinderAction, [currentDocument](const AIActionValueBlock& values, int) {
        Document* doc = currentDocument();
        if (!doc) return kQorBadParameter;
        const std::string name = stringValue(values, "name");
        if (name == kPathfinderUnite) return applyPathfinder(*doc, PathfinderOp::Unite);
        if (name == kPathfinderMinusFront) return applyPathfinder(*doc, PathfinderOp::MinusFront);
        return kQorBadParameter;  // an operation the host does not have: nothing is changed
    });
}

}  // namespace qorhost
