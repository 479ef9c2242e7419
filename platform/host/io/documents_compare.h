#pragma once
// Compares two documents art for art, as a person comparing the files would: the same layers and art
// tree (kinds, order, names, flags, selection, geometry, styles, plug-in art, instances), the same
// dictionaries (art references compared by the art they name), tags, the gradients in use, swatches,
// symbols, view, ruler units and artboard. Art ids themselves are not compared, nor gradients that nothing
// uses, as a saved document does not keep them.

#include "platform/host/document/document.h"

#include <string>
#include <vector>

namespace qorhost {

// What differs, one line each ("layers[0].children[1]: name \"a\" vs \"b\""); empty when equal.
std::vector<std::string> compareDocuments(const Document& expected, const Document& actual);

}  // namespace qorhost
