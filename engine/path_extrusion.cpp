// One path into a drawn solid. The construction runs in a frame in which the depth axis is +x: the path is
// turned into that frame, copied back by the depth (the back outline), the back outline is cut into pieces
// at corners and where its facing changes, each piece gets the side panel between it and the front, runs of
// like-facing panels are grouped, hidden panels removed, and everything is turned back.
//
// Facing: a piece whose tangent points up on the screen (quadrants 1 and 2) is "upper". The path is run
// clockwise on the screen before the walk, so upper pieces are those whose outward side faces -x: their
// panels lie behind the front face (hidden), and lower panels are the ones a viewer sees. (The clean-up
// leaves paths counter-clockwise, as the host measures a positive area; taken as it stands, the hidden-face
// step would remove the visible panels.)

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/extrusion_lines.h"
#include "engine/extrusion_outline.h"
#include "engine/painter_order.h"
#include "engine/path_cleanup.h"
#include "engine/path_extrusion.h"
#include "engine/path_geometry.h"
#include "engine/shading.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;
using hdi::core::PathStyle;

namespace {

// Runs a path clockwise on the screen (an open one as its closure runs), a closed one restarted at its
// lowest anchor, so that upper pieces are the hidden ones whatever sense the clean-up left, and layer lines
// go on the outside of an open curve.
void runClockwise(const Art& path) {
    auto p = path.path();
    if (p.area() <= 0.0) return;
    p.reverse();
    if (!p.isClosed()) return;
    const auto s = p.segPoints();
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i].p.y > s[lowest].p.y) lowest = i;
    p.setStartSegment(static_cast<int>(lowest));
}

bool holdsClosedPath(const Art& group) {
    for (const Art& c : group.children())
        if (c.isPath() && c.path().isClosed()) return true;
    return false;
}

// Everything one call works with.
class Extruder {
public:
    Extruder(Plugin& plugin, Art path, double depth, bool invert, bool compoundPart, bool seated,
             const FaceMap& toFace)
        : plugin_(plugin), path_(path), depth_(std::fabs(depth)), negative_(depth < 0), invert_(invert), compoundPart_(compoundPart),
          seated_(seated), g_(gGlobals), projection_(gGlobals.workingProjection), toFace_(toFace) {}

    Art run();

private:
    void makeStyles();
    std::vector<Art>& listOf(Facing f) { return f == Facing::Upper ? upper_ : lower_; }
    // The back outline's style by its facing (closed paths only).
    PathStyle backOutlineStyle(Facing f) const {
        const bool detail = (f == Facing::Upper) != invert_;
        return detail ? detail_ : outline_;
    }
    // The facing hidden from view, and whether its panels and edges are removed once the solid is built
    // (such panels get no shade of their own).
    Facing hiddenFacing() const { return invert_ ? Facing::Lower : Facing::Upper; }
    bool dropsHidden() const { return closed_ && !g_.extrudeBackFaces; }
    Art newConnector(ArtboardPoint at, const char* name);
    void walk();
    void drawLayers(const Art& panel, const Art& piece, Facing facing);
    void finishSurfaces();
    void makeCap();
    void outlineFront();
    void tidy();
    Art invertWithMask(Art result);

    Plugin& plugin_;
    Art path_;
    double depth_;
    bool negative_, invert_, compoundPart_, seated_;
    mvGlobals& g_;
    Projection projection_;
    FaceMap toFace_;  // screen directions onto the face the path lies in
    Angle into_;                         // the turn from the screen into the working frame
    bool closed_ = false;
    bool flip_ = false;

    PathStyle detail_, outline_, face_, ownStyle_;
    Art outer_, cap_, mask_, back_, latestConnector_;
    std::vector<Art> upper_, lower_, pieces_, surfaces_;
    std::vector<Art> keepStroke_;  // pieces left out of the seated restyle
    bool starNamed_ = false;
};

