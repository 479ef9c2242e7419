#pragma once
// The current fastener preset: the chosen row of the fastener size table converted to points (1/72 inch),
// with the shank length and the thread length the thread-length rule gives. The builders read only this.

#include <cstdint>
#include <string>

namespace qor {

struct FastenerPreset {
    std::int32_t specIndex = 0;  // the row's index
    std::int32_t group = 0;      // 1 numbered sizes, 2 fractional inch sizes, 3 metric sizes
    bool metric = false;
    std::string size;
    double shankLength = 0;  // the "fastenerLength" setting
    double threadLength = 0;
    double diameter = 0;
    double threadPitch = 0;  // distance between threads
    double coarsePitch = 0;
    double washerID = 0;
    double narrowOD = 0;
    double regularOD = 0;
    double wideOD = 0;
    double washerThickness = 0;
};

}  // namespace qor
