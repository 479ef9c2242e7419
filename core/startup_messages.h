#pragma once
// Messages raised while the host is still starting would pop up over its splash screen, so they wait in a
// queue (kept by the global settings object) and are shown together in one floating dialog 30 seconds after
// start-up; from then on a posted message is shown at once as an alert.

#include <string>
#include <vector>

namespace mv {

void postMessage(std::string text);

// The queued messages as the dialog shows them: separated by an empty line.
std::string joinMessages(const std::vector<std::string>& messages);

}  // namespace mv