void Extruder::makeStyles() {
    detail_ = roundStrokeStyle(g_.extrudeDetailWt);
    outline_ = roundStrokeStyle(g_.extrudeOutlineWt);
    ownStyle_ = path_.path().style();
    face_ = ownStyle_;
    if (g_.extrudeApplyWt) face_.stroke.on = false;
    const bool hasFill = ownStyle_.fill.on && !ownStyle_.fill.color.isNone();
    switch (hasFill ? g_.extrudeFillMode : 0) {
        case 1:
            face_.fill.on = true;
            face_.fill.color = ArtColor::white();
            break;
        case 2:
            break;
        case 3:
            plugin_.makeRampSwatch(ownStyle_.fill.color, true, false);
            face_.fill.color = shadeFaceColor(ownStyle_.fill.color, 0, 0, 0, projection_.zTilt < 0);
            break;
        default:
            face_.fill.on = false;
            break;
    }
}

Art Extruder::newConnector(ArtboardPoint at, const char* name) {
    Art c = Art::newLine(at, {at.x - depth_, at.y}, surfaces_.back());
    c.path().setStyle(outline_);
    c.setName(name);
    return c;
}

Art Extruder::run() {
    // The user's path is changed only once the extrusion has somewhere to go.
    outer_ = Art(hdi::core::kGroupArt, hdi::core::kPlaceBelow, path_);
    if (outer_.isEmpty()) return Art();
    flip_ = projection_.zTilt < 0;
    into_ = Angle::degrees(0) - projection_.zAxis - Angle::degrees(flip_ ? 180 : 0);
    const Angle into = into_;

    makeStyles();
    path_.path().setStyle(face_);
    path_.rotate(into, {0, 0}, kTransformEverything);
    // A gradient or pattern fill is placed on the artboard, not on the art: the face style that panels and
    // the cap take in this frame is the one turned with the path, else turning back misplaces their fills.
    face_.fill = path_.path().style().fill;
    plugin_.cleanUpPathSegments(path_.path(), true);
    runClockwise(path_);
    closed_ = path_.path().isClosed();
    g_.openPathShading = !closed_;

    back_ = path_.duplicate(hdi::core::kPlaceAbove, path_);
    if (closed_) openPathAtSegment(back_, 0);
    back_.translate(depth_, 0);

    if (g_.extrudeInverted && closed_) {
        invert_ = !invert_;
        if (!compoundPart_) mask_ = path_.duplicate(hdi::core::kPlaceAbove, outer_);
    }
    Art first(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnBottom, outer_);
    first.setName("Qor Surface");
    surfaces_.push_back(first);
    path_.reorder(hdi::core::kPlaceInsideOnTop, first);
    back_.reorder(hdi::core::kPlaceInsideOnTop, first);
    outer_.setName(invert_ ? "Qor Inversion" : "Qor Extrusion");
    path_.setName("Qor base");
    back_.setName("Qor path");

    walk();
    finishSurfaces();
    makeCap();
    if (g_.extrudeApplyWt) outlineFront();
    if (dropsHidden())
        for (Art& a : listOf(hiddenFacing())) a.dispose();
    if (seated_ || (invert_ && g_.extrudeInvertedRecessed))
        for (Art& p : pieces_)
            if (std::find(keepStroke_.begin(), keepStroke_.end(), p) == keepStroke_.end()) p.path().setStyle(detail_);
    // In this frame the depth runs along +x. Runs are ordered by their panels alone (the path itself may
    // still lie in one of them); what no overlap orders keeps the order by right edges.
    restackByDepth(surfaces_, Angle::degrees(0), {Angle::degrees(0), 4, false}, true);
    tidy();

    Art result = outer_;
    if (g_.extrudeInverted && closed_ && !compoundPart_) result = invertWithMask(result);
    if (!closed_) {
        PathStyle s = path_.path().style();
        s.fill.on = false;
        path_.path().setStyle(s);
    }
    if (negative_ != flip_) result.translate(-depth_, 0, kTransformEverything);
    result.rotate(Angle::degrees(0) - into, {0, 0}, kTransformEverything);
    return result;
}

