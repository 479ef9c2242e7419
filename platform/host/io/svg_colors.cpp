/*
 * Turns the text of an SVG or CSS colour into an Rgb whose components run from 0 to 1.
 * parseColor() trims the text and picks a route: a leading # goes to parseHex(), a lowercased
 * rgb(...) to parseRgbFunction(), and what remains is looked up in a sorted table of names. Hex
 * texts and table entries both end as a packed integer that fromHex() splits, while rgb() computes
 * its components directly. A text that fits no route yields nullopt rather than a default colour,
 * so the caller decides what to do then.
 */
#include "platform/host/io/svg_colors.h"

#include "platform/host/io/svg_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace qorhost::svg {
namespace {

// Names must be lowercase, since parseColor() lowercases its key before the search and would not
// find an entry with a capital letter. The views point at string literals, so they stay valid for
// the whole run.
struct Named {
    std::string_view name;
    // Packed as 0xRRGGBB, the same layout parseHex() builds.
    std::uint32_t rgb;
};

// Sorted by name for binary search.
constexpr std::array kNamed{
    Named{"aliceblue", 0xf0f8ff},
    Named{"antiquewhite", 0xfaebd7},
    Named{"aqua", 0x00ffff},
    Named{"aquamarine", 0x7fffd4},
    Named{"azure", 0xf0ffff},
    Named{"beige", 0xf5f5dc},
    Named{"bisque", 0xffe4c4},
    Named{"black", 0x000000},
    Named{"blanchedalmond", 0xffebcd},
    Named{"blue", 0x0000ff},
    Named{"blueviolet", 0x8a2be2},
    Named{"brown", 0xa52a2a},
    Named{"burlywood", 0xdeb887},
    Named{"cadetblue", 0x5f9ea0},
    Named{"chartreuse", 0x7fff00},
    Named{"chocolate", 0xd2691e},
    Named{"coral", 0xff7f50},
    Named{"cornflowerblue", 0x6495ed},
    Named{"cornsilk", 0xfff8dc},
    Named{"crimson", 0xdc143c},
    Named{"cyan", 0x00ffff},
    Named{"darkblue", 0x00008b},
    Named{"darkcyan", 0x008b8b},
    Named{"darkgoldenrod", 0xb8860b},
    Named{"darkgray", 0xa9a9a9},
    Named{"darkgreen", 0x006400},
    Named{"darkgrey", 0xa9a9a9},
    Named{"darkkhaki", 0xbdb76b},
    Named{"darkmagenta", 0x8b008b},
    Named{"darkolivegreen", 0x556b2f},
    Named{"darkorange", 0xff8c00},
    Named{"darkorchid", 0x9932cc},
    Named{"darkred", 0x8b0000},
    Named{"darksalmon", 0xe9967a},
    Named{"darkseagreen", 0x8fbc8f},
    Named{"darkslateblue", 0x483d8b},
    Named{"darkslategray", 0x2f4f4f},
    Named{"darkslategrey", 0x2f4f4f},
    Named{"darkturquoise", 0x00ced1},
    Named{"darkviolet", 0x9400d3},
    Named{"deeppink", 0xff1493},
    Named{"deepskyblue", 0x00bfff},
    Named{"dimgray", 0x696969},
    Named{"dimgrey", 0x696969},
    Named{"dodgerblue", 0x1e90ff},
    Named{"firebrick", 0xb22222},
    Named{"floralwhite", 0xfffaf0},
    Named{"forestgreen", 0x228b22},
    Named{"fuchsia", 0xff00ff},
    Named{"gainsboro", 0xdcdcdc},
    Named{"ghostwhite", 0xf8f8ff},
    Named{"gold", 0xffd700},
    Named{"goldenrod", 0xdaa520},
    Named{"gray", 0x808080},
    Named{"green", 0x008000},
    Named{"greenyellow", 0xadff2f},
    Named{"grey", 0x808080},
    Named{"honeydew", 0xf0fff0},
    Named{"hotpink", 0xff69b4},
    Named{"indianred", 0xcd5c5c},
    Named{"indigo", 0x4b0082},
    Named{"ivory", 0xfffff0},
    Named{"khaki", 0xf0e68c},
    Named{"lavender", 0xe6e6fa},
    Named{"lavenderblush", 0xfff0f5},
    Named{"lawngreen", 0x7cfc00},
    Named{"lemonchiffon", 0xfffacd},
    Named{"lightblue", 0xadd8e6},
    Named{"lightcoral", 0xf08080},
    Named{"lightcyan", 0xe0ffff},
    Named{"lightgoldenrodyellow", 0xfafad2},
    Named{"lightgray", 0xd3d3d3},
    Named{"lightgreen", 0x90ee90},
    Named{"lightgrey", 0xd3d3d3},
    Named{"lightpink", 0xffb6c1},
    Named{"lightsalmon", 0xffa07a},
    Named{"lightseagreen", 0x20b2aa},
    Named{"lightskyblue", 0x87cefa},
    Named{"lightslategray", 0x778899},
    Named{"lightslategrey", 0x778899},
    Named{"lightsteelblue", 0xb0c4de},
    Named{"lightyellow", 0xffffe0},
    Named{"lime", 0x00ff00},
    Named{"limegreen", 0x32cd32},
    Named{"linen", 0xfaf0e6},
    Named{"magenta", 0xff00ff},
    Named{"maroon", 0x800000},
    Named{"mediumaquamarine", 0x66cdaa},
    Named{"mediumblue", 0x0000cd},
    Named{"mediumorchid", 0xba55d3},
    Named{"mediumpurple", 0x9370db},
    Named{"mediumseagreen", 0x3cb371},
    Named{"mediumslateblue", 0x7b68ee},
    Named{"mediumspringgreen", 0x00fa9a},
    Named{"mediumturquoise", 0x48d1cc},
    Named{"mediumvioletred", 0xc71585},
    Named{"midnightblue", 0x191970},
    Named{"mintcream", 0xf5fffa},
    Named{"mistyrose", 0xffe4e1},
    Named{"moccasin", 0xffe4b5},
    Named{"navajowhite", 0xffdead},
    Named{"navy", 0x000080},
    Named{"oldlace", 0xfdf5e6},
    Named{"olive", 0x808000},
    Named{"olivedrab", 0x6b8e23},
    Named{"orange", 0xffa500},
    Named{"orangered", 0xff4500},
    Named{"orchid", 0xda70d6},
    Named{"palegoldenrod", 0xeee8aa},
    Named{"palegreen", 0x98fb98},
    Named{"paleturquoise", 0xafeeee},
    Named{"palevioletred", 0xdb7093},
    Named{"papayawhip", 0xffefd5},
    Named{"peachpuff", 0xffdab9},
    Named{"peru", 0xcd853f},
    Named{"pink", 0xffc0cb},
    Named{"plum", 0xdda0dd},
    Named{"powderblue", 0xb0e0e6},
    Named{"purple", 0x800080},
    Named{"rebeccapurple", 0x663399},
    Named{"red", 0xff0000},
    Named{"rosybrown", 0xbc8f8f},
    Named{"royalblue", 0x4169e1},
    Named{"saddlebrown", 0x8b4513},
    Named{"salmon", 0xfa8072},
    Named{"sandybrown", 0xf4a460},
    Named{"seagreen", 0x2e8b57},
    Named{"seashell", 0xfff5ee},
    Named{"sienna", 0xa0522d},
    Named{"silver", 0xc0c0c0},
    Named{"skyblue", 0x87ceeb},
    Named{"slateblue", 0x6a5acd},
    Named{"slategray", 0x708090},
    Named{"slategrey", 0x708090},
    Named{"snow", 0xfffafa},
    Named{"springgreen", 0x00ff7f},
    Named{"steelblue", 0x4682b4},
    Named{"tan", 0xd2b48c},
    Named{"teal", 0x008080},
    Named{"thistle", 0xd8bfd8},
    Named{"tomato", 0xff6347},
    Named{"turquoise", 0x40e0d0},
    Named{"violet", 0xee82ee},
    Named{"wheat", 0xf5deb3},
    Named{"white", 0xffffff},
    Named{"whitesmoke", 0xf5f5f5},
    Named{"yellow", 0xffff00},
    Named{"yellowgreen", 0x9acd32}};

// Dividing by 255 rather than 256 makes a full byte exactly 1.0. For 0xff8c00 the bytes 255, 140
// and 0 give 1.0, about 0.549 and 0.0.
Rgb fromHex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Handles both letter cases because parseColor() passes hex text on before lowercasing. The -1 for
// other characters is what parseHex() tests to refuse the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects the digits without the leading #. Lengths other than three and six are refused,
// including the CSS forms with alpha (four or eight digits), so v cannot overflow its 32 bits.
std::optional<Rgb> parseHex(std::string_view h) {
    if (h.size() != 3 && h.size() != 6) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : h) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
        // The short form doubles each digit: "f80" grows v to 0xff, then 0xff88, then 0xff8800,
        // the same as "ff8800".
        if (h.size() == 3) v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return fromHex(v);
}

