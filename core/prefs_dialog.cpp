// The "Quorvane Preferences" dialog: the settings that have no panel of their own. Most are applied at OK;
// the CADtools boxes, the scale units and a committed scale ratio apply at once, and Cancel puts them back.

#include "core/drawing_scale.h"
#include "core/numeric_field.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/prefs.h"
#include "core/value_bounds.h"

#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"

#include <algorithm>
#include <string>

namespace mv {

namespace {

// The dialog's own frame holds its controls; the framework's OK and Cancel row sits below them.
constexpr double kButtonRow = 44;
constexpr double kNumberFieldWidth = 60;
// Wide enough for the width at its bound in either unit ("352777.7778 mm").
constexpr double kStrokeWidthFieldWidth = 90;

using PrefsCallback = hdi::core::__Callback<mvPrefs>;

struct UnitEntry {
    const char* title;
    const char* code;
};
constexpr UnitEntry kUnits[] = {
    {"Document ruler units", "x"}, {"Millimeters", "mm"}, {"Centimeters", "cm"}, {"Meters", "m"},
    {"Inches", "in"},              {"Feet", "ft"},        {"Feet/inches (0' 0\")", "fi"},
};

// The plain numbers the dialog shows with the digits they need, so far as their fields have room, so that OK
// with nothing changed reads back the very values in force (a ratio of 0.00001 would show as "0").
qor::NumericField snapSpec() {
    qor::NumericField f;
    f.suffixes = {"px"};
    f.low = 0;
    f.high = qor::kMaxCoordinate;
    f.digits = qor::NumericField::Digits::Exact;
    f.room = qor::fieldRoom(kNumberFieldWidth, false);
    f.invalid = "Please enter a valid cursor snap distance.";
    f.range = "The cursor snap distance must be a number of pixels between {low} and {high}.";
    return f;
}

qor::NumericField precisionSpec() {
    qor::NumericField f;
    f.low = 0.001;
    f.high = 1;
    f.clamps = true;
    f.digits = qor::NumericField::Digits::Exact;
    f.room = qor::fieldRoom(kNumberFieldWidth, false);
    f.invalid = "Please enter a valid curve tangent precision.";
    f.range = "Curve tangent precision must be within {low} and {high}";
    return f;
}

// The default stroke width, in the unit in use: above 0, at most the bound.
qor::NumericField strokeWidthSpec(bool metric) {
    qor::NumericField f;
    f.syntax = qor::NumericField::Syntax::StrokeWidth;
    f.unit = metric ? "mm" : "pt";
    f.low = 0;
    f.lowIncluded = false;
    f.high = qor::kMaxCoordinate;
    f.room = qor::fieldRoom(kStrokeWidthFieldWidth, false);
    f.invalid = "Please enter a valid default stroke width.";
    f.range = "The default stroke width must be above {low} and at most {high}.";
    return f;
}

}  // namespace

double heldSnapDistance(const mvGlobals&, double stored) { return qor::asShown(snapSpec(), stored); }

double heldDefaultStrokeWidth(const mvGlobals& settings, double stored) {
    return qor::asShown(strokeWidthSpec(settings.useMetricStrokes), stored);
}

void mvPrefs::buildPrefsDialog() {
    if (!prefsDialog.isEmpty()) return;
    prefsDialog = hdi::core::ModalDialog(
        "Quorvane Preferences", {340, 472 + kButtonRow},
        hdi::core::DialogButtonOptions(true, true, PrefsCallback(this, &mvPrefs::onPrefsOk)),
        hdi::core::DialogButtonOptions(true, true, PrefsCallback(this, &mvPrefs::onPrefsCancel)));
    const PrefsCallback focusOnly(this, &mvPrefs::onFocusOnlyClick);
    const auto checkbox = [&](hdi::core::Checkbox& box, hdi::core::Point at, const char* title, const char* tip,
                              const hdi::core::Callback& click) {
        box = hdi::core::Checkbox(at, title, 308);
        box.setTooltip(tip);
        box.setClickCallback(click);
        prefsDialog.addWidget(box);
    };
    const auto label = [&](hdi::core::Point at, const char* text, double width) {
        hdi::core::Label l(at, text, width);
        prefsDialog.addWidget(l);
        return l;
    };

    checkbox(useRefPtsBox, {16, 16}, "Use common reference points", "Check this to project items in place.", focusOnly);
    checkbox(rotateEllipsesBox, {16, 40}, "Rotate ellipses when projecting",
             "Rotates ellipses to align with major and minor axis after projecting art.", focusOnly);
    checkbox(copyArtBox, {16, 64}, "Always copy art when projecting",
             "Projects and flattens copies of the selected art, leaving the originals in place.", focusOnly);

    helpTextBox = hdi::core::Box(hdi::core::Rect::fromOriginSize({16, 88}, {308, 114}), "Help text");
    prefsDialog.addWidget(helpTextBox);
    const auto radio = [&](hdi::core::RadioButton& r, double y, const char* title, int state) {
        r = hdi::core::RadioButton({28, y}, title, 268, state);
        r.setClickCallback(focusOnly);
        prefsDialog.addWidget(r);
        helpTextGroup.add(r);
    };
    radio(helpNoneRadio, 112, "None", 0);
    radio(helpTopRadio, 132, "At top of the screen", 0);
    radio(helpCursorRadio, 152, "Next to cursor", 1);
    label({46, 173}, "Color:", 40);
    helpColorWell = hdi::core::ColorWell(hdi::core::Rect::fromOriginSize({88, 172}, {30, 18}),
                                         hdi::core::Color(g_.helpColor.r, g_.helpColor.g, g_.helpColor.b));
    helpColorWell.setTooltip("Change the color of the help text displayed near the cursor");
    prefsDialog.addWidget(helpColorWell);
    dimBox = hdi::core::Checkbox({140, 175}, "Dim", 60);
    dimBox.setClickCallback(focusOnly);
    prefsDialog.addWidget(dimBox);

    hdi::core::Label snapLabel = label({16, 212}, "Cursor snap (in pixels):", 244);
    snapField = hdi::core::TextField({166, 212}, kNumberFieldWidth);
    snapField.setTooltip("Set the cursor snap distance from anchor points");
    prefsDialog.addWidget(snapField);
    snapLabel.linkTo(snapField);
    hdi::core::Label precisionLabel = label({16, 236}, "Curve tangent precision:", 244);
    precisionLabel.setTooltip("Set the curve precision (between 0.001 and 1)");
    precisionField = hdi::core::TextField({166, 236}, kNumberFieldWidth);
    precisionField.setTooltip("Set the curve precision (between 0.001 and 1)");
    precisionField.setValueChangedCallback(PrefsCallback(this, &mvPrefs::onCurvePrecisionField));
    prefsDialog.addWidget(precisionField);
    precisionLabel.linkTo(precisionField);

    checkbox(crosshairBox, {16, 262}, "Use cursor crosshairs", "Display crosshairs for axes at the cursor location.",
             focusOnly);
    checkbox(cadViewBox, {16, 286}, "Use CADtools axonometric view", "Import CADtools CADaxonometric settings.",
             PrefsCallback(this, &mvPrefs::onUseCADtoolsQor));
    checkbox(cadScaleBox, {16, 310}, "Use CADtools scale (overrides ratio)", "Use CADtools scale.",
             PrefsCallback(this, &mvPrefs::onUseCADtoolsScale));

    hdi::core::Label ratioLabel = label({16, 334}, "Scale ratio 1 :", 85);
    scaleRatioField = hdi::core::TextField({101, 332}, qor::kScaleRatioFieldWidth, "1");
    scaleRatioField.setTooltip("Set the ratio for scaled measurements (e.g., 1:48 for 1/4 in = 1 foot)");
    scaleRatioField.setValueChangedCallback(PrefsCallback(this, &mvPrefs::onScaleRatioFieldCommitted));
    prefsDialog.addWidget(scaleRatioField);
    ratioLabel.linkTo(scaleRatioField);

    label({16, 358}, "Scale units:", 80);
    std::vector<hdi::core::PopupEntry> units;
    for (const UnitEntry& u : kUnits) units.push_back({u.code, u.title});
    scaleUnitsPopup = hdi::core::PopupMenu({101, 358}, 180, units, 0);
    scaleUnitsPopup.setValueChangedCallback(PrefsCallback(this, &mvPrefs::onScaleUnitsPopup));
    prefsDialog.addWidget(scaleUnitsPopup);

    hdi::core::Label strokeLabel = label({16, 388}, "Default stroke width:", 130);
    strokeWidthField = hdi::core::TextField({146, 386}, kStrokeWidthFieldWidth, "0.5 pt");
    strokeWidthField.setTooltip("Set the Qor Line tool width at startup");
    prefsDialog.addWidget(strokeWidthField);
    strokeLabel.linkTo(strokeWidthField);

    checkbox(docDrawBox, {16, 412}, "Save draw settings in document",
             "Use draw settings from documents rather than global settings", focusOnly);
    checkbox(docLightBox, {16, 436}, "Save light settings in document",
             "Use light settings from documents rather than global settings", focusOnly);
    checkbox(dragKeysBox, {16, 460}, "Key presses during drag  toggle draw options",
             "Turn this option off if key presses change options when not intended", focusOnly);

    prefsDialog.setTabOrder({snapField, precisionField, scaleRatioField});
}

void mvPrefs::showPrefsDialog() {
    buildPrefsDialog();
    updatePrefsDialog();
    prefsDialog.show();
}

void mvPrefs::keepAppliedAtOnce() {
    if (atOpenKept_) return;
    atOpen_ = {g_.scaleRatio, g_.scaleFactor, g_.scaleUnits, g_.useCADtoolsQor, g_.useCADtoolsScale};
    atOpenKept_ = true;
}

void mvPrefs::restoreAppliedAtOnce() {
    if (!atOpenKept_) return;
    atOpenKept_ = false;
    g_.scaleRatio = atOpen_.scaleRatio;
    g_.scaleFactor = atOpen_.scaleFactor;
    g_.scaleUnits = atOpen_.scaleUnits;
    g_.useCADtoolsQor = atOpen_.useCADtoolsQor;
    g_.useCADtoolsScale = atOpen_.useCADtoolsScale;
}

void mvPrefs::updatePrefsDialog() {
    if (prefsDialog.isEmpty()) return;
    dragKeysBox.setChecked(g_.useDraggingHotKeys);
    useRefPtsBox.setChecked(g_.refPtsSetting());
    rotateEllipsesBox.setChecked(g_.rotateEllipses);
    copyArtBox.setChecked(g_.copyArt);
    crosshairBox.setChecked(g_.useXhairCursor);
    cadViewBox.setChecked(g_.useCADtoolsQor);
    cadScaleBox.setChecked(g_.useCADtoolsScale);
    if (!g_.useHelpText) helpTextGroup.setChosen(helpNoneRadio);
    else if (g_.useHelpTextPanel) helpTextGroup.setChosen(helpTopRadio);
    else helpTextGroup.setChosen(helpCursorRadio);
    dimBox.setChecked(g_.helpColor.opacity < 1);
    snapField.setText(qor::fieldText(snapSpec(), g_.snapDist));
    precisionField.setText(qor::fieldText(precisionSpec(), g_.stepDist));
    helpColorWell.setColor(hdi::core::Color(g_.helpColor.r, g_.helpColor.g, g_.helpColor.b));
    scaleRatioField.setText(qor::fieldText(qor::scaleRatioField(), g_.scaleRatio));
    scaleUnitsPopup.setChosenID(g_.scaleUnits);
    docDrawBox.setChecked(g_.useDocDrawSettings);
    docLightBox.setChecked(g_.useDocLightSettings);
    strokeWidthField.setText(qor::fieldText(strokeWidthSpec(g_.useMetricStrokes), g_.defaultWt));
}

void mvPrefs::updateDrawSettingsWidgets() {
    if (!prefsDialog.isEmpty()) precisionField.setText(qor::fieldText(precisionSpec(), g_.stepDist));
}

void mvPrefs::applyPrefsDialog() {
    g_.useDraggingHotKeys = dragKeysBox.checked();
    g_.setRefPtsSetting(useRefPtsBox.checked());
    g_.rotateEllipses = rotateEllipsesBox.checked();
    g_.copyArt = copyArtBox.checked();
    g_.useXhairCursor = crosshairBox.checked();
    g_.useHelpText = !helpNoneRadio.checked();
    g_.useHelpTextPanel = helpTopRadio.checked();

    // Each field reads as it shows: the text written for the value in force is that value, whatever digits it
    // leaves out. A refused snap distance keeps the one in force; a precision beyond its limits is brought to them.
    const qor::NumericField snap = snapSpec();
    const qor::FieldReading snapRead =
        qor::readField(snap, snapField.text(), qor::fieldValue(snap, g_.snapDist));
    if (qor::tellProblem(snap, snapRead)) g_.snapDist = snapRead.value;
    const qor::NumericField precision = precisionSpec();
    const qor::FieldReading precisionRead =
        qor::readField(precision, precisionField.text(), qor::fieldValue(precision, g_.stepDist));
    qor::tellProblem(precision, precisionRead);
    if (precisionRead.outcome != qor::FieldReading::Outcome::Unreadable) g_.stepDist = precisionRead.value;

    const hdi::core::Color well = helpColorWell.color();
    g_.storeHelpColor(hdi::core::Color(well.r, well.g, well.b, dimBox.checked() ? 0.5 : 1));

    onScaleRatioField();
    g_.useDocDrawSettings = docDrawBox.checked();
    g_.useDocLightSettings = docLightBox.checked();

    // A text ending in a unit shows the width in that unit from then on, a bare number is in the unit shown;
    // a width that is refused changes neither. The text shown for the width in force keeps it, whatever its
    // four decimals leave out (0.5 pt shows as "0.1764 mm"); a width too small to show is 0, and refused.
    const qor::NumericField width = strokeWidthSpec(g_.useMetricStrokes);
    const qor::FieldReading widthRead =
        qor::readField(width, strokeWidthField.text(), qor::fieldValue(width, g_.defaultWt));
    if (qor::tellProblem(width, widthRead)) {
        g_.useMetricStrokes = widthRead.unit == "mm";
        g_.defaultWt = widthRead.value;
    }
}

void mvPrefs::onPrefsOk() {
    atOpenKept_ = false;
    if (g_.scaleRatio == 0) g_.scaleRatio = 1;
    applyPrefsDialog();
    savePrefs();
    // No scale is taken before CADtools has answered: the link is asked now (a CADtools that cannot be found is
    // told), and until it answers the ratio stays in force.
    if (g_.useCADtoolsScale && !g_.cadValid) cadScaleChosenCallback();
    dialogClosedCallback();
}

void mvPrefs::onPrefsCancel() {
    restoreAppliedAtOnce();
    updatePrefsDialog();
    dialogClosedCallback();
}

void mvPrefs::onScaleRatioFieldCommitted() {
    keepAppliedAtOnce();
    onScaleRatioField();
}

double mvPrefs::onScaleRatioField() {
    scaleRatioField.giveUpFocus();
    // A ratio is a drawing scale 1 : N: only a positive N within the ratio bound makes sense.
    // A refused ratio is told once: the field shows the ratio in force again, which OK then reads.
    const qor::NumericField field = qor::scaleRatioField();
    const qor::FieldReading read =
        qor::readField(field, scaleRatioField.text(), qor::fieldValue(field, g_.scaleRatio));
    if (qor::tellProblem(field, read)) {
        g_.scaleRatio = read.value;
    } else {
        if (!qor::isUsableScaleRatio(g_.scaleRatio)) g_.scaleRatio = 1;
        scaleRatioField.setText(qor::fieldText(field, g_.scaleRatio));
    }
    if (!qor::isUsableScaleRatio(g_.scaleRatio)) g_.scaleRatio = 1;
    g_.scaleFactor = g_.scaleFactorInForce();
    return g_.scaleFactor;
}

void mvPrefs::onScaleUnitsPopup() {
    keepAppliedAtOnce();
    const std::string code = scaleUnitsPopup.chosenID();
    if (!code.empty()) g_.scaleUnits = code;
    scaleUnitsPopup.giveUpFocus();
}

void mvPrefs::onUseCADtoolsQor() {
    keepAppliedAtOnce();
    g_.useCADtoolsQor = cadViewBox.checked();
    cadViewBox.giveUpFocus();
}

void mvPrefs::onUseCADtoolsScale() {
    keepAppliedAtOnce();
    g_.useCADtoolsScale = cadScaleBox.checked();
    // The choice takes effect as it is made, the factor with it: the scale labels tell the factor in force, which
    // is CADtools' only once it has answered (asked at OK).
    g_.scaleFactor = g_.scaleFactorInForce();
    cadScaleBox.giveUpFocus();
}

// Text that is not a number is told, and the field shows the precision in force again, which OK then keeps; a
// number beyond the limits is told and the field shows the nearest one.
void mvPrefs::onCurvePrecisionField() {
    const qor::NumericField field = precisionSpec();
    const qor::FieldReading read =
        qor::readField(field, precisionField.text(), qor::fieldValue(field, g_.stepDist));
    if (read.taken()) {
        precisionField.giveUpFocus();
        return;
    }
    precisionField.setText(qor::fieldText(field, read.outcome == qor::FieldReading::Outcome::OutOfRange ? read.value
                                                                                                        : g_.stepDist));
    qor::tellProblem(field, read);
}

void mvPrefs::onFocusOnlyClick() { hdi::core::Widget::giveFocusToHost(); }

}  // namespace mv
