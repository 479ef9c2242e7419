// The Symbols panel's New Symbol: a symbol made of the selected art, under the name the script gives.
// One top-level event, so the plug-in hears of the new symbol (and of the instance that replaces the
// art) as it would in the host.

#include "apps/qorhost/run_context.h"
#include "apps/qorhost/step_table.h"
#include "platform/host/runtime/host_edits.h"

namespace qorhost::app {
namespace {

// {"step": "new-symbol", "name": "Lid"} replaces the selection by an instance, as the host does by
// default; "replace": false (Shift in the host) leaves the art as it was.
void newSymbolStep(RunContext& ctx, const nlohmann::json& step) {
    if (!step.contains("name")) throw StepError("\"name\" missing: the new symbol's name");
    if (!step["name"].is_string() || step["name"].get<std::string>().empty())
        throw StepError("\"name\" must be the new symbol's name, a text that is not empty");
    const std::string name = step["name"].get<std::string>();
    bool replace = true;
    if (step.contains("replace")) {
        if (!step["replace"].is_boolean()) throw StepError("\"replace\" must be true or false");
        replace = step["replace"].get<bool>();
    }
    Session& s = ctx.session();
    ctx.document();
    std::string why;
    if (!s.edit("New Symbol", [&](Document& d) { return edits::newSymbol(d, name, replace); }, &why))
        throw StepError(why);
}

}  // namespace

void registerSymbolSteps(StepTable& table) { table.add("new-symbol", {"name", "replace"}, newSymbolStep); }

}  // namespace qorhost::app
