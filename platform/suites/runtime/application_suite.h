#pragma once
// The host application: version, machine, input state, screen, documents, application context, other
// plug-ins, folders and the system browser.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorApplicationSuite = "Qor Application Suite";
inline constexpr int kQorApplicationSuiteVersion = 1;

struct QorApplicationSuite {
    std::int32_t (*majorVersion)();
    const char* (*versionText)();
    const char* (*machineID)();
    std::uint32_t (*modifierKeys)();
    std::uint32_t (*mouseButtons)();
    QorErr (*screenSize)(double* width, double* height);
    std::int32_t (*documentCount)();

    // Balanced around work the plug-in does on its own initiative inside a host message.
    QorErr (*pushAppContext)(void* pluginRef);
    QorErr (*popAppContext)(void* pluginRef);

    QorErr (*openURL)(const char* url);
    // The user's local application data folder (no trailing separator).
    const char* (*appDataFolder)();

    QorErr (*setPluginName)(void* pluginRef, const char* name);
    // Makes the plug-in the owner of plug-in art of this group name.
    QorErr (*addPluginGroup)(void* pluginRef, const char* name, QorHandle* group);

    // Other plug-ins by name, and messages to them. kQorSuiteNotFound when no such plug-in is loaded.
    bool (*hasPlugin)(const char* name);
    QorErr (*sendPluginMessage)(const char* pluginName, const char* caller, const char* selector, void* data,
                                std::uint64_t size);

    // Hands the keyboard focus back to the document window.
    QorErr (*focusDocumentWindow)();

    // The application's name as it shows it to the user ("Adobe Illustrator").
    const char* (*appName)();
};

}  // extern "C"
