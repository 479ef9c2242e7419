/*
 * Starts a host session with the plug-in linked in and gives the tests helpers that act on its
 * widgets and read back what came of it. The constructor leaves one document open, three panels
 * shown and the isometric view set; the destructor stops the session and deletes its data folder.
 * The alert helpers share one read position in the session's alert log, so reading alerts uses
 * them up.
 */
#include "panels_fixture.h"

#include "tests/support/app_data.h"

#include <filesystem>
#include <fstream>

namespace uitest {

PanelsTest::PanelsTest()
    : appData(qortest::freshAppDataForThisTest("ui")), session(qortest::hostOptionsFor(appData)) {
    session.loadLinked(&PluginMain, "Quorvane");
    EXPECT_TRUE(session.start());
    session.newDocument();
    session.flush();
    for (const hdi::core::Widget* w : {static_cast<const hdi::core::Widget*>(&plugin().ui.controlBar.window),
                                       static_cast<const hdi::core::Widget*>(&plugin().ui.projection.window),
                                       static_cast<const hdi::core::Widget*>(&plugin().ui.extrude.window)})
        EXPECT_TRUE(ui().showWindow(w->handle())) << ui().lastRefusal();
    isometric();
    // Alerts raised during start-up are skipped, so a test's first newAlerts() holds only its own.
    alertsSeen_ = session.alerts().size();
}

PanelsTest::~PanelsTest() {
    // Stopped by hand because the session member outlives this body, and its folder is deleted
    // next.
    session.stop();
    std::filesystem::remove_all(appData);
}

const qorhost::WidgetRecord& PanelsTest::record(const hdi::core::Widget& w) {
    const qorhost::WidgetRecord* r = ui().widget(w.handle());
    if (!r) throw std::runtime_error("no such widget");
    return *r;
}

bool PanelsTest::enter(const hdi::core::Widget& field, const std::string& text) {
    return ui().enterText(field.handle(), text);
}

bool PanelsTest::click(const hdi::core::Widget& w, std::uint32_t modifiers) { return ui().click(w.handle(), modifiers); }

std::string PanelsTest::storedPreference(const std::string& key) {
    std::ifstream file(std::filesystem::path(appData) / "Morvain" / "Quorvane 23" / "Preferences");
    const std::string quoted = "\"" + key + "\"";
    // The quotes and the space on both sides make the whole key match, not a longer key containing
    // it.
    for (std::string line; std::getline(file, line);)
        if (line.find(" " + quoted + " ") != std::string::npos) return line;
    return {};
}

std::vector<std::string> PanelsTest::newAlerts() {
    std::vector<std::string> out;
    const auto& log = session.alerts();
    for (std::size_t i = alertsSeen_; i < log.size(); ++i) out.push_back(log[i].text);
    alertsSeen_ = log.size();
    return out;
}

void PanelsTest::expectViewApplied(const ApplyViewCase& c) {
    SCOPED_TRACE(std::to_string(c.tilt) + " " + std::to_string(c.turn) + " " + std::to_string(c.spin));
    if (c.alert) {
        EXPECT_EQ(newAlerts(), std::vector<std::string>{c.alert});
        // The view must still be isometric(): axes at 30 and 30 give a tilt of asin(tan 30°) =
        // 35.26439.
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, 35.26439, 1e-4);
    } else {
        EXPECT_EQ(newAlerts(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, c.appliedTilt, 1e-9);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, c.appliedTurn, 1e-9);
    }
}

int PanelsTest::picture(const hdi::core::Widget& w) {
    const auto& images = record(w).images;
    return images.empty() ? 0 : images.front();
}

void PanelsTest::isometric() {
    session.host().runEvent([&] { plugin().setProjectionFromAxes(30, 30); });
}

void PanelsTest::measure(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to, std::uint32_t modifiers) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(session.selectTool("QorMeasureTool"));
    session.mouseDown(from, modifiers);
    ASSERT_TRUE(session.dragTo(to, modifiers));
    session.mouseUp(to, modifiers);
}

}  // namespace uitest
