#pragma once
// What start-up registers with the host: the fourteen tools with their callbacks and toolbox sets, the menu
// groups and items, the notifiers and host messages, and the annotator. The tables are in order of
// creation; the main object's members hold what they create, in the order the shut-down removes it.
//
// "baseT" (section "Mv" of the host preferences) is shared by the maker's plug-ins: between start-up and
// post-start-up it names the tool that heads their toolbox group, so that all their tools land in one.

#include "core/plugin.h"

#include <array>
#include <cstdint>

namespace qor {

using PluginMember = void (Plugin::*)();

inline constexpr int kToolIconKind = 10;  // PNG; the light and dark ids +1 and +2 are the 2x and 1.5x sizes
inline constexpr int kToolOptions = 33;

struct ToolSpec {
    const char* title;
    const char* internalName;
    int lightIcon;
    int darkIcon;
    Plugin::ToolIndex slot;
    // The tool whose set this one joins; the tool's own slot when it opens a new set (the first tool opens
    // the group as well).
    Plugin::ToolIndex setOf;
    PluginMember select;  // also the reselect callback
    PluginMember deselect;
    PluginMember trackCursor;
    PluginMember mouseDown;
    PluginMember drag;
    PluginMember mouseUp;
};
extern const std::array<ToolSpec, Plugin::kToolCount> kToolTable;

struct MenuGroupSpec {
    int hostGroupCode;
    const char* name;
};
extern const std::array<MenuGroupSpec, Plugin::kMenuGroupCount> kMenuGroupTable;

inline constexpr int kNoMenuGroup = -1;
inline constexpr std::size_t kSeparator = Plugin::kMenuItemCount;

struct MenuItemSpec {
    int group;          // index into kMenuGroupTable, or kNoMenuGroup for an item of a host menu group
    int hostGroupCode;  // where an item without a group goes
    const char* text;   // empty: a separator
    PluginMember callback;
    std::size_t slot;   // Plugin::MenuSlot, or kSeparator (separators are not kept)
};
extern const std::array<MenuItemSpec, 46> kMenuItemTable;

struct NotifierSpec {
    int code;  // framework notifier code
    PluginMember handler;
    std::size_t slot;  // index into Plugin::notifiers
};
// Notifiers 1..9 are subscribed before the message handlers, 10 and 11 after them.
extern const std::array<NotifierSpec, Plugin::kNotifierCount> kNotifierTable;
inline constexpr std::size_t kNotifiersBeforeHandlers = 9;

struct MessageHandlerSpec {
    int type;  // framework message type
    PluginMember handler;
};
extern const std::array<MessageHandlerSpec, 4> kMessageHandlerTable;

inline constexpr const char* kAnnotatorName = "qorAnnotatorID";

// "baseT": the tool number read (-2 when absent or 0), and the two writes.
std::int16_t readBaseToolNumber();
void storeBaseToolNumber(std::int16_t toolNumber);
void clearBaseToolNumber();

}  // namespace qor
