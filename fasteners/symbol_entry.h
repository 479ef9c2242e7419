#pragma once
// A library symbol's art rides in its popup entry's user data as the art's id.

#include "platform/framework/art.h"
#include "platform/framework/ui/popup_entry.h"

#include <cstdint>

namespace qor {

inline void* symbolUserData(const hdi::core::Art& art) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(art.id()));
}
inline hdi::core::Art symbolOfEntry(const hdi::core::PopupEntry& entry) {
    return hdi::core::Art(static_cast<qorsuite::ArtID>(reinterpret_cast<std::uintptr_t>(entry.userData)));
}

}  // namespace qor
