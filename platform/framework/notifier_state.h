#pragma once
// Shared state behind framework handles (internal to the framework).

#include "platform/framework/annotator.h"
#include "platform/framework/callback.h"
#include "platform/framework/notifier.h"
#include "platform/suites/runtime/handles.h"

#include <string>

namespace hdi::core {

struct Notifier::State {
    int code = 0;
    CallbackHolder callback;
    bool enabled = true;
    QorHandle host = 0;  // the host subscription while added to a dispatcher
};

struct Annotator::State {
    std::string name;
    CallbackHolder draw;
    QorHandle host = 0;
    bool active = true;
    bool dispatched = false;  // added to the dispatcher
};

}  // namespace hdi::core
