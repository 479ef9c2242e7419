// The yardstick of the whole projection job (projection_job_bench): a plain program that maps every coordinate
// of an SVG drawing's paths by an affine matrix, as a programmer would write it with pugixml alone. It loads
// the file, finds every path, reads each number of its data with std::from_chars, maps each pair by the
// matrix, writes each number with std::to_chars to four decimals without trailing zeros, and saves the file.
// The drawings it is run on hold paths of M, L, C and Z commands with absolute coordinates.
//
//     plain_svg_pass IN.svg OUT.svg
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The same map "Project to Left" makes of the front view in the standard view: x' = a x + c y + e,
// y' = b x + d y + f.
struct Affine {
    double a = std::cos(0.5235987755982988), b = std::sin(0.5235987755982988), c = 0, d = 1, e = 0, f = 0;
};

void appendNumber(std::string& out, double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    if (ec != std::errc()) return;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') out += '0';
    else out.append(buf, end);
}

// The path data with every coordinate pair mapped; false when a number does not read.
bool mapPathData(std::string_view d, const Affine& m, std::string& out) {
    out.clear();
    double pair[2];
    int have = 0;
    const char* p = d.data();
    const char* end = p + d.size();
    while (p < end) {
        const char ch = *p;
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            out += ch;
            have = 0;
            ++p;
        } else if (ch == ' ' || ch == ',' || ch == '\n' || ch == '\t' || ch == '\r') {
            ++p;
        } else {
            const auto [next, ec] = std::from_chars(p, end, pair[have]);
            if (ec != std::errc()) return false;
            p = next;
            if (++have == 2) {
                if (!std::isalpha(static_cast<unsigned char>(out.back()))) out += ' ';
                appendNumber(out, m.a * pair[0] + m.c * pair[1] + m.e);
                out += ' ';
                appendNumber(out, m.b * pair[0] + m.d * pair[1] + m.f);
                have = 0;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plain_svg_pass IN.svg OUT.svg\n");
        return 2;
    }
    pugi::xml_document xml;
    if (!xml.load_file(argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const Affine m;
    std::string mapped;
    for (pugi::xpath_node found : xml.select_nodes("//path")) {
        pugi::xml_attribute d = found.node().attribute("d");
        if (!mapPathData(d.value(), m, mapped)) {
            std::fprintf(stderr, "bad path data in %s\n", argv[1]);
            return 1;
        }
        d.set_value(mapped.c_str());
    }
    if (!xml.save_file(argv[2], "  ", pugi::format_indent, pugi::encoding_utf8)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
