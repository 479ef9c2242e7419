/*
 * Makes a cursor current through the host's tool suite; an empty cursor leaves the present one in
 * place.
 */
#include "platform/framework/cursor.h"

#include "platform/framework/runtime_internal.h"

namespace hdi::core {

void Cursor::makeCurrent() const {
    const auto* ts = internal::toolSuite();
    if (!ts || isEmpty()) return;
    if (images_) ts->setCursorImages(ids_[0], ids_[1], ids_[2], hotX_, hotY_);
    else ts->setCursorKind(kind_);
}

}  // namespace hdi::core
