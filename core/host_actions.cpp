#include "core/host_actions.h"

#include "core/app_context.h"
#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "geometry/plane_transform.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/message.h"
#include "platform/framework/plugin.h"

#include <array>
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
            {"locy", "location y: ", kReal, false}};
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

std::string lengthText(double points) { return scaledLengthText(points); }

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

bool isFaceCode(std::int32_t code) { return code >= 1 && code <= 10; }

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
         {{"mode", "Mode:", kLong, false},
          {"face", "Projection:", kText, true},
          {"dupl", "Duplicate:", kBool, true},
          {"angl", "Angle:", kReal, false}}},
        {kExtrudeAction, "Morvain_Quorvane_Extrude", "Quorvane Extrude", kAIDialogNone,
         {{"mode", "Mode: ", kLong, false},
          {"dist", "Distance: ", kReal, true},
          {"angl", "Angle: ", kReal, true},
          {"face", "Face: ", kText, true},
          {"fsht", "Foreshorten: ", kBool, true}}},
        {kScaleAction, "Morvain_Quorvane_Scale", "Quorvane Scale", kAIDialogOn,
         {{"mode", "Mode: ", kLong, false},
          {"sclh", "Scale H: ", kText, true},
          {"sclv", "Scale V: ", kText, true},
          {"face", "Projection: ", kText, true},
          {"dupl", "Duplicate: ", kBool, true}}},
        {kRotateAction, "Morvain_Quorvane_Rotate", "Quorvane Rotate", kAIDialogOn,
         {{"mode", "Mode: ", kLong, false},
          {"rota", "Rotation: ", kReal, true},
          {"face", "Face: ", kText, true},
          {"dupl", "Duplicate: ", kBool, true}}},
        {kShearAction, "Morvain_Quorvane_Shear", "Quorvane Shear", kAIDialogOn,
         {{"mode", "Mode: ", kLong, false},
          {"face", "Face: ", kText, true},
          {"sher", "Shear: ", kReal, true},
          {"axis", "Axis: ", kReal, true},
          {"dupl", "Duplicate: ", kBool, true}}},
        {kMoveAction, "Morvain_Quorvane_Move", "Quorvane Move", kAIDialogOn,
         {{"mode", "Mode: ", kLong, false},
          {"face", "Axis: ", kText, true},
          {"qorf", "Face: ", kLong, false},
          {"dist", "Distance: ", kReal, false},
          {"sdst", "Distance: ", kText, true},
          {"angl", "Angle: ", kReal, false},
          {"dupl", "Duplicate: ", kBool, true},
          {"txmd", "TX mode: ", kLong, false}}},
        {kRectangleAction, "Morvain_Quorvane_Rect", "Quorvane Rectangle", kAIDialogOn, shapeParameters()},
        {kEllipseAction, "Morvain_Quorvane_Ellipse", "Quorvane Ellipse", kAIDialogOn, shapeParameters()},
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

bool parseScaleText(std::string_view text, double& factor) {
    double percent = 0;
    if (!parseNumber(text, percent)) return false;
    const double f = percent * 0.01;
    if (!isUsableRatio(f)) return false;
    factor = f;
    return true;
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
    auto percent = [](double factor) { return numberToText(factor * 100, 2) + "%"; };

    switch (action) {
        case kProjectAction:
            setLong("mode", 1);
            setText("face", face);
            setBool("dupl", op.duplicate);
            // The free plane turns to the extrusion's direction; without it playback could not find the plane.
            if (op.planeType == -1) setReal("angl", op.directionAngle.asDegrees());
            break;
        case kExtrudeAction:
            setLong("mode", 2);
            setReal("dist", op.extrudeDistance);
            setReal("angl", op.directionAngle.asDegrees());
            setText("face", face);
            setBool("fsht", op.foreshorten);
            break;
        case kScaleAction:
            setText("sclh", percent(op.scaleHorizontal));
            setText("sclv", percent(op.scaleVertical));
            setLong("mode", 3);
            setText("face", face);
            setBool("dupl", op.duplicate);
            break;
        case kRotateAction:
            setLong("mode", 4);
            setText("face", face);
            setReal("rota", op.rotationAngle);
            setBool("dupl", op.duplicate);
            break;
        case kShearAction:
            setLong("mode", 5);
            setReal("sher", op.shearAngle);
            setReal("axis", op.shearAxisAngle);
            setText("face", face);
            setBool("dupl", op.duplicate);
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
    const int plane = planeForFaceText(in.text("face"));
    OperationParams& op = operationParams;
    ValueCheck check;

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
            if (!hasSelectionToPlayOn("project")) break;
            if (freePlane) {
                projectOntoFreePlane(hdi::core::Angle::degrees(angle), in.boolean("dupl"));
            } else if (cannotFlattenFrom(plane, gGlobals.currentProjection)) {
                hdi::core::showAlert("Cannot flatten art using this projection");
            } else {
                projectSelection(plane, in.boolean("dupl"), hdi::core::kUnsetPoint, gGlobals.currentProjection);
            }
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
            if (!check.ok()) break;
            if (withDialog) {
                const bool copy = in.boolean("dupl");
                if (mode == kScaleAction) playAxisDialog(NumericDialog::Scale, plane, sx, sy, copy);
                else if (mode == kRotateAction) playAxisDialog(NumericDialog::Rotate, plane, rotation, 0, copy);
                else playAxisDialog(NumericDialog::Shear, plane, shear, shearAxis, copy);
                break;
            }
            op.scaleHorizontal = sx;
            op.scaleVertical = sy;
            op.rotationAngle = rotation;
            op.shearAngle = shear;
            op.shearAxisAngle = shearAxis;
            op.planeType = plane;
            op.duplicate = in.boolean("dupl");
            gGlobals.anchorPoint = selectionCentre();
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
            if (!check.ok()) break;
            playShape(rect ? NumericDialog::Rectangle : NumericDialog::Ellipse, withDialog, face, plane, {locX, locY},
                      newW, newH, newD);
            break;
        }
        default: break;
    }
    if (!check.ok()) reportRefused(mode, check.firstRefused());
}

}  // namespace qor
