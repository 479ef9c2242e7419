// The Fastener tool: a click builds a stack as the panel says, a drag picks the plane and direction from
// the drag's direction and shows the stack live, and an Alt-click takes a fastener's settings into the panel.

#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_units.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/angle_snap.h"
#include "engine/artboard_reach.h"
#include "engine/host_calls.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "tools/tool_frame_state.h"
#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/values/number_bounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

// Slots of the plug-in's cursors: the iso pictures and the eyedroppers.
constexpr std::size_t kIsoCursor = 9, kIsoHitCursor = 10, kEyedropperCursor = 12,
                      kEyedropperFilledCursor = 13;

hdi::core::HitData hitAt(ArtboardPoint p, int request) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    return doc ? doc->hitTest(p, fromZoomed(gGlobals.snapDist), request) : hdi::core::HitData();
}

// The type a fastener's record names in its kind's popup. Types are known by name: the place a library symbol had
// in the library the fastener was made with may hold another symbol here, or none. A record without a name keeps
// a built-in type by its place; a place below 0 is no type at all.
struct RecordedType {
    enum { Taken, NotInstalled, Unreadable } outcome = Taken;
    int index = 0;
};
RecordedType recordedType(const hdi::core::PopupMenu& popup, int builtIn, const std::string& name, int stored) {
    const std::vector<hdi::core::PopupEntry> entries = popup.entries();
    if (name.empty()) {
        if (stored < 0) return {RecordedType::Unreadable};
        if (stored >= builtIn || static_cast<std::size_t>(stored) >= entries.size()) return {RecordedType::NotInstalled};
        return {RecordedType::Taken, stored};
    }
    const auto named = [&](std::size_t i) {
        return i < entries.size() && entries[i].id != "-" && (entries[i].title == name || entries[i].id == name);
    };
    if (stored >= 0 && named(static_cast<std::size_t>(stored))) return {RecordedType::Taken, stored};
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (named(i)) return {RecordedType::Taken, static_cast<int>(i)};
    return {RecordedType::NotInstalled};
}

// A length a fastener has: on the artboard (the document holds an infinity as the largest single real) and
// not below 0 (washers, nuts and holes store 0).
bool isRecordedLength(double v) { return hdi::core::isWithinArtboard(v) && v >= 0; }

// A fastener's length as the drag hint writes it: millimetres for a metric preset, else inches with the
// inch mark ("1.25\"").
std::string lengthText(double points) {
    if (gGlobals.currentPreset.metric) return formatWithUnit(points, "mm", RulerUnits::Points);
    std::string text = formatWithUnit(points, "in", RulerUnits::Points);
    const std::string suffix = " in";
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.replace(text.size() - suffix.size(), suffix.size(), "\"");
    return text;
}

// Fasteners reaching beyond the artboard's bound are taken back, a drag's preview as the release's (told once a
// gesture).
bool keepFastenersOnArtboard(Plugin& p, const std::vector<Art>& made) {
    return keepMadeArtOnArtboard(made, "Creating the fastener", [&p](const std::string& text) { p.tellRefusal(text); });
}

}  // namespace

void Plugin::trackFastenerTool() {
    const hdi::core::Tool& tool = tools[kFastenerTool];
    const bool overArt = !hitAt(tool.cursorLocation(), 9).isEmpty();
    cursors[tool.optionKeyDown() ? (overArt ? kEyedropperFilledCursor : kEyedropperCursor)
                                 : (overArt ? kIsoHitCursor : kIsoCursor)]
        .makeCurrent();
    toolFrame.hintText = "Click and drag to create fasteners\n   at an axonometric angle\n"
                             "Click to create fasteners as defined in the panel\n"
                             "Shift-click or drag to reverse order of parts\n"
                             "Alt-click on a fastener to import its properties";
}

void Plugin::fastenerToolMouseDown() {
    const hdi::core::Tool& tool = tools[kFastenerTool];
    fastenerBuild.altAtMouseDown = tool.optionKeyDown() ? 1 : 0;
    const ArtboardPoint p = tool.cursorLocation();
    const hdi::core::HitData hit = hitAt(p, 9);
    cursors[hit.isEmpty() ? kIsoCursor : kIsoHitCursor].makeCurrent();
    gGlobals.downPoint = hit.isEmpty() ? p : hit.point();
    fastenerBuild.startPoint = gGlobals.downPoint;
    fastenerBuild.pressPoint = p;
    readFastenerOptions();
    gGlobals.downHit = hit;
}

