#pragma once
// The plug-in linked into this test program, started by the stand-in host with its interface built and one
// document open in the isometric view. Widgets are reached through the plug-in's own members and acted on
// through the host's interface, as a user would.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "ui/interface_state.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace uitest {

// A view handed to the Projection panel by "Apply to Projection panel" (Auxiliary Projection) or "Apply tilt
// and turn to Projection panel" (Transformations), and what comes of it.
struct ApplyViewCase {
    double tilt, turn, spin;
    const char* alert;  // nullptr: applied
    double appliedTilt, appliedTurn;
    const char* told = nullptr;  // the message of a tilt brought to the main projection's range
};
inline constexpr ApplyViewCase kApplyViewCases[] = {
    {120, 45, 0, nullptr, 30, 45},
    {100, 45, 0, nullptr, 10, 45},
    {-100, 45, 0, nullptr, -10, 45},
    {20, 120, 0, nullptr, 20, 30},
    {20, -10, 0, "Cannot apply a main projection with Turn value -10", 0, 0},
    // Refused as shown: a turn of 210 the panels show as -150 is named so, not as brought back by a quarter.
    {120, 210, 0, "Cannot apply a main projection with Turn value -150", 0, 0},
    {20, 45, 15, "Cannot apply a main projection without a vertical Y axis", 0, 0},
    // A whole turn either way keeps Y upright; a half turn turns it over.
    {20, 45, 360, nullptr, 20, 45},
    {20, 45, -360, nullptr, 20, 45},
    {20, 45, 180, "Cannot apply a main projection without a vertical Y axis", 0, 0},
    // A spin is read as the panels show it: one they show as 0 keeps Y upright, the least they show does not.
    {20, 45, 0.00004, nullptr, 20, 45},
    {20, 45, -359.99996, nullptr, 20, 45},
    {20, 45, 0.0002, "Cannot apply a main projection without a vertical Y axis", 0, 0},
    {20, 45, -0.00011, "Cannot apply a main projection without a vertical Y axis", 0, 0},
    // So are the tilt and the turn: what they show as a bound is that bound, the least beyond it is refused.
    {20, -0.00001, 0, nullptr, 20, 0},
    {20, 90.00004, 0, nullptr, 20, 90},
    {20, 180.00004, 0, nullptr, 20, 90},
    {20, -0.0002, 0, "Cannot apply a main projection with Turn value -0.0002", 0, 0},
    {-90.00004, 0, 0, nullptr, -89, 0, "Tilt value must be between -89 and 89"},
    {180.00004, 0, 0, nullptr, 89, 0, "Tilt value must be between -89 and 89"},
    // Looking straight down Y (a tilt shown as 90 either way) a view has no turn of its own: the main projection
    // stops at the tilt its field keeps, with the turn.
    {89.99996, 30, 0, nullptr, 89, 30, "Tilt value must be between -89 and 89"},
    {-89.99996, 30, 0, nullptr, -89, 30, "Tilt value must be between -89 and 89"},
    {89.5, 60, 0, nullptr, 89, 60, "Tilt value must be between -89 and 89"},
    {89.00004, 30, 0, nullptr, 89, 30},
    {-179.00004, 30, 0, nullptr, -89, 30},
};

class PanelsTest : public ::testing::Test {
protected:
    PanelsTest();
    ~PanelsTest() override;

    std::string appData;
    qorhost::Session session;
    qorhost::Interface& ui() { return session.ui(); }
    qor::Plugin& plugin() { return *qor::gPlugin; }
    qor::InterfaceState& state() { return plugin().ui; }

    const qorhost::WidgetRecord& record(const hdi::core::Widget& w);
    bool enter(const hdi::core::Widget& field, const std::string& text);
    bool click(const hdi::core::Widget& w, std::uint32_t modifiers = 0);
    // The line of the preferences file on disk that holds `key` ("bool \"useRefPts\" true"); empty if none.
    std::string storedPreference(const std::string& key);
    // The texts of the alerts shown since the last call.
    std::vector<std::string> newAlerts();
    // The light 1x picture id a widget shows.
    int picture(const hdi::core::Widget& w);
    void isometric();
    // One drag of the Measure tool, as the user measures on the artboard (modifiers held throughout).
    void measure(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to, std::uint32_t modifiers = 0);
    // After an "Apply ..." of the case's view, made while the current view was tilt 35.26439, turn 45: the
    // case's alert with that view kept, or the case's tilt and turn applied, told only of a tilt brought back.
    void expectViewApplied(const ApplyViewCase& c);

private:
    std::size_t alertsSeen_ = 0;
};

}  // namespace uitest
