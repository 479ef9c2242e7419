#include "core/host_actions.h"

#include "core/app_context.h"
#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "geometry/plane_transform.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/message.h"
#include "platform/framework/plugin.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace qor {

namespace {

constexpr std::uint32_t kLong = kAIActionTypeInteger;
constexpr std::uint32_t kText = kAIActionTypeString;
constexpr std::uint32_t kBool = kAIActionTypeBoolean;
constexpr std::uint32_t kReal = kAIActionTypeReal;

std::uint32_t key(const char* k) {
    return std::uint32_t(std::uint8_t(k[0])) << 24 | std::uint32_t(std::uint8_t(k[1])) << 16 |
           std::uint32_t(std::uint8_t(k[2])) << 8 | std::uint32_t(std::uint8_t(k[3]));
}

std::vector<ActionParameter> shapeParameters() {
    return {{"mode", "Mode: ", kLong, false},      {"face", "Face: ", kText, true},
            {"qorf", "TX mode: ", kLong, false},   {"sizw", "Size W: ", kText, true},
            {"sizh", "Size H: ", kText, true},     {"sizd", "Size D: ", kText, true},
            {"sizx", "Size X: ", kReal, false},    {"sizy", "Size Y: ", kReal, false},
            {"sizz", "Size Z: ", kReal, false},    {"locx", "location x: ", kReal, false},
            {"locy", "location y: ", kReal, false}, {"drag", "Dragged: ", kBool, false},
            {"styl", "Draw settings: ", kBool, true}, {"flip", "Reversed: ", kLong, false}};
}

// The draw values an operation draws with (the Draw Settings panel's), kept in its recording so that it plays
// back drawn as it was made, whatever the panel holds then. A real keeps the bounds a document's values keep.
struct DrawValue {
    const char* key;
    const char* label;
    bool mvGlobals::*flag;  // null: a real, or the fill mode
    double mvGlobals::*real;
    double least;
    bool leastIncluded;
    double largest;
};
constexpr double kNoBound = 0;
// clang-format off
const DrawValue kDrawValues[] = {
    {"fill", "Fill: ", nullptr, nullptr, 0, true, 3},
    {"bkfc", "Hidden faces: ", &mvGlobals::extrudeBackFaces, nullptr, kNoBound, true, kNoBound},
    {"sgmt", "Separate segments: ", &mvGlobals::extrudeSeparateSegments, nullptr, kNoBound, true, kNoBound},
    {"apwt", "Stroke widths: ", &mvGlobals::extrudeApplyWt, nullptr, kNoBound, true, kNoBound},
    {"olwt", "Outline width: ", nullptr, &mvGlobals::extrudeOutlineWt, 0, true, hdi::core::kMaxCoordinate},
    {"dtwt", "Detail width: ", nullptr, &mvGlobals::extrudeDetailWt, 0, true, hdi::core::kMaxCoordinate},
    {"vrwt", "Varied widths: ", &mvGlobals::useVariedWidth, nullptr, kNoBound, true, kNoBound},
    {"seat", "Seated: ", &mvGlobals::extrudeSeated, nullptr, kNoBound, true, kNoBound},
    {"invt", "Inverted: ", &mvGlobals::extrudeInverted, nullptr, kNoBound, true, kNoBound},
    {"ivbg", "White background: ", &mvGlobals::extrudeInvertedBackground, nullptr, kNoBound, true, kNoBound},
    {"ivco", "Cut out: ", &mvGlobals::extrudeInvertedCutout, nullptr, kNoBound, true, kNoBound},
    {"ivrc", "Recessed: ", &mvGlobals::extrudeInvertedRecessed, nullptr, kNoBound, true, kNoBound},
    {"layr", "Layered: ", &mvGlobals::extrudeLayered, nullptr, kNoBound, true, kNoBound},
    {"lyin", "Layers by divisions: ", &mvGlobals::extrudeLayeredInterpolated, nullptr, kNoBound, true, kNoBound},
    {"lycn", "Layer count: ", nullptr, &mvGlobals::extrudeLayeredCount, 1, true, hdi::core::kMaxRepeatCount},
    {"lyds", "Layer depth: ", nullptr, &mvGlobals::extrudeLayeredDist, 0, false, hdi::core::kMaxCoordinate},
    {"lyfs", "Foreshorten layers: ", &mvGlobals::extrudeLayeredForeshortened, nullptr, kNoBound, true, kNoBound},
};
// clang-format on

// The keys of an event that draws, with its draw values after them.
std::vector<ActionParameter> withDrawValues(std::vector<ActionParameter> keys) {
    for (const DrawValue& v : kDrawValues)
        keys.push_back({v.key, v.label, v.flag ? kBool : v.real ? kReal : kLong, false});
    return keys;
}

// The anchor keys of the in-plane operations.
std::vector<ActionParameter> withAnchor(std::vector<ActionParameter> keys) {
    keys.push_back({"ancx", "Anchor x: ", kReal, false});
    keys.push_back({"ancy", "Anchor y: ", kReal, false});
    return keys;
}

// Face texts by plane code; the bottom faces and the auxiliary plane have their own so that they replay
// as themselves.
struct FaceText {
    int plane;
    const char* text;
};
constexpr std::array<FaceText, 13> kFaceTexts{{
    {1, "Ortho Top (Left)"},
    {2, "Ortho Top (Right)"},
    {3, "Ortho Left"},
    {4, "Ortho Right"},
    {5, "Ortho Bottom (Left)"},
    {6, "Ortho Bottom (Right)"},
    {7, "Qor Top (Left)"},
    {8, "Qor Top (Right)"},
    {9, "Qor Left"},
    {10, "Qor Right"},
    {11, "Qor Bottom (Left)"},
    {12, "Qor Bottom (Right)"},
    {13, "Auxiliary"},
}};

bool sameDirection(hdi::core::Angle a, hdi::core::Angle b) {
    return std::fabs((a - b).normalizedSigned().asDegrees()) < 1e-7;
}

// A drawing length as the fields show it, with the digits it needs to read back as what was used.
std::string lengthText(double points) { return scaledLengthTextWithDigitsItNeeds(points); }

const Projection& toolProjection() {
    return gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
}

// Reads a played-back value block. A missing integer reads as 0, a boolean as false, a text as empty; a real
// that is missing or of another type reads as not a number, so that the check refuses it rather than
// playing 0.
class PlayedValues {
public:
    PlayedValues(const AIActionManagerSuite& s, const AIActionValueBlock* b) : s_(s), b_(b) {}
    std::int32_t integer(const char* k) const {
        std::int32_t v = 0;
        if (s_.getInteger && s_.getInteger(b_, key(k), &v) != kQorNoErr) v = 0;
        return v;
    }
    double real(const char* k) const {
        double v = 0;
        if (!s_.getReal || s_.getReal(b_, key(k), &v) != kQorNoErr) v = std::numeric_limits<double>::quiet_NaN();
        return v;
    }
    bool boolean(const char* k) const {
        bool v = false;
        if (s_.getBoolean && s_.getBoolean(b_, key(k), &v) != kQorNoErr) v = false;
        return v;
    }
    std::string text(const char* k) const {
        const char* v = nullptr;
        if (!s_.getString || s_.getString(b_, key(k), &v) != kQorNoErr || !v) return {};
        return v;
    }
    // Whether the block holds the key at all, of whichever type: keys later recordings added are absent from
    // earlier ones, which play as they always did.
    bool holds(const char* k) const {
        std::int32_t i = 0;
        double r = 0;
        bool b = false;
        const char* t = nullptr;
        const auto there = [](QorErr e) { return e != kAIActionKeyMissing; };
        return (s_.getInteger && there(s_.getInteger(b_, key(k), &i))) ||
               (s_.getReal && there(s_.getReal(b_, key(k), &r))) ||
               (s_.getBoolean && there(s_.getBoolean(b_, key(k), &b))) ||
               (s_.getString && there(s_.getString(b_, key(k), &t)));
    }

private:
    const AIActionManagerSuite& s_;
    const AIActionValueBlock* b_;
};

// Collects what a played-back action holds that cannot be used.
class ValueCheck {
public:
    // The value when acceptable, else the fallback (noting the refusal).
    double real(double value, double fallback, const char* what, bool acceptable = true) {
        if (std::isfinite(value) && acceptable) return value;
        refuse(what);
        return fallback;
    }
    // A length or coordinate: on the artboard.
    double length(double value, double fallback, const char* what, bool acceptable = true) {
        return real(value, fallback, what, acceptable && isWithinArtboard(value));
    }
    double angle(double value, double fallback, const char* what) {
        return real(value, fallback, what, isUsableAngle(value));
    }
    // A point on the artboard, or the unset point (2048, 2048) that stands for none.
    hdi::core::ArtboardPoint point(double x, double y, const char* what) {
        const hdi::core::ArtboardPoint p{length(x, 0, what), length(y, 0, what)};
        return ok() ? p : hdi::core::kUnsetPoint;
    }
    void refuse(const char* what) {
        if (refused_.empty()) refused_ = what;
    }
    bool ok() const { return refused_.empty(); }
    const std::string& firstRefused() const { return refused_; }

private:
    std::string refused_;
};

void reportRefused(int action, const std::string& what) {
    hdi::core::showAlert(std::string(actionEvents()[static_cast<std::size_t>(action - 1)].displayName) +
                         " was not played back: the recorded " + what + " is not valid.");
}

// The action of a played event: its number, or 0 for an event this plug-in did not register.
int actionOfEvent(std::string_view eventId) {
    for (const ActionEventSpec& e : actionEvents())
        if (eventId == e.eventId) return e.action;
    return 0;
}

// Whether a played event may run: its mode is the one its recording writes. Told once otherwise.
bool modeAgreesWithEvent(std::string_view eventId, std::int32_t mode, bool hasMode) {
    const int action = actionOfEvent(eventId);
    const std::string name = action ? actionEvents()[static_cast<std::size_t>(action - 1)].displayName
                                    : "The action \"" + std::string(eventId) + "\"";
    const std::string refused = name + " was not played back: ";
    if (!action) {
        hdi::core::showAlert(refused + "it is not one of Quorvane's actions.");
        return false;
    }
    if (mode == action) return true;
    if (!hasMode) {
        hdi::core::showAlert(refused + "its recording holds no mode.");
    } else if (mode >= kProjectAction && mode <= kEllipseAction) {
        hdi::core::showAlert(refused + "its recorded mode " + std::to_string(mode) + " is that of " +
                             actionEvents()[static_cast<std::size_t>(mode - 1)].displayName + ".");
    } else {
        hdi::core::showAlert(refused + "its recorded mode " + std::to_string(mode) + " is not valid.");
    }
    return false;
}

bool isFaceCode(std::int32_t code) { return code >= 1 && code <= 10; }

// The draw values as numbers, in the order of kDrawValues (a flag as 0 or 1).
using DrawValues = std::array<double, std::size(kDrawValues)>;

DrawValues activeDrawValues() {
    DrawValues out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const DrawValue& v = kDrawValues[i];
        out[i] = v.flag ? (gGlobals.*v.flag ? 1 : 0) : v.real ? gGlobals.*v.real : gGlobals.extrudeFillMode;
    }
    return out;
}

