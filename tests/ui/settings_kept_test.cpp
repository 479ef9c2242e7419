// Settings kept where the user set them: "Use common reference points" through every control that sets it, and
// "Use default draw settings", which brings back the draw values and nothing else.

#include "panels_fixture.h"

#include "core/drawing_scale.h"
#include "core/prefs.h"
#include "ui/interface_state.h"
#include "ui/shapes_state.h"
#include "tools/drag_keys.h"

#include "platform/framework/alerts.h"

#include <functional>

namespace uitest {
namespace {

class SettingsKeptTest : public PanelsTest {
protected:
    // The host's next run on the same preferences, the document kept open.
    void restart() {
        session.stop();
        ASSERT_TRUE(session.loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(session.start());
        session.flush();
        for (const hdi::core::Widget* w : {static_cast<const hdi::core::Widget*>(&state().controlBar.window),
                                           static_cast<const hdi::core::Widget*>(&state().projection.window)})
            ASSERT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
        newAlerts();
    }
    void gesture(const char* tool, std::uint32_t key) {
        ASSERT_TRUE(session.selectTool(tool));
        session.mouseDown({100, 300});
        session.dragTo({140, 270});
        if (key) {
            ASSERT_TRUE(session.pressKey(static_cast<int>(key)));
        }
        session.dragTo({150, 260});
        // Saved as the user set it, also while the drag holds the points off.
        EXPECT_EQ(storedPreference("useRefPts"), std::string("bool \"useRefPts\" ") +
                                                      (gGlobals.refPtsSetting() ? "true" : "false"));
        session.mouseUp({150, 260});
    }
    void preferencesDialog(bool useRefPts) {
        ui().onDialog("Quorvane Preferences", [useRefPts](qorhost::Interface& u, QorHandle d) {
            const QorHandle box = u.find(d, "Use common reference points");
            if (u.widget(box)->value != (useRefPts ? 1 : 0)) u.click(box);
            u.pressOK(d);
        }, true);
        ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    }
};

// Each control that turns the reference points off turns "alwaysShowRefPts" off with them, so the next start
// keeps them off; the Preferences dialog did not, and they came back on.
TEST_F(SettingsKeptTest, ReferencePointsTurnedOffStayOffAfterARestart) {
    const std::vector<std::pair<const char*, std::function<void()>>> callers{
        {"the Preferences dialog", [&] { preferencesDialog(false); }},
        {"the control bar's toggle", [&] { ASSERT_TRUE(click(state().controlBar[qor::bar::RefPtToggle])); }},
        {"the Projection panel's toggle", [&] { ASSERT_TRUE(click(state().projection[qor::proj::RefPtToggle])); }},
        {"R during a Line tool drag", [&] { gesture("QorLineTool", qor::letterKeyCode('R')); }},
        {"R during a Rectangle tool drag", [&] { gesture("QorRectTool", qor::letterKeyCode('R')); }},
        {"the menu's Hide Qor Reference Points",
         [&] { ASSERT_EQ(session.invokeMenu("Hide Qor Reference Points"), qorhost::Session::MenuResult::Invoked); }},
    };
    for (const auto& [name, turnOff] : callers) {
        SCOPED_TRACE(name);
        session.advanceClock(1);  // no double click with the last one
        gGlobals.setRefPtsSetting(true);
        gGlobals.alwaysShowRefPts = true;
        qor::savePreferences();
        turnOff();
        EXPECT_FALSE(gGlobals.useRefPts);
        EXPECT_FALSE(gGlobals.alwaysShowRefPts);
        restart();
        EXPECT_FALSE(gGlobals.useRefPts);
        EXPECT_FALSE(gGlobals.alwaysShowRefPts);
        // Turned on again in the dialog, they are on after the next start.
        preferencesDialog(true);
        restart();
        EXPECT_TRUE(gGlobals.useRefPts);
    }
}

// A drag key pressed while a drawing drag holds the points off saves the settings: the file keeps the user's
// reference points, not the drag's, whatever the key.
TEST_F(SettingsKeptTest, DragKeysDuringADrawingDragSaveTheUsersReferencePoints) {
    for (const char* tool : {"QorRectTool", "QorEllipseTool", "QorArcTool"}) {
        for (const char key : {'C', 'E', 'W', 'H', 'J', 'A'}) {
            SCOPED_TRACE(std::string(tool) + " " + key);
            gGlobals.setRefPtsSetting(true);
            qor::savePreferences();
            gesture(tool, qor::letterKeyCode(key));
            EXPECT_EQ(storedPreference("useRefPts"), "bool \"useRefPts\" true");
            EXPECT_TRUE(gGlobals.useRefPts);
            if (key == 'H') {  // three states; back to where it began
                gesture(tool, qor::letterKeyCode(key));
                gesture(tool, qor::letterKeyCode(key));
            } else {
                gesture(tool, qor::letterKeyCode(key));
            }
        }
    }
}

// "Use default draw settings" answered Yes or No brings back the draw values of the preferences alone: the
// document's light and the drawing scale in force stay, and every label says that scale.
TEST_F(SettingsKeptTest, DefaultDrawSettingsKeepTheDocumentsLightAndScale) {
    ASSERT_TRUE(ui().showWindow(state().drawSettings.window.handle()));
    ASSERT_TRUE(ui().showWindow(state().lighting.window.handle()));
    for (const int answer : {hdi::core::kAlertYes, hdi::core::kAlertNo}) {
        SCOPED_TRACE(answer);
        session.newDocument("Drawing " + std::to_string(answer));
        session.flush();
        gGlobals.useDocDrawSettings = true;
        ui().onDialog("Quorvane Preferences", [](qorhost::Interface& u, QorHandle d) {
            for (QorHandle c : u.widget(d)->children)
                if (u.widget(c)->kind == kQorTextFieldWidget && u.widget(c)->text == "1") u.enterText(c, "48");
            u.pressOK(d);
        }, true);
        ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        ASSERT_TRUE(enter(plugin().lighting.lightTiltField, "5"));
        ASSERT_TRUE(click(state().drawSettings[qor::draw::FillShaded]));
        ASSERT_EQ(gGlobals.scaleRatio, 48);
        session.queueAlertAnswer(answer);
        ASSERT_TRUE(ui().chooseFlyout(state().drawSettings.window.handle(), "Use default draw settings"));
        EXPECT_EQ(gGlobals.extrudeFillMode, 2) << "the default draw values";
        EXPECT_EQ(gGlobals.lightTilt, 5) << "the document's light";
        EXPECT_EQ(gGlobals.scaleRatio, 48);
        EXPECT_DOUBLE_EQ(gGlobals.scaleFactor, 1.0 / 48);
        EXPECT_EQ(state().controlBar[qor::bar::ScaleLabel].text(), qor::describeDrawingScale());
        EXPECT_NE(qor::describeDrawingScale().find("1:48"), std::string::npos) << qor::describeDrawingScale();
        // Saved, the document keeps its light and its scale.
        const qorhost::Dictionary* record = session.document()->documentDictionary().getDictionary("mvQorDataDict");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getReal("lightTilt").value_or(0), 5);
        EXPECT_EQ(record->getReal("scaleRatio").value_or(0), 48);
        ASSERT_TRUE(session.closeDocument());
    }
}

}  // namespace
}  // namespace uitest
