#pragma once
// The host's number-to-text: at most `precision` decimals (0..10), trailing zeros and a trailing decimal
// separator dropped, no "-0". Not-a-number and infinities come out as "0".

#include <cmath>
#include <string>

namespace qorhost {

std::string formatReal(double value, int precision);

}  // namespace qorhost
