#pragma once
// SVG into a document: groups stay groups, shapes become paths (several subpaths: a compound path),
// clipped elements become clipping groups, gradients become document gradients, ids (or data-name)
// become art names, layers marked in the file become layers and everything else goes into "Layer 1".
// What the document cannot hold (opacity of solid paint, text, images, ...) is reported as warnings.

#include "platform/host/document/document.h"
#include "platform/host/io/svg_scene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qorhost {

struct ImportedDocument {
    std::unique_ptr<Document> doc;
    std::vector<std::string> warnings;
};

// The scene's geometry is let go shape by shape as it goes into the document.
ImportedDocument importSvgScene(svg::Scene scene);
// Throws IoError for a file that cannot be read; warnings for what was skipped.
ImportedDocument openSvg(const std::filesystem::path& path);

}  // namespace qorhost
