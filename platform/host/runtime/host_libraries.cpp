// Symbol library documents, the symbol set notifier, and the host's folders.

#include "platform/host/io/file_text.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace qorhost {

namespace fs = std::filesystem;

namespace {

// The first character that is not white space, or 0.
char firstVisible(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return c;
    return 0;
}

// Reads a library by what the file holds, not by its name: libraries keep the host's ".ai" names.
std::unique_ptr<Document> readLibrary(const fs::path& path, const std::string& text) {
    const char c = firstVisible(text);
    if (c == 0) throw IoError(path.string(), "the file is empty");
    if (c == '<') throw IoError(path.string(), "symbols are not read from SVG or XML files");
    if (c != '{') throw IoError(path.string(), "not a document file the host can read");
    std::unique_ptr<Document> doc = readNative(text, path.string());
    doc->setFilePath(path.string());
    doc->setTitle(path.filename().string());
    doc->deselectAll();
    doc->setModified(false);
    return doc;
}

}  // namespace

Document* Host::openLibrary(const std::string& path) {
    if (path.empty()) return nullptr;
    std::error_code ec;
    fs::path key = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
    if (ec) key = fs::path(path).lexically_normal();
    const auto open = std::find_if(libraries_.begin(), libraries_.end(),
                                   [&](const Library& l) { return l.key == key.string(); });
    // The file is read each time: one that changed since it was opened (a library installed over it) is that
    // library no more, and one that is gone opens no library.
    std::string text;
    try {
        if (!fs::is_regular_file(key, ec)) throw IoError(key.string(), "no such file");
        text = readFileText(key);
    } catch (const std::exception& e) {
        if (open != libraries_.end()) {
            libraries_.erase(open);
            ++documentsVersion_;
        }
        hostLog_.push_back(std::string("cannot open the symbol library: ") + e.what());
        return nullptr;
    }
    if (open != libraries_.end() && open->text == text) return open->doc.get();
    try {
        std::unique_ptr<Document> doc = readLibrary(key, text);
        if (open != libraries_.end()) {
            open->doc = std::move(doc);
            open->text = std::move(text);
            ++documentsVersion_;
            return open->doc.get();
        }
        libraries_.push_back(Library{key.string(), std::move(doc), std::move(text)});
        ++documentsVersion_;
    } catch (const std::exception& e) {
        if (open != libraries_.end()) {
            libraries_.erase(open);
            ++documentsVersion_;
        }
        hostLog_.push_back(std::string("cannot open the symbol library: ") + e.what());
        return nullptr;
    }
    return libraries_.back().doc.get();
}

std::vector<Document*> Host::libraries() {
    std::vector<Document*> out;
    for (auto& lib : libraries_) out.push_back(lib.doc.get());
    return out;
}

bool Host::isLibrary(const Document& doc) {
    return std::any_of(libraries_.begin(), libraries_.end(), [&](const Library& l) { return l.doc.get() == &doc; });
}

void Host::symbolsChanged(Document& doc) {
    if (&doc == current()) queueNotifier("AI Art Symbol Set Detailed Change Notifier");
}

std::string Host::folder(Folder which) {
    const std::string& given = which == Folder::SymbolsPresets ? options_.symbolsPresetsFolder
                               : which == Folder::Desktop      ? options_.desktopFolder
                                                               : options_.workingFolder;
    fs::path p;
    if (!given.empty()) {
        p = given;
    } else if (!appData_.empty()) {
        p = fs::path(appData_) / "qorhost";
        p /= which == Folder::SymbolsPresets ? fs::path("Presets") / "Symbols"
             : which == Folder::Desktop      ? fs::path("Desktop")
                                             : fs::path("Working");
    } else {
        return {};
    }
    // The host's own folders exist in an installed host; a failure shows when the caller uses the folder.
    std::error_code ec;
    fs::create_directories(p, ec);
    return p.lexically_normal().string();
}

}  // namespace qorhost
