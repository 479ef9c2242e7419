#pragma once
// Menu groups and items. A group or item lives under one of the host's menu groups (named by a code) or
// inside a group the plug-in made. An item with an empty text is a separator.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorMenuSuite = "Qor Menu Suite";
inline constexpr int kQorMenuSuiteVersion = 1;

struct QorMenuSuite {
    // parentGroup 0 places the group under the host group hostGroupCode.
    QorErr (*addGroup)(void* pluginRef, std::int32_t hostGroupCode, QorHandle parentGroup, const char* name,
                       std::int32_t options, QorHandle* group);
    QorErr (*removeGroup)(QorHandle group);
    // Every group the host knows, its own and the plug-ins', in menu order.
    std::int32_t (*groupCount)();
    QorHandle (*groupAt)(std::int32_t index);
    // Texts returned stay valid until the next call into this suite.
    const char* (*groupName)(QorHandle group);

    QorErr (*addItem)(void* pluginRef, std::int32_t hostGroupCode, QorHandle group, const char* text,
                      QorHandle* item);
    QorErr (*removeItem)(QorHandle item);
    QorErr (*setItemText)(QorHandle item, const char* text);
    const char* (*itemText)(QorHandle item);
    QorErr (*setItemEnabled)(QorHandle item, bool enabled);
    bool (*isItemEnabled)(QorHandle item);
    QorErr (*setItemChecked)(QorHandle item, bool checked);
    bool (*isItemChecked)(QorHandle item);
};

}  // extern "C"
