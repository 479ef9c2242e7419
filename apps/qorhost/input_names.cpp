/*
 * Turns the loosely typed JSON and text of a script step into the exact values the host works
 * with. Shapes are checked before values are read, so a malformed step ends in a StepError with a
 * readable reason and not in an exception of the JSON library. The conversions share no state, and
 * an unknown key name gives an empty result, which leaves the message to the caller.
 */
#include "apps/qorhost/input_names.h"

#include "apps/qorhost/step_table.h"
#include "platform/suites/runtime/handles.h"

#include <cctype>
#include <cmath>

namespace qorhost::app {

std::uint32_t modifiersOf(const nlohmann::json& step, const char* key) {
    auto it = step.find(key);
    if (it == step.end()) return 0;
    const std::string where = std::string("\"") + key + "\"";
    if (!it->is_array()) throw StepError(where + " must be a list such as [\"shift\", \"alt\"]");
    std::uint32_t bits = 0;
    for (const auto& m : *it) {
        if (!m.is_string()) throw StepError(where + " must list names of modifier keys");
        const std::string name = m.get<std::string>();
        // Flags are combined with OR, so order and repeats do not matter: ["alt", "option"] gives
        // the same bits as ["alt"]. Case matters here, unlike in keyCodeOf().
        if (name == "shift") bits |= kQorShiftKey;
        else if (name == "alt" || name == "option") bits |= kQorAltKey;
        else if (name == "ctrl" || name == "cmd" || name == "command") bits |= kQorCtrlKey;
        else throw StepError("unknown modifier \"" + name + "\" (use shift, alt, ctrl or cmd)");
    }
    return bits;
}

std::optional<int> keyCodeOf(const std::string& name) {
    // The framework's codes: arrows from 300 by tens, letters 2100 + 10 x their place in the alphabet.
    // The keys it gives no code keep numbers of this host's own, apart from both ranges.
    struct Named {
        const char* name;
        int code;
    };
    static constexpr Named kNamed[] = {{"up", 300},     {"down", 310},  {"left", 320},  {"right", 330},
                                       {"escape", 200}, {"enter", 210}, {"tab", 220},   {"space", 230},
                                       {"delete", 240}};
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for a non-ASCII byte.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& k : kNamed)
        if (lower == k.name) return k.code;
    // "a" gives 2100 + 10 * 1 = 2110 and "Z", lowered above, 2100 + 10 * 26 = 2360.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return 2100 + 10 * (lower[0] - 'a' + 1);
    return std::nullopt;
}

hdi::core::ArtboardPoint pointOf(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw StepError("bad point: " + what + " must be [x, y], not " + value.dump());
    const double x = value[0].get<double>(), y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) throw StepError("bad point: " + what + " must be finite");
    return {x, y};
}

}  // namespace qorhost::app
