/*
 * Reaches the host through suite tables, asked for on each call. The table or the one entry needed
 * may be absent, so both are tested before use and the function otherwise returns without effect.
 * No state is kept here.
 */
#include "engine/host_calls.h"

#include "platform/framework/plugin.h"
#include "platform/framework/suite_access.h"
#include "platform/suites/ai/tag_suite.h"
#include "platform/suites/ai/transform_again_suite.h"
#include "platform/suites/ai/undo_suite.h"

namespace qor {

using hdi::core::internal::suite;

void setUndoRedoTexts(std::string_view operation) {
    const auto* undo = suite<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion);
    if (!undo || !undo->setUndoText) return;
    const std::string undoText = "Undo " + std::string(operation);
    const std::string redoText = "Redo " + std::string(operation);
    // The named strings keep both pointers valid during the call; "Qor Move" gives "Undo Qor Move"
    // and "Redo Qor Move".
    undo->setUndoText(undoText.c_str(), redoText.c_str());
}

void takeBackCurrentChanges() {
    const auto* undo = suite<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion);
    if (undo && undo->revertCurrentChanges) undo->revertCurrentChanges();
}

void registerTransformAgain() {
    const auto* again = suite<AITransformAgainSuite>(kAITransformAgainSuite, kAITransformAgainSuiteVersion);
    const hdi::core::Plugin* plugin = hdi::core::Plugin::get();
    if (!again || !again->setTransformAgain) return;
    again->setTransformAgain(plugin ? plugin->pluginRef() : nullptr);
}

void removeHostTag(const hdi::core::Art& art, const std::string& name) {
    // Empty art is turned away before its id is asked for.
    if (art.isEmpty()) return;
    const auto* tags = suite<qorsuite::ai::TagSuite>(qorsuite::ai::kTagSuiteName, qorsuite::ai::kTagSuiteVersion);
    if (tags && tags->removeTag) tags->removeTag(art.id(), name);
}

}  // namespace qor
