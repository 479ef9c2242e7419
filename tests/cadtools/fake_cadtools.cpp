/*
 * Plays the answering side of a plug-in message by filling the caller's block with a fixed record.
 * FakeCad::answer logs the request, lets a planned error code end the call, then picks the record
 * by selector and block size. The put helpers write each field at its byte offset, and a tamper
 * hook runs last, so it can alter a finished answer.
 */
#include "fake_cadtools.h"

#include <cstring>

namespace qortest {

void put16(unsigned char* b, std::size_t at, std::int16_t v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// Shifting the copied bits puts the low byte first whatever the byte order of the machine.
void putDouble(unsigned char* b, std::size_t at, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

// The extra byte is the closing zero, so "Quarter" at 49 fills 49 to 56.
void putText(unsigned char* b, std::size_t at, const std::string& s) { std::memcpy(b + at, s.c_str(), s.size() + 1); }

std::vector<std::string> FakeCad::selectors() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.selector);
    return out;
}

QorErr FakeCad::answer(const std::string& caller, const std::string& sel, unsigned char* b, std::uint64_t size) {
    if (caller != "HDI_CADTOOLS") return kQorNoErr;
    // Copied before any field is written, so the log holds the request and not the answer, also
    // for calls that then fail.
    seen.push_back({caller, sel, size, b ? std::vector<unsigned char>(b, b + size) : std::vector<unsigned char>{}});
    if (errors.count(sel)) return errors[sel];
    if (!b) return kQorBadParameter;
    // The size must reach the end of the last field: 46 + 2 = 48.
    if (sel == "PUB_MSG_GET_VERSION" && size >= 48) {
        b[40] = 1;
        put16(b, 42, major);
        put16(b, 44, minor);
        put16(b, 46, patch);
    } else if (sel == "PUB_MSG_GET_CURR_SCALE" && size >= 1240) {
        b[48] = 1;
        putText(b, 49, "Quarter");
        putDouble(b, 1080, factor);
        putDouble(b, 1088, 1);
        putText(b, 1096, "in");
        b[1160] = '=';
        putDouble(b, 1168, 4);
        putText(b, 1176, "ft");
    } else if (sel == "PUB_MSG_GET_CURR_QOR_VIEW" && size >= 1136) {
        b[40] = 1;
        putText(b, 41, "Shop view");
        putDouble(b, 1072, angle);
        putDouble(b, 1080, tilt);
        putDouble(b, 1088, 25);
        putDouble(b, 1096, -35);
        b[1104] = 7;
        putDouble(b, 1112, 0.7);
        putDouble(b, 1120, 0.8);
        putDouble(b, 1128, 0.9);
    } else {
        return kQorUnhandledMsg;
    }
    if (tamper.count(sel)) tamper[sel](b);
    return kQorNoErr;
}

}  // namespace qortest
