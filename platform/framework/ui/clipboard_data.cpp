/*
 * Moves text between a ClipboardData and the host's clipboard suite; with no suite, copying
 * returns false and reading gives an empty text.
 */
#include "platform/framework/ui/clipboard_data.h"

#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

bool ClipboardData::copyToClipboard() const {
    const auto* cs = internal::clipboardSuite();
    return cs && cs->setText(text_.c_str()) == kQorNoErr;
}

ClipboardData ClipboardData::fromClipboard() {
    const auto* cs = internal::clipboardSuite();
    const char* t = cs ? cs->text() : nullptr;
    return ClipboardData(t ? t : "");
}

}  // namespace hdi::core
