#pragma once
// A host whose locale writes decimal commas.

#include "core/measurement_format.h"

#include <algorithm>
#include <string>

namespace qortest {

inline std::string commaHost(double value, int precision) {
    std::string text = qor::hostRealToText(value, precision);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace qortest
