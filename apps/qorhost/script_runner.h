#pragma once
// Runs a qorhost script: a JSON object whose "steps" list is run in order. Each step is an object
// naming its kind in "step" ({"step": "open", "file": "art/bracket.svg"}). The first step that fails
// stops the run with a message giving the step's number, the step and the reason. A step that is meant
// to fail says so with "expectError": a part of the message it must fail with; the run then goes on
// with the document as it was before the step.

#include "apps/qorhost/step_table.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace qorhost::app {

// Returns the exit status: 0 when every step ran, 1 when a step or the script failed.
int runScript(const StepTable& steps, const std::filesystem::path& script,
              const std::optional<std::filesystem::path>& outDir, std::ostream& out, std::ostream& err);

}  // namespace qorhost::app
