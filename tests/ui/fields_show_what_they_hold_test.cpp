// A field's text reads back the value it holds: a stroke width typed with more digits than its field shows is held
// as the field shows it, so typing the text shown again is that width; and a value is judged as typed, not as it
// rounds for the field: an arc extent just short of a whole turn is no extent beyond the range, and what keeps it
// from being an arc is told.

#include "panels_fixture.h"

#include "core/measurement_parse.h"
#include "core/prefs.h"
#include "ui/arc_dialog.h"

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
        for (const char* typed : {"0.12345 pt", "0.00015 mm", "2.71828 mm"}) {
            SCOPED_TRACE(std::string(f.name) + ": " + typed);
            f.enter(typed);
            // The text the field shows, read as a width, is what it holds (the widths keep single precision).
            const std::string shown = f.shown();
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

}  // namespace
