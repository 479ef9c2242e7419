#pragma once
// A modeless dialog: shown and hidden at will, it never blocks.

#include "platform/framework/ui/window.h"

namespace hdi::core {

class FloatingDialog : public Window {
public:
    FloatingDialog() = default;
    FloatingDialog(const std::string& title, const Size& size);
};

}  // namespace hdi::core
