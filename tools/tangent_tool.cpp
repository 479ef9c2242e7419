// The Tangent Line tool: a line leaving a path along its tangent (Alt slides the start along the path until
// its tangent points at the cursor), refined at the mouse up so that it also touches a second path, and, with
// auto-concatenate, merged with the paths it touches: they are cut at the tangent points and joined with it.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/artboard_reach.h"
#include "engine/path_join.h"
#include "engine/path_start.h"
#include "engine/tangent_point.h"
#include "engine/view_geometry.h"
#include "geometry/plane_transform.h"
#include "tools/line_tools.h"
#include "tools/line_tools_state.h"
#include "tools/path_surgery.h"
#include "tools/tool_events.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Color;
using hdi::core::HitData;

namespace {

constexpr double kNearTangentDegrees = 10;
constexpr int kRefinements = 24;

// The difference of two directions as lines, 0..90.
double lineDifference(Angle a, Angle b) {
    const double d = a.smallestDifference(b).asDegrees();
    return d > 90 ? 180 - d : d;
}

bool apart(Angle a, Angle b) { return a.smallestDifference(b).asDegrees() > 90; }

ArtboardPoint pointAt(const Art& path, PathPlace at) {
    return path.path().bezier(at.bezier).pointAt(at.t);
}

// The position as a place on the path, the end of the previous bezier standing for a bezier's start.
PathPlace placeBefore(double position, int beziers) {
    PathPlace at = snappedPlace(position, beziers);
    if (at.t == 0 && at.bezier >= 1) at = {at.bezier - 1, 1.0};
    return at;
}

void styleCutOff(Art piece) {
    if (!gGlobals.extrudeApplyWt || !piece.isPath()) return;
    hdi::core::PathStyle s = piece.path().style();
    s.fill.on = false;
    s.stroke.on = true;
    s.stroke.width = gGlobals.extrudeDetailWt;
    piece.path().setStyle(s);
}

// The piece a cut leaves apart: a path of its own, and with widths applied, a detail line.
void nameCutOff(Art piece) {
    if (piece.isEmpty()) return;
    piece.setName("Qor Path");
    styleCutOff(piece);
}

void selectAlone(Art art) {
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) doc->deselectAll();
    art.select();
}

// Both tangent points on one path: the part between them is closed off by the line. A path with fill is left
// whole: the region closed off was never filled, and an open path's pieces would each fill across their own
// ends.
void mergeOnOnePath(Plugin& p, Art path, double startPos, double endPos, Art& line) {
    if (!joinShowsWhatWasDrawn(path.path().style(), true)) return;
    const int beziers = path.path().bezierCount();
    const bool closed = path.path().isClosed();
    PathPlace early = snappedPlace(std::min(startPos, endPos), beziers);
    PathPlace late = snappedPlace(std::max(startPos, endPos), beziers);
    // Inserting the later anchor first leaves the earlier place's bezier index as it was; on one bezier its
    // parameter is then measured on the first half.
    const int lateAnchor = anchorAtPlace(path, late);
    if (late.bezier == early.bezier && late.t > 0 && late.t < 1 && early.t > 0) early.t /= late.t;
    const int earlyAnchor = anchorAtPlace(path, early);
    // A new earlier anchor pushes the later one along, unless the later one is the closing anchor 0.
    const bool earlyInserted = early.t > 1e-4 && early.t < 1 - 1e-4;
    const int lateIndex = lateAnchor + (earlyInserted && earlyAnchor <= lateAnchor ? 1 : 0);
    if (lateAnchor < 0 || earlyAnchor < 0 || earlyAnchor == lateIndex) return;

    Art middle = path;
    std::vector<Art> rest;
    if (closed) {
        // Open at the earlier point; the path then runs to the later point and round again.
        rotatePathStart(path, earlyAnchor);
        const int anchors = path.path().segmentCount();
        const int at = (lateIndex - earlyAnchor + anchors - 1) % (anchors - 1);
        if (Art after = rotatePathStart(path, at); !after.isEmpty()) rest.push_back(after);
    } else {
        if (Art after = rotatePathStart(path, lateIndex); !after.isEmpty()) rest.push_back(after);
        if (Art between = rotatePathStart(path, earlyAnchor); !between.isEmpty()) {
            rest.push_back(path);
            middle = between;
        }
    }
    const int last = middle.path().segmentCount() - 1;
    retractInHandle(middle, 0);
    retractOutHandle(middle, last);
    middle.path().setClosed(true);
    line.dispose();
    line = Art();
    middle.setName("Qor Path");
    for (Art piece : rest) {
        piece.reorder(hdi::core::kPlaceAbove, middle);
        piece.setName("Qor Path");
        styleCutOff(piece);
    }
    gGlobals.lastDrawnArt = p.toolFrame.hitArt = p.lines.lastLineArt = middle;
    selectAlone(middle);
}