void Extruder::walk() {
    const bool applyWt = g_.extrudeApplyWt;
    const std::vector<ArtboardSegPoint> segs = back_.path().segPoints();
    const std::vector<OutlineCut> cuts =
        backOutlineCuts(segs, g_.extrudeSeparateSegments, back_.bounds().top, frameToFace(toFace_, into_));
    if (cuts.empty()) return;

    const Facing first = cuts.front().before;
    listOf(first).push_back(back_);
    if (applyWt) {
        if (closed_) back_.path().setStyle(backOutlineStyle(first));
        else back_.path().setStyle(invert_ ? detail_ : outline_);
        latestConnector_ = newConnector(segs[0].p, "Qor Connector");
        listOf(first).push_back(latestConnector_);
    }
    Art previousPiece;  // empty before the first cut, and after a piece is disposed of

    // The remainder of the back outline runs from anchor `start` to the end; it is written into the
    // document only when it becomes a piece, so each cut costs the size of the piece, not of the rest.
    int start = 0;
    for (const OutlineCut& cut : cuts) {
        const int g = cut.anchor;
        const bool last = cut.last;
        const Facing current = cut.before, next = cut.after;
        const bool changes = next != current;
        Art& surface = surfaces_.back();

        if (applyWt) {
            Art c = newConnector(segs[g].p, "Qor connector");
            if (!last) {
                c.path().setStyle(changes ? outline_ : detail_);
                if (!changes) listOf(current).push_back(c);
            }
            latestConnector_ = c;
        }
        // The piece keeps anchors start..g; the rest becomes a new art just above it.
        Art piece = back_;
        Art remainder;
        if (!last) remainder = Art(hdi::core::kPathArt, hdi::core::kPlaceAbove, piece);
        piece.path().setClosed(false);
        piece.path().setSegmentCount(g - start + 1);
        piece.path().setSegPoints(std::vector<ArtboardSegPoint>(segs.begin() + start, segs.begin() + g + 1));

        Art panel = buildSideBand(piece, depth_);
        if (panel) {
            panel.setName("Qor panel");
            const bool goes = dropsHidden() && current == hiddenFacing();
            if (g_.extrudeFillMode == 3 && face_.fill.on) {
                if (invert_) piece.path().reverse();
                PathStyle style = face_;
                if (goes) panel.path().setStyle(face_);
                else plugin_.applyPanelGradient(style, piece, "Extruded gradients", "Extruded panel gradient", panel);
            } else {
                panel.path().setStyle(face_);
            }
            if (previousPiece.isEmpty()) panel.reorder(hdi::core::kPlaceInsideOnBottom, surface);
        }
        piece.reorder(hdi::core::kPlaceInsideOnTop, surface);
        if (applyWt) latestConnector_.reorder(hdi::core::kPlaceInsideOnTop, surface);
        else path_.reorder(hdi::core::kPlaceInsideOnTop, surface);

        if (changes) {
            Art grown(hdi::core::kGroupArt, hdi::core::kPlaceAbove, surface);
            if (applyWt) {
                if (current == Facing::Upper) upper_.push_back(latestConnector_);
                latestConnector_.path().setStyle(outline_);
                latestConnector_ = latestConnector_.duplicate(hdi::core::kPlaceInsideOnTop, grown);
            }
            if (cut.touchedTop && !starNamed_) {
                grown.setName("Qor Surface*");
                starNamed_ = true;
            } else {
                grown.setName("Qor Surface");
            }
            surfaces_.push_back(grown);
        }
        if (panel) listOf(current).push_back(panel);
        if (panel && (g_.threadMode || g_.extrudeLayered)) drawLayers(panel, piece, current);
        const PathStyle pieceStyle = piece.path().style();
        if (applyWt) pieces_.push_back(piece);
        else piece.dispose();
        previousPiece = piece;

        if (remainder) {
            remainder.path().setStyle(pieceStyle);
            remainder.setName("Qor path");
            if (applyWt) remainder.reorder(hdi::core::kPlaceBelow, latestConnector_);
            else remainder.reorder(hdi::core::kPlaceInsideOnTop, surfaces_.back());
            if (applyWt && closed_) remainder.path().setStyle(backOutlineStyle(next));
            listOf(next).push_back(remainder);
            back_ = remainder;
            start = g;
        } else {
            break;
        }
    }
}

