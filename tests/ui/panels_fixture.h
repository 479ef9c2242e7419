#pragma once
// The plug-in linked into this test program, started by the stand-in host with its interface built and one
// document open in the isometric view. Widgets are reached through the plug-in's own members and acted on
// through the host's interface, as a user would.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace uitest {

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
    // The texts of the alerts shown since the last call.
    std::vector<std::string> newAlerts();
    // The light 1x picture id a widget shows.
    int picture(const hdi::core::Widget& w);
    void isometric();
    // One drag of the Measure tool, as the user measures on the artboard (modifiers held throughout).
    void measure(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to, std::uint32_t modifiers = 0);

private:
    std::size_t alertsSeen_ = 0;
};

}  // namespace uitest
