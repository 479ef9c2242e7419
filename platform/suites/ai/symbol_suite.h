#pragma once
// "AI Symbol Suite": symbols of the current document and of symbol library documents opened from files.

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
};

}  // namespace qorsuite::ai
