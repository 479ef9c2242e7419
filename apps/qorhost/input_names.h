#pragma once
// The names a script gives to modifier keys, keys and points, turned into what the host takes.

#include "platform/values/point.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace qorhost::app {

// "modifiers": a list of "shift", "alt" (or "option"), "ctrl" (or "cmd", "command": the host's Ctrl is
// Command on a Mac). Absent: none. A StepError names an unknown one.
std::uint32_t modifiersOf(const nlohmann::json& step, const char* key = "modifiers");

// A key by name: "up", "down", "left", "right", a letter, "escape", "enter", "tab", "space", "delete";
// nullopt when the name is unknown.
std::optional<int> keyCodeOf(const std::string& name);

// [x, y], two finite numbers; a StepError says what `what` should have been.
hdi::core::ArtboardPoint pointOf(const nlohmann::json& value, const std::string& what);

}  // namespace qorhost::app
