// libFuzzer target for the reply of the update check, which comes from the network: whatever arrives, the
// reader gives a kind it can act on, and the text it may show is short, valid UTF-8 without control characters.

#include "core/update_reply.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string_view>

using qor::fuzzing::require;

namespace {

// Walks the text one character at a time, checking the lead byte, the length and the continuation
// bytes. An empty text passes, as a cap of 0 requires.
bool validShownText(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 fits no pattern and gets 0, which is refused below.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const mv::UpdateReply reply = mv::parseUpdateReply(body);
    using K = mv::UpdateReply::Kind;
    if (reply.kind == K::Version || reply.kind == K::NotListed) {
        require(!reply.parts.empty(), "a version without numbers");
        require(reply.text.size() <= 64, "a version text longer than a reply may be");
        const auto own = mv::versionParts(mv::kOwnVersion);
        const int ab = mv::compareVersions(reply.parts, own), ba = mv::compareVersions(own, reply.parts);
        // Swapping the arguments must flip the sign, or two versions could each count as newer
        // than the other.
        require((ab > 0) == (ba < 0) && (ab == 0) == (ba == 0), "version comparison is not antisymmetric");
        // Only the leading digits and dots are read again, so "1.2 beta" is compared through
        // "1.2".
        require(mv::versionParts(reply.text.substr(0, reply.text.find_first_not_of("0123456789."))).size() ==
                    reply.parts.size(),
                "the version's numbers do not read back");
    } else {
        require(reply.parts.empty(), "numbers without a version");
    }
    // A cap of 3 can fall inside a character: of two 2-byte characters only the first fits.
    for (std::size_t cap : {std::size_t{0}, std::size_t{3}, std::size_t{64}}) {
        const std::string shown = mv::displayableText(body, cap);
        require(shown.size() <= cap, "shown text longer than its cap");
        require(validShownText(shown), "shown text has control characters or broken UTF-8");
    }
    return 0;
}
