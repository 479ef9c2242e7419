/*
 * Turns the drawing settings and the view into what a part builder needs, and keeps a part's
 * settings with its art. The geometry helpers pick a scale and a tilt from the current or
 * auxiliary projection by facing plane, and the style helpers read line weights and fill mode from
 * gGlobals. Each part's record is written under one dictionary key, and the reader finds it by
 * climbing from the art to its ancestors. The last functions drive host actions that work on the
 * current selection, so the art concerned must be selected first.
 */
#include "fasteners/fastener_parts.h"

#include "core/document_values.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_units.h"
#include "engine/host_calls.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/framework/current_document.h"
#include "platform/suites/ai/action_manager_suite.h"

#include <cmath>
#include <limits>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::PathStyle;

namespace {
// Writer and readers share this key; changing it would leave the records in existing documents
// unfound.
const char* const kRecordKey = "mvQorFastenerDict";
double sineOfAbs(double degrees) { return Angle::degrees(std::fabs(degrees)).sine(); }
}  // namespace

// The 0 in each case only holds the place of g, which is computed after the switch from the tilt
// just chosen. Any plane code without a case, the top plane's 8 included, takes the Y scale and
// the plain tilt.
FastenerViewFactors fastenerViewFactors(int plane, const Projection& current, const Projection& aux) {
    FastenerViewFactors f;
    switch (plane) {
    case kFastenerPlaneLeft: f = {current.zScale, 0, current.zTilt}; break;
    case kFastenerPlaneRight: f = {current.xScale, 0, current.xTilt}; break;
    case kFastenerPlaneAux: f = {aux.zScale, 0, aux.zTilt}; break;
    default: f = {current.yScale, 0, current.tilt}; break;
    }
    // The tilt keeps its sign for the builders while g loses it: a tilt of -30 gives g = 0.5.
    f.g = sineOfAbs(f.tilt);
    return f;
}

PathStyle documentPathStyle() {
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) return doc->currentPathStyle();
    return PathStyle::standard();
}

// The style comes by value, so the edits stay local. A style without a stroke gets a 0.5 one
// first, which the extrude weight may then replace; the other order would lose that weight.
FastenerStyles fastenerStyles(PathStyle face) {
    if (!face.stroke.on) {
        face.stroke.on = true;
        face.stroke.color = hdi::core::ArtColor::fromGray(1);
        face.stroke.width = 0.5;
    }
    face.stroke.cap = hdi::core::StrokeCap::Round;
    face.stroke.join = hdi::core::StrokeJoin::Round;
    face.stroke.dash = hdi::core::DashStyle::solid();
    if (gGlobals.extrudeApplyWt) face.stroke.width = gGlobals.extrudeDetailWt;
    face.fill.on = true;
    // Modes 0 and 1 give the same colour here, as do 2 and 3, so the result is the same inside a
    // FillModeForParts scope as outside it.
    face.fill.color = gGlobals.extrudeFillMode <= 1 ? hdi::core::ArtColor::fromGray(0)
                                                   : hdi::core::ArtColor::fromCMYK(0.12, 0.06, 0.06, 0);
    // All four start as copies of the finished face, so line keeps its stroke weight, while detail
    // and outline take their own weights even when extrudeApplyWt is off.
    FastenerStyles s{face, face, face, face};
    s.line.fill.on = false;
    s.detail.fill.on = false;
    s.detail.stroke.width = gGlobals.extrudeDetailWt;
    s.outline.fill.on = false;
    s.outline.stroke.width = gGlobals.extrudeOutlineWt;
    return s;
}

// A tilt of 90 leaves the front view unturned, 30 turns it by -60 and -30 by -120, which is why
// the sign axisTilt keeps or drops matters.
Projection fastenerAxisProjection(double tilt) {
    return rotateProjection(makeFrontProjection(), 1, -(90 - tilt), hdi::core::ArtboardPoint(2048, 2048));
}

double axisTilt(FastenerAxisRow row, int plane) {
    const Projection& p = gGlobals.currentProjection;
    const Projection& a = gGlobals.auxProjection;
    switch (plane) {
    case kFastenerPlaneLeft:
        // Tilts past 90 are folded back and others pass unchanged, sign included: 120 gives 90 -
        // 30 = 60, and -30 gives 90 - 120 = -30.
        if (row == FastenerAxisRow::Nut) return 90 - std::fabs(90 - p.zTilt);
        return row == FastenerAxisRow::Shank ? std::fabs(p.zTilt) : p.zTilt;
    case kFastenerPlaneRight:
        return row == FastenerAxisRow::Shank || row == FastenerAxisRow::Nut ? std::fabs(p.xTilt) : p.xTilt;
    case kFastenerPlaneAux: return row == FastenerAxisRow::Hole ? a.zTilt : std::fabs(a.zTilt);
    default: return std::fabs(p.tilt);
    }
}

FillModeForParts::FillModeForParts() : saved_(gGlobals.extrudeFillMode) {
    // Both tests read the saved mode, not the global just changed. Modes 1 and 2 pass through
    // untouched.
    if (saved_ == 3) gGlobals.extrudeFillMode = 2;
    if (saved_ == 0) gGlobals.extrudeFillMode = 1;
}

FillModeForParts::~FillModeForParts() { gGlobals.extrudeFillMode = saved_; }

