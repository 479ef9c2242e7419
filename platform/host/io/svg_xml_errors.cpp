/*
 * Turns a pugixml parse failure into an offset in the text and a sentence that names the element
 * or attribute at fault. The parser's status chooses the route. A mismatched end tag has the whole
 * text walked again with a stack of open elements, a bad tag or attribute has its start tag read
 * piece by piece, and the other handled kinds are pointed at the opening mark found by searching
 * back from pugixml's offset. The helpers hold views into the caller's text and keep no state
 * between calls, so the text must outlive the call and be the one pugixml parsed.
 */
#include "platform/host/io/svg_xml_errors.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qorhost::svg {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Bytes from 0x80 up count as name characters, so UTF-8 names pass whole. The cast is needed
// because a plain char may be signed, and such bytes would then compare as negative.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The text from `at` as the user would look for it: in quotes, up to the end of its line, cut after a
// few words.
std::string excerpt(std::string_view text, std::size_t at) {
    constexpr std::size_t kLongest = 24;
    // An offset past the end is clamped, here and in the substr below, and gives an empty pair of
    // quotes instead of an exception from substr.
    std::size_t end = std::min(at, text.size());
    while (end < text.size() && end - at < kLongest && text[end] != '\n' && text[end] != '\r') ++end;
    // Dots are added only when the limit stopped the scan: a line with exactly 24 bytes left is
    // quoted whole, without them.
    const bool cut = end < text.size() && end - at == kLongest && text[end] != '\n' && text[end] != '\r';
    return "\"" + std::string(text.substr(std::min(at, text.size()), end - std::min(at, text.size()))) + (cut ? "...\"" : "\"");
}

// The name is a view into the scanned text, not a copy.
struct Tag {
    std::string_view name;
    std::size_t at = 0;  // its '<'
};

// An end tag that closes no open element, with the elements open there; or, when there is none, the elements
// still open where the text ends.
struct Nesting {
    // Outermost first, so the back is the innermost element, the one the next end tag has to
    // close.
    std::vector<Tag> open;
    std::optional<Tag> strayEnd;
};

// Stops at white space, '/', '>' or the end of the text, so "<path/>" and "<path d=..." both give
// "path". The result is empty when one of these comes at once, as in "</>".
std::string_view nameAt(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && !isSpace(text[end]) && text[end] != '/' && text[end] != '>') ++end;
    return text.substr(from, end - from);
}

// The text's elements walked as pugixml reads them. Only ever run on text pugixml refused, so speed is no matter.
Nesting walk(std::string_view text) {
    Nesting n;
    // An opening without its close yields the text's size; the next find then returns npos and the
    // loop ends.
    auto skipPast = [&](std::size_t from, std::string_view close) {
        const std::size_t k = text.find(close, from);
        return k == std::string_view::npos ? text.size() : k + close.size();
    };
    for (std::size_t i = text.find('<'); i < text.size(); i = text.find('<', i)) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            // The search starts after the opening's four characters, so the dashes of "<!-->" are
            // not taken for its close.
            i = skipPast(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = skipPast(i + 2, "?>");
        } else if (rest.starts_with("<!")) {  // a DOCTYPE, its internal subset in brackets
            int depth = 0;
            // A '>' inside the brackets, as in "<!DOCTYPE svg [<!ENTITY a 'b'>]>", is met at depth
            // 1 and passed over; only one at depth 0 ends the loop.
            for (i += 2; i < text.size() && !(text[i] == '>' && depth == 0); ++i)
                depth += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
        } else if (rest.starts_with("</")) {
            const Tag end{nameAt(text, i + 2), i};
            // Only the innermost element is compared. On a mismatch the stack is left as it
            // stands, because mismatch() reads from it whether an outer element was meant.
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
                // Quoted values are jumped over, so a '>' inside one does not end the tag. With no
                // closing quote, find gives npos, min turns it into the last index, and the
                // increment below ends the loop.
                if (text[k] == '"' || text[k] == '\'') k = std::min(text.find(text[k], k + 1), text.size() - 1);
                ++k;
            }
            // A start tag cut off by the end of the text is not counted as open.
            if (k >= text.size()) return n;
            // "<path/>" opens nothing that needs an end tag.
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

// The fallback offset is used only when the walk finds the elements balanced and so has no place
// of its own to point at.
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
    // Separates a forgotten end tag from a wrong one. In "<g><path></g>" the stack is g, path, and
    // "g" is found further out, so path is reported as unclosed; in "<g></a>" no open element is
    // named "a", so the end tag itself is reported.
    const bool closesOuter = std::any_of(n.open.begin(), n.open.end(), [&](const Tag& t) { return t.name == end.name; });
    if (closesOuter)
        return {end.at, tag(inner.name) + " of line " + line(inner) + " is not closed before " + endTag +
                            ": add </" + std::string(inner.name) + "> or end its tag with \"/>\""};
    return {end.at, endTag + " does not match " + tag(inner.name) + ", the element open here (from line " + line(inner) + ")"};
}