void makeDrawValuesActive(const DrawValues& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const DrawValue& v = kDrawValues[i];
        if (v.flag) gGlobals.*v.flag = values[i] != 0;
        else if (v.real) gGlobals.*v.real = values[i];
        else gGlobals.extrudeFillMode = static_cast<int>(values[i]);
    }
}

// The recorded draw values in force while a played action runs, and the user's own back afterwards.
// Recordings without them draw with what the panel holds.
class PlayedDrawValues {
public:
    PlayedDrawValues(const PlayedValues& in, ValueCheck& check) : saved_(activeDrawValues()) {
        if (!in.holds("fill")) return;
        DrawValues played = saved_;
        for (std::size_t i = 0; i < played.size(); ++i) {
            const DrawValue& v = kDrawValues[i];
            if (v.flag) {
                played[i] = in.boolean(v.key) ? 1 : 0;
                continue;
            }
            const double x = v.real ? in.real(v.key) : in.integer(v.key);
            const bool within = (v.leastIncluded ? x >= v.least : x > v.least) && x <= v.largest;
            played[i] = check.real(x, played[i], "draw settings", within);
        }
        if (!check.ok()) return;
        makeDrawValuesActive(played);
        applied_ = true;
    }
    ~PlayedDrawValues() {
        if (applied_) makeDrawValuesActive(saved_);
    }
    PlayedDrawValues(const PlayedDrawValues&) = delete;
    PlayedDrawValues& operator=(const PlayedDrawValues&) = delete;

private:
    DrawValues saved_;
    bool applied_ = false;
};