void Extruder::drawLayers(const Art& panel, const Art& piece, Facing facing) {
    const Facing side = invert_ ? Facing::Upper : Facing::Lower;
    if (facing != side || piece.isEmpty()) return;
    PathStyle style = detail_;
    if (!g_.extrudeApplyWt) {
        style = hdi::core::currentDocument() ? hdi::core::currentDocument()->currentPathStyle() : PathStyle();
        style.fill.on = false;
        if (!style.stroke.on) {
            style.stroke.on = true;
            style.stroke.color = ArtColor::black();
            style.stroke.width = 0.5;
        }
    }
    LineSpacing s;
    if (g_.threadMode) {
        const double pitch = g_.threadCoarse ? g_.currentPreset.coarsePitch : g_.currentPreset.threadPitch;
        s = threadLineSpacing(style.stroke.width, pitch, g_.scaleFactor, projection_.zScale, g_.threadLength);
    } else if (g_.extrudeLayeredInterpolated) {
        s = layerLinesByDivisions(g_.extrudeLayeredCount, depth_);
    } else {
        s = layerLinesByDistance(g_.extrudeLayeredDist, g_.extrudeLayeredForeshortened ? projection_.zScale : 1.0,
                                 depth_, g_.minLayerSpacing);
    }
    if (s.count <= 0) return;
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, panel);
    group.setName(g_.threadMode ? "Qor Threads" : "Qor Layers");
    for (int i = 1; i <= s.count; ++i) {
        Art line = piece.duplicate(hdi::core::kPlaceInsideOnTop, group);
        line.path().setStyle(style);
        line.setName(g_.threadMode ? "Qor Thread" : "Qor Layer");
        line.translate(-s.spacing * i, 0);
    }
    if (g_.threadsReversed) group.translate(-depth_ + s.spacing + s.count * s.spacing, 0);
}

void Extruder::finishSurfaces() {
    if (!closed_ || surfaces_.empty()) return;
    Art last = surfaces_.back();
    last.setName("Qor Surface*");
    if (!invert_) return;
    std::vector<Art> members = last.children();
    if (members.size() != 2) return;
    for (const Art& m : members)
        if (findNoCase(getArtName(m), "Qor connector") >= 0) return;
    Art below = last.nextSibling();
    if (!below.isGroup() || findNoCase(getArtName(below), "Qor Surface") < 0) return;
    members.back().reorder(hdi::core::kPlaceInsideOnTop, below);
    members.front().reorder(hdi::core::kPlaceInsideOnTop, below);
    below.setName("Qor Surface**");
    last.dispose();
}

void Extruder::makeCap() {
    cap_ = Art(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop, outer_);
    cap_.setName("Qor cap");
    if (!closed_) return;
    const bool intoCap = invert_ ? g_.extrudeInvertedRecessed : !g_.extrudeInverted;
    if (invert_ && !g_.extrudeInvertedRecessed) {
        path_.dispose();
        return;
    }
    if (!intoCap) return;
    if (g_.extrudeFillMode != 3) path_.path().setStyle(face_);
    path_.reorder(hdi::core::kPlaceInsideOnTop, cap_);
}

