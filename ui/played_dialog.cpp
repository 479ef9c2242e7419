/*
 * Snapshot and rollback around one dialog: the constructor copies the state, and run writes the
 * copies back when runNumericDialog returns false. Nothing is restored on destruction, so a scope
 * dropped without calling run leaves the filled-in values standing.
 */
#include "ui/played_dialog.h"

#include "core/global_settings.h"
#include "ui/widget_table.h"

#include "platform/framework/ui/checkbox.h"

namespace qor {

PlayedDialogScope::PlayedDialogScope(Plugin& plugin, const std::vector<hdi::core::Widget>& fields,
                                     const std::vector<hdi::core::Widget>& boxes)
    : plugin_(plugin),
      params_(plugin.operationParams),
      faceCode_(plugin.faceCode),
      anchorPoint_(gGlobals.anchorPoint),
      downPoint_(gGlobals.downPoint),
      dragPoint_(gGlobals.dragPoint),
      upPoint_(gGlobals.upPoint) {
    for (const hdi::core::Widget& w : fields) texts_.emplace_back(w, w.text());
    // Each widget in boxes has to be a checkbox, as it is cast to one here and again in run when
    // its state is put back.
    for (const hdi::core::Widget& w : boxes) boxes_.emplace_back(w, as<hdi::core::Checkbox>(w).checked());
}

bool PlayedDialogScope::run(Plugin::NumericDialog which) {
    if (plugin_.runNumericDialog(which)) return true;
    plugin_.operationParams = params_;
    plugin_.faceCode = faceCode_;
    gGlobals.anchorPoint = anchorPoint_;
    gGlobals.downPoint = downPoint_;
    gGlobals.dragPoint = dragPoint_;
    gGlobals.upPoint = upPoint_;
    for (auto& [w, text] : texts_) w.setText(text);
    for (auto& [w, on] : boxes_) as<hdi::core::Checkbox>(w).setChecked(on);
    return false;
}

}  // namespace qor