// The face texts recording writes: those of the planes, and those of the screen plane.
bool isRecordedFaceText(std::string_view text) {
    if (text == "Axonometric" || text == "Freeform") return true;
    for (const FaceText& f : kFaceTexts)
        if (text == f.text) return true;
    return false;
}

}  // namespace

const std::vector<ActionEventSpec>& actionEvents() {
    static const std::vector<ActionEventSpec> events{
        {kProjectAction, "Morvain_Quorvane_Project", "Quorvane Projection", kAIDialogNone,
         withDrawValues({{"mode", "Mode:", kLong, false},
          {"face", "Projection:", kText, true},
          {"dupl", "Duplicate:", kBool, true},
          {"angl", "Angle:", kReal, false},
          {"pinx", "Pin x:", kReal, false},
          {"piny", "Pin y:", kReal, false},
          {"lndx", "Landing x:", kReal, false},
          {"lndy", "Landing y:", kReal, false},
          {"styl", "Draw settings:", kBool, true}})},
        {kExtrudeAction, "Morvain_Quorvane_Extrude", "Quorvane Extrude", kAIDialogNone,
         withDrawValues({{"mode", "Mode: ", kLong, false},
                         {"dist", "Distance: ", kReal, true},
                         {"angl", "Angle: ", kReal, true},
                         {"face", "Face: ", kText, true},
                         {"fsht", "Foreshorten: ", kBool, true}})},
        {kScaleAction, "Morvain_Quorvane_Scale", "Quorvane Scale", kAIDialogOn,
         withAnchor({{"mode", "Mode: ", kLong, false},
                     {"sclh", "Scale H: ", kText, true},
                     {"sclv", "Scale V: ", kText, true},
                     {"face", "Projection: ", kText, true},
                     {"dupl", "Duplicate: ", kBool, true}})},
        {kRotateAction, "Morvain_Quorvane_Rotate", "Quorvane Rotate", kAIDialogOn,
         withAnchor({{"mode", "Mode: ", kLong, false},
                     {"rota", "Rotation: ", kReal, true},
                     {"face", "Face: ", kText, true},
                     {"dupl", "Duplicate: ", kBool, true}})},
        {kShearAction, "Morvain_Quorvane_Shear", "Quorvane Shear", kAIDialogOn,
         withAnchor({{"mode", "Mode: ", kLong, false},
                     {"face", "Face: ", kText, true},
                     {"sher", "Shear: ", kReal, true},
                     {"axis", "Axis: ", kReal, true},
                     {"dupl", "Duplicate: ", kBool, true}})},
        {kMoveAction, "Morvain_Quorvane_Move", "Quorvane Move", kAIDialogOn,
         {{"mode", "Mode: ", kLong, false},
          {"face", "Axis: ", kText, true},
          {"qorf", "Face: ", kLong, false},
          {"dist", "Distance: ", kReal, false},
          {"sdst", "Distance: ", kText, true},
          {"angl", "Angle: ", kReal, false},
          {"dupl", "Duplicate: ", kBool, true},
          {"txmd", "TX mode: ", kLong, false}}},
        {kRectangleAction, "Morvain_Quorvane_Rect", "Quorvane Rectangle", kAIDialogOn,
         withDrawValues(shapeParameters())},
        {kEllipseAction, "Morvain_Quorvane_Ellipse", "Quorvane Ellipse", kAIDialogOn,
         withDrawValues(shapeParameters())},
    };
    return events;
}

