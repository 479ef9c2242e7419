#pragma once
// "AI Symbol Suite": symbols of the current document and of symbol library documents opened from files.

#include "platform/values/point.h"
#include "platform/values/transform_matrix.h"
#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>
#include <string>

namespace qorsuite::ai {

using SymbolHandle = std::uint64_t;

inline constexpr const char* kSymbolSuiteName = "AI Symbol Suite";
inline constexpr int kSymbolSuiteVersion = 8;

struct SymbolSuite {
    // Opens a document file as a symbol library (read only, never the current document). Opening the same
    // file again gives the same library.
    QorErr (*openLibrary)(const std::string& filePath, DocID* library);
    // Symbols of a document (0: the current document).
    QorErr (*countSymbols)(DocID doc, int* count);
    QorErr (*symbolAt)(DocID doc, int index, SymbolHandle* out);
    QorErr (*getSymbolName)(SymbolHandle symbol, std::string* name);
    // The symbol's definition art (a group); the plug-in duplicates it rather than changing it.
    QorErr (*getSymbolArt)(SymbolHandle symbol, ArtID* art);
    QorErr (*getSymbolOfInstance)(ArtID instance, SymbolHandle* out);

    // A new instance of a symbol drawn through the matrix (from the symbol art's coordinates to the
    // artboard), at a paint order relative to an art (0: on top of the current layer of the current
    // document). A symbol of a library is first copied, with its art and notes, into the symbols of the
    // document that receives the instance, unless that document already holds a symbol of the same name.
    QorErr (*placeSymbolInstance)(SymbolHandle symbol, const hdi::core::TransformMatrix& matrix, int paintOrder,
                                  ArtID relative, ArtID* instance);
    // The same, unscaled, with the centre of the symbol art's bounds at a point.
    QorErr (*placeSymbolInstanceAt)(SymbolHandle symbol, hdi::core::ArtboardPoint center, int paintOrder,
                                    ArtID relative, ArtID* instance);
    // A copy of a symbol's art as ordinary art of the receiving document (notes and dictionaries kept).
    QorErr (*copySymbolArt)(SymbolHandle symbol, int paintOrder, ArtID relative, ArtID* copy);
    // A new symbol of the art's document from a copy of the art (which stays); the name is made unique.
    QorErr (*newSymbol)(ArtID art, const std::string& name, SymbolHandle* out);
    // The document that holds a symbol (a library or an open document).
    QorErr (*getSymbolDocument)(SymbolHandle symbol, DocID* doc);
};

}  // namespace qorsuite::ai
