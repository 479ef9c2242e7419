#include "core/startup_messages.h"

#include "core/base_prefs.h"
#include "core/global_settings.h"

#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"

namespace mv {

void postMessage(std::string text) {
    if (gGlobals.startupMessagesShown) hdi::core::showAlert(text);
    else gGlobals.startupMessages.push_back(std::move(text));
}

std::string joinMessages(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages) {
        if (!text.empty()) text += "\n\n";
        text += m;
    }
    return text;
}

void mvBasePrefs::buildMessagesDialog() {
    if (!messagesDialog.isEmpty()) return;
    messagesDialog = hdi::core::FloatingDialog("Quorvane", {330, 192});
    messagesView = hdi::core::TextView(hdi::core::Rect::fromOriginSize({20, 20}, {290, 120}), joinMessages(gGlobals.startupMessages), true);
    messagesDialog.addWidget(messagesView);
    const double buttonTop = messagesView.frame().bottom + 30;
    hdi::core::Button ok({230, buttonTop}, "OK", 80, hdi::core::Button::kCancelButton);
    ok.setClickCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::closeMessagesDialog));
    messagesDialog.addWidget(ok);
    messagesDialog.setSize({330, ok.frame().bottom + 20});
}

void mvBasePrefs::showQueuedMessages() {
    messagesTimer_ = 0;
    if (shutDown_) return;
    if (!gGlobals.startupMessages.empty()) {
        // The text is composed now, so messages posted after the dialog was built are shown too.
        buildMessagesDialog();
        messagesView.setText(joinMessages(gGlobals.startupMessages));
        messagesDialog.show();
        gGlobals.startupMessages.clear();
    }
    gGlobals.startupMessagesShown = true;
}

void mvBasePrefs::closeMessagesDialog() { messagesDialog.hide(); }

}  // namespace mv
