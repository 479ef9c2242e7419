/*
 * Copies the values of a dialog's controls into pairs of widget and value when constructed, and
 * writes them back in restore, which run calls when the dialog ends without its default button.
 * Construct it before the dialog is shown, while the controls hold the values to return to. The
 * plugin is kept by reference and must outlive it.
 */
#include "ui/dialog_state.h"

#include "core/plugin.h"

#include "platform/framework/ui/checkbox.h"

namespace qor {

DialogState::DialogState(Plugin& plugin, std::span<const WidgetSpec> table,
                         const std::vector<hdi::core::Widget>& widgets)
    : plugin_(plugin), faceCode_(plugin.faceCode) {
    // Row and widget are paired by index, up to the end of the shorter list; other kinds hold
    // nothing to put back.
    for (std::size_t row = 0; row < table.size() && row < widgets.size(); ++row) {
        const hdi::core::Widget& w = widgets[row];
        switch (table[row].kind) {
            case WidgetKind::TextField: texts_.emplace_back(w, w.text()); break;
            case WidgetKind::Checkbox: boxes_.emplace_back(w, as<hdi::core::Checkbox>(w).checked()); break;
            case WidgetKind::Radio: radios_.emplace_back(w, as<hdi::core::RadioButton>(w).checked()); break;
            default: break;
        }
    }
}

DialogState::DialogState(Plugin& plugin, const std::vector<hdi::core::Widget>& fields,
                         const std::vector<hdi::core::Widget>& boxes, const std::vector<hdi::core::Widget>& radios)
    : plugin_(plugin), faceCode_(plugin.faceCode) {
    for (const hdi::core::Widget& w : fields) texts_.emplace_back(w, w.text());
    for (const hdi::core::Widget& w : boxes) boxes_.emplace_back(w, as<hdi::core::Checkbox>(w).checked());
    for (const hdi::core::Widget& w : radios) radios_.emplace_back(w, as<hdi::core::RadioButton>(w).checked());
}

// The values are not taken again here, so a second run on the same object would go back to those
// of its construction.
bool DialogState::run(hdi::core::ModalDialog& dialog) const {
    if (dialog.show() == hdi::core::ModalDialog::kDefaultButton) return true;
    restore();
    return false;
}

void DialogState::restore() const {
    plugin_.faceCode = faceCode_;
    for (const auto& [w, text] : texts_) hdi::core::Widget(w).setText(text);
    for (const auto& [w, on] : boxes_) as<hdi::core::Checkbox>(w).setChecked(on);
    // The radio that was on last, so that a group ends with it on whatever turning the others off does.
    for (const auto& [w, on] : radios_)
        if (!on) as<hdi::core::RadioButton>(w).setChecked(false);
    for (const auto& [w, on] : radios_)
        if (on) as<hdi::core::RadioButton>(w).setChecked(true);
}

}  // namespace qor
