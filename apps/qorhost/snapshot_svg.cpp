/*
 * Writes pieces of SVG to a stream the caller passes in: text, clip groups and pictures embedded
 * as PNG data. A script step goes through lookOf, which refuses bad values and gives a Look;
 * chooseImage turns a set of ids and that Look into an id, which PictureWriter looks up in the
 * host and draws. Coordinates pass through num, texts and file names through escaped, PNG bytes
 * through base64. Nothing is kept between calls, so elements stand in the order they were written.
 */
#include "apps/qorhost/snapshot_svg.h"

#include "apps/qorhost/step_table.h"
#include "platform/host/ui/picture_choice.h"
#include "platform/values/text_lines.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <sstream>

namespace qorhost::app {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Rounds to hundredths and drops trailing zeros: 3.14159 becomes 3.14 and 2.0 becomes 2.
std::string num(double v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // n is below 3 only in the last group; the absent bytes count as zero bits and their
        // digits become '='. "Hi" gives v = 0x486900, the digits 18, 6 and 36, and so "SGk=".
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

void textLines(std::ostream& o, double x, double y, const std::string& text, double size, const char* anchor,
               double width) {
    // Characters a line holds: a width of 100 at size 10 gives 100 / 5.5, so 18. At least 1 is
    // kept for a very narrow width; 0 is passed when no width was given.
    const std::size_t fits = width > 0 ? static_cast<std::size_t>(std::max(1.0, width / (0.55 * size))) : 0;
    const std::vector<std::string> lines = hdi::core::wrapAtBlanks(text, fits);
    o << "<text font-size=\"" << num(size) << "\" font-family=\"sans-serif\" text-anchor=\"" << anchor
      << "\" xml:space=\"preserve\">";
    for (std::size_t i = 0; i < lines.size(); ++i)
        o << "<tspan x=\"" << num(x) << "\" y=\"" << num(y + size + static_cast<double>(i) * (size + 2)) << "\">"
          << escaped(lines[i]) << "</tspan>";
    o << "</text>\n";
}

void openClip(std::ostream& o, const std::string& id, double x, double y, double width, double height) {
    // SVG takes a negative width or height as an error, so a frame smaller than nothing becomes an
    // empty clip that hides the whole group.
    o << "<clipPath id=\"" << id << "\"><rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\""
      << num(std::max(0.0, width)) << "\" height=\"" << num(std::max(0.0, height)) << "\"/></clipPath>\n"
      << "<g clip-path=\"url(#" << id << ")\">\n";
}

Look lookOf(const nlohmann::json& step) {
    Look look;
    if (step.contains("theme")) {
        const auto& t = step["theme"];
        if (!t.is_string() || (t != "light" && t != "dark"))
            throw StepError("\"theme\" is \"light\" or \"dark\", not " + t.dump());
        look.dark = t == "dark";
    }
    if (step.contains("scale")) {
        const auto& s = step["scale"];
        // The type is tested first, since get<double>() on a text would throw a JSON error and not
        // a StepError.
        if (!s.is_number() || std::find(std::begin(kPictureScales), std::end(kPictureScales), s.get<double>()) ==
                                  std::end(kPictureScales))
            throw StepError("\"scale\" is a display scale: 1, 1.5, 2, 3 or 4, not " + s.dump());
        look.scale = s.get<double>();
    }
    return look;
}

int chooseImage(const std::vector<int>& ids, const Look& look) { return qorhost::chooseImage(ids, look.dark, look.scale); }

std::string PictureWriter::at(std::ostream& o, int id, double x, double y, double opacity, double madeFor,
                              double missingSize) const {
    const std::optional<Picture> p = host_.picture(owner_, id);
    if (!p) {
        const double s = missingSize;
        o << "<g class=\"missing-picture\" opacity=\"" << num(opacity) << "\"><rect x=\"" << num(x) << "\" y=\"" << num(y)
          << "\" width=\"" << num(s) << "\" height=\"" << num(s) << "\" fill=\"none\" stroke=\"#e00000\"/>"
          << "<path d=\"M" << num(x) << " " << num(y) << " l" << num(s) << " " << num(s) << " M" << num(x + s) << " "
          << num(y) << " l" << num(-s) << " " << num(s) << "\" stroke=\"#e00000\"/></g>\n";
        return {};
    }
    // A picture 48 pixels wide with zoom 2 is drawn 24 units wide; with madeFor 3 it is drawn 16
    // wide.
    const double zoom = madeFor > 0 ? madeFor : p->zoom;
    o << "<image x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(p->width / zoom) << "\" height=\""
      << num(p->height / zoom) << "\"" << (opacity < 1 ? " opacity=\"" + num(opacity) + "\"" : std::string())
      << " data-file=\"" << escaped(p->fileName) << "\" xlink:href=\"data:image/png;base64," << base64(p->png)
      << "\"/>\n";
    return p->fileName;
}

std::string PictureWriter::centred(std::ostream& o, int id, double x, double y, double w, double h) const {
    // The size for a missing picture, equal to the missingSize passed below, so that the crossed
    // box is centred too: in a 40 x 20 box it is 20 wide and starts at x + 10.
    double pw = std::min(w, h), ph = pw;
    if (const std::optional<Picture> p = host_.picture(owner_, id)) pw = p->width / p->zoom, ph = p->height / p->zoom;
    return at(o, id, x + (w - pw) / 2, y + (h - ph) / 2, 1, 0, std::min(w, h));
}

}  // namespace qorhost::app
