#pragma once
// Files that come from outside (a preferences file, the host's own settings, a document, a symbol library)
// read whole, within bounds that both the plug-in and the host apply: only a regular file is read (a link is
// followed to one), never more than a bound, and whatever else lies in its place (a FIFO, a device, a link
// to either) is refused without a byte of it read and without waiting for a writer.

#include <cstdint>
#include <string>

namespace hdi::core {

// Settings files (the plug-in's preferences, the host's own): far beyond any settings a user keeps.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 4u << 20;
// Documents and symbol libraries: far beyond any drawing, and still one the host can hold in memory.
inline constexpr std::uint64_t kMaxDocumentFileBytes = 256u << 20;

struct OutsideFile {
    enum class Problem { None, Missing, NotAFile, Folder, TooLarge, Unreadable };
    Problem problem = Problem::None;
    std::string text;   // the whole file when there is no problem
    std::string error;  // what is wrong, for a message: "is a FIFO, not a file"
};

OutsideFile readOutsideFile(const std::string& path, std::uint64_t maxBytes);

// Keeps what lies at `path`, which could not be read, beside it under the first name of "<path>.unreadable",
// "<path>.unreadable 2", ... that is free, so that nothing kept before is written over. A regular file is
// copied (when the same content was kept before, that copy is found instead of another made). A link, or
// anything that is not a regular file, is moved there itself: its target is never read or copied, and the
// place is free for a new file. A folder stays where it is. Returns the kept name, or "" when none.
std::string keepUnreadableFile(const std::string& path);

// Keeps `text`, read whole from the file at `path` (through a link, if one lies there), beside it under the
// first free "<path>.unreadable" name, or finds the one that holds the same text. For a file that did read but
// holds lines a save would drop: the link, if any, stays where it is. Returns the kept name, or "" when none.
std::string keepReadText(const std::string& path, const std::string& text);

}  // namespace hdi::core
