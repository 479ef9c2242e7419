#pragma once
// A stand-in for the CADtools plug-in: answers the three questions Quorvane asks it (version, current
// scale, current axonometric view) by writing its record at the fixed offsets of the message block.
// The unit tests call it from an entry linked into the test program; the cadtools module loads it into
// qorhost as a plug-in of its own. Tests can make it answer badly or not at all.

#include "platform/suites/sp_basic.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qortest {

struct FakeCad {
    std::int16_t major = 11, minor = 1, patch = 6;
    double factor = 0.25, angle = 60, tilt = 20;
    // A selector's answer code (no answer written), and changes made to an answer after it is written.
    std::map<std::string, QorErr> errors;
    std::map<std::string, std::function<void(unsigned char*)>> tamper;

    struct Seen {
        std::string caller, selector;
        std::uint64_t size;
        std::vector<unsigned char> block;  // as it came in
    };
    std::vector<Seen> seen;
    std::vector<std::string> selectors() const;

    // One message from the plug-in: caller "HDI_CADTOOLS" and one of the selectors, with the block and its
    // size. Other callers are ignored; an unknown selector or a block too small for its record is
    // kQorUnhandledMsg.
    QorErr answer(const std::string& caller, const std::string& selector, unsigned char* block, std::uint64_t size);
};

// The fixed little-endian fields of the records.
void put16(unsigned char* b, std::size_t at, std::int16_t v);
void putDouble(unsigned char* b, std::size_t at, double v);
void putText(unsigned char* b, std::size_t at, const std::string& s);

}  // namespace qortest
