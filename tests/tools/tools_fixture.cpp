/*
 * Gives each test its own host session over a fresh data folder, and removes both afterwards.
 * Gestures go in as session events, direct changes to the plug-in or art run inside runEvent, and
 * results are read back from registered keys, draw calls or the preferences file.
 */
#include "tools_fixture.h"

#include "core/prefs.h"
#include "tests/support/app_data.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/preferences.h"

#include <algorithm>
#include <filesystem>

namespace toolstest {

ToolsTest::ToolsTest() : appData(qortest::freshAppDataForThisTest("tools")), session(qortest::hostOptionsFor(appData)) {
    session.loadLinked(&PluginMain, "Quorvane");
    EXPECT_TRUE(session.start());
    session.newDocument();
    session.flush();
    host().runEvent([&] { plugin().setProjectionFromAxes(30, 30); });
}

ToolsTest::~ToolsTest() {
    // Members outlive this body, so the session can be stopped before its folder is deleted.
    session.stop();
    std::filesystem::remove_all(appData);
}

void ToolsTest::select(qor::Plugin::ToolIndex tool) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(session.selectTool(plugin().tools[tool].internalName()));
}

void ToolsTest::gesture(const std::vector<hdi::core::ArtboardPoint>& path, std::uint32_t modifiers) {
    session.mouseDown(path.front(), modifiers);
    // A single-point path skips this loop and is a plain click; an empty one is undefined at
    // front().
    for (std::size_t i = 1; i < path.size(); ++i) session.dragTo(path[i], modifiers);
    session.mouseUp(path.back(), modifiers);
}

hdi::core::Art ToolsTest::square(hdi::core::ArtboardPoint c, double side) {
    hdi::core::Art art;
    host().runEvent([&] {
        const double h = side / 2;
        art = hdi::core::Art::newRect({c.x - h, c.y - h, c.x + h, c.y + h});
        art.select();
    });
    return art;
}

hdi::core::ArtboardPoint ToolsTest::centreOf(const hdi::core::Art& art) { return art.bounds().center(); }

bool ToolsTest::storedPref(const std::string& key) {
    hdi::core::Preferences file;
    // Read afresh from disk, so unsaved changes in memory don't show.
    EXPECT_TRUE(mv::gPrefs && file.load(mv::gPrefs->prefsPath));
    hdi::core::BoolPref pref;
    EXPECT_TRUE(file.getBoolPref(key, false, pref)) << key;
    return pref.boolValue();
}

bool ToolsTest::keyRegistered(int code) {
    const std::vector<int> keys = host().registeredKeys();
    return std::find(keys.begin(), keys.end(), code) != keys.end();
}

std::vector<qorhost::DrawOp> opsOf(const std::vector<qorhost::DrawOp>& ops, qorhost::DrawOp::Kind kind, int image) {
    std::vector<qorhost::DrawOp> out;
    // Order is kept; image 0 matches any image, and other kinds ignore it.
    for (const qorhost::DrawOp& op : ops)
        if (op.kind == kind && (kind != qorhost::DrawOp::Image || image == 0 || op.imageId == image)) out.push_back(op);
    return out;
}

}  // namespace toolstest
