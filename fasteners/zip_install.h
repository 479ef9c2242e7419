#pragma once
// Unpacking a downloaded zip archive into a folder, refusing anything that could write outside it.

#include <cstdint>
#include <string>

namespace qor {

struct ZipInstallLimits {
    std::uint64_t maxArchiveBytes = 64u << 20;
    std::uint64_t maxEntries = 2000;
    std::uint64_t maxUnpackedBytes = 256u << 20;
};

// Why an entry name is refused ("" when it is safe): empty, absolute, a drive letter or colon, a
// backslash, a NUL, or a ".." part. "." parts are dropped from `cleaned`.
std::string checkZipEntryName(const std::string& name, std::string& cleaned);

// Checks the whole archive in memory (it opens as a zip, every entry name is safe, the entry count and
// the unpacked size stay within the limits, `requiredFile` is among the entries), unpacks it into a new
// private folder beside `folder`, and only then moves what it holds into `folder` (that folder itself takes
// its place when there is none), replacing items of the same names: all of them or, when a move fails, none
// (each one made is taken back). Folder entries, symbolic links and "__MACOSX" are not written.
// Returns "" on success, else what was wrong; on failure `folder` is left as it was.
std::string installZipArchive(const std::string& bytes, const std::string& folder, const std::string& requiredFile,
                              const ZipInstallLimits& limits = {});

}  // namespace qor