void writeFastenerDictionary(const Art& art, const std::string& name, int specNo, int type, int variation,
                             double diameter, double length) {
    if (art.isEmpty()) return;
    hdi::core::ai::Dictionary dict = art.dictionary();
    hdi::core::ai::Dictionary record;
    // A record already on the art is reused and its entries overwritten; one is added only when
    // the key is not found.
    if (!dict.isEmpty() && !dict.getDictionary(kRecordKey, record)) dict.setDictionary(kRecordKey, &record);
    if (!record.isEmpty()) {
        record.setInteger("mvFastenerType", type);
        record.setString("mvFastenerName", name);
        record.setInteger("mvFastenerSpecNo", specNo);
        record.setInteger("mvFastenerVariation", variation);
        record.setReal("mvFastenerDiameter", diameter);
        record.setReal("mvFastenerLength", length);
    }
    removeHostTag(art, "BBAccumRotation");
}

namespace {
// The art that carries the record of the fastener `art` belongs to: itself or the first ancestor with one, up
// to its layer's group.
Art recordArt(const Art& art) {
    Art at = art;
    while (!at.isEmpty() && !at.isLayerGroup() && !at.dictionary().containsKey(kRecordKey)) at = at.parent();
    // A climb without success ends at the layer's group or at empty art, so callers must test the
    // result for the key themselves.
    return at;
}
}  // namespace

// importFastenerSettings asks this after a failed read: false lets it return silently, true leads
// to the alert.
bool carriesFastenerRecord(const Art& art) {
    const Art at = recordArt(art);
    return !at.isEmpty() && at.dictionary().containsKey(kRecordKey);
}

bool readFastenerDictionary(const Art& art, std::string& name, int& specNo, int& type, int& variation,
                            double& diameter, double& length) {
    if (art.isEmpty()) return false;
    const Art at = recordArt(art);
    if (at.isEmpty()) return false;
    hdi::core::ai::Dictionary record;
    if (!at.dictionary().getDictionary(kRecordKey, record)) return false;
    // Codes stored as whole reals are those integers, as in every record; a fraction or a code beyond 32
    // bits leaves the record unread.
    const auto code = [&record](const char* key, int& out) {
        std::int64_t v = 0;
        if (!getDocumentInteger(record, key, v) || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    };
    std::string n;
    // Reading into locals keeps the caller's values, such as the type of -1 set before an import,
    // when a later entry fails.
    int t = 0, s = 0, v = 0;
    double d = 0, l = 0;
    if (!record.getString("mvFastenerName", n) || !code("mvFastenerType", t) || !code("mvFastenerSpecNo", s) ||
        !code("mvFastenerVariation", v) || !getDocumentNumber(record, "mvFastenerDiameter", d) ||
        !getDocumentNumber(record, "mvFastenerLength", l))
        return false;
    name = n;
    specNo = s;
    type = t;
    variation = v;
    // The record keeps lengths in single precision: read back as the lengths typed in the panel's units, so a
    // fastener built again from its record has the very length (and thread count) it was built with.
    diameter = lengthAtStoredPrecision(d, {pointsPerMillimeter, pointsPerInch, 1.0});
    length = lengthAtStoredPrecision(l, {pointsPerMillimeter, pointsPerInch, 1.0});
    return true;
}

Art makeFlowLine(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to) {
    PathStyle style;
    style.fill.on = false;
    style.stroke.on = true;
    style.stroke.color = hdi::core::ArtColor::fromGray(1);
    style.stroke.width = gGlobals.extrudeApplyWt ? gGlobals.extrudeDetailWt : 0.5;
    style.stroke.cap = hdi::core::StrokeCap::Round;
    style.stroke.join = hdi::core::StrokeJoin::Round;
    // Round caps lengthen each dash by half the stroke width at both ends: at a width of 0.5, a
    // dash shows as 5.5 and a gap as 1.5.
    style.stroke.dash.dashes = {5, 2};
    return Art::newStyledLine(from, to, style);
}

namespace {
bool playHostAction(const char* event, std::int32_t dialog, const char* unionName) {
    const AIActionManagerSuite* am = actionManagerSuite();
    if (!am) return false;
    AIActionValueBlock* block = nullptr;
    if (unionName) {
        if (am->newValueBlock(&block) != 0) return false;
        // The parameter key is four characters packed into 32 bits, first character highest,
        // giving 0x6E616D65.
        am->setString(block, static_cast<std::uint32_t>('n') << 24 | static_cast<std::uint32_t>('a') << 16 | static_cast<std::uint32_t>('m') << 8 | 'e', unionName);
    }
    const QorErr err = am->playEvent(event, dialog, block);
    // The block is released whether or not the event succeeded, so the error is kept in err
    // beforehand.
    if (block) am->disposeValueBlock(block);
    return err == 0;
}
}  // namespace

bool playOutlineStrokeAction() { return playHostAction("ai_plugin_outline", kAIDialogNone, nullptr); }
Art playPathfinderUniteAction() {
    if (!playHostAction("ai_plugin_pathfinder", kAIDialogOn, "416464")) return Art();
    const hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return Art();
    // Other kinds of art in the selection, such as groups, are passed over, so a successful action
    // can still yield empty art and callers must check for it.
    for (const Art& a : doc->selectedArt())
        if (a.isPath() || a.isCompoundPath()) return a;
    return Art();
}

}  // namespace qor