// The largest turn where a tangent line is welded to a path: it meets the path along its tangent.
constexpr double kWeldTurnLimit = 5;

// What the start path's weld came to.
enum class StartWeld {
    Welded,    // the line is part of the start path now
    Kept,      // the start path is kept as it was drawn (its paint would not show the weld): the line is apart
    Refused,   // the joint would turn back on the path: the line is apart
};

// The start path and the line become one path that runs to the tangent point and leaves along the line: a
// closed path opened there (its fill closes along the line), or the piece of an open path that arrives there
// along the line (cut off from the rest where the point lies inside it). An open path with fill is kept as it
// was drawn: welded, its fill would close across the line's free end, or be lost, and a piece cut off from it
// would fill across its own new end.
StartWeld mergeStart(Plugin& p, Art path, double startPos, Art& line) {
    const bool closed = path.path().isClosed();
    if (!joinShowsWhatWasDrawn(path.path().style(), !closed)) return StartWeld::Kept;
    const PathCut cut = cutPathAt(path, snappedPlace(startPos, path.path().bezierCount()), gGlobals.tangentAngle,
                                  LineMeets::Leaving, kWeldTurnLimit, true);
    if (cut.piece.isEmpty()) return StartWeld::Refused;
    Art piece = cut.piece;
    piece.setName("Qor Path");
    nameCutOff(cut.rest);
    if (closed) {
        if (mergePathEnds(piece, line, false).isEmpty()) return StartWeld::Refused;
        line = Art();
    } else {
        if (!joinPathsAtEnds(piece, line, 0.5, kWeldTurnLimit, 35, 0)) return StartWeld::Refused;
        Art::Path q = piece.path();
        const int n = q.bezierCount();
        if (n >= 2 && q.bezier(n - 1).isStraight() && q.bezier(n - 2).isStraight()) {
            std::vector<hdi::core::ArtboardSegPoint> segs = q.segPoints();
            segs.erase(segs.end() - 2);
            q.setSegmentCount(static_cast<int>(segs.size()));
            q.setSegPoints(segs);
        }
    }
    gGlobals.lastDrawnArt = p.toolFrame.hitArt = p.lines.lastLineArt = piece;
    selectAlone(piece);
    return StartWeld::Welded;
}

// The end path is added to the merged path, whose last anchor is the line's end: the end path opened where the
// line touches it, or the piece of it that leaves there along the line (what it cuts off stays where it was, in
// its group). A line that stands alone (its start path kept as drawn) is welded into the end path instead, which
// keeps its paint and its place. The end path is merged only where the merged path shows what was drawn: of
// the end path's paint, which a merge would otherwise change, and with no fill across a free end.
void mergeEnd(Plugin& p, Art target, Art endPath, double endPos, bool lineAlone, bool targetFree) {
    const hdi::core::PathStyle paint = drawnPaint(endPath);
    if (!lineAlone && !paintsDrawAlike(target.path().style(), paint)) return;
    if (!joinShowsWhatWasDrawn(paint, targetFree || !endPath.path().isClosed())) return;
    const PathCut cut = cutPathAt(endPath, snappedPlace(endPos, endPath.path().bezierCount()), gGlobals.tangentAngle,
                                  LineMeets::Arriving, kWeldTurnLimit, true);
    if (cut.piece.isEmpty()) return;
    Art merged = mergePathEnds(target, cut.piece, lineAlone);
    if (merged.isEmpty()) return;
    merged.setName("Qor Path");
    nameCutOff(cut.rest);
    gGlobals.lastDrawnArt = p.toolFrame.hitArt = p.lines.lastLineArt = merged;
    selectAlone(merged);
}