std::string faceTextForPlane(int plane) {
    if (plane == 0) return "Axonometric";
    for (const FaceText& f : kFaceTexts)
        if (f.plane == plane) return f.text;
    return "Freeform";
}

int planeForFaceText(std::string_view text) {
    for (const FaceText& f : kFaceTexts)
        if (text == f.text) return f.plane;
    return -1;
}

RecordedMoveAxis recordedMoveAxis(hdi::core::Angle direction, double distance, const Projection& p,
                                  const std::string& faceText) {
    struct Axis {
        hdi::core::Angle angle;
        const char* text;
        std::int32_t code;
    };
    const Axis axes[] = {{p.yAxis, "Y", 7}, {p.xAxis, "X", 10}, {p.zAxis, "Z", 9}};
    const hdi::core::Angle halfTurn = hdi::core::Angle::degrees(180);
    for (const Axis& a : axes) {
        if (sameDirection(direction, a.angle)) return {a.text, a.code, distance};
        if (sameDirection(direction, a.angle + halfTurn)) return {a.text, a.code, -distance};
    }
    return {faceText, -1, distance};
}

hdi::core::Angle playedMoveDirection(std::int32_t code, hdi::core::Angle recordedAngle, const Projection& p) {
    switch (code) {
        case 7:
        case 8: return p.yAxis;
        case 9: return p.zAxis;
        case 10: return p.xAxis;
        default: return recordedAngle;
    }
}

