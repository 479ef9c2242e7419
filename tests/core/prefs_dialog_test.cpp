// The "Quorvane Preferences" dialog, opened from the preferences menu item and worked as a user would.

#include "plugin_session.h"

#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/prefs.h"

#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using Script = std::function<void(qorhost::Interface&, QorHandle)>;

// The text field with this tooltip (the precision's label has the same one).
QorHandle field(qorhost::Interface& u, QorHandle dialog, const std::string& tooltip) {
    for (QorHandle c : u.widget(dialog)->children)
        if (const auto* r = u.widget(c); r->kind == kQorTextFieldWidget && r->tooltip == tooltip) return c;
    return 0;
}

class PrefsDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.session.start()); }

    qorhost::Interface& ui() { return s.session.ui(); }
    // Opens the dialog and runs `script` in it; the script ends it.
    void open(const Script& script) {
        ui().onDialog("Quorvane Preferences", script, true);
        ASSERT_EQ(s.session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        ASSERT_TRUE(ui().failures().empty()) << ui().failures().front();
    }
    // Enters texts by the field's tooltip, then OK or Cancel.
    void enter(const std::vector<std::pair<std::string, std::string>>& fields, bool ok = true) {
        open([&](qorhost::Interface& u, QorHandle d) {
            for (const auto& [tip, text] : fields) u.enterText(field(u, d, tip), text);
            ok ? u.pressOK(d) : u.pressCancel(d);
        });
    }
    std::string fieldText(const std::string& tip) {
        std::string text;
        open([&](qorhost::Interface& u, QorHandle d) {
            text = u.widget(field(u, d, tip))->text;
            u.pressCancel(d);
        });
        return text;
    }

    coretest::PluginSession s{coretest::hostOptions(coretest::freshAppData("prefs-dialog"))};
};

const std::string kStroke = "Set the Qor Line tool width at startup";
const std::string kPrecision = "Set the curve precision (between 0.001 and 1)";
const std::string kRatio = "Set the ratio for scaled measurements (e.g., 1:48 for 1/4 in = 1 foot)";
const std::string kSnap = "Set the cursor snap distance from anchor points";

}  // namespace

TEST_F(PrefsDialog, TwentySixWidgetsAtTheirFrames) {
    const QorHandle d = ui().window("Quorvane Preferences");
    ASSERT_NE(d, 0u);
    const qorhost::WidgetRecord& dialog = *ui().widget(d);
    EXPECT_EQ(dialog.frame.width, 340);
    const struct {
        int kind;
        double x, y, w;
        const char* text;
    } expected[] = {
        {kQorCheckboxWidget, 16, 16, 308, "Use common reference points"},
        {kQorCheckboxWidget, 16, 40, 308, "Rotate ellipses when projecting"},
        {kQorCheckboxWidget, 16, 64, 308, "Always copy art when projecting"},
        {kQorBoxWidget, 16, 88, 308, "Help text"},
        {kQorRadioButtonWidget, 28, 112, 268, "None"},
        {kQorRadioButtonWidget, 28, 132, 268, "At top of the screen"},
        {kQorRadioButtonWidget, 28, 152, 268, "Next to cursor"},
        {kQorLabelWidget, 46, 173, 40, "Color:"},
        {kQorColorWellWidget, 88, 172, 30, ""},
        {kQorCheckboxWidget, 140, 175, 60, "Dim"},
        {kQorLabelWidget, 16, 212, 244, "Cursor snap (in pixels):"},
        {kQorTextFieldWidget, 166, 212, 60, "3"},
        {kQorLabelWidget, 16, 236, 244, "Curve tangent precision:"},
        {kQorTextFieldWidget, 166, 236, 60, "0.1"},
        {kQorCheckboxWidget, 16, 262, 308, "Use cursor crosshairs"},
        {kQorCheckboxWidget, 16, 286, 308, "Use CADtools axonometric view"},
        {kQorCheckboxWidget, 16, 310, 308, "Use CADtools scale (overrides ratio)"},
        {kQorLabelWidget, 16, 334, 85, "Scale ratio 1 :"},
        {kQorTextFieldWidget, 101, 332, 60, "1"},
        {kQorLabelWidget, 16, 358, 80, "Scale units:"},
        {kQorPopupMenuWidget, 101, 358, 180, nullptr},
        {kQorLabelWidget, 16, 388, 130, "Default stroke width:"},
        {kQorTextFieldWidget, 146, 386, 90, "0.5 pt"},  // room for the width's bound in millimetres
        {kQorCheckboxWidget, 16, 412, 308, "Save draw settings in document"},
        {kQorCheckboxWidget, 16, 436, 308, "Save light settings in document"},
        {kQorCheckboxWidget, 16, 460, 308, "Key presses during drag  toggle draw options"},
    };
    // The dialog's own OK and Cancel come first; the 26 controls follow in the order they were added.
    std::vector<const qorhost::WidgetRecord*> controls;
    for (QorHandle c : dialog.children)
        if (const auto* r = ui().widget(c); !(r->kind == kQorButtonWidget && (r->text == "OK" || r->text == "Cancel")))
            controls.push_back(r);
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto& e = expected[i];
        EXPECT_EQ(controls[i]->kind, e.kind);
        EXPECT_EQ(controls[i]->frame.x, e.x);
        EXPECT_EQ(controls[i]->frame.y, e.y);
        EXPECT_EQ(controls[i]->frame.width, e.w);
        if (e.text) {
            EXPECT_EQ(controls[i]->text, e.text);
        }
        // Nothing overlaps the OK and Cancel row.
        EXPECT_LE(controls[i]->frame.y + controls[i]->frame.height,
                  ui().widget(ui().find(d, "OK", kQorButtonWidget))->frame.y);
    }
    EXPECT_EQ(ui().widget(ui().findAt(d, 30, 114))->radioGroup, ui().widget(ui().findAt(d, 30, 154))->radioGroup);
    EXPECT_EQ(ui().widget(ui().findAt(d, 20, 66))->tooltip.empty(), false);
    std::vector<std::string> units;
    for (const auto& e : controls[20]->entries) units.push_back(e.id + "=" + e.title);
    EXPECT_EQ(units, (std::vector<std::string>{"x=Document ruler units", "mm=Millimeters", "cm=Centimeters",
                                              "m=Meters", "in=Inches", "ft=Feet", "fi=Feet/inches (0' 0\")"}));
}