// The art that draws the path as a piece of itself: the live object whose result holds it, else the compound
// path it is an outline of; no art for a path of its own.
Art holderOf(const Art& path) {
    Art compound, object;
    for (Art a = path.parent(); !a.isEmpty() && !a.isLayerGroup(); a = a.parent()) {
        if (a.isCompoundPath()) compound = a;
        if (a.isPluginArt()) object = a;
    }
    return object.isEmpty() ? compound : object;
}

void addMarker(Plugin& p, ArtboardPoint at, bool square, double size, bool filled, Color c) {
    p.toolFrame.annotationMarkers.push_back({at, square ? 1 : 0, size, filled, c});
}

}  // namespace

void Plugin::onTangentToolTrackCursor() {
    annotator.activate();
    cursors[kCursIso].makeCurrent();
    const HitData hit = hitForLines(toolPointer(*this));
    if (hit.isEmpty()) {
        toolFrame.hintText = "Find path art to draw from";
        return;
    }
    cursors[kCursIsoHit].makeCurrent();
    const Angle a = hitDirection(hit);
    const hdi::core::Point v = artboardToView(hit.point());
    const double w = hdi::core::Illustrator::screenSize().width;
    toolFrame.previewPoints = {offsetPointPolar(v, w, a.asDegrees()), offsetPointPolar(v, w, a.asDegrees() + 180)};
    toolFrame.hintText = "Drag to draw a tangent line";
}

void Plugin::onTangentToolMouseDown() {
    readModifiers();
    const HitData hit = hitForLines(toolPointer(*this));
    gGlobals.targetHit = gGlobals.downHit = hit;
    // Only a path starts a line; a press anywhere else (empty canvas, text, an image) starts nothing and
    // leaves no start path from an earlier gesture.
    toolFrame.hitArt = Art();
    if (hit.isEmpty() || !hit.art().isPath()) {
        gGlobals.downHit = HitData();
        return;
    }
    gGlobals.downPoint = gGlobals.currentPoint = gGlobals.hitPoint = lines.endPoint = hit.point();
    gGlobals.lineContinuesPath = false;
    toolFrame.hitArt = hit.art();
    gGlobals.tangentAngle = hitDirection(hit);
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    registerDragKeys();
}

