// A field's text reads back the value it holds: a stroke width typed with more digits than its field shows is held
// as the field shows it, so typing the text shown again is that width; and a value is judged as typed, not as it
// rounds for the field: an arc extent just short of a whole turn is no extent beyond the range, and what keeps it
// from being an arc is told.

#include "panels_fixture.h"

#include "core/measurement_parse.h"
#include "core/prefs.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/transformations_panel.h"

#include "platform/values/text_lines.h"

#include "platform/framework/ui/checkbox.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using uitest::PanelsTest;
namespace draw = qor::draw;

TEST_F(PanelsTest, AStrokeWidthIsHeldAsItsFieldShowsIt) {
    ASSERT_TRUE(ui().showWindow(state().drawSettings.window.handle()));
    if (!gGlobals.extrudeApplyWt) {
        ASSERT_TRUE(click(state().drawSettings[draw::ApplyWidths]));
    }
    mv::mvPrefs& prefs = *mv::gPrefs;
    struct Field {
        const char* name;
        std::function<void(const std::string&)> enter;
        std::function<double()> held;
        std::function<std::string()> shown;
    };
    const Field fields[] = {
        {"Preferences: default stroke width",
         [&](const std::string& text) {
             ui().onDialog("Quorvane Preferences", [&](qorhost::Interface& u, QorHandle d) {
                 u.enterText(prefs.strokeWidthField.handle(), text);
                 u.pressOK(d);
             }, true);
             ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
         },
         [] { return gGlobals.defaultWt; }, [&] { return prefs.strokeWidthField.text(); }},
        {"Draw Settings: outline width",
         [&](const std::string& text) { ASSERT_TRUE(enter(state().drawSettings[draw::OutlineField], text)); },
         [] { return gGlobals.extrudeOutlineWt; }, [&] { return state().drawSettings[draw::OutlineField].text(); }},
        {"Draw Settings: detail width",
         [&](const std::string& text) { ASSERT_TRUE(enter(state().drawSettings[draw::DetailField], text)); },
         [] { return gGlobals.extrudeDetailWt; }, [&] { return state().drawSettings[draw::DetailField].text(); }},
    };
    for (const Field& f : fields) {
        // The least step shown, in either unit, is that step once kept in single precision, not a width below it.
        for (const char* typed : {"0.12345 pt", "0.00015 mm", "2.71828 mm", "0.0001 mm", "0.0001 pt"}) {
            SCOPED_TRACE(std::string(f.name) + ": " + typed);
            f.enter(typed);
            // The text the field shows, read as a width, is what it holds (the widths keep single precision).
            const std::string shown = f.shown();
            EXPECT_EQ(shown, typed);
            double width = 0;
            bool metric = shown.ends_with("mm");
            ASSERT_TRUE(qor::parseStrokeWidth(shown, width, metric)) << shown;
            EXPECT_NEAR(f.held(), width, 1e-6 * std::max(1.0, width)) << shown;
            f.enter(shown);
            EXPECT_NEAR(f.held(), width, 1e-6 * std::max(1.0, width)) << "entered again";
        }
    }
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
}

// An extent just short of a whole turn is within the range the field names: it is judged as typed, and told as
// too close to a whole turn to make an arc; a whole turn less a tenth of a degree makes one.
TEST_F(PanelsTest, AnArcExtentIsJudgedAsTyped) {
    struct Case {
        const char* extent;
        const char* told;  // nullptr: made
    };
    const char* const close = "The arc extent is too close to 0 or to a whole turn to make an arc.";
    for (const Case& c : {Case{"359.99999", close}, Case{"-359.99999", close}, Case{"359.9", nullptr},
                          Case{"360", "The arc extent must be greater than -360\xC2\xB0 and less than 360\xC2\xB0."}}) {
        SCOPED_TRACE(c.extent);
        ui().onDialog("Create Arc", [&](qorhost::Interface& u, QorHandle d) {
            const qor::ArcDialog& a = plugin().arcDialog;
            u.enterText(a[qor::arcdlg::StartField].handle(), "0");
            u.enterText(a[qor::arcdlg::ExtentField].handle(), c.extent);
            u.enterText(a[qor::arcdlg::RadiusField].handle(), "20");
            u.pressOK(d);
        }, true);
        newAlerts();
        session.host().runEvent([&] {
            plugin().updateArcDialog(true);
            plugin().showArcDialog();
        });
        if (c.told) {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{c.told});
        } else {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{});
            EXPECT_DOUBLE_EQ(plugin().operationParams.arcExtent, 359.9);
        }
    }
}

// One rule for the digits a length field shows: as many as fit the field, in the face the host draws it in, while
// the field holds the whole length typed. A long distance in the Extrude, Auxiliary Projection, Transformations and
// Draw Settings fields.
TEST_F(PanelsTest, ALongLengthShowsTheDigitsItsFieldHasRoomFor) {
    for (QorHandle w : {state().auxProjection.window.handle(), state().transformations.window.handle(),
                        state().drawSettings.window.handle()})
        ASSERT_TRUE(ui().showWindow(w)) << ui().lastRefusal();
    session.host().runEvent([] {
        hdi::core::Art a = hdi::core::Art::newRect({100, 100, 160, 140});
        a.select();
    });
    ASSERT_TRUE(click(plugin().xform[qor::xf::Create])) << ui().lastRefusal();
    if (!gGlobals.extrudeLayered) {
        ASSERT_TRUE(click(state().drawSettings[draw::Layered]));
    }
    gGlobals.scaleUnits = "mm";
    const hdi::core::Widget* fields[] = {&state().extrude[qor::extr::DistanceField],
                                         &state().auxProjection[qor::auxp::DistanceField],
                                         &plugin().xform[qor::xf::ExtrusionField],
                                         &state().drawSettings[draw::LayerDepthField]};
    for (const hdi::core::Widget* f : fields) {
        SCOPED_TRACE(f->tooltip().empty() ? std::to_string(f->frame().left) : f->tooltip());
        ASSERT_TRUE(enter(*f, "123456.7891 mm"));
        const qorhost::WidgetRecord& r = record(*f);
        const double size = r.style(kQorTextStyle) == 10 ? 9 : 10;
        // From 3 in, to a unit inside the right edge.
        EXPECT_LE(3 + hdi::core::textWidth(r.text, size), r.frame.width - 1) << r.text;
        double shown = 0;
        ASSERT_TRUE(qor::parseMeasurement(r.text, shown, "mm", qor::RulerUnits::Points)) << r.text;
        EXPECT_NEAR(shown, 123456.7891 * 72 / 25.4, 0.6) << r.text;  // fewer decimals, not another length
    }
    EXPECT_NEAR(state().extrudeDistance.value, 123456.7891 * 72 / 25.4, 1e-6);
    EXPECT_NEAR(plugin().auxPanel.distance.value, 123456.7891 * 72 / 25.4, 1e-6);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
}

}  // namespace