void Plugin::fastenerToolDrag() {
    const hdi::core::Tool& tool = tools[kFastenerTool];
    cursors[kIsoCursor].makeCurrent();
    gGlobals.currentPoint = tool.cursorLocation();
    const ArtboardPoint start = fastenerBuild.startPoint;
    // A hand that moves a little while it clicks still clicks: only past 3 pt is it a drag (and an Alt-click
    // still imports). The travel counts from where the button went down, not from the snapped start, which
    // over art can lie a point or more away from it.
    if (gGlobals.currentPoint.distanceTo(fastenerBuild.pressPoint) < 3) return;
    std::string hint = fasteners.presetLabel.text() + "\n";
    if (gGlobals.makeBolt || gGlobals.makeScrew) hint += "Length: " + lengthText(gGlobals.fastenerLength) + "\n";
    hint += "Shift-drag to reverse order of parts\nAlt-drag to seat the fastener(s)\n"
            "Cursor Left/Right to make the fastener shorter/longer\n"
            "Cursor Up/Down to choose the next/previous preset";
    toolFrame.hintText = hint;

    const Projection projection = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    const Angle a = start.angleTo(gGlobals.currentPoint);
    const Angle s = snapAngleToAxis(a, projection);
    if (gGlobals.useAuxProjectionForTools) {
        gGlobals.fastenerFacing = kFastenerPlaneAux;
        gGlobals.threadsReversed = a.smallestDifference(gGlobals.auxProjection.zAxis).asDegrees() >= 90;
    } else {
        const Projection& p = gGlobals.currentProjection;
        const Angle half = Angle::degrees(180);
        // A stack going into the top face, down the Y axis, is the one the user did not reverse; seen from below,
        // where the face in view is the bottom face, one going up into it.
        const bool below = p.tilt < 0;
        const struct {
            Angle axis;
            double scale;
            int plane;
            bool reversed;
        } table[] = {{p.yAxis, p.yScale, 8, below}, {p.yAxis + half, p.yScale, 8, !below},
                     {p.xAxis, p.xScale, 10, true}, {p.xAxis + half, p.xScale, 10, false},
                     {p.zAxis, p.zScale, 9, false}, {p.zAxis + half, p.zScale, 9, true}};
        // An axis seen end-on is never the drag's: its nominal direction can lie on a drawn axis's line (Y's on
        // X's at a tilt of 90), and a stack along it would be seen end-on, not along the drag.
        for (const auto& row : table)
            if (isDrawnScale(row.scale) && s.equalsWithin(row.axis, Angle::degrees(1e-6))) {
                gGlobals.fastenerFacing = row.plane;
                gGlobals.threadsReversed = row.reversed;
                break;
            }
    }
    const bool seated = gGlobals.fastenerSeated;
    if (tool.optionKeyDown()) gGlobals.fastenerSeated = true;
    keepFastenersOnArtboard(*this, createFasteners(start));
    gGlobals.fastenerSeated = seated;
    gGlobals.mouseDown = false;
    gGlobals.dragged = true;
}

void Plugin::fastenerToolMouseUp() {
    const hdi::core::Tool& tool = tools[kFastenerTool];
    const bool alt = tool.optionKeyDown();
    if (alt && !gGlobals.dragged && fastenerBuild.altAtMouseDown == 1) {
        importFastenerSettings(hitAt(tool.cursorLocation(), -1).art());
    } else if (fastenerBuild.altAtMouseDown == 0 || gGlobals.dragged) {
        // A drag begun with Alt held has shown its stack seated, as the hint offers: it ends with that stack
        // as a drag begun without Alt does (seated while Alt is still down), not with the document as it was.
        const bool seated = gGlobals.fastenerSeated;
        if (alt) gGlobals.fastenerSeated = true;
        const std::vector<Art> made = createFasteners(fastenerBuild.startPoint);
        gGlobals.fastenerSeated = seated;
        if (!made.empty() && keepFastenersOnArtboard(*this, made)) setUndoRedoTexts("Create Fastener");
    }
    updateFastenerPanel();
    hdi::core::annotation::invalidateAll();
}

// A quarter inch, or 5 mm for a metric fastener. Left stops at the last step that leaves a length the panel's box
// shows (a shorter one would be no shank, the default length); Right stops at the box's range, told once a drag.
void Plugin::stepFastenerLength(int direction) {
    const double step = gGlobals.currentPreset.metric ? 14.173228346456693 : 18;
    const NumericField kind = shankLengthField(*this);
    const std::optional<double> length = steppedValue(kind, gGlobals.fastenerLength, direction * step);
    if (length && *length != 0) {
        gGlobals.fastenerLength = *length;
        applyFastenerPreset();
    } else if (direction > 0) {
        tellRefusal(rangeMessage(kind));
    }
}

