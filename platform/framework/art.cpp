/*
 * Builds path art from geometry and passes queries and edits on art to the host's art suite. An
 * Art works through a host id, with 0 for none, so copies name the same host object. The shape
 * functions compute segment points and hand them to newPathWith(), which creates the path and then
 * fills it; moving, rotating and scaling all end in transform(). Without a suite, queries give
 * empty or zero results and edits do nothing.
 */
#include "platform/framework/art.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/document_suite_access.h"

#include <cmath>
#include <numbers>

namespace hdi::core {

using internal::artSuite;

namespace {

constexpr double kKappa = 0.5522847498307936;  // handle length of a quarter circle, per radius

// A new path on top of the group, or of the current layer when there is none.
Art newPath(const Art& group) {
    return group.isEmpty() ? Art(kPathArt, kPlaceAbove) : Art(kPathArt, kPlaceInsideOnTop, group);
}

// Creates the path before filling it, and returns the empty Art at once if the host made none. The
// segment count is set to match pts exactly.
Art newPathWith(const std::vector<ArtboardSegPoint>& pts, bool closed, const Art& group) {
    Art a = newPath(group);
    if (a.isEmpty()) return a;
    a.path().setSegPoints(pts);
    a.path().setSegmentCount(static_cast<int>(pts.size()));
    a.path().setClosed(closed);
    return a;
}

// The sine is subtracted, so growing angles run towards smaller y first: angle pi/2 gives the
// point {c.x, c.y - r}.
ArtboardPoint onCircle(ArtboardPoint c, double r, double rad) { return {c.x + r * std::cos(rad), c.y - r * std::sin(rad)}; }
// Derivative of onCircle by the angle, per unit radius.
ArtboardPoint circleTangent(double rad) { return {-std::sin(rad), -std::cos(rad)}; }

}  // namespace

Art::Art(ArtType type, PaintOrder order, const Art& relative) : id_(0) {
    if (const auto* s = artSuite()) id_ = s->create(type, order, relative.id());
}

Art Art::newLine(ArtboardPoint a, ArtboardPoint b, const Art& group) {
    return newPathWith({ArtboardSegPoint(a), ArtboardSegPoint(b)}, false, group);
}

Art Art::newStyledLine(ArtboardPoint a, ArtboardPoint b, const PathStyle& style, const Art& group) {
    Art art = newLine(a, b, group);
    art.path().setStyle(style);
    return art;
}

// Draws from first towards second in the direction of growing angle. The radius comes from first
// alone; second gives only the direction in which the arc ends, so it need not lie on the circle.
Art Art::newArc(ArtboardPoint centre, ArtboardPoint first, ArtboardPoint second, const Art& group) {
    const double r = centre.distanceTo(first);
    // y is negated to match onCircle(), which subtracts the sine; without this the arc would not
    // start at first.
    const double a0 = std::atan2(-(first.y - centre.y), first.x - centre.x);
    double a1 = std::atan2(-(second.y - centre.y), second.x - centre.x);
    // atan2 yields angles from -pi to pi, so the difference can be negative. The loops bring it
    // above 0 and up to one full turn: from pi/2 to 0 the raw -pi/2 becomes 3pi/2. Equal
    // directions give a full circle, not an empty arc.
    double sweep = a1 - a0;
    while (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
    while (sweep > 2 * std::numbers::pi + 1e-12) sweep -= 2 * std::numbers::pi;
    // One curve piece covers at most a quarter circle, so a sweep of 3pi/2 takes three.
    // Subtracting 1e-9 keeps rounding noise from adding a fourth, and the minimum of 1 prevents a
    // division by zero for a tiny sweep.
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Handle length for a Bezier piece spanning step. For a quarter circle it is 4/3 * tan(pi/8) =
    // 0.5523 times r, the same ratio as kKappa.
    const double k = 4.0 / 3.0 * std::tan(step / 4) * r;
    std::vector<ArtboardSegPoint> pts;
    for (int i = 0; i <= pieces; ++i) {
        const double a = a0 + step * i;
        const ArtboardPoint p = onCircle(centre, r, a);
        const ArtboardPoint t = circleTangent(a) * k;
        // The path is open, so the incoming handle of the first point and the outgoing handle of
        // the last collapse onto their anchors.
        ArtboardSegPoint s(p, i == 0 ? p : p - t, i == pieces ? p : p + t, false);
        pts.push_back(s);
    }
    return newPathWith(pts, false, group);
}

// The rectangle is used as given, not normalized as in newEllipse(), so swapped sides reverse the
// direction in which the corners run.
Art Art::newRect(const ArtboardRect& r, const Art& group) {
    return newPathWith({ArtboardSegPoint({r.left, r.top}), ArtboardSegPoint({r.right, r.top}),
                        ArtboardSegPoint({r.right, r.bottom}), ArtboardSegPoint({r.left, r.bottom})},
                       true, group);
}

// Four smooth anchors at right, larger y, left and smaller y, which is the opposite direction to
// newArc(). A width of 100 gives rx = 50 and horizontal handles about 27.6 long.
Art Art::newEllipse(const ArtboardRect& rect, const Art& group) {
    const ArtboardRect r = rect.normalized();
    const ArtboardPoint c = r.center();
    const double rx = r.width() / 2, ry = r.height() / 2;
    const double kx = kKappa * rx, ky = kKappa * ry;
    return newPathWith(
        {
            ArtboardSegPoint({c.x + rx, c.y}, {c.x + rx, c.y - ky}, {c.x + rx, c.y + ky}, false),
            ArtboardSegPoint({c.x, c.y + ry}, {c.x + kx, c.y + ry}, {c.x - kx, c.y + ry}, false),
            ArtboardSegPoint({c.x - rx, c.y}, {c.x - rx, c.y + ky}, {c.x - rx, c.y - ky}, false),
            ArtboardSegPoint({c.x, c.y - ry}, {c.x - kx, c.y - ry}, {c.x + kx, c.y - ry}, false),
        },
        true, group);
}

// The centre form only derives the bounding rectangle: centre (50, 50) with width 20 and height 10
// gives 40, 45, 60, 55.
Art Art::newEllipse(ArtboardPoint centre, double width, double height, const Art& group) {
    return newEllipse(ArtboardRect(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2), group);
}

// Fewer than three sides gives an empty Art without calling the host. The first vertex lies at
// angle 0, so four sides make a diamond standing on a corner.
Art Art::newRegularPolygon(ArtboardPoint centre, double radius, int sides, const Art& group) {
    if (sides < 3) return Art();
    std::vector<ArtboardSegPoint> pts;
    for (int i = 0; i < sides; ++i) pts.emplace_back(onCircle(centre, radius, 2 * std::numbers::pi * i / sides));
    return newPathWith(pts, true, group);
}

// Asks the host each time, since the art may have been deleted through another handle while this
// id stayed nonzero.
bool Art::isEmpty() const {
    const auto* s = artSuite();
    return id_ == 0 || !s || !s->exists(id_);
}

UID Art::uniqueID() const { return UID(id()); }

ArtType Art::artType() const {
    const auto* s = artSuite();
    return s ? s->kind(id_) : 0;
}

bool Art::isLayerGroup() const {
    const auto* s = artSuite();
    return s && s->isLayerGroup(id_);
}

bool Art::isEditable() const {
    // Needed because the loop below would not run for empty art, and the function would then
    // answer true.
    if (isEmpty()) return false;
    // Climbs through the parents until there is none, so one locked or hidden ancestor is enough
    // to make the art uneditable.
    for (Art a = *this; !a.isEmpty(); a = a.parent())
        if (a.isLocked() || a.isHidden()) return false;
    return true;
}

Art Art::parent() const {
    const auto* s = artSuite();
    return s ? Art(s->parent(id_)) : Art();
}
int Art::childCount() const {
    const auto* s = artSuite();
    return s ? s->childCount(id_) : 0;
}
Art Art::firstChild() const {
    const auto* s = artSuite();
    return s ? Art(s->firstChild(id_)) : Art();
}
Art Art::lastChild() const {
    const auto* s = artSuite();
    return s ? Art(s->lastChild(id_)) : Art();
}
Art Art::nextSibling() const {
    const auto* s = artSuite();
    return s ? Art(s->nextSibling(id_)) : Art();
}
Art Art::previousSibling() const {
    const auto* s = artSuite();
    return s ? Art(s->previousSibling(id_)) : Art();
}
// The result is a snapshot, so a caller can reorder or dispose of children while walking the
// vector.
std::vector<Art> Art::children() const {
    std::vector<Art> out;
    const auto* s = artSuite();
    if (!s) return out;
    // The host answers with art it holds, or none: no need to ask again whether each child exists.
    for (qorsuite::ArtID c = s->firstChild(id_); c != 0; c = s->nextSibling(c)) out.push_back(Art(c));
    return out;
}

Art Art::duplicate(PaintOrder order, const Art& relative) const {
    const auto* s = artSuite();
    return s ? Art(s->duplicate(id_, order, relative.id())) : Art();
}

bool Art::reorder(PaintOrder order, const Art& relative) {
    const auto* s = artSuite();
    return s && s->reorder(id_, order, relative.id());
}

// Only this handle is reset; other copies keep the old id and rely on isEmpty() to notice that the
// art is gone.
void Art::dispose() {
    if (const auto* s = artSuite()) s->dispose(id_);
    id_ = 0;
}

// The host answers with the id of the expanded art, which replaces this one. On failure the old id
// is kept. Copies made earlier still hold the former id.
bool Art::expand(int options, int steps) {
    const auto* s = artSuite();
    if (!s || isEmpty()) return false;
    const qorsuite::ArtID now = s->expand(id_, options, steps);
    if (now == 0) return false;
    id_ = now;
    return true;
}

void Art::translate(double dx, double dy, int options) { transform(TransformMatrix::translation(dx, dy), options); }

void Art::rotate(Angle angle, ArtboardPoint pin, int options) { transform(TransformMatrix::rotation(angle, pin), options); }

void Art::scale(double sx, double sy, ArtboardPoint pin, int options) {
    transform(TransformMatrix::scaling(sx, sy, pin), options);
}

void Art::transform(const TransformMatrix& m, int options) {
    if (const auto* s = artSuite()) s->transform(id_, m, options);
}

ArtboardRect Art::bounds() const {
    const auto* s = artSuite();
    return s ? s->bounds(id_) : ArtboardRect();
}

// Unlike bounds(), which returns a default rectangle without a suite, this keeps failure apart
// from a real result.
std::optional<ArtboardRect> Art::transformedBounds(const TransformMatrix& m) const {
    const auto* s = artSuite();
    ArtboardRect out;
    if (!s || !s->transformedBounds(id_, m, out)) return std::nullopt;
    return out;
}

void Art::select() { setAttribute(kArtSelectedAttr, true); }
void Art::deselect() { setAttribute(kArtSelectedAttr, false); }
bool Art::isSelected() const { return hasAttribute(kArtSelectedAttr); }
bool Art::isFullySelected() const { return hasAttribute(kArtFullySelectedAttr); }

int Art::attributes() const {
    const auto* s = artSuite();
    return s ? s->attributes(id_) : 0;
}

void Art::setAttribute(int bits, bool on) {
    if (const auto* s = artSuite()) s->setAttributes(id_, bits, on);
}

bool Art::isGroupClipped() const {
    const auto* s = artSuite();
    return s && s->isGroupClipped(id_);
}
void Art::setGroupClipped(bool clipped) {
    if (const auto* s = artSuite()) s->setGroupClipped(id_, clipped);
}
bool Art::isCenterPointVisible() const {
    const auto* s = artSuite();
    return s && s->isCenterPointVisible(id_);
}
void Art::setCenterPointVisible(bool visible) {
    if (const auto* s = artSuite()) s->setCenterPointVisible(id_, visible);
}

std::string Art::name() const {
    const auto* s = artSuite();
    return s ? s->name(id_) : std::string();
}
void Art::setName(const std::string& utf8) {
    if (const auto* s = artSuite()) s->setName(id_, utf8);
}

// The returned handle takes over the reference from the suite and releases it later, so no retain
// is needed here.
ai::Dictionary Art::dictionary() const {
    const auto* s = artSuite();
    return ai::Dictionary::adopt(s ? s->dictionary(id_) : 0);
}

Art::Path Art::path() const { return Path(id()); }
// The accessor receives the id as it is now; fetch it again after expand(), which may change the
// id.
Art::PluginGroup Art::pluginGroup() const { return PluginGroup(id()); }

Art Art::symbolArt() const {
    const auto* s = artSuite();
    return s ? Art(s->symbolArt(id_)) : Art();
}

// ---- plug-in groups ------------------------------------------------------------------------------

Art Art::PluginGroup::editArt() const {
    const auto* s = artSuite();
    return s ? Art(s->editGroup(id_)) : Art();
}
// Looked up at the host on each call, so the answer is the result group as it stands at that
// moment.
Art Art::PluginGroup::resultArt() const {
    const auto* s = artSuite();
    return s ? Art(s->resultGroup(id_)) : Art();
}
void Art::PluginGroup::markDirty() {
    if (const auto* s = artSuite()) s->markDirty(id_);
}
bool Art::PluginGroup::isDirty() const {
    const auto* s = artSuite();
    return s && s->isDirty(id_);
}

}  // namespace hdi::core
