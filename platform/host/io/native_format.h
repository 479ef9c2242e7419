#pragma once
// The host's own document file: JSON that keeps everything of a document (layers and the art tree with
// kinds, order, names, flags, selection, paths and styles, compound paths, clipping groups, plug-in art,
// symbols and instances, the gradients in use, swatches, typed dictionaries, tags, the view, ruler units and
// the artboard). A gradient that no art, swatch or the current style uses is not kept, as a real host drops
// it on saving. Opening it again gives a document that compares equal (documents_compare.h).
//
// Art ids in the file are numbered afresh on every save (1, 2, ... in tree order) and only tie the file's
// references together; an opened document gets new ids. A document saved in isolation mode is written
// as if isolation mode had been left.

#include "platform/host/document/document.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qorhost {

inline constexpr const char* kNativeFormatName = "quorvane-document";
inline constexpr int kNativeFormatVersion = 1;

std::string writeNative(const Document& doc);
// Throws IoError when the file cannot be written; the old file is replaced only once the new one is
// complete.
void saveNative(const Document& doc, const std::filesystem::path& path);

// Reads a document; throws IoError naming the file and what is wrong (malformed JSON, a missing or
// wrongly typed field, a non-finite or absurd number, an unknown kind, a reference to nothing).
std::unique_ptr<Document> readNative(std::string_view text, const std::string& fileName);
std::unique_ptr<Document> openNative(const std::filesystem::path& path);

}  // namespace qorhost
