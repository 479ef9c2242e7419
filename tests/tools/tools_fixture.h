#pragma once
// The plug-in linked into this test program, started by the stand-in host with its interface built and one
// document open in the isometric view at zoom 1. Tools are driven as the host drives them: select, hover,
// press, drag, release and keys, with the modifier keys of each event.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "platform/host/runtime/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace toolstest {

inline constexpr std::uint32_t kShift = 1, kAlt = 2, kCtrl = 4;

class ToolsTest : public ::testing::Test {
protected:
    ToolsTest();
    ~ToolsTest() override;

    qor::Plugin& plugin() { return *qor::gPlugin; }
    qorhost::Host& host() { return session.host(); }
    qorhost::Document& doc() { return *session.document(); }

    void select(qor::Plugin::ToolIndex tool);
    // Press, drag through the points, release at the last (with the same modifiers throughout).
    void gesture(const std::vector<hdi::core::ArtboardPoint>& path, std::uint32_t modifiers = 0);
    // The canvas painted again, as after the tools ask for a redraw: what a test set by hand is drawn too.
    std::vector<qorhost::DrawOp> draw() {
        host().invalidateAnnotations();
        return session.drawAnnotations();
    }
    // A selected closed square path in the current layer, by its centre and side.
    hdi::core::Art square(hdi::core::ArtboardPoint centre, double side);
    hdi::core::ArtboardPoint centreOf(const hdi::core::Art& art);
    // The boolean preference as the preferences file on disk holds it.
    bool storedPref(const std::string& key);
    bool keyRegistered(int code);

    std::string appData;
    qorhost::Session session;
};

// Draw calls of one kind (and image id, for images).
std::vector<qorhost::DrawOp> opsOf(const std::vector<qorhost::DrawOp>& ops, qorhost::DrawOp::Kind kind, int image = 0);

}  // namespace toolstest