TEST_F(PrefsDialog, OkAppliesAndCancelDoesNot) {
    open([](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "None"));
        u.click(u.find(d, "Use cursor crosshairs"));
        u.enterText(field(u, d, kSnap), "5,5");
        u.pressCancel(d);
    });
    EXPECT_TRUE(gGlobals.useHelpText);
    EXPECT_FALSE(gGlobals.useXhairCursor);
    EXPECT_EQ(gGlobals.snapDist, 3);
    EXPECT_EQ(fieldText(kSnap), "3") << "Cancel shows the settings again";

    open([](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "None"));
        u.click(u.find(d, "Use cursor crosshairs"));
        u.click(u.find(d, "Dim"));
        u.enterText(field(u, d, kSnap), "5,5");
        u.pressOK(d);
    });
    EXPECT_FALSE(gGlobals.useHelpText);
    EXPECT_TRUE(gGlobals.useXhairCursor);
    EXPECT_EQ(gGlobals.snapDist, 5.5);
    EXPECT_EQ(gGlobals.helpColor.opacity, 0.5);
    // Opened again, "None" is the one chosen, and OK keeps help text off.
    open([](qorhost::Interface& u, QorHandle d) {
        EXPECT_EQ(u.widget(u.find(d, "None"))->value, 1);
        EXPECT_EQ(u.widget(u.find(d, "Next to cursor"))->value, 0);
        u.pressOK(d);
    });
    EXPECT_FALSE(gGlobals.useHelpText);
}

