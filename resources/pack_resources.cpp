// Build tool: packs the plug-in's resources into a C++ source that the plug-in is compiled with. It reads the
// "IDTOFILE" text (one "<id> <file name>" line per picture), takes every file it names from the pictures'
// folder, and writes the source defining qor::pluginResources(): the IDTOFILE text and each file, by name.
//
//   qor_pack_resources <IDTOFILE> <pictures folder> <output .cpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

// The bytes as C++ string literals, a line of them at a time; every byte that is not a plain printable
// character is written as a three-digit octal escape, so no escape runs into the character after it.
void writeLiteral(std::ostream& o, const std::string& bytes) {
    constexpr std::size_t kPerLine = 96;
    std::size_t column = 0;
    o << "\n        \"";
    for (unsigned char c : bytes) {
        if (column >= kPerLine) {
            o << "\"\n        \"";
            column = 0;
        }
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            o << static_cast<char>(c);
            ++column;
        } else {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", static_cast<unsigned>(c));
            o << esc;
            column += 4;
        }
    }
    o << "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: qor_pack_resources <IDTOFILE> <pictures folder> <output .cpp>\n";
        return 2;
    }
    const std::string idToFilePath = argv[1], folder = argv[2], outPath = argv[3];
    std::string idToFile;
    if (!readFile(idToFilePath, idToFile)) {
        std::cerr << idToFilePath << ": cannot be read\n";
        return 1;
    }
    std::vector<std::string> names;
    std::set<std::string> seen;
    std::istringstream lines(idToFile);
    int lineNo = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNo;
        if (line.empty()) continue;
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank + 1 >= line.size()) {
            std::cerr << idToFilePath << ":" << lineNo << ": not an id and a file name: " << line << "\n";
            return 1;
        }
        const std::string name = line.substr(blank + 1);
        if (seen.insert(name).second) names.push_back(name);
    }

    std::ostringstream src;
    src << "// The plug-in's resources, packed by qor_pack_resources from their IDTOFILE text and pictures.\n"
        << "#include \"platform/framework/client_hooks.h\"\n\nnamespace {\n\nusing namespace std::string_view_literals;\n\n"
        << "constexpr hdi::core::ResourceFile kFiles[] = {\n    {\"IDTOFILE\"sv, std::string_view(";
    writeLiteral(src, idToFile);
    src << ", " << idToFile.size() << ")},\n";
    for (const std::string& name : names) {
        std::string bytes;
        const std::string path = folder + "/" + name;
        if (!readFile(path, bytes)) {
            std::cerr << path << ": named by " << idToFilePath << " but cannot be read\n";
            return 1;
        }
        if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) {
            std::cerr << path << ": not a PNG file\n";
            return 1;
        }
        src << "    {\"" << name << "\"sv, std::string_view(";
        writeLiteral(src, bytes);
        src << ", " << bytes.size() << ")},\n";
    }
    src << "};\n\n}  // namespace\n\nstd::span<const hdi::core::ResourceFile> qor::pluginResources() { return kFiles; }\n";

    // Written only when it changed, so that an unchanged pack is not compiled again.
    std::string old;
    if (readFile(outPath, old) && old == src.str()) return 0;
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << src.str();
    if (!out) {
        std::cerr << outPath << ": cannot be written\n";
        return 1;
    }
    return 0;
}