namespace {

// The decimal text `digits` (an optional "-", digits, an optional point and digits) with its point moved
// `places` places: right for a positive count, left for a negative one. Exact: no rounding on the way.
std::string movedPoint(std::string digits, int places) {
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    const std::size_t dot = digits.find('.');
    std::string whole = dot == std::string::npos ? digits : digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    for (; places > 0; --places) {
        whole += fraction.empty() ? '0' : fraction.front();
        if (!fraction.empty()) fraction.erase(0, 1);
    }
    for (; places < 0; ++places) {
        fraction.insert(fraction.begin(), whole.empty() ? '0' : whole.back());
        if (!whole.empty()) whole.pop_back();
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) whole = "0";
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const std::string text = whole + (fraction.empty() ? "" : "." + fraction);
    return negative && text != "0" ? "-" + text : text;
}

// The shortest fixed text that reads back as the value; empty for a value that has none.
std::string shortestFixed(double value) {
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc{} || !std::isfinite(value)) return {};
    return std::string(buffer.data(), end);
}

}  // namespace

std::string percentText(double factor) {
    // The shortest text that reads back as the factor, its point moved: "0.33333" gives "33.333%".
    const std::string digits = shortestFixed(factor);
    if (digits.empty()) return numberToText(factor * 100, 2) + "%";
    return movedPoint(digits, 2) + "%";
}

bool parseScaleText(std::string_view text, double& factor) {
    double percent = 0;
    if (!parseNumber(text, percent)) return false;
    // The percentage's own digits with the point moved two places, read once: "33.333%" gives the double
    // nearest 0.33333, as the dialog applies it, where 33.333 × 0.01 would be another.
    const std::string t = replaceAll(text, ",", ".");
    std::size_t at = t.find_first_not_of(" \t");
    if (at != std::string::npos && t[at] == '+') ++at;
    double exact = 0;
    const char* first = t.data() + at;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), exact, std::chars_format::general);
    double f = percent * 0.01;
    if (ec == std::errc{} && std::isfinite(exact)) {
        // An exponent stays as it is: the point of the digits before it moves.
        const std::string number(first, end);
        const std::size_t e = number.find_first_of("eE");
        const std::string moved =
            movedPoint(number.substr(0, e), -2) + (e == std::string::npos ? std::string() : number.substr(e));
        double back = 0;
        if (std::from_chars(moved.data(), moved.data() + moved.size(), back).ec == std::errc{}) f = back;
    }
    if (!isUsableRatio(f)) return false;
    factor = f;
    return true;
}

double factorOfPercent(double percent) {
    const std::string digits = shortestFixed(percent);
    if (digits.empty()) return percent * 0.01;
    const std::string moved = movedPoint(digits, -2);
    double f = 0;
    if (std::from_chars(moved.data(), moved.data() + moved.size(), f).ec != std::errc{}) return percent * 0.01;
    return f;
}

void Plugin::registerActions() {
    const AIActionManagerSuite* am = actionManagerSuite();
    if (!am || !am->newParamType || !am->addParamKey || !am->registerEvent || !am->disposeParamType) return;
    void* owner = framework_ ? framework_->pluginRef() : nullptr;
    for (const ActionEventSpec& e : actionEvents()) {
        AIActionParamType* type = nullptr;
        if (am->newParamType(&type) != kQorNoErr || !type) continue;
        for (const ActionParameter& p : e.parameters) am->addParamKey(type, key(p.key), p.label, p.type, p.shown);
        am->registerEvent(e.eventId, e.displayName, 1, 0, nullptr, owner, nullptr, type);
        am->disposeParamType(type);
    }
}