TEST_F(PrefsDialog, DefaultStrokeWidthWithItsUnit) {
    const struct {
        const char* typed;
        bool metric;
        double points;
        const char* shown;
    } cases[] = {
        {"1 mm", true, 2.8346456692913384, "1 mm"},
        {"2", true, 2 * 2.8346456692913384, "2 mm"},  // no unit: the unit in use
        {"3 PT", false, 3, "3 pt"},
        {"2", false, 2, "2 pt"},
        {"1 mm 2 pt", false, 2, "2 pt"},  // text left over after the unit: refused, nothing changes
        {"2 pt mm", false, 2, "2 pt"},
        {"mm", false, 2, "2 pt"},         // no number changes nothing
        {"-4 pt", false, 2, "2 pt"},
        {"1,5MM", true, 1.5 * 2.8346456692913384, "1.5 mm"},
        {"2.5e-1 pt", false, 0.25, "0.25 pt"},
        // Fractions, sums and other units read as in every length field; the unit shown stays unless the
        // text ends in one the width is shown in.
        {"1/2in", false, 36, "36 pt"},
        {"1 1/2pt", false, 1.5, "1.5 pt"},
        {"3/4 mm", true, 0.75 * 2.8346456692913384, "0.75 mm"},
        // Plain operands of a sum are points, as in every length field; the width shows with the digits that
        // give it back.
        {"30+5", true, 35, "12.347222 mm"},
        {"1 in", true, 72, "25.4 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enter({{kStroke, c.typed}});
        EXPECT_EQ(gGlobals.useMetricStrokes, c.metric);
        EXPECT_DOUBLE_EQ(gGlobals.defaultWt, c.points);
        EXPECT_EQ(fieldText(kStroke), c.shown);
    }
}

// Text left over after a field's number (and the unit the field names) is refused with the field's own message,
// and the setting stays; the number with an exponent, or with the field's unit, reads.
TEST_F(PrefsDialog, TextLeftOverAfterTheNumberIsRefusedInEveryField) {
    const std::string snapAlert = "Please enter a valid cursor snap distance.";
    const std::string precisionAlert = "Please enter a valid curve tangent precision.";
    const std::string ratioAlert = "Please enter a valid scale ratio.";
    const std::string strokeAlert = "Please enter a valid default stroke width.";
    const std::string strokeRangeAlert = "The default stroke width must be above 0 pt and at most 1000000 pt.";
    const struct {
        std::string tip, typed;
        double mvGlobals::*setting;
        double value;  // the setting afterwards
        std::string alert;
    } cases[] = {
        {kSnap, "15 qq", &mvGlobals::snapDist, 3, snapAlert},
        {kSnap, "8 px", &mvGlobals::snapDist, 8, ""},
        {kSnap, "1e1", &mvGlobals::snapDist, 10, ""},
        {kSnap, "4.5.6", &mvGlobals::snapDist, 10, snapAlert},
        {kPrecision, "0.5 qq", &mvGlobals::stepDist, 0.1, precisionAlert},
        {kPrecision, "2.5e-1", &mvGlobals::stepDist, 0.25, ""},
        {kRatio, "1:48", &mvGlobals::scaleRatio, 1, ratioAlert},
        {kRatio, "48 ft", &mvGlobals::scaleRatio, 1, ratioAlert},
        {kRatio, "4.8e1", &mvGlobals::scaleRatio, 48, ""},
        {kStroke, "2 pt qq", &mvGlobals::defaultWt, 0.5, strokeAlert},
        {kStroke, "3pt", &mvGlobals::defaultWt, 3, ""},
        {kStroke, "1/2in 2", &mvGlobals::defaultWt, 3, strokeAlert},
        {kStroke, "30+5", &mvGlobals::defaultWt, 35, ""},
        {kStroke, "0 pt", &mvGlobals::defaultWt, 35, strokeRangeAlert},
        {kStroke, "2e6", &mvGlobals::defaultWt, 35, strokeRangeAlert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t alerts = s.session.alerts().size();
        enter({{c.tip, c.typed}});
        EXPECT_DOUBLE_EQ(gGlobals.*c.setting, c.value);
        ASSERT_EQ(s.session.alerts().size(), alerts + (c.alert.empty() ? 0 : 1));
        if (!c.alert.empty()) {
            EXPECT_EQ(s.session.alerts().back().text, c.alert);
        }
    }
}

TEST_F(PrefsDialog, CurvePrecisionIsHeldWithinItsLimits) {
    const std::string range = "Curve tangent precision must be within 0.001 and 1";
    const struct {
        const char* typed;
        const char* field;  // after the commit
        std::string alert;
        double applied;
    } cases[] = {
        {"0,5", "0,5", "", 0.5}, {"2", "1", range, 1}, {"0.0001", "0.001", range, 0.001},
        // not a number: told, and the field shows the precision in force
        {"abc", "0.001", "Please enter a valid curve tangent precision.", 0.001},
        {"0.25", "0.25", "", 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t alerts = s.session.alerts().size();
        open([&](qorhost::Interface& u, QorHandle d) {
            const QorHandle f = field(u, d, kPrecision);
            u.enterText(f, c.typed);
            EXPECT_EQ(u.widget(f)->text, c.field);
            u.pressOK(d);
        });
        EXPECT_EQ(s.session.alerts().size(), alerts + (c.alert.empty() ? 0 : 1));
        if (!c.alert.empty()) {
            EXPECT_EQ(s.session.alerts().back().text, c.alert);
        }
        EXPECT_DOUBLE_EQ(gGlobals.stepDist, c.applied);
    }
    // Never committed, a precision of 0 still never reaches the setting, nor does a word: OK tells either.
    const std::size_t alerts = s.session.alerts().size();
    open([](qorhost::Interface& u, QorHandle d) {
        u.setText(field(u, d, kPrecision), "0");
        u.pressOK(d);
    });
    EXPECT_EQ(gGlobals.stepDist, 0.001);
    open([](qorhost::Interface& u, QorHandle d) {
        u.setText(field(u, d, kPrecision), "fine");
        u.pressOK(d);
    });
    EXPECT_EQ(gGlobals.stepDist, 0.001);
    EXPECT_EQ(s.session.alerts().size(), alerts + 2);
}

// Every field shows what it holds: a ratio, a snap distance or a precision with the digits it needs, a stroke width
// too small to show refused as 0 is. OK with nothing changed then tells nothing and changes nothing, also where the
// field's four decimals leave digits out (a width of 1/3 mm).
TEST_F(PrefsDialog, OkWithNothingChangedKeepsEveryValue) {
    // The bounds in the unit typed.
    const std::string strokeRange = "The default stroke width must be above 0 pt and at most 1000000 pt.";
    const std::string strokeRangeMm = "The default stroke width must be above 0 mm and at most 352777.78 mm.";
    const struct {
        std::string tip, typed, shown, alert;
    } typed[] = {
        {kRatio, "0.00001", "0.00001", ""},
        {kRatio, "3.14159", "3.14159", ""},
        {kSnap, "1e-7", "0.0000001", ""},
        {kSnap, "2.123456", "2.123456", ""},
        {kPrecision, "0.00123", "0.00123", ""},
        {kStroke, "1/3 mm", "0.3333 mm", ""},
        {kStroke, "0.00001 mm", "0.3333 mm", strokeRangeMm},
        {kStroke, "0.00005 mm", "0.3333 mm", strokeRangeMm},  // would show as 0.0001 mm, twice what it is
        {kStroke, "1e-7 pt", "0.3333 mm", strokeRange},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        const std::size_t alerts = s.session.alerts().size();
        enter({{t.tip, t.typed}});
        ASSERT_EQ(s.session.alerts().size(), alerts + (t.alert.empty() ? 0 : 1));
        if (!t.alert.empty()) {
            EXPECT_EQ(s.session.alerts().back().text, t.alert);
        }
        EXPECT_EQ(fieldText(t.tip), t.shown);
    }
    const double values[] = {gGlobals.scaleRatio, gGlobals.snapDist, gGlobals.stepDist, gGlobals.defaultWt};
    EXPECT_EQ(values[0], 3.14159);
    EXPECT_EQ(values[1], 2.123456);
    EXPECT_EQ(values[2], 0.00123);
    EXPECT_DOUBLE_EQ(values[3], 2.8346456692913384 / 3);
    const std::size_t alerts = s.session.alerts().size();
    for (int i = 0; i < 2; ++i) enter({});
    EXPECT_EQ(s.session.alerts().size(), alerts);
    const double after[] = {gGlobals.scaleRatio, gGlobals.snapDist, gGlobals.stepDist, gGlobals.defaultWt};
    EXPECT_TRUE(std::equal(std::begin(values), std::end(values), std::begin(after)));
    EXPECT_TRUE(gGlobals.useMetricStrokes);

    // The smallest ratio the field takes shows, OK keeps it, and the scale label tells it.
    enter({{kRatio, "0.000001"}});
    EXPECT_EQ(fieldText(kRatio), "0.000001");
    enter({});
    EXPECT_EQ(gGlobals.scaleRatio, 0.000001);
    EXPECT_EQ(qor::describeDrawingScale(), "Ratio 1:0.000001, document ruler units");
    EXPECT_EQ(s.session.alerts().size(), alerts);
}

// A precision of 13 digits and more is beyond the limit like any other: clamped, with the field's alert.
TEST_F(PrefsDialog, APrecisionTooLargeToReadIsClamped) {
    for (const char* typed : {"1e13", "99999999999999", "1e400"}) {
        SCOPED_TRACE(typed);
        enter({{kPrecision, "0.25"}});
        const std::size_t alerts = s.session.alerts().size();
        open([&](qorhost::Interface& u, QorHandle d) {
            const QorHandle f = field(u, d, kPrecision);
            u.enterText(f, typed);
            EXPECT_EQ(u.widget(f)->text, "1");
            u.pressOK(d);
        });
        EXPECT_EQ(gGlobals.stepDist, 1);
        ASSERT_EQ(s.session.alerts().size(), alerts + 1);
        EXPECT_EQ(s.session.alerts().back().text, "Curve tangent precision must be within 0.001 and 1");
    }
}

// The ratio committed, the units chosen and the CADtools boxes apply as they change, so that what shows them
// follows at once; OK keeps them, Cancel puts back what was in force when the dialog opened.
TEST_F(PrefsDialog, ScaleRatioUnitsAndCadBoxesApplyAtOnceAndCancelTakesThemBack) {
    const std::string range = "The scale ratio must be a number from 0.000001 to 1000000.";
    const std::string invalid = "Please enter a valid scale ratio.";
    const struct {
        const char* typed;
        double ratio;
        std::string alert;
    } cases[] = {{"48", 48, ""},       {"0", 48, range},        {"-2", 48, range},       {"-48", 48, range},
                 {"banana", 48, invalid}, {"nan", 48, invalid},  {"1e-320", 48, range},   {"1e300", 48, range},
                 {"2000000", 48, range}, {"0.0000001", 48, range}, {"1000000", 1000000, ""},
                 {"2,5", 2.5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t alerts = s.session.alerts().size();
        open([&](qorhost::Interface& u, QorHandle d) {
            u.enterText(field(u, d, kRatio), c.typed);
            EXPECT_EQ(gGlobals.scaleRatio, c.ratio) << "at once";
            EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1 / c.ratio);
            u.pressOK(d);
        });
        EXPECT_EQ(gGlobals.scaleRatio, c.ratio);
        EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1 / c.ratio);
        ASSERT_EQ(s.session.alerts().size(), alerts + (c.alert.empty() ? 0 : 1));
        if (!c.alert.empty()) {
            EXPECT_EQ(s.session.alerts().back().text, c.alert);
        }
    }
    open([&](qorhost::Interface& u, QorHandle d) {
        u.enterText(field(u, d, kRatio), "12");
        EXPECT_EQ(gGlobals.scaleRatio, 12) << "at once";
        u.pressCancel(d);
    });
    EXPECT_EQ(gGlobals.scaleRatio, 2.5);
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1 / 2.5);

    gGlobals.cadValid = true;
    gGlobals.cadScaleFactor = 1.0 / 96;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        open([&](qorhost::Interface& u, QorHandle d) {
            u.click(u.find(d, "Use CADtools scale (overrides ratio)"));
            u.click(u.find(d, "Use CADtools axonometric view"));
            u.choose(u.findAt(d, 110, 362), "Feet");
            EXPECT_TRUE(gGlobals.useCADtoolsScale && gGlobals.useCADtoolsQor);
            EXPECT_EQ(gGlobals.scaleUnits, "ft");
            EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1.0 / 96) << "the scale the box chose is in force at once too";
            if (ok) u.pressOK(d);
            else u.pressCancel(d);
        });
        EXPECT_EQ(gGlobals.useCADtoolsScale, ok);
        EXPECT_EQ(gGlobals.useCADtoolsQor, ok);
        EXPECT_EQ(gGlobals.scaleUnits, ok ? "ft" : "x");
        EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, ok ? 1.0 / 96 : 1 / 2.5) << "at OK the CADtools scale replaces the ratio";
    }
    // Unticked, the ratio is in force again.
    open([](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Use CADtools scale (overrides ratio)"));
        u.pressOK(d);
    });
    EXPECT_FALSE(gGlobals.useCADtoolsScale);
    EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1 / 2.5);
}

TEST_F(PrefsDialog, DocumentStorageBoxesAndTabOrder) {
    open([](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Save draw settings in document"));
        u.click(u.find(d, "Key presses during drag  toggle draw options"));
        u.pressOK(d);
    });
    EXPECT_FALSE(gGlobals.useDocDrawSettings);
    EXPECT_TRUE(gGlobals.useDocLightSettings);
    EXPECT_FALSE(gGlobals.useDraggingHotKeys);
    const QorHandle d = ui().window("Quorvane Preferences");
    std::vector<QorHandle> expected{field(ui(), d, kSnap), field(ui(), d, kPrecision), field(ui(), d, kRatio)};
    EXPECT_EQ(ui().widget(d)->tabOrder, expected);
}
