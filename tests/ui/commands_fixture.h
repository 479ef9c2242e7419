#pragma once
// The plug-in linked into this test program, started by the stand-in host, with one open document and a
// known view. The face buttons have no panel to live in here, so a click is sent the way the host sends a
// widget event: one top-level event with the modifier keys held at that moment.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "geometry/projection.h"
#include "platform/host/runtime/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace uitest {

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest();
    ~CommandsTest() override;

    std::string appData;  // this test's own application data folder (before the session that uses it)
    qorhost::Session session;
    qorhost::Host& host() { return session.host(); }
    qorhost::Document& doc() { return *session.document(); }
    qor::Plugin& plugin() { return *qor::gPlugin; }

    // The current view of the plug-in (spin 0).
    void setView(double tilt, double turn);
    // A closed, selected rectangle.
    qorhost::ArtId rectangle(double left, double top, double right, double bottom);
    // Clicks a face button with the modifier keys held (hdi::core::ModifierKey bits).
    void click(void (qor::Plugin::*button)(), std::uint32_t modifiers = 0);
    // The anchors of a path.
    std::vector<hdi::core::ArtboardPoint> anchors(qorhost::ArtId path);
    // The seven common reference points set apart from each other; reference points in use.
    void setCommonPoints();
    std::string undoText();
    int artCount();
    // The selected art that is not a layer.
    std::vector<qorhost::ArtId> selectedArt();
};

// Anchors equal within 1e-6 points.
void expectAnchorsNear(const std::vector<hdi::core::ArtboardPoint>& actual,
                       const std::vector<hdi::core::ArtboardPoint>& expected);

}  // namespace uitest