void Plugin::recordAction(int action) {
    // Inside a gesture the operation is still provisional. The flags alone are not trusted: a gesture whose
    // tool left them set must not keep recording off once the button is up.
    const bool buttonHeld = (hdi::core::Illustrator::mouseButtons() & 1u) != 0;
    if ((gGlobals.mouseDown || gGlobals.dragged) && buttonHeld) return;
    const AIActionManagerSuite* am = actionManagerSuite();
    if (!am || !am->inRecordMode || !am->newValueBlock || !am->disposeValueBlock || !am->recordEvent) return;
    if (!am->inRecordMode()) return;
    if (action < kProjectAction || action > kEllipseAction) return;
    AIActionValueBlock* block = nullptr;
    if (am->newValueBlock(&block) != kQorNoErr || !block) return;

    const OperationParams& op = operationParams;
    const std::string face = faceTextForPlane(op.planeType);
    auto setLong = [&](const char* k, std::int32_t v) { am->setInteger(block, key(k), v); };
    auto setReal = [&](const char* k, double v) { am->setReal(block, key(k), v); };
    auto setText = [&](const char* k, const std::string& v) { am->setString(block, key(k), v.c_str()); };
    auto setBool = [&](const char* k, bool v) { am->setBoolean(block, key(k), v); };
    // Points as recorded: the unset point (2048, 2048) for none.
    auto setPoint = [&](const char* kx, const char* ky, hdi::core::ArtboardPoint p) {
        setReal(kx, p.x);
        setReal(ky, p.y);
    };
    auto setAnchor = [&] { setPoint("ancx", "ancy", op.transformAnchor); };
    // The draw values it drew with: those in force, as the operation has just run.
    auto setDrawValues = [&] {
        const DrawValues values = activeDrawValues();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const DrawValue& v = kDrawValues[i];
            if (v.flag) setBool(v.key, values[i] != 0);
            else if (v.real) setReal(v.key, values[i]);
            else setLong(v.key, static_cast<std::int32_t>(values[i]));
        }
    };
    if (action == kProjectAction || action == kExtrudeAction || action == kRectangleAction || action == kEllipseAction)
        setDrawValues();

    switch (action) {
        case kProjectAction:
            setLong("mode", 1);
            setText("face", face);
            setBool("dupl", op.duplicate);
            // The free plane turns to the extrusion's direction; without it playback could not find the plane.
            if (op.planeType == -1) setReal("angl", op.directionAngle.asDegrees());
            // Where the art was placed and whether it was drawn, so that it plays back where and as it was made.
            setPoint("pinx", "piny", op.projectPlacement.pin);
            setPoint("lndx", "lndy", op.projectPlacement.landing);
            setBool("styl", op.drawSettingsApplied);
            break;
        case kExtrudeAction:
            setLong("mode", 2);
            setReal("dist", op.extrudeDistance);
            setReal("angl", op.directionAngle.asDegrees());
            setText("face", face);
            setBool("fsht", op.foreshorten);
            break;
        case kScaleAction:
            setText("sclh", percentText(op.scaleHorizontal));
            setText("sclv", percentText(op.scaleVertical));
            setLong("mode", 3);
            setText("face", face);
            setBool("dupl", op.duplicate);
            setAnchor();
            break;
        case kRotateAction:
            setLong("mode", 4);
            setText("face", face);
            setReal("rota", op.rotationAngle);
            setBool("dupl", op.duplicate);
            setAnchor();
            break;
        case kShearAction:
            setLong("mode", 5);
            setReal("sher", op.shearAngle);
            setReal("axis", op.shearAxisAngle);
            setText("face", face);
            setBool("dupl", op.duplicate);
            setAnchor();
            break;
        case kMoveAction: {
            const RecordedMoveAxis axis = recordedMoveAxis(op.directionAngle, op.moveDistance, toolProjection(), face);
            setLong("mode", 6);
            setText("face", axis.text);
            setLong("qorf", axis.code);
            setReal("dist", axis.distance);
            setText("sdst", op.moveDistanceText.empty() ? lengthText(axis.distance) : op.moveDistanceText);
            setReal("angl", op.directionAngle.asDegrees());
            setBool("dupl", op.duplicate);
            setLong("txmd", op.moveFace);
            break;
        }
        case kRectangleAction:
        case kEllipseAction: {
            const bool rect = action == kRectangleAction;
            const double w = rect ? op.boxWidth : op.cylinderWidth;
            const double h = rect ? op.boxHeight : op.cylinderHeight;
            const double d = rect ? op.boxDepth : op.cylinderDepth;
            setLong("mode", action);
            setText("face", face);
            setLong("qorf", faceCode);
            // The size fields of the shape dialogs show these texts.
            setText("sizw", lengthText(w));
            setText("sizh", lengthText(h));
            setText("sizd", lengthText(d));
            setReal("sizx", w);
            setReal("sizy", h);
            setReal("sizz", d);
            setReal("locx", op.location.x);
            setReal("locy", op.location.y);
            // How it was made: a tool's drag draws the shape plain unless the draw settings were on, leaves
            // nothing else selected and keeps the corner it started from.
            setBool("drag", op.shapeDragged);
            setBool("styl", op.drawSettingsApplied);
            setLong("flip", op.shapeReversed);
            break;
        }
        default: break;
    }
    const ActionEventSpec& e = actionEvents()[static_cast<std::size_t>(action - 1)];
    am->recordEvent(e.eventId, e.dialogStatus, block);
    am->disposeValueBlock(block);
}

