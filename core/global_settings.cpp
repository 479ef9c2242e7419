/*
 * Builds the one settings object and keeps the values in it that depend on each other consistent.
 * Starting a document clears the interaction state, rebuilds the isometric view and copies that
 * view into the auxiliary and light projections. The common reference points can be held off for a
 * gesture while the user's setting waits aside, so a hold must be ended by giving the points back.
 * The free functions at the end are separate from that state: they work out which double a length
 * or number becomes once a document has stored it in single precision.
 */
#include "core/global_settings.h"

#include "platform/values/number_bounds.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

using hdi::core::Angle;
using hdi::core::kUnsetPoint;

mvBaseGlobals::mvBaseGlobals() = default;
mvBaseGlobals::~mvBaseGlobals() = default;

void mvBaseGlobals::clearInteractionFlags() {
    mouseDown = dragged = false;
    commandKey = altKey = ctrlKey = shiftKey = false;
}

// Leaves the arc values, the click time and the step and snap distances as they are.
void mvBaseGlobals::resetInteractionState() {
    clearInteractionFlags();
    currentPoint = upPoint = hitPoint = dragPoint = downPoint = kUnsetPoint;
    downHit = hdi::core::HitData();
    targetHit = hdi::core::HitData();
    lastTangentAngle = Angle::radians(0);
    tangentAngle = Angle::radians(0);
    lastDrawnArt = hdi::core::Art();
}

// The auxiliary and light projections and the view zones are not set up here; resetDocumentData
// fills them.
mvGlobals::mvGlobals() {
    cadViewName = "Isometric";
    cadViewAngle = 45;
    cadViewTilt = 35.26439;
    cadScaleSeparator = ":";
    cadScaleValue1 = 1;
    cadScaleValue2 = 1;
    cadScaleFactor = 1;
    fastenerPreset = "Inch\t1/4\"";
    fastenerPresetIndex = 7;
    resetIsometricView();
    cadValid = false;
}

mvGlobals::~mvGlobals() = default;

// Writes currentProjection alone. The scale 0.8165 is the cosine of the tilt 35.26439°, so the two
// must change together.
void mvGlobals::resetIsometricView() {
    qor::Projection& p = currentProjection;
    p.zTilt = p.xTilt = p.tilt = 35.26439;
    p.zTiltCopy = p.xTiltCopy = p.tiltCopy = 35.26439;
    p.zAngle0 = 30;
    p.xAngle0 = -30;
    p.zTurn0 = p.xTurn0 = p.turn0 = 45;
    p.rotation = 0;
    p.spin = 0;
    p.zAngle = 30;
    p.xAngle = -30;
    p.zTurn = p.xTurn = p.turn = 45;
    p.xAxis = Angle::degrees(-30);
    p.yAxis = Angle::degrees(-90);
    p.zAxis = Angle::degrees(30);
    p.xScale = p.yScale = p.zScale = 0.8165;
    p.viewTilt = 35.26439;
    p.viewTurn = 45;
    p.viewSpin = 0;
}

// A ratio of 4 gives 0.25; an unusable ratio gives 1, which leaves lengths unscaled.
double mvGlobals::scaleFactorInForce() const {
    if (useCADtoolsScale && cadValid) return cadScaleFactor;
    return qor::isUsableScaleRatio(scaleRatio) ? 1 / scaleRatio : 1;
}

void mvGlobals::setRefPtsSetting(bool on) {
    if (!on) alwaysShowRefPts = false;
    (refPtsHeldOff_ ? heldRefPtsSetting_ : useRefPts) = on;
}

// Passes the user's setting rather than useRefPts, which is already false during a hold: a second
// hold would otherwise save false and lose the setting.
void mvGlobals::holdRefPtsOff() { holdRefPtsOff(refPtsSetting()); }

// Holds do not nest: a later call replaces the waiting setting, and one giveRefPtsBack ends them
// all.
void mvGlobals::holdRefPtsOff(bool setting) {
    heldRefPtsSetting_ = setting;
    refPtsHeldOff_ = true;
    useRefPts = false;
}

