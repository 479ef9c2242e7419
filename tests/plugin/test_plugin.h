#pragma once
// A small plug-in that exercises the stand-in platform the way the product does: the four life-cycle
// callbacks, tools, menus, notifiers, host messages, an annotator, key hooks, timers, alerts, host actions
// and both kinds of preferences. It is not part of the product.

#include "platform/framework/annotator.h"
#include "platform/framework/menu_group.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/notifier.h"
#include "platform/framework/plugin.h"
#include "platform/framework/preferences.h"
#include "platform/framework/tool.h"
#include "tests/plugin/test_panel.h"

#include <cstdint>
#include <vector>

namespace testplugin {

inline constexpr const char* kName = "Qor Test Plugin";
inline constexpr const char* kMoveEvent = "Qor_Test_Move";

class TestPlugin {
public:
    explicit TestPlugin(hdi::core::Plugin* framework);
    ~TestPlugin();

    void startup();
    void postStartup();
    void preShutdown();
    void shutdown();

private:
    void log(const std::string& e);
    // tools
    void onSelect();
    void onReselect();
    void onDeselect();
    void onTrack();
    void onMouseDown();
    void onDrag();
    void onMouseUp();
    // menus
    void updateMenus();
    void onAlpha();
    void onBeta();
    void onRecordMove();
    void onAsk();
    void onSchedule();
    void onNumbers();
    void onMakeObject();
    void onMute();
    void onSilentChange();
    void onAskPeer();
    void onShowPanel();
    // host notifiers and messages
    void onSelectionChanged();
    void onBeforeIsolation();
    void onIsolationChanged();
    void onDocumentChanged();
    void onSymbolsChanged();
    void onDocumentClosing();
    void onBeforeExpand();
    void onDoAction();
    void onUpdate();
    void onNotifyEdits();
    void onTransformAgain();
    // others
    void onDraw();
    void onArrowKey();
    void onTimer30();
    void onTimer3();
    void onSpaceDown();
    void drawShape(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to, bool final);
    void onSpaceUp();
    void onRulerUnits();

    hdi::core::Plugin* fw_;
    hdi::core::Tool toolA_, toolB_, toolC_;
    hdi::core::MenuGroup group_;
    hdi::core::MenuItem alpha_, beta_, record_, ask_, schedule_, numbers_, makeObject_, mute_, silent_, peer_, showPanel_, viewItem_;
    std::vector<hdi::core::Notifier> notifiers_;
    hdi::core::Annotator annotator_;
    std::uint32_t arrowKey_ = 0;
    hdi::core::Preferences prefs_;
    hdi::core::NumberPref snapDist_, runs_;
    hdi::core::StringPref units_;
    std::string prefsPath_;
    TestPanel panel_;
    hdi::core::ArtboardPoint pressAt_;
    int shapes_ = 0;
};

}  // namespace testplugin
