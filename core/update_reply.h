#pragma once
// The maker's web site answers an update check with the latest version number of the plug-in, "-1" when the
// version asking is no longer supported, or "0" when the plug-in is not listed. The reply comes from the
// network and is not trusted: only a reply that is exactly such a number counts (a proxy's or captive
// portal's HTML page, an error body or anything else is no answer), and versions compare part by part as
// whole numbers, so "25.10" is newer than "25.9".

#include <string>
#include <string_view>
#include <vector>

namespace mv {

inline constexpr std::string_view kOwnVersion = "25.1";

struct UpdateReply {
    enum class Kind { Invalid, Version, Unsupported, NotListed };
    Kind kind = Kind::Invalid;
    std::vector<long> parts;  // the version's numbers, for Kind::Version
    std::string text;         // the version as the site wrote it (blanks around it removed)
};

// Reads a reply body. A version is whole numbers joined by dots, at most 9 digits each, optionally followed
// by a short tag of letters and digits ("3.0beta"); blanks and line ends around it are allowed.
UpdateReply parseUpdateReply(std::string_view body);

// The numbers of a version text such as "25.1"; empty when it is not one.
std::vector<long> versionParts(std::string_view version);

// <0, 0 or >0 as a is older than, the same as, or newer than b; missing parts count as 0.
int compareVersions(const std::vector<long>& a, const std::vector<long>& b);

// Outside text made safe to show in a label: control characters and what is not well-formed UTF-8 (broken,
// overlong or surrogate sequences) dropped, at most `maxBytes` bytes (cut at a character boundary).
std::string displayableText(std::string_view text, std::size_t maxBytes = 64);

}  // namespace mv
