#pragma once
// Whole-file reads and safe writes for the document formats.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace qorhost {

// Throws IoError when the file cannot be read: missing, not a regular file, or larger than a document may be.
std::string readFileText(const std::filesystem::path& path);
// Writes next to the target and renames over it, so a failed write never leaves half a file in place
// of the old one. Throws IoError.
void writeFileText(const std::filesystem::path& path, std::string_view text);
// The same for text made piece by piece: `write` writes it into the stream it is given, so that a large
// document need not be gathered first.
void writeFileStreamed(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

}  // namespace qorhost