// What is wrong in the start tag whose '<' is at `at`, read the way XML writes a tag; nothing when the tag is
// sound there.
std::optional<XmlProblem> tagProblem(std::string_view text, std::size_t at) {
    const std::string_view name = nameAt(text, at + 1);
    const std::string in = "in " + tag(name) + ", ";
    std::size_t i = at + 1 + name.size();
    auto skipSpace = [&] {
        while (i < text.size() && isSpace(text[i])) ++i;
    };
    while (true) {
        // Remembers where the last piece ended, to tell below whether any white space was skipped.
        const std::size_t before = i;
        skipSpace();
        if (i >= text.size() || text[i] == '<') return XmlProblem{at, "the tag " + tag(name) + " is not ended with \">\" or \"/>\""};
        if (text[i] == '>') return std::nullopt;
        if (text[i] == '/') {
            if (i + 1 < text.size() && text[i + 1] == '>') return std::nullopt;
            return XmlProblem{i, in + "a \"/\" must end the tag as \"/>\": " + excerpt(text, i)};
        }
        if (!isNameStart(text[i])) return XmlProblem{i, in + excerpt(text, i) + " is no attribute: each is written name=\"value\""};
        // Tested after '>' and '/', which may follow a value directly. In "<a b=\"1\"c=\"2\">" the
        // scan stands on c right after the quote, so i equals before.
        if (i == before) return XmlProblem{i, in + "attributes are parted by white space, missing before " + excerpt(text, i)};
        const std::size_t attrAt = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        const std::string attr(text.substr(attrAt, i - attrAt));
        skipSpace();
        if (i >= text.size() || text[i] != '=')
            return XmlProblem{attrAt, in + "the attribute " + attr + " has no value: each is written name=\"value\", not " + excerpt(text, attrAt)};
        ++i;
        skipSpace();
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            // Tells an unquoted value ("width=5") from none at all ("width=>").
            if (i < text.size() && text[i] != '>' && text[i] != '/' && text[i] != '<')
                return XmlProblem{i, in + "the value of " + attr + " is not in quotes: " + excerpt(text, attrAt)};
            return XmlProblem{attrAt, in + "the attribute " + attr + " has no value: " + excerpt(text, attrAt)};
        }
        // Only the same kind of quote closes a value, so the other kind may stand inside it.
        const std::size_t close = text.find(text[i], i + 1);
        if (close == std::string_view::npos)
            return XmlProblem{i, in + "the value of " + attr + " is never closed with its " + (text[i] == '"' ? "'\"'" : "\"'\"") + ": " +
                                     excerpt(text, attrAt)};
        i = close + 1;
    }
}

// The start tag an error in a tag lies in: the last '<' at or before the offset that opens an element.
std::optional<std::size_t> startTagAt(std::string_view text, std::size_t offset) {
    // End tags, comments and declarations are stepped over, since no name start follows their '<'.
    // The check for 0 ends the search: 0 - 1 would wrap to npos, and rfind would begin again from
    // the text's end.
    for (std::size_t at = text.rfind('<', std::min(offset, text.size())); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind('<', at - 1))
        if (at + 1 < text.size() && isNameStart(text[at + 1])) return at;
    return std::nullopt;
}

// The start of what the error is in: the last `opening` at or before the offset pugixml gave.
std::size_t startOf(std::string_view text, std::size_t offset, std::string_view opening) {
    const std::size_t at = text.rfind(opening, std::min(offset, text.size()));
    return at == std::string_view::npos ? offset : at;
}

}  // namespace

XmlProblem describeXmlError(std::string_view text, const pugi::xml_parse_result& result) {
    // A negative offset would become a huge value in the cast, so it counts as the start of the
    // text.
    const std::size_t offset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
    switch (result.status) {
        case pugi::status_end_element_mismatch: return mismatch(text, offset);
        case pugi::status_bad_attribute:
        case pugi::status_bad_start_element:
            // When no start tag is found, or tagProblem finds it sound, control falls to the
            // general message below.
            if (const auto at = startTagAt(text, offset))
                if (auto problem = tagProblem(text, *at)) return *problem;
            return {offset, "a bad tag: it is written <name attribute=\"value\">, here " + excerpt(text, offset)};
        case pugi::status_bad_end_element: {
            const std::size_t at = startOf(text, offset, "</");
            return {at, "a bad end tag " + excerpt(text, at) + ": it is written </name>"};
        }
        case pugi::status_bad_comment: return {startOf(text, offset, "<!--"), "a comment \"<!--\" is never closed with \"-->\""};
        case pugi::status_bad_cdata:
            return {startOf(text, offset, "<![CDATA["), "a section \"<![CDATA[\" is never closed with \"]]>\""};
        case pugi::status_bad_pi: return {startOf(text, offset, "<?"), "a declaration \"<?\" is never closed with \"?>\""};
        case pugi::status_bad_doctype: return {startOf(text, offset, "<!"), "a bad <!DOCTYPE>"};
        case pugi::status_unrecognized_tag: {
            const std::size_t at = startOf(text, offset, "<");
            return {at, "a \"<\" that starts no tag: " + excerpt(text, at) + " (text writes it as \"&lt;\")"};
        }
        default: return {offset, result.description()};
    }
}

}  // namespace qorhost::svg
