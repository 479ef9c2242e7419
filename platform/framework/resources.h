#pragma once
// The files the plug-in's module carries: its pictures (PNG files named as the "IDTOFILE" text maps their
// ids) and that text itself. The plug-in supplies them through its resources hook (client_hooks.h); the
// framework hands them to the host when the plug-in starts, so that the host can show each picture the
// plug-in names by id.

#include <string_view>

namespace hdi::core {

struct ResourceFile {
    std::string_view name;
    std::string_view bytes;
};

namespace internal {
// Gives every file of the plug-in's resources to the host (start-up).
void handResourcesToHost(void* pluginRef);
}  // namespace internal

}  // namespace hdi::core
