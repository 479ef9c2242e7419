#pragma once
// Documents to and from files, chosen by extension: ".svg" is SVG, ".json" and ".qor" the native form.
// Opening reads into a new document; the caller swaps it in only when it succeeded, so a bad file never
// touches the document that was open.

#include "platform/host/document/document.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorhost {

enum class DocumentFormat { Native, Svg };

// The format a file name asks for; nothing for an extension the host does not read.
std::optional<DocumentFormat> formatOf(const std::filesystem::path& path);

struct OpenResult {
    std::unique_ptr<Document> doc;
    std::vector<std::string> warnings;  // what an SVG held that the document does not
};

// Throws IoError naming the file and what is wrong.
OpenResult openDocumentFile(const std::filesystem::path& path);
void saveDocumentFile(const Document& doc, const std::filesystem::path& path);  // native form
// Returns what the export had to leave out, to be told.
std::vector<std::string> exportSvgFile(const Document& doc, const std::filesystem::path& path);

// The rsvg-convert program when it is installed (searched on PATH).
std::optional<std::filesystem::path> findRsvgConvert();
// Renders an SVG file to a PNG file with rsvg-convert, run directly (no shell), at `zoom` pixels a unit of
// the picture (its width and height as written). Throws IoError when the program is missing or fails.
void renderPng(const std::filesystem::path& svg, const std::filesystem::path& png, double zoom = 1);

}  // namespace qorhost
