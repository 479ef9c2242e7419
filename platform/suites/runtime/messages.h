#pragma once
// The messages the stand-in host sends through PluginMain besides the life-cycle pair: each names a caller
// and a selector, and its message block starts with SPMessageData.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

// Life cycle.
inline constexpr const char* kSPInterfaceCaller = "SP Interface";
inline constexpr const char* kSPStartupSelector = "Startup";
inline constexpr const char* kSPShutdownSelector = "Shutdown";

// Notifiers: the selector is always "Notify"; the notifier's name says what happened.
inline constexpr const char* kNotifierCaller = "AI Notifier";
inline constexpr const char* kNotifySelector = "Notify";
inline constexpr const char* kApplicationStartedNotifier = "AI Application Started Notifier";
inline constexpr const char* kApplicationShutdownNotifier = "AI Application Shutdown Notifier";

struct QorNotifierMessage {
    SPMessageData d;
    const char* type = nullptr;     // the notifier's name
    QorHandle notifier = 0;         // the subscription being served
    const void* notifyData = nullptr;
};

// Menus.
inline constexpr const char* kMenuCaller = "AI Menu";
inline constexpr const char* kGoMenuItemSelector = "Go Menu Item";
inline constexpr const char* kUpdateMenuItemSelector = "Update Menu Item";

struct QorMenuMessage {
    SPMessageData d;
    QorHandle item = 0;  // 0 for the update sent before the menus show
};

// Tools.
inline constexpr const char* kToolCaller = "AI Tool";
inline constexpr const char* kSelectToolSelector = "AI Select Tool";
inline constexpr const char* kReselectToolSelector = "AI Reselect Tool";
inline constexpr const char* kDeselectToolSelector = "AI Deselect Tool";
inline constexpr const char* kTrackToolCursorSelector = "AI Track Tool Cursor";
inline constexpr const char* kToolMouseDownSelector = "AI Tool Mouse Down";
inline constexpr const char* kToolMouseDragSelector = "AI Tool Mouse Drag";
inline constexpr const char* kToolMouseUpSelector = "AI Tool Mouse Up";

struct QorToolMessage {
    SPMessageData d;
    QorHandle tool = 0;
    double cursorX = 0.0;  // artboard points, y downward
    double cursorY = 0.0;
    std::uint32_t modifiers = 0;  // QorModifier bits held at the event
    std::int32_t clickCount = 0;
    double time = 0.0;  // seconds, the host clock
};

// One-shot timers.
inline constexpr const char* kTimerCaller = "AI Timer";
inline constexpr const char* kGoTimerSelector = "AI Go Timer";

struct QorTimerMessage {
    SPMessageData d;
    QorHandle timer = 0;
};

// Annotators.
inline constexpr const char* kAnnotationCaller = "AI Annotation";
inline constexpr const char* kDrawAnnotationSelector = "AI Draw Annotation";

struct QorAnnotatorMessage {
    SPMessageData d;
    QorHandle annotator = 0;
    QorHandle drawContext = 0;  // draw through the drawing suite with this context
};

// Key hooks.
inline constexpr const char* kKeyCaller = "Qor Key";
inline constexpr const char* kKeyDownSelector = "Key Down";

struct QorKeyMessage {
    SPMessageData d;
    QorHandle registration = 0;
    std::int32_t keyCode = 0;
    std::uint32_t modifiers = 0;
};

// Host actions played back.
inline constexpr const char* kActionManagerCaller = "Action Manager";
inline constexpr const char* kDoActionSelector = "Do Action";

struct AIActionValueBlock;  // opaque, see ai/action_manager_suite.h

struct QorActionMessage {
    SPMessageData d;
    const char* eventId = nullptr;
    AIActionValueBlock* parameters = nullptr;  // owned by the host for the duration of the message
    bool showDialog = false;
};

// Plug-in art.
inline constexpr const char* kPluginGroupCaller = "AI Plugin Group";
inline constexpr const char* kPluginGroupUpdateSelector = "AI Update";
inline constexpr const char* kPluginGroupNotifyEditsSelector = "AI Notify Edits";

struct QorPluginGroupMessage {
    SPMessageData d;
    QorHandle pluginGroup = 0;
    std::uint64_t art = 0;  // the document model's id of the plug-in art
};

// The host's Transform Again command, sent to the plug-in that registered for it.
inline constexpr const char* kTransformAgainCaller = "AI Transform Again";
inline constexpr const char* kTransformAgainSelector = "AI Go";

struct QorTransformAgainMessage {
    SPMessageData d;
};

// A message from one plug-in to another (caller and selector are theirs to agree on).
struct QorPluginToPluginMessage {
    SPMessageData d;
    void* data = nullptr;
    std::uint64_t size = 0;
};

}  // extern "C"
