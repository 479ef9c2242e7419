#pragma once
// Host calls made from inside a host message or a dialog's event loop run in the host's application
// context: the scope pushes it for its life and pops it however the scope is left.

#include "platform/framework/illustrator.h"

namespace qor {

class AppContextScope {
public:
    AppContextScope() { hdi::core::Illustrator::pushAppContext(); }
    ~AppContextScope() { hdi::core::Illustrator::popAppContext(); }
    AppContextScope(const AppContextScope&) = delete;
    AppContextScope& operator=(const AppContextScope&) = delete;
};

}  // namespace qor
