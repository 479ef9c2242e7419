#pragma once
// The host's folders: where its Symbols presets live, the user's desktop, and a working folder the plug-in
// may write into. Each is empty when the host knows no such folder.

#include <string>

namespace hdi::core {

std::string symbolsPresetsFolder();
std::string desktopFolder();
std::string workingFolder();

}  // namespace hdi::core