void Extruder::outlineFront() {
    for (Art& piece : pieces_) {
        if (piece.isEmpty()) continue;
        if (!closed_) piece.path().setStyle(outline_);
        Art front = piece.duplicate(hdi::core::kPlaceAbove, piece);
        front.translate(-depth_, 0);
        if (closed_) {
            if (std::fabs(piece.path().style().stroke.width - g_.extrudeDetailWt) > 1e-9) {
                front.path().setStyle(detail_);
                if (g_.useVariedWidth) applyVariedWidths(front, invert_, g_.extrudeOutlineWt, g_.extrudeDetailWt);
            } else {
                front.path().setStyle(outline_);
                keepStroke_.push_back(piece);
            }
        }
        front.reorder(hdi::core::kPlaceInsideOnTop, cap_);
    }
}

void Extruder::tidy() {
    for (const Art& m : outer_.children()) {
        if (!m.isGroup()) continue;
        if (m.childCount() == 0) {
            Art(m).dispose();
        } else if (m.childCount() == 1) {
            Art only = m.firstChild();
            only.reorder(hdi::core::kPlaceAbove, m);
            Art(m).dispose();
        }
    }
}

Art Extruder::invertWithMask(Art result) {
    if (mask_.isEmpty()) return result;
    const bool applyWt = g_.extrudeApplyWt;
    const bool background = g_.extrudeInvertedBackground;
    PathStyle m;
    if (!applyWt) m.stroke = ownStyle_.stroke;
    m.fill.on = background;
    m.fill.color = ArtColor::white();
    mask_.path().setStyle(m);
    mask_.setName("Qor clip mask");
    if (applyWt)
        for (const Art& s : surfaces_)
            if (!s.isEmpty() && s != cap_ && s.isGroup() && !holdsClosedPath(s)) Art(s).dispose();
    // Every other member is unmarked with its members and theirs.
    clipGroupBy(outer_, mask_, 2);
    if (applyWt) {
        result = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, outer_);
        result.setName("Qor Inversion");
        outer_.reorder(hdi::core::kPlaceInsideOnTop, result);
        cap_.reorder(hdi::core::kPlaceInsideOnTop, result);
    }
    if (g_.extrudeInvertedRecessed) {
        if (applyWt) {
            const std::vector<Art> members = cap_.children();
            // Members but the last in paint order from the bottom: the front outline copies.
            for (std::size_t i = 0; i + 1 < members.size(); ++i) {
                Art rim = members[i].duplicate(hdi::core::kPlaceInsideOnTop, result);
                trimVariedWidths(rim);
                rim.path().setStyle(detail_);
                rim.setAttribute(hdi::core::kArtClipMaskAttr, false);
            }
            // The floor lies at the full depth, behind every wall: lowest in the clipped group.
            cap_.reorder(hdi::core::kPlaceInsideOnBottom, outer_);
            cap_.translate(depth_, 0, kTransformEverything);
        } else {
            path_.translate(depth_, 0, kTransformEverything);
            path_.reorder(hdi::core::kPlaceInsideOnBottom, outer_);
        }
    }
    return result;
}

}  // namespace

Art extrudePathOnFace(Plugin& plugin, Art art, double depth, bool invert, bool compoundPart, bool seated,
                      const FaceMap& toFace) {
    if (!art.isEditable()) return Art();
    if (invert && gGlobals.extrudeInvertedCutout) return Art();
    if (!art.isPath()) return art;
    Art result = Extruder(plugin, art, depth, invert, compoundPart, seated, toFace).run();
    gGlobals.threadMode = false;
    gGlobals.openPathShading = false;
    return result;
}

Art Plugin::extrudePath(Art art, Angle /*direction*/, double depth, bool invert, bool /*cleanUp*/, bool compoundPart,
                        bool seated) {
    return extrudePathOnFace(*this, art, depth, invert, compoundPart, seated,
                             screenToFace(art, gGlobals.workingProjection));
}

}  // namespace qor
