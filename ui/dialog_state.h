#pragma once
// What a modal dialog's own controls show, and the tools' face that its face controls set as they are
// clicked: taken as the dialog opens and put back when it ends without its OK, so that Cancel (or Escape)
// leaves everything as it was before the dialog opened, down to what the dialog shows the next time.

#include "ui/widget_table.h"

#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/widget.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qor {

class Plugin;

class DialogState {
public:
    // The text fields, check boxes and radio buttons of a dialog built from `table` (`widgets` in its order).
    DialogState(Plugin& plugin, std::span<const WidgetSpec> table, const std::vector<hdi::core::Widget>& widgets);
    // A dialog built by hand: its fields, check boxes and radio buttons.
    DialogState(Plugin& plugin, const std::vector<hdi::core::Widget>& fields,
                const std::vector<hdi::core::Widget>& boxes, const std::vector<hdi::core::Widget>& radios);

    // Runs `dialog` modally; unless its OK ended it, everything taken is put back. True when OK ended it.
    bool run(hdi::core::ModalDialog& dialog) const;
    void restore() const;

private:
    Plugin& plugin_;
    std::int32_t faceCode_;
    std::vector<std::pair<hdi::core::Widget, std::string>> texts_;
    std::vector<std::pair<hdi::core::Widget, bool>> boxes_, radios_;
};

}  // namespace qor
