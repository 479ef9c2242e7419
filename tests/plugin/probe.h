#pragma once
// What the test plug-in saw, and hooks through which a test acts from inside the plug-in's callbacks (as
// the plug-in itself would call the host). Readable only when the plug-in is linked into the test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testplugin {

struct Probe {
    // The plug-in's own gate: when false every life-cycle callback returns at once.
    bool enabled = true;
    std::vector<std::string> events;

    // Called from inside the named callbacks when set.
    std::function<void()> onDrag, onMouseUp, onMouseDown, onUpdate, onNotifyEdits, onSelectionChanged,
        onBeforeIsolation, onIsolationChanged, onBeforeExpand, onTimer, onMenu;
    std::function<void(std::uint64_t art)> onUpdateArt;

    // Results of the plug-in's own checks.
    std::vector<std::string> acquiredSuites, missingSuites;
    int runsBefore = -1;           // host preference "runs" as read at start-up (-1 absent)
    double snapDistRead = 0;       // framework preference file value read at start-up
    bool snapDistWasReal = false;
    bool prefsLoaded = false;
    std::string prefsError;
    int lastConfirm = 0, lastYesNoCancel = 0;
    bool lastQuestion = false;
    int dragCount = 0;             // plug-in state that drag reverts never touch
    int appContextBalance = 0;
    std::string lastNumberText;

    void clear() { *this = Probe{}; }
};

Probe& probe();

}  // namespace testplugin