void Plugin::importFastenerSettings(Art art) {
    std::string name;
    int spec = 0, type = -1, variation = 0;
    double diameter = 0, length = 0;
    // A record that cannot be read (a damaged or foreign file), or that names no size, kind or type of the
    // library, or holds no length, is told: nothing of it is taken, as nothing would be of art that carries none.
    const bool read = readFastenerDictionary(art, name, spec, type, variation, diameter, length);
    if (!read && !carriesFastenerRecord(art)) return;
    FastenerLibraryState& f = fasteners;
    const hdi::core::PopupMenu* typePopup = nullptr;
    int builtIn = 0;
    const char* kind = "";
    switch (type) {
    case kFastenerScrew: typePopup = &f.screwTypes, builtIn = kBuiltInScrewTypes, kind = "screw"; break;
    case kFastenerBolt: typePopup = &f.boltTypes, builtIn = kBuiltInBoltTypes, kind = "bolt"; break;
    case kFastenerWasher: typePopup = &f.washer1Types, builtIn = kBuiltInWasherTypes, kind = "washer"; break;
    case kFastenerNut: typePopup = &f.nutTypes, builtIn = kBuiltInNutTypes, kind = "nut"; break;
    default: break;
    }
    // A nut's variation is stored 100 on.
    const int storedIndex = type == kFastenerNut && variation >= 100 ? variation - 100 : variation;
    const RecordedType recorded = typePopup ? recordedType(*typePopup, builtIn, name, storedIndex) : RecordedType{};
    if (!read || spec < 0 || static_cast<std::size_t>(spec) >= fasteners.rows.size() || type < kFastenerScrew ||
        type > kFastenerHole || recorded.outcome == RecordedType::Unreadable || !isRecordedLength(length) ||
        !isRecordedLength(diameter)) {
        hdi::core::showAlert(kUnreadableFastenerMessage);
        return;
    }
    // A type not installed here is not taken (the panel keeps its own); the size, the kind and the length are.
    const bool typeTaken = recorded.outcome == RecordedType::Taken;
    const std::optional<int> typeIndex = typeTaken ? std::optional<int>(recorded.index) : std::nullopt;
    selectFastenerPreset(spec);
    // A length of 0 (no shank) leaves the panel's length.
    const auto takeLength = [&] {
        if (length > 0) gGlobals.fastenerLength = length;
    };
    switch (type) {
    case kFastenerScrew:
        f.screwBox.setChecked(true);
        f.boltBox.setChecked(false);
        gGlobals.makeScrew = true;
        gGlobals.makeBolt = false;
        takeLength();
        gGlobals.screwVariation = typeIndex.value_or(gGlobals.screwVariation);
        keepLibraryTypeName(f.screwTypes, kBuiltInScrewTypes, gGlobals.screwVariation, gGlobals.screwVariationName);
        break;
    case kFastenerBolt:
        f.boltBox.setChecked(true);
        f.screwBox.setChecked(false);
        gGlobals.makeBolt = true;
        gGlobals.makeScrew = false;
        takeLength();
        gGlobals.boltVariation = typeIndex.value_or(gGlobals.boltVariation);
        keepLibraryTypeName(f.boltTypes, kBuiltInBoltTypes, gGlobals.boltVariation, gGlobals.boltVariationName);
        break;
    case kFastenerWasher:
        f.washer1Box.setChecked(true);
        gGlobals.makeWasher = true;
        gGlobals.washerVariation = typeIndex.value_or(gGlobals.washerVariation);
        keepLibraryTypeName(f.washer1Types, kBuiltInWasherTypes, gGlobals.washerVariation,
                            gGlobals.washerVariationName);
        break;
    case kFastenerNut:
        f.nutBox.setChecked(true);
        gGlobals.makeNut = true;
        gGlobals.nutVariation = typeIndex.value_or(gGlobals.nutVariation);
        keepLibraryTypeName(f.nutTypes, kBuiltInNutTypes, gGlobals.nutVariation, gGlobals.nutVariationName);
        break;
    case kFastenerHole:
        f.holeBox.setChecked(true);
        gGlobals.makeHole = true;
        break;
    default:
        break;
    }
    applyFastenerPreset();
    updateFastenerPanel();
    // What the import changed is kept like any other panel choice.
    savePreferences();
    if (!typeTaken)
        hdi::core::showAlert(std::string("The ") + kind + " type " + (name.empty() ? "" : "\u201C" + name + "\u201D ") +
                             "of this fastener is not installed: " + missingLibraryTypeReason(f, kind, name) +
                             ". Its other settings were taken into the Fasteners panel.");
}

}  // namespace qor
