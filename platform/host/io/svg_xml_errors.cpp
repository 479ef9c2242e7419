#include "platform/host/io/svg_xml_errors.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qorhost::svg {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct Tag {
    std::string_view name;
    std::size_t at = 0;  // its '<'
};

// An end tag that closes no open element, with the elements open there; or, when there is none, the elements
// still open where the text ends.
struct Nesting {
    std::vector<Tag> open;
    std::optional<Tag> strayEnd;
};

std::string_view nameAt(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && !isSpace(text[end]) && text[end] != '/' && text[end] != '>') ++end;
    return text.substr(from, end - from);
}

// The text's elements walked as pugixml reads them. Only ever run on text pugixml refused, so speed is no matter.
Nesting walk(std::string_view text) {
    Nesting n;
    auto skipPast = [&](std::size_t from, std::string_view close) {
        const std::size_t k = text.find(close, from);
        return k == std::string_view::npos ? text.size() : k + close.size();
    };
    for (std::size_t i = text.find('<'); i < text.size(); i = text.find('<', i)) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = skipPast(i + 2, "?>");
        } else if (rest.starts_with("<!")) {  // a DOCTYPE, its internal subset in brackets
            int depth = 0;
            for (i += 2; i < text.size() && !(text[i] == '>' && depth == 0); ++i)
                depth += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
        } else if (rest.starts_with("</")) {
            const Tag end{nameAt(text, i + 2), i};
            if (n.open.empty() || n.open.back().name != end.name) {
                n.strayEnd = end;
                return n;
            }
            n.open.pop_back();
            i = skipPast(i, ">");
        } else {
            const Tag start{nameAt(text, i + 1), i};
            std::size_t k = i + 1 + start.name.size();
            while (k < text.size() && text[k] != '>') {
                if (text[k] == '"' || text[k] == '\'') k = std::min(text.find(text[k], k + 1), text.size() - 1);
                ++k;
            }
            if (k >= text.size()) return n;
            if (text[k - 1] != '/') n.open.push_back(start);
            i = k + 1;
        }
    }
    return n;
}

int lineAt(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
}

std::string tag(std::string_view name) { return "<" + std::string(name) + ">"; }

XmlProblem mismatch(std::string_view text, std::size_t fallback) {
    const Nesting n = walk(text);
    auto line = [&](const Tag& t) { return std::to_string(lineAt(text, t.at)); };
    if (!n.strayEnd) {
        if (n.open.empty()) return {fallback, "an end tag does not match the element it closes"};
        const Tag& last = n.open.back();
        return {last.at, tag(last.name) + " is never closed: the file ends (on line " + std::to_string(lineAt(text, text.size())) +
                             ") without its </" + std::string(last.name) + ">"};
    }
    const Tag& end = *n.strayEnd;
    const std::string endTag = "</" + std::string(end.name) + ">";
    if (n.open.empty()) return {end.at, endTag + " closes nothing: every element before it is already closed"};
    const Tag& inner = n.open.back();
    const bool closesOuter = std::any_of(n.open.begin(), n.open.end(), [&](const Tag& t) { return t.name == end.name; });
    if (closesOuter)
        return {end.at, tag(inner.name) + " of line " + line(inner) + " is not closed before " + endTag +
                            ": add </" + std::string(inner.name) + "> or end its tag with \"/>\""};
    return {end.at, endTag + " does not match " + tag(inner.name) + ", the element open here (from line " + line(inner) + ")"};
}

// The start of what the error is in: the last `opening` at or before the offset pugixml gave.
std::size_t startOf(std::string_view text, std::size_t offset, std::string_view opening) {
    const std::size_t at = text.rfind(opening, std::min(offset, text.size()));
    return at == std::string_view::npos ? offset : at;
}

}  // namespace

XmlProblem describeXmlError(std::string_view text, const pugi::xml_parse_result& result) {
    const std::size_t offset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
    auto element = [&] {
        const std::size_t at = startOf(text, offset, "<");
        return at < text.size() ? tag(nameAt(text, at + 1)) : std::string("an element");
    };
    switch (result.status) {
        case pugi::status_end_element_mismatch: return mismatch(text, offset);
        case pugi::status_bad_attribute:
            return {offset, "a bad attribute in " + element() + ": each is written name=\"value\", the value in quotes"};
        case pugi::status_bad_start_element:
            return {startOf(text, offset, "<"), "the tag " + element() + " is not ended with \">\" or \"/>\""};
        case pugi::status_bad_end_element: return {offset, "a bad end tag: it is written </name>"};
        case pugi::status_bad_comment: return {startOf(text, offset, "<!--"), "a comment \"<!--\" is never closed with \"-->\""};
        case pugi::status_bad_cdata:
            return {startOf(text, offset, "<![CDATA["), "a section \"<![CDATA[\" is never closed with \"]]>\""};
        case pugi::status_bad_pi: return {startOf(text, offset, "<?"), "a declaration \"<?\" is never closed with \"?>\""};
        case pugi::status_bad_doctype: return {startOf(text, offset, "<!"), "a bad <!DOCTYPE>"};
        case pugi::status_unrecognized_tag: return {offset, "a \"<\" that starts no tag (text writes it as \"&lt;\")"};
        default: return {offset, result.description()};
    }
}

}  // namespace qorhost::svg
