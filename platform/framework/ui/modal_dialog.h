#pragma once
// A modal dialog: show() blocks until the dialog is ended, by its default (Enter) or cancel (Escape) button
// or by a handler calling endModal(). The button options make the default and cancel buttons: each runs its
// handler and then ends the dialog. An empty title gives the framework's own ("OK", "Cancel").

#include "platform/framework/ui/button.h"
#include "platform/framework/ui/window.h"

namespace hdi::core {

// How a modal dialog makes its default or cancel button.
struct DialogButtonOptions {
    bool add = false;        // make the button at all
    bool dismisses = true;   // end the dialog after the handler
    CallbackHolder handler;
    std::string title;

    DialogButtonOptions() = default;
    DialogButtonOptions(bool add_, bool dismisses_, const Callback& handler_, const std::string& title_ = {})
        : add(add_), dismisses(dismisses_), handler(handler_), title(title_) {}
};

class ModalDialog : public Window {
public:
    // How show() ended.
    enum Result : int { kEnded = 0, kDefaultButton = 1, kCancelButton = 2 };

    using ButtonOptions = DialogButtonOptions;

    ModalDialog() = default;
    ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultButton = {},
                const ButtonOptions& cancelButton = {});

    // Runs the dialog; returns the Result of endModal (kEnded when it could not run).
    int show();
    void endModal(int result = kEnded);
    void dismiss() { endModal(kEnded); }
    bool isRunning() const;

    Button defaultButton() const;
    Button cancelButton() const;
};

}  // namespace hdi::core
