#pragma once
// Runs drawing code the way the host draws annotations: the plug-in's annotator is pointed at `draw`, the
// host asks every active annotator to draw, and what was drawn into the host's recording context comes back.

#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "platform/framework/notifier_state.h"
#include "platform/host/runtime/session.h"

#include <functional>
#include <vector>

namespace enginetest {

inline std::vector<qorhost::DrawOp> drawnByAnnotator(qorhost::Session& session, const std::function<void()>& draw) {
    hdi::core::Annotator& annotator = qor::gPlugin->annotator;
    annotator.state()->draw = hdi::core::makeCallback(draw);
    annotator.activate();
    session.host().invalidateAnnotations();  // painted afresh with the new callback
    std::vector<qorhost::DrawOp> ops = session.drawAnnotations();
    annotator.state()->draw = hdi::core::makeCallback([] { qor::gPlugin->drawAnnotations(); });
    return ops;
}

}  // namespace enginetest
