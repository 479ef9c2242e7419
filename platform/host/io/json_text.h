#pragma once
// JSON text as people read it and tools diff it: objects with one member a line, arrays of plain values
// on one line, numbers in their shortest exact form. The same value always gives the same text.

#include <nlohmann/json.hpp>

#include <string>

namespace qorhost {

std::string prettyJson(const nlohmann::ordered_json& j);

// The shortest decimal that reads back as the same float, as a double (0.1f -> 0.1, not
// 0.10000000149011612), so single-precision values are written as they were meant.
double shortestFloatValue(float f);

}  // namespace qorhost
