// The annotator's drawing of all tool feedback: reference point icons, the hint with the toggle letters (next
// to the cursor or in a box at the top, the key help box on hover), the face cube and anchor, the preview
// lines, the current transformation object's axis gizmo and move path, the axis crosshairs, the Measure
// anchor, the Tangent Line markers and the view zones.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/axis_gizmo.h"
#include "engine/view_geometry.h"
#include "engine/view_zones.h"
#include "objects/objects_state.h"
#include "tools/tool_events.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <cmath>
#include <string>
#include <vector>

namespace qor {

namespace an = hdi::core::annotation;
using hdi::core::Color;
using hdi::core::Point;
using hdi::core::Rect;

namespace {
constexpr Color kBlack(0, 0, 0), kWhite(1, 1, 1), kBoxGrey(0.85, 0.85, 0.85);
constexpr Color grey(double o) { return {0.5, 0.5, 0.5, o}; }
constexpr Color lightGrey(double o) { return {0.75, 0.75, 0.75, o}; }
constexpr Color red(double o) { return {1, 0, 0, o}; }
constexpr Color green(double o) { return {0, 1, 0, o}; }
constexpr Color blue(double o) { return {0, 0, 1, o}; }
constexpr Color kGizmoGreen(0, 0.75, 0.25), kOrange(1, 0.5, 0);

// Each draw of this image is shifted by -7, -7 from the point it marks, so replacing it with one
// of another size means changing that shift at all three places.
constexpr int kAnchorImage = 22036;
// Spaces the rows and sizes the box of the top panel; the hint beside the cursor does not use it.
constexpr double kLineHeight = 16;

// Shown in place of the hint while the cursor is over the top panel. The letters A, R, C, E, W and
// J are the ones toggleLettersFor emits, so the two must be changed together; H has no letter
// there.
const char* const kKeyHelpLines[] = {
    "Press these keys while dragging", "a tool to toggle settings:", " ",
    "A:   Using Auxiliary projection", "R:   Using Reference points", "C:   Always Copy art",
    "E:   Rotate Ellipses", "W:  Apply stroke Widths", "J:   Join (concatenate) paths",
    "H:   Help text display",
};

// Indexed by a zone's position in gGlobals.viewZones, so the order here must follow that list. A
// missing title would leave a null pointer that drawZones would hand to drawText.
const char* const kZoneTitles[kZoneCount] = {
    "Axonometric view", "Top (from left) view", "Top (from right) view", "Left view",
    "Right view", "Bottom (from left) view", "Bottom (from right) view",
};

Point plus(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// Returns at least one entry, even for empty text, and keeps empty rows: "a\n" gives "a" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

// Strips breaks at both ends only, so "A\nR\n" becomes "A\nR" and still draws as a column.
std::string trimLineBreaks(std::string s) {
    while (!s.empty() && s.front() == '\n') s.erase(s.begin());
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// The test against 0 keeps "no current tool" from matching an entry of toolNumbers that is itself
// 0.
bool isTool(const Plugin& p, Plugin::ToolIndex tool) {
    return p.currentToolNumber != 0 && p.currentToolNumber == p.toolNumbers[tool];
}

// The hint, the readout above it, with empty lines and a leading break taken out.
std::string composeHint(const ToolFrameState& t) {
    std::string text = t.hintReadout;
    if (!t.hintText.empty()) {
        if (!text.empty()) text += "\n";
        text += t.hintText;
    }
    // Erases one break of a pair and searches again from the start, so a longer run also shrinks
    // to one: "a\n\n\nb" ends as "a\nb". That leaves at most one break at the front, which is why
    // a single erase follows.
    for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;) text.erase(at, 1);
    if (!text.empty() && text.front() == '\n') text.erase(text.begin());
    return text;
}

// Builds a column of one letter per active setting, each followed by a break; the callers drop the
// last break before drawing.
std::string toggleLettersFor(const Plugin& p) {
    std::string s;
    if (gGlobals.useAuxProjectionForTools) s += "A\n";
    // While a drawing tool holds the points off for its drag, the letter shows the user's setting.
    if (gGlobals.refPtsSetting()) s += "R\n";
    if (gGlobals.copyArt) s += "C\n";
    if (gGlobals.rotateEllipses) s += "E\n";
    if (gGlobals.extrudeApplyWt) s += "W\n";
    // J is listed for the Line and Tangent tools only, even when joining is switched on while
    // another tool is current.
    if (gGlobals.autoConcatLines && (isTool(p, Plugin::kLineTool) || isTool(p, Plugin::kTangentTool))) s += "J\n";
    return s;
}

void drawReferenceIcons() {
    struct Icon {
        const hdi::core::ArtboardPoint* point;
        int image;
    };
    const Icon icons[] = {
        {&gGlobals.commonQorPt, 22000},       {&gGlobals.commonLeftPt, 22003},
        {&gGlobals.commonRightPt, 22004},     {&gGlobals.commonTopLeftPt, 22001},
        {&gGlobals.commonTopRightPt, 22002},  {&gGlobals.commonBottomLeftPt, 22005},
        {&gGlobals.commonBottomRightPt, 22006},
    };
    // A reference point that is unset has no place to draw at and is skipped; the others get their
    // own image, shifted by -21, -21 from the point.
    for (const Icon& icon : icons)
        if (!hdi::core::isUnset(*icon.point)) an::drawImage(icon.image, plus(artboardToView(*icon.point), -21, -21));
}

// Draws either the panel at the top or the text at the cursor, never both. With no hint there are
// no toggle letters either, because the empty text returns before they are composed.
void drawHint(Plugin& p, const Rect& visible, Point cursor) {
    ToolFrameState& t = p.toolFrame;
    const std::string text = composeHint(t);
    if (text.empty()) return;
    t.toggleLetters = toggleLettersFor(p);
    // The stand-in's views are never rotated, so the box at the top always fits.
    if (gGlobals.useHelpTextPanel) {
        std::vector<std::string> lines = splitLines(text);
        // The box is 320 wide, centred across the visible area, and two rows minus 8 taller than
        // its text: three lines give (3 + 2) * 16 - 8 = 72.
        const double left = visible.center().x - 160, top = visible.top + 20;
        Rect box(left, top, left + 320, top + (static_cast<double>(lines.size()) + 2) * kLineHeight - 8);
        // The hover is judged against the box sized for the hint, before the help lines replace
        // it. The ten help lines then make it 10 * 16 + 32 = 192 high.
        if (box.contains(cursor)) {
            lines.assign(std::begin(kKeyHelpLines), std::end(kKeyHelpLines));
            box.bottom = top + static_cast<double>(lines.size()) * kLineHeight + 32;
        }
        an::setColor(kBoxGrey);
        an::drawRect(box.origin(), {box.right, box.bottom}, true);
        an::setColor(kBlack);
        an::setFont(0, 12);
        for (std::size_t i = 0; i < lines.size(); ++i)
            an::drawText(lines[i], plus(box.origin(), 16, 11 + kLineHeight * static_cast<double>(i)));
        if (!t.toggleLetters.empty()) {
            // The letters get their own box against the panel's left edge. Its height is fixed at
            // 112, however many letters are on.
            const Rect letters(left - 36, top, left, top + 112);
            an::setColor(kWhite);
            an::drawRect(letters.origin(), {letters.right, letters.bottom}, true);
            std::string column = t.toggleLetters;
            if (!column.empty() && column.back() == '\n') column.pop_back();
            an::setColor(gGlobals.helpColor);
            an::setFont(2, 12);
            an::drawText(column, plus(letters.origin(), 12, 13));
        }
        return;
    }
    an::setFont(5, 9);
    an::setColor(gGlobals.helpColor);
    an::drawText(text, plus(cursor, 8, 8));
    if (!t.toggleLetters.empty()) {
        // Measured after the font is set. One "M" plus 8 is how far left of the cursor the column
        // starts, whichever letters it holds.
        const double w = an::measureText("M");
        an::drawText(trimLineBreaks(t.toggleLetters), plus(cursor, -(w + 8), 8));
    }
}

// Groups the face codes by threes; a code outside 1 to 9 takes the last colour.
Color faceColour(std::int32_t face, Color right, Color left, Color top, Color other) {
    if (face >= 1 && face <= 3) return right;
    if (face >= 4 && face <= 6) return left;
    if (face >= 7 && face <= 9) return top;
    return other;
}

// The number of points alone selects the figure, so a tool picks its preview by how many points it
// stores. Counts not listed here draw nothing. The points are cleared once drawn, so a tool must
// supply them again for the next draw.
void drawPreview(Plugin& p) {
    std::vector<Point>& pts = p.toolFrame.previewPoints;
    const std::size_t n = pts.size();
    if (n != 2 && n != 4 && n != 6 && n != 8 && n != 48) return;
    const Color before = an::getColor();
    an::setLineWidth(1);
    const std::int32_t f = p.faceCode;
    switch (n) {
    // A closed outline of 48 points with two lines across it, each joining points 24 places apart
    // and starting a quarter of the way round from the other. Only codes 1, 4 and 7 are coloured
    // here; face 2 is grey, though faceColour would make it red.
    case 48: {
        an::setColor(grey(0.1));
        an::drawPolygon(pts, true, false);
        const Color c = f == 1 ? red(0.2) : f == 4 ? blue(0.2) : f == 7 ? green(0.6) : grey(0.2);
        an::setColor(c);
        an::drawLine(pts[0], pts[24]);
        an::drawLine(pts[12], pts[36]);
        break;
    }
    case 8:
        an::setColor(faceColour(f, red(0.2), blue(0.2), green(0.6), grey(0.2)));
        for (std::size_t i = 0; i < 8; i += 2) an::drawLine(pts[i], pts[i + 1]);
        break;
    // Three separate segments. The Arc tool fills them as start to centre, centre to end point,
    // and end point to tangent mark.
    case 6:
        an::setColor(faceColour(f, red(0.7), blue(0.5), green(1), grey(0.5)));
        for (std::size_t i = 0; i < 6; i += 2) an::drawLine(pts[i], pts[i + 1]);
        break;
    // Joins opposite corners, not neighbours: (0,0), (10,0), (10,10), (0,10) gives a cross through
    // (5,5).
    case 4:
        an::setColor(faceColour(f, red(0.7), blue(0.5), green(1), grey(0.5)));
        an::drawLine(pts[0], pts[2]);
        an::drawLine(pts[1], pts[3]);
        break;
    default:
        an::setColor(blue(0.5));
        an::drawLine(pts[0], pts[1]);
        break;
    }
    an::setColor(before);
    pts.clear();
}

// A shaft with a filled head whose point is `to`.
void drawArrow(Point from, Point to, double headLength, double headWidth) {
    an::drawLine(from, to);
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    // Without a length there is no direction for the head, and the division below would be by
    // zero.
    if (len == 0) return;
    const double ux = dx / len, uy = dy / len;
    // The head runs back from the tip along the shaft and spreads half its width to each side.
    // From (0,0) to (20,0) with length 8 and width 4, the base is (12,0) and the corners are
    // (12,2) and (12,-2).
    const Point base{to.x - ux * headLength, to.y - uy * headLength};
    const double h = headWidth / 2;
    an::drawPolygon({to, {base.x - uy * h, base.y + ux * h}, {base.x + uy * h, base.y - ux * h}}, true, true);
}

// The annotation layer draws no curves: each cubic arc becomes a fine polyline.
std::vector<Point> sampledLoop(const std::vector<hdi::core::SegPoint>& loop) {
    constexpr int kSteps = 16;
    std::vector<Point> out;
    // Written as k + 1 < size so that an empty loop does not wrap the unsigned count; fewer than
    // two points give an empty result.
    for (std::size_t k = 0; k + 1 < loop.size(); ++k) {
        const hdi::core::SegPoint& a = loop[k];
        const hdi::core::SegPoint& b = loop[k + 1];
        // Stops short of t = 1, because the next arc begins with that same point. The very last
        // point is left out too, and the closed polygon draws the final edge: five points make
        // four arcs and 64 samples.
        for (int i = 0; i < kSteps; ++i) {
            const double t = static_cast<double>(i) / kSteps, u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            out.push_back({b0 * a.p.x + b1 * a.out.x + b2 * b.in.x + b3 * b.p.x,
                           b0 * a.p.y + b1 * a.out.y + b2 * b.in.y + b3 * b.p.y});
        }
    }
    return out;
}

// The gizmo of the axis the Transformations panel edits, rebuilt for every draw from the current object,
// and the path its anchor takes through the object's moves.
void drawObjectGizmo(Plugin& p) {
    const hdi::core::Art object = p.objects.currentRecord.art;
    if (object.isEmpty() || !object.isPluginArt()) return;
    const GizmoObject current{object, p.objects.currentRecord.anchorOffset, p.objects.currentRecord.moveOffset};
    // Has to run before the arrow and ring lists are read below, which belong to the plugin and
    // would otherwise describe an earlier object.
    p.buildAxisGizmo(p.lastObjectProjection, hdi::core::kUnsetPoint, &current);
    const Color before = an::getColor();
    an::setLineWidth(1);
    struct Axis {
        const std::vector<Point>* arrow;
        const std::vector<hdi::core::SegPoint>* ring;
        Color colour;
        double headWidth;
    };
    const Axis axes[] = {{&p.gizmoArrowX, &p.gizmoRingX, blue(0.5), 8},
                         {&p.gizmoArrowY, &p.gizmoRingY, kGizmoGreen, 4},
                         {&p.gizmoArrowZ, &p.gizmoRingZ, red(0.7), 4}};
    // Draws the first axis, in the order X, Y, Z, whose arrow has exactly three points, then
    // stops. The head sits at the middle point, where the anchor image goes, and a plain line
    // carries on to the third.
    for (const Axis& axis : axes) {
        const std::vector<Point>& pts = *axis.arrow;
        if (pts.size() != 3) continue;
        an::setColor(axis.colour);
        drawArrow(pts[0], pts[1], 8, axis.headWidth);
        an::drawLine(pts[1], pts[2]);
        if (axis.ring->size() > 1) an::drawPolygon(sampledLoop(*axis.ring), true, false);
        an::setColor(before);
        an::drawImage(kAnchorImage, plus(pts[1], -7, -7));
        break;
    }
    const std::vector<hdi::core::ArtboardPoint>& path = p.objects.objectMovePath;
    // The path is drawn whether or not an axis was found above; a single point has no segment to
    // show.
    if (path.size() > 1) {
        an::setColor(kOrange);
        for (std::size_t i = 0; i + 1 < path.size(); ++i) an::drawLine(artboardToView(path[i]), artboardToView(path[i + 1]));
    }
    an::setColor(before);
}

void drawCrosshairs(const Plugin& p, Point cursor) {
    an::setColor(blue(0.2));
    an::setLineWidth(1);
    // Used as the length of each half, so a line spans two screen widths centred on the cursor.
    const double l = hdi::core::Illustrator::screenSize().width;
    auto through = [&](double degrees) {
        const hdi::core::Angle a = hdi::core::Angle::degrees(degrees);
        an::drawLine(offsetViewPoint(cursor, l, hdi::core::Angle::degrees(degrees + 180)), offsetViewPoint(cursor, l, a));
    };
    // Values 1 to 6 get a plain horizontal and vertical cross; any other value gets one line along
    // each of the three axes of the current projection.
    if (p.viewAtPoint >= 1 && p.viewAtPoint <= 6) {
        through(0);
        through(90);
        return;
    }
    const Projection& v = gGlobals.currentProjection;
    through(v.xAxis.asDegrees());
    through(v.yAxis.asDegrees());
    through(v.zAxis.asDegrees());
}

void drawMarkers(Plugin& p) {
    const Color before = an::getColor();
    for (const AnnotationMarker& m : p.toolFrame.annotationMarkers) {
        an::setColor(m.colour);
        const Rect r = handleRect(artboardToView(m.position), m.size);
        if (m.square != 0)
            an::drawRect(r.origin(), {r.right, r.bottom}, m.filled);
        else
            an::drawEllipse(r.origin(), {r.right, r.bottom}, m.filled);
    }
    an::setColor(before);
    // Markers last for one draw, so the tool has to add them again before the next.
    p.toolFrame.annotationMarkers.clear();
}

void drawZones(const Plugin& p, const Rect& visible, Point cursor) {
    an::setFont(2, 12);
    const bool zoneTool = isTool(p, Plugin::kZoneTool);
    // Bounded by the titles as well as the list, so a longer list cannot index past kZoneTitles.
    const std::size_t count = std::min<std::size_t>(gGlobals.viewZones.size(), kZoneCount);
    for (std::size_t i = 0; i < count; ++i) {
        const ViewZone& z = gGlobals.viewZones[i];
        if (z.isEmpty) continue;
        const Point a = artboardToView({z.bounds.left, z.bounds.top});
        const Point b = artboardToView({z.bounds.right, z.bounds.bottom});
        // The converted corners need not arrive as top left and bottom right, and the
        // intersection, growth and hover tests below rely on ordered edges.
        const Rect v = Rect(a.x, a.y, b.x, b.y).normalized();
        if (!v.intersects(visible)) continue;
        an::setColor(lightGrey(0.5));
        an::drawText(kZoneTitles[i], plus(v.origin(), -4, -22));
        // The outer frame is also the hover area: a zone from (10,10) to (50,40) in the view
        // reacts from (7,7) to (53,43), but only under the Zone tool.
        const Rect r = v.grown(3);
        const bool hot = zoneTool && r.contains(cursor);
        an::setColor(hot ? blue(0.5) : lightGrey(0.5));
        an::setLineWidth(3);
        an::drawRect(v.origin(), {v.right, v.bottom}, false);
        an::setLineWidth(1);
        an::drawRect(r.origin(), {r.right, r.bottom}, false);
        if (hot) drawRectHandles(v, blue(0.5), 8);
    }
}
}  // namespace

// Draws in a fixed order, later items over earlier ones, and uses up most of toolFrame on the way:
// hint, letters, face icon, preview and markers are reset after use. Tools therefore refill them
// between draws, and whatever is not refilled disappears.
void Plugin::drawAnnotations() {
    if (hdi::core::documentCount() <= 0) return;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return;
    const Rect visible = doc->currentView().bounds();
    const Point cursor = artboardToView(toolPointer(*this));
    ToolFrameState& t = toolFrame;

    if (gGlobals.alwaysShowRefPts || tools[kQorTool].isSelected() || tools[kZoneTool].isSelected() ||
        (gGlobals.useRefPts && isTool(*this, kExtrudeTool)))
        drawReferenceIcons();

    // toolIndexOf gives kToolCount for a tool that is not one of the plugin's own, and then no
    // hint is drawn. The texts are cleared below either way, so an undrawn hint does not turn up
    // later.
    if (gGlobals.useHelpText && toolIndexOf(currentToolNumber) != kToolCount) drawHint(*this, visible, cursor);
    t.hintText.clear();
    t.hintReadout.clear();
    t.toggleLetters.clear();

    if (t.faceIconId > 0) {
        const Color c = an::getColor();
        // Keeps the current colour and lowers only its opacity for the face icon; the full colour
        // is put back before the anchor is drawn.
        an::setColor({c.r, c.g, c.b, 0.4});
        an::drawImage(t.faceIconId, plus(cursor, 16, -32));
        an::setColor(c);
        t.faceIconId = 0;
        if (!hdi::core::isUnset(gGlobals.anchorPoint))
            an::drawImage(kAnchorImage, plus(artboardToView(gGlobals.anchorPoint), -7, -7));
    }

    drawPreview(*this);

    drawObjectGizmo(*this);

    // Left out during a drag and for the Scale and Rotate tools, whatever the setting says.
    if (gGlobals.useXhairCursor && !gGlobals.dragged && !isTool(*this, kScaleTool) && !isTool(*this, kRotateTool))
        drawCrosshairs(*this, cursor);

    // The Measure tool's anchor does not depend on a face icon being set, unlike the one drawn
    // with the face cube above.
    if (isTool(*this, kMeasureTool) && !hdi::core::isUnset(gGlobals.anchorPoint))
        an::drawImage(kAnchorImage, plus(artboardToView(gGlobals.anchorPoint), -7, -7));

    if (isTool(*this, kTangentTool)) drawMarkers(*this);

    if (gGlobals.alwaysShowRefPts || isTool(*this, kZoneTool) || isTool(*this, kQorTool) || isTool(*this, kExtrudeTool))
        drawZones(*this, visible, cursor);
}

}  // namespace qor
