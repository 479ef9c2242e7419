/*
 * Holds a plug-in's files by name and resolves picture ids to them through the IDTOFILE text.
 * Adding that text parses it at once into the id table, while picture files are looked up and
 * their PNG headers read only when a picture is asked for. The files an id names may therefore be
 * added before or after the text.
 */
#include "platform/host/runtime/plugin_resources.h"

#include "platform/suites/runtime/resource_suite.h"

#include <charconv>
#include <cstdint>

namespace qorhost {

void PluginResources::add(const std::string& name, std::string bytes) {
    // Parsed before the move below empties bytes; the table keeps its own copies of the names.
    if (name == kQorIdToFileResource) readIdToFile(bytes);
    File& f = files_[name];
    f.owned = std::move(bytes);
    f.kept.reset();
}

void PluginResources::addKept(const std::string& name, std::string_view bytes) {
    if (name == kQorIdToFileResource) readIdToFile(bytes);
    File& f = files_[name];
    // Drops bytes an earlier add left under this name, since file prefers kept whenever it is set.
    f.owned.clear();
    f.kept = bytes;
}

std::optional<std::string_view> PluginResources::file(const std::string& name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second.kept ? *it->second.kept : std::string_view(it->second.owned);
}

std::string PluginResources::fileName(int id) const {
    auto it = idToFile_.find(id);
    return it == idToFile_.end() ? std::string() : it->second;
}

std::optional<Picture> PluginResources::picture(int id) const {
    auto name = idToFile_.find(id);
    if (name == idToFile_.end()) return std::nullopt;
    const std::optional<std::string_view> bytes = file(name->second);
    Picture p;
    if (!bytes || !pngSize(*bytes, p.width, p.height)) return std::nullopt;
    p.id = id;
    p.fileName = name->second;
    p.png = *bytes;
    p.zoom = pictureZoom(p.fileName);
    return p;
}

bool PluginResources::namesFile(int id) const {
    auto name = idToFile_.find(id);
    return name != idToFile_.end() && files_.count(name->second) != 0;
}

void PluginResources::readIdToFile(std::string_view text) {
    // A second IDTOFILE replaces the whole table and its problems rather than adding to them.
    idToFile_.clear();
    problems_.clear();
    std::size_t lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines are skipped, so reported numbers match the text.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto fail = [&](const std::string& why) {
            problems_.push_back(std::string(kQorIdToFileResource) + " line " + std::to_string(lineNo) + ": " + why);
        };
        const std::size_t blank = line.find(' ');
        int id = 0;
        const std::string_view idText = line.substr(0, blank);
        const auto [rest, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // The digits must fill everything before the first space: "12 a.png" gives 12, while "12x
        // a.png" stops at the x and fails, as do "0 a.png" and "-3 a.png".
        if (blank == std::string_view::npos || ec != std::errc() || rest != idText.data() + idText.size() || id <= 0) {
            fail("not an id and a file name: \"" + std::string(line) + "\"");
            continue;
        }
        const std::string_view name = line.substr(blank + 1);
        if (name.empty() || name.find(' ') != std::string_view::npos) {
            fail("not one file name: \"" + std::string(name) + "\"");
            continue;
        }
        // emplace keeps the first name given to an id; the later one is only reported.
        if (!idToFile_.emplace(id, std::string(name)).second) fail("id " + std::to_string(id) + " is named twice");
    }
}

double pictureZoom(std::string_view fileName) {
    constexpr std::pair<std::string_view, double> kSuffixes[] = {{"@3to2x.png", 1.5}, {"@2x.png", 2}, {"@3x.png", 3}, {"@4x.png", 4}};
    for (const auto& [suffix, zoom] : kSuffixes)
        if (fileName.ends_with(suffix)) return zoom;
    return 1;
}

bool pngSize(std::string_view bytes, int& width, int& height) {
    // The signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of type, then 4 each for
    // width and height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // The cast stops a signed char from sign-extending into the upper bits. Bytes 00 00 01 00
        // give 256.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // Bounding both sides to 65536 keeps the casts to int in range; on failure the caller's width
    // and height stay unwritten.
    if (w == 0 || h == 0 || w > 1 << 16 || h > 1 << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace qorhost