void Plugin::playAction() {
    const hdi::core::Message* message = framework_ ? framework_->currentMessage() : nullptr;
    const AIActionManagerSuite* am = actionManagerSuite();
    if (!message || !am) return;
    const AIActionValueBlock* block = message->actionParameters();
    if (!block) return;
    const AppContextScope context;
    const bool withDialog = message->showDialog();
    const PlayedValues in(*am, block);
    const int mode = in.integer("mode");
    // The event decides what is played; a mode of another event, or none a recording writes, is told.
    if (!modeAgreesWithEvent(message->actionEventId(), mode, in.holds("mode"))) return;
    const int plane = planeForFaceText(in.text("face"));
    OperationParams& op = operationParams;
    ValueCheck check;
    // The draw values the recording holds are in force while an operation that draws plays.
    std::optional<PlayedDrawValues> drawValues;
    if (mode == kProjectAction || mode == kExtrudeAction || mode == kRectangleAction || mode == kEllipseAction) {
        drawValues.emplace(in, check);
        if (!check.ok()) {
            reportRefused(mode, check.firstRefused());
            return;
        }
    }
    // The anchor an in-plane operation turned about (unset: the middle of the selection, as recordings
    // without one play).
    const auto anchor = [&]() -> hdi::core::ArtboardPoint {
        if (!in.holds("ancx") && !in.holds("ancy")) return hdi::core::kUnsetPoint;
        const hdi::core::ArtboardPoint a{in.real("ancx"), in.real("ancy")};
        return hdi::core::isUnset(a) ? a : check.point(a.x, a.y, "anchor");
    };

    switch (mode) {
        case kProjectAction: {
            // A free plane recorded with its direction is turned to it again; an older recording without one
            // projects onto the plane the last operation left, as it always did.
            const double angle = in.real("angl");
            const bool freePlane = plane == -1 && std::isfinite(angle);
            if (freePlane && !isUsableAngle(angle)) {
                check.refuse("angle");
                break;
            }
            // Placed where it was made, as the recording says; recordings without a placement place it by the
            // settings in force, as they always did.
            std::optional<ProjectionPlacement> placed;
            if (in.holds("pinx") || in.holds("lndx")) {
                const auto at = [&](const char* kx, const char* ky, const char* what) {
                    const hdi::core::ArtboardPoint p{in.real(kx), in.real(ky)};
                    return hdi::core::isUnset(p) ? p : check.point(p.x, p.y, what);
                };
                placed = ProjectionPlacement{at("pinx", "piny", "pin"), at("lndx", "lndy", "landing point")};
                if (!check.ok()) break;
            }
            if (!hasSelectionToPlayOn("project")) break;
            const bool copy = in.boolean("dupl");
            bool projected = false;
            if (freePlane) {
                projected = projectOntoFreePlane(hdi::core::Angle::degrees(angle), copy, placed);
            } else if (cannotFlattenFrom(plane, gGlobals.currentProjection)) {
                hdi::core::showAlert("Cannot flatten art using this projection");
            } else {
                projected = projectSelection(plane, copy, hdi::core::kUnsetPoint, gGlobals.currentProjection, placed);
            }
            if (projected && in.boolean("styl") && plane >= 7 && plane <= 12) applyDrawSettingsToProjected(plane);
            break;
        }
        case kExtrudeAction: {
            const double dist = check.length(in.real("dist"), op.extrudeDistance, "distance");
            const double angle = check.angle(in.real("angl"), op.directionAngle.asDegrees(), "angle");
            if (!check.ok() || !hasSelectionToPlayOn("extrude")) break;
            op.planeType = plane;
            op.extrudeDistance = dist;
            op.foreshorten = in.boolean("fsht");
            op.directionAngle = hdi::core::Angle::degrees(angle);
            op.projectFirst = false;
            performExtrude(hdi::core::kUnsetPoint);
            break;
        }
        case kScaleAction:
        case kRotateAction:
        case kShearAction: {
            double sx = op.scaleHorizontal, sy = op.scaleVertical;
            double rotation = op.rotationAngle, shear = op.shearAngle, shearAxis = op.shearAxisAngle;
            if (mode == kScaleAction) {
                if (!parseScaleText(in.text("sclh"), sx)) check.refuse("horizontal scale");
                if (!parseScaleText(in.text("sclv"), sy)) check.refuse("vertical scale");
            } else if (mode == kRotateAction) {
                rotation = check.angle(in.real("rota"), rotation, "rotation");
            } else {
                const double s = in.real("sher");
                shear = check.real(s, shear, "shear angle", std::fabs(s) < 90);
                shearAxis = check.angle(in.real("axis"), shearAxis, "shear axis");
            }
            // A text no recording writes names no plane: played, it would be a flat transform of the screen.
            if (!isRecordedFaceText(in.text("face"))) check.refuse("face");
            const hdi::core::ArtboardPoint turnAbout = anchor();
            if (!check.ok()) break;
            if (withDialog) {
                const bool copy = in.boolean("dupl");
                if (mode == kScaleAction)
                    playAxisDialog(NumericDialog::Scale, plane, sx, sy, copy, turnAbout);
                else if (mode == kRotateAction)
                    playAxisDialog(NumericDialog::Rotate, plane, rotation, 0, copy, turnAbout);
                else
                    playAxisDialog(NumericDialog::Shear, plane, shear, shearAxis, copy, turnAbout);
                break;
            }
            op.scaleHorizontal = sx;
            op.scaleVertical = sy;
            op.rotationAngle = rotation;
            op.shearAngle = shear;
            op.shearAxisAngle = shearAxis;
            op.planeType = plane;
            op.duplicate = in.boolean("dupl");
            gGlobals.anchorPoint = hdi::core::isUnset(turnAbout) ? selectionCentre() : turnAbout;
            if (mode == kScaleAction) {
                if (!scaleSelectionInPlane(plane, sx, sy, op.duplicate, gGlobals.currentProjection))
                    tellWhyPlayedRefused("scale", plane, gGlobals.currentProjection);
            } else if (mode == kRotateAction) {
                if (!rotateSelectionInPlane(plane, rotation, op.duplicate, gGlobals.currentProjection))
                    tellWhyPlayedRefused("rotate", plane, gGlobals.currentProjection);
            } else if (!shearSelectionInPlane(plane, shear, shearAxis, op.duplicate)) {
                tellWhyPlayedRefused("shear", plane, toolProjection());
            }
            break;
        }
        case kMoveAction: {
            const double dist = check.length(in.real("dist"), 0, "distance");
            const double angle = check.angle(in.real("angl"), 0, "angle");
            const std::int32_t code = in.integer("qorf");
            const bool copy = in.boolean("dupl");
            // The face the move was made on in the Move dialog; recordings without one play as they are.
            std::int32_t face = in.integer("txmd");
            if (face != 1 && face != 4 && face != 7) face = 0;
            if (!check.ok()) break;
            const hdi::core::ArtboardPoint origin(0, 0);
            const hdi::core::ArtboardPoint end =
                origin.moved(dist, playedMoveDirection(code, hdi::core::Angle::degrees(angle), toolProjection()));
            if (withDialog) {
                playMoveDialog(end - origin, face, copy);
                break;
            }
            if (!hasSelectionToPlayOn("move")) break;
            gGlobals.downPoint = origin;
            gGlobals.dragPoint = end;
            if (moveSelection(copy)) op.moveFace = face;
            break;
        }
        case kRectangleAction:
        case kEllipseAction: {
            const bool rect = mode == kRectangleAction;
            const double w = rect ? op.boxWidth : op.cylinderWidth;
            const double h = rect ? op.boxHeight : op.cylinderHeight;
            const double d = rect ? op.boxDepth : op.cylinderDepth;
            const double x = in.real("sizx"), y = in.real("sizy"), z = in.real("sizz");
            const double lx = in.real("locx"), ly = in.real("locy");
            const std::int32_t face = in.integer("qorf");
            const double newW = check.length(x, w, "width", x > 0);
            const double newH = check.length(y, h, "height", y > 0);
            const double newD = check.length(z, d, "depth", z >= 0);
            const double locX = check.length(lx, gGlobals.upPoint.x, "location");
            const double locY = check.length(ly, gGlobals.upPoint.y, "location");
            if (!isFaceCode(face)) check.refuse("face");
            // How it was made (recordings without it were made in the dialog, and play as they always did).
            PlayedShape made;
            made.dragged = in.boolean("drag");
            made.styled = in.boolean("styl");
            made.reversed = in.integer("flip");
            if (made.reversed < 0 || made.reversed > 3) check.refuse("reversed sides");
            if (made.dragged && newD != 0) check.refuse("depth");
            if (!check.ok()) break;
            playShape(rect ? NumericDialog::Rectangle : NumericDialog::Ellipse, withDialog, face, plane, {locX, locY},
                      newW, newH, newD, made);
            break;
        }
        default: break;
    }
    if (!check.ok()) reportRefused(mode, check.firstRefused());
}

}  // namespace qor
