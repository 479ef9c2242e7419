#pragma once
// The host's record of one loaded plug-in: its entry point, how it was loaded and the pointer it keeps
// between messages. Its address is the plug-in reference handed out with every message.

#include "platform/host/runtime/plugin_resources.h"
#include "platform/suites/sp_basic.h"

#include <string>

namespace qorhost {

struct PluginRecord {
    std::string name;             // set by the plug-in (setName) or by whoever loaded it
    std::string path;             // the module's file, empty for a linked entry
    PluginMainFn main = nullptr;
    void* module = nullptr;       // dlopen handle
    void* globals = nullptr;
    bool started = false;         // between a successful Startup and Shutdown
    PluginResources resources;    // the files it handed over at start-up: its pictures and IDTOFILE
};

}  // namespace qorhost
