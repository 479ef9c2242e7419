#pragma once
// A numeric dialog opened by a played-back action. The playback fills the dialog from the recorded values:
// the last-operation parameters, the face, the tool points and the dialog's own fields. Unless the dialog's
// OK carries its operation out, all of it is put back as it was, so that a cancelled playback leaves no
// trace, not even in what the user's next dialog shows.

#include "core/operation_params.h"
#include "core/plugin.h"

#include "platform/framework/ui/widget.h"
#include "platform/values/point.h"

#include <string>
#include <utility>
#include <vector>

namespace qor {

class PlayedDialogScope {
public:
    // Remembers the state before the playback fills the dialog: `fields` are its text fields, `boxes` its
    // checkboxes.
    PlayedDialogScope(Plugin& plugin, const std::vector<hdi::core::Widget>& fields,
                      const std::vector<hdi::core::Widget>& boxes);
    PlayedDialogScope(const PlayedDialogScope&) = delete;
    PlayedDialogScope& operator=(const PlayedDialogScope&) = delete;

    // Runs the filled dialog; true when its OK carried the operation out. Otherwise everything is put back.
    bool run(Plugin::NumericDialog which);

private:
    Plugin& plugin_;
    OperationParams params_;
    std::int32_t faceCode_;
    hdi::core::ArtboardPoint anchorPoint_, downPoint_, dragPoint_, upPoint_;
    std::vector<std::pair<hdi::core::Widget, std::string>> texts_;
    std::vector<std::pair<hdi::core::Widget, bool>> boxes_;
};

}  // namespace qor