void mvGlobals::giveRefPtsBack() {
    // Without a hold the waiting value is stale and would overwrite the setting in force.
    if (!refPtsHeldOff_) return;
    useRefPts = heldRefPtsSetting_;
    refPtsHeldOff_ = false;
}

void mvGlobals::resetDocumentData() {
    resetInteractionState();
    viewZones.clear();
    for (int k = 0; k <= 6; ++k) viewZones.push_back(qor::undefinedZone(k));
    // Must come before the two copies below, which would otherwise take over the previous
    // document's view.
    resetIsometricView();
    auxProjection = currentProjection;
    lightProjection = currentProjection;
    anchorPoint = kUnsetPoint;
    for (hdi::core::ArtboardPoint* pt : {&commonTopLeftPt, &commonTopRightPt, &commonLeftPt, &commonRightPt,
                                         &commonBottomLeftPt, &commonBottomRightPt, &commonQorPt})
        *pt = kUnsetPoint;
    lightTilt = 20;
    lightTurn = -30;
    lightIntensity = 0.9;
    ambientIntensity = 0.9;
    backLightIntensity = 0.15;
}

// Built in this order when the library loads: the CADtools texts, then the settings object.
namespace qor {
const std::string kCadCallerName = "HDI_CADTOOLS";
const std::string kCadGetVersion = "PUB_MSG_GET_VERSION";
const std::string kCadGetCurrentView = "PUB_MSG_GET_CURR_QOR_VIEW";
const std::string kCadGetCurrentScale = "PUB_MSG_GET_CURR_SCALE";
}  // namespace qor

mvGlobals gGlobals;

namespace qor {

bool isUsableScaleRatio(double ratio) { return hdi::core::isUsableRatio(ratio); }

double atStoredPrecision(double value) {
    // Converting a finite double beyond the float range to float is undefined, so such values
    // leave here.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return value;
    const float single = static_cast<float>(value);
    char text[32];
    // Written from the float, not the double, to get the float's shortest text: 0.3 is held as
    // about 0.300000012, is written "0.3" and is read back as the double 0.3.
    const auto written = std::to_chars(text, text + sizeof text, single);
    double out = static_cast<double>(single);
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, out);
    // The decimal stands for the single value it was written from, never for a neighbour of it.
    return static_cast<float>(out) == single ? out : static_cast<double>(single);
}

double lengthAtStoredPrecision(double points, std::initializer_list<double> pointsPerUnit) {
    if (!std::isfinite(points) || std::fabs(points) > static_cast<double>(std::numeric_limits<float>::max()))
        return points;
    const float single = static_cast<float>(points);
    // Stands when no unit gives a text that returns to the same single.
    double best = atStoredPrecision(points);
    int fewest = std::numeric_limits<int>::max();
    for (const double unit : pointsPerUnit) {
        // Written as a negation so that a NaN unit is skipped along with zero and negative ones.
        if (!(unit > 0)) continue;
        const double inUnit = static_cast<double>(single) / unit;
        // Stopping below the fewest digits so far means a later unit wins only with a shorter
        // number. For 40 mm the single gives about 39.9999997, which one digit writes as "4e+01",
        // so the length becomes 40 times the unit.
        for (int digits = 1; digits < fewest && digits <= std::numeric_limits<double>::max_digits10; ++digits) {
            char text[40];
            const auto written = std::to_chars(text, text + sizeof text, inUnit, std::chars_format::general, digits);
            double typed = 0;
            if (written.ec != std::errc() || std::from_chars(text, written.ptr, typed).ec != std::errc()) break;
            // The length as the measurement parser makes it of the typed number and its unit.
            const double length = typed * unit;
            // Compared in single precision, so storing the result again gives the same stored
            // value.
            if (static_cast<float>(length) == single) {
                fewest = digits;
                best = length;
                break;
            }
        }
    }
    return best;
}

}  // namespace qor
