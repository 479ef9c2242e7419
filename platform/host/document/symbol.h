#pragma once
// A symbol of a document: a name and the root of its definition art, which lives outside the layers.

#include "platform/host/document/art_types.h"

#include <string>

namespace qorhost {

struct Symbol {
    std::string name;
    ArtId art = kNoArt;  // a group holding the definition
    bool operator==(const Symbol&) const = default;
};

}  // namespace qorhost
