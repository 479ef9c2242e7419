#pragma once
// The resources a plug-in handed the host when it started: its files by name, and the pictures that its
// "IDTOFILE" text names by id. The host shows a picture a plug-in names (a widget's, a tool's icon, a cursor,
// a drawing call's) from the resources of that plug-in.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorhost {

struct Picture {
    int id = 0;
    std::string fileName;
    std::string_view png;    // the file's bytes, valid while the resources are unchanged
    int width = 0, height = 0;  // pixels
    double zoom = 1;         // the display scale it was made for, read from the file name
};

class PluginResources {
public:
    // A file by name; "IDTOFILE" is read at once. A file of a name already held replaces it.
    void add(const std::string& name, std::string bytes);
    // The same for bytes that stay where they are (in the plug-in's module) while the resources are kept.
    void addKept(const std::string& name, std::string_view bytes);
    std::optional<std::string_view> file(const std::string& name) const;
    bool empty() const { return files_.empty(); }

    // The name IDTOFILE gives an id; empty when it names none.
    std::string fileName(int id) const;
    // The picture of an id: none when IDTOFILE does not name the id, or names a file that is missing or is not
    // a PNG.
    std::optional<Picture> picture(int id) const;
    // Whether IDTOFILE names the id and its file is among the resources, without reading the file: a plug-in
    // names every picture it may show when it starts, and reading each (in its module) would bring all of
    // them into memory for a run that shows none.
    bool namesFile(int id) const;
    const std::map<int, std::string>& idToFile() const { return idToFile_; }
    // IDTOFILE lines that do not read, as "IDTOFILE line N: why".
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void readIdToFile(std::string_view text);

    struct File {
        std::string owned;
        std::optional<std::string_view> kept;  // bytes kept elsewhere, in place of `owned`
    };
    std::map<std::string, File> files_;
    std::map<int, std::string> idToFile_;
    std::vector<std::string> problems_;
};

// The display scale a picture's file name says it was made for: "@3to2x" 1.5, "@2x" 2, "@3x" 3, "@4x" 4,
// otherwise 1.
double pictureZoom(std::string_view fileName);
// The width and height a PNG's header gives; false when the bytes are not a PNG.
bool pngSize(std::string_view bytes, int& width, int& height);

}  // namespace qorhost