void Plugin::onTangentToolDrag() {
    const HitData down = gGlobals.downHit;
    if (down.isEmpty()) return;
    const Art startPath = down.art();
    const HitData hit = hitForLines(toolPointer(*this));
    const ArtboardPoint cursor = hit.isEmpty() ? toolPointer(*this) : hit.point();
    gGlobals.currentPoint = cursor;
    // The markers say where this event leaves the line; none of an earlier event's are kept.
    toolFrame.annotationMarkers.clear();
    toolFrame.previewPoints.clear();
    toolFrame.hintText = "Alt drag to adjust start of tangent line";
    readModifiers();

    gGlobals.targetHit = down;
    PathPlace at = placeOfHit(down);
    double position = at.bezier + at.t;
    bool startFound = false;
    if (gGlobals.altKey) {
        ArtboardPoint found;
        startFound = findPathTangentPoint(cursor, down, position, found);
        at = placeBefore(position, startPath.path().bezierCount());
        if (startFound) toolFrame.hintText = "Start point tangent adjusted";
    }
    gGlobals.tangentPathPosition = at.bezier + at.t;
    const ArtboardPoint start = pointAt(startPath, at);
    gGlobals.hitPoint = start;
    Angle along = pathDirectionAt(startPath, at);
    if (apart(along, start.angleTo(cursor))) along += Angle::degrees(180);
    gGlobals.tangentAngle = along;
    cursors[hit.isEmpty() ? kCursIso : kCursIsoHit].makeCurrent();

    if (startFound && !hit.isEmpty() && hit.art().isPath()) {
        lines.endPoint = hit.point();
        const double R = lineDifference(hitDirection(hit), start.angleTo(cursor));
        if (R < kNearTangentDegrees) {
            const Color ring(0, 0, 1, (kNearTangentDegrees - R) / 20);
            addMarker(*this, lines.endPoint, false, 4 * R + 4, false, ring);
            addMarker(*this, lines.endPoint, false, 6 * R + 6, false, ring);
            addMarker(*this, lines.endPoint, false, 8 * R + 8, false, ring);
            toolFrame.hintText += "\nEnd point tangent adjusted";
        }
        if (R < 1) addMarker(*this, lines.endPoint, false, 6, true, Color::blue());
    } else {
        lines.endPoint = start.moved(start.distanceTo(cursor), along);
    }
    Art::newStyledLine(start, lines.endPoint, lineStyle);
    if (gGlobals.altKey && !startFound)
        addMarker(*this, start, true, 12, false, Color::red());
    else
        addMarker(*this, start, false, 10, false, Color::blue());
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onTangentToolMouseUp() {
    unregisterDragKeys();
    keepSettingsChangedByKeys(*this);
    const bool dragged = gGlobals.dragged;
    const Art startPath = toolFrame.hitArt;
    if (dragged && startPath.isPath() && !gGlobals.downHit.isEmpty()) {
        ArtboardPoint start = gGlobals.hitPoint;
        double startPos = gGlobals.tangentPathPosition;
        double endPos = 0;
        bool endFound = false;
        Art endPath;
        const HitData up = hitForLines(toolPointer(*this));
        if (!up.isEmpty() && (up.art().isPath() || up.art().isCompoundPath())) {
            endPath = up.art();
            gGlobals.upPoint = lines.endPoint = up.point();
            if (endPath.isPath() && lineDifference(hitDirection(up), gGlobals.tangentAngle) < kNearTangentDegrees) {
                ArtboardPoint end;
                endFound = findPathTangentPoint(start, up, endPos, end);
                // Each end is searched again towards the other's new place until neither moves.
                for (int i = 0; endFound && i < kRefinements; ++i) {
                    lines.endPoint = end;
                    ArtboardPoint s;
                    double sp = startPos;
                    if (!findPathTangentPoint(end, gGlobals.targetHit, sp, s)) break;
                    startPos = sp;
                    const double moved = s.distanceTo(start);
                    start = s;
                    endFound = findPathTangentPoint(start, up, endPos, end);
                    if (endFound) lines.endPoint = end;
                    if (moved < 1e-9) break;
                }
                if (endFound) lines.endPoint = end;
                gGlobals.tangentAngle = start.angleTo(lines.endPoint);
            }
        }
        gGlobals.hitPoint = start;
        gGlobals.tangentPathPosition = startPos;

        // A line shorter than the click distance is a drag that came back to its press: nothing is drawn.
        Art line;
        if (!releaseIsClick(start, lines.endPoint, ClickTest::Distance)) line = Art::newLine(start, lines.endPoint);
        // A line drawn past the artboard's bound (an end followed off the art) is taken back.
        if (!line.isEmpty() && !keepMadeArtOnArtboard({line}, "Drawing the line")) line = Art();
        if (!line.isEmpty()) {
            // A line from a compound path's outline is art of its own above the compound path, not one more
            // outline of it (which would take the compound's fill, or give it the line's style); from a live
            // object's result it lies above the object, which rebuilds its result.
            const Art startHolder = holderOf(startPath);
            line.reorder(hdi::core::kPlaceAbove, startHolder.isEmpty() ? startPath : startHolder);
            if (gGlobals.extrudeApplyWt) line.path().setStyle(lineStyle);
            selectAlone(line);
            line.setName("Qor Tangent Line");
            lines.lastLineArt = line;
            if (gGlobals.autoConcatLines) {
                // The outline of a compound path or of a live object's result is kept whole: cut open and
                // welded to the line, it would change what the compound fills or take an outline out of it,
                // and a live object would rebuild it.
                const bool startWhole = !startHolder.isEmpty();
                const bool endWhole = endPath.isPath() && !holderOf(endPath).isEmpty();
                if (endFound && endPath == startPath) {
                    if (!startWhole) mergeOnOnePath(*this, startPath, startPos, endPos, line);
                } else {
                    const bool startOpen = !startPath.path().isClosed();
                    const StartWeld weld = startWhole ? StartWeld::Kept : mergeStart(*this, startPath, startPos, line);
                    // A start that could not be joined leaves the end path alone too.
                    if (weld != StartWeld::Refused && endFound && endPath.isPath() && !endWhole) {
                        if (weld == StartWeld::Welded)
                            mergeEnd(*this, toolFrame.hitArt, endPath, endPos, false, startOpen);
                        else
                            mergeEnd(*this, line, endPath, endPos, true, false);
                    }
                }
            }
        }
    }
    tools[kTangentTool].resetMouseState();
    gGlobals.clearInteractionFlags();
    gGlobals.downHit = HitData();
    hdi::core::annotation::invalidateAll();
    cursors[kArrowCursor].makeCurrent();
}

}  // namespace qor