// rgb(r, g, b) with 0..255 numbers or percentages; out-of-range components are clamped as CSS does.
std::optional<Rgb> parseRgbFunction(std::string_view args) {
    double c[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        args = trim(args);
        // The comma is required, so a list separated by spaces alone is refused.
        if (i > 0) {
            if (args.empty() || args.front() != ',') return std::nullopt;
            args = trim(args.substr(1));
        }
        // The loop relies on scanNumber() moving args past the number, as the tests for % and for
        // the next comma look at the front of what is left.
        auto n = scanNumber(args);
        if (!n) return std::nullopt;
        // Decided per component, so mixed forms pass: "50%, 0, 300" becomes 0.5, 0 and, after
        // clamping, 1.0.
        bool percent = !args.empty() && args.front() == '%';
        if (percent) args.remove_prefix(1);
        c[i] = std::clamp(percent ? *n / 100.0 : *n / 255.0, 0.0, 1.0);
    }
    // Anything after the third component, such as a fourth value for alpha, makes the whole text
    // invalid.
    if (!trim(args).empty()) return std::nullopt;
    return Rgb{c[0], c[1], c[2]};
}

}  // namespace

std::optional<Rgb> parseColor(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return parseHex(text.substr(1));
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char holds for non-ASCII bytes on many platforms.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // Both tests together guarantee at least five characters, so size() - 5 below cannot wrap.
    // "rgb(1,2,3)" has ten, and substr(4, 5) leaves "1,2,3".
    if (lower.starts_with("rgb(") && lower.back() == ')')
        return parseRgbFunction(std::string_view(lower).substr(4, lower.size() - 5));
    auto it = std::lower_bound(kNamed.begin(), kNamed.end(), std::string_view(lower),
                               [](const Named& n, std::string_view key) { return n.name < key; });
    // lower_bound() gives the first name not less than the key, which need not be a match: "blu"
    // lands on "blue" and must be refused here.
    if (it != kNamed.end() && it->name == lower) return fromHex(it->rgb);
    return std::nullopt;
}

}  // namespace qorhost::svg
