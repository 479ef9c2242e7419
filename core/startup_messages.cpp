#include "core/startup_messages.h"

#include "core/base_prefs.h"
#include "core/global_settings.h"
#include "core/prefs.h"

#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"
#include "platform/framework/preferences.h"
#include "platform/values/text_lines.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

namespace mv {

namespace {
constexpr double kMessagesViewHeight = 120;
}  // namespace

void postMessage(std::string text) {
    if (gGlobals.startupMessagesShown) {
        hdi::core::showAlert(text);
        return;
    }
    gGlobals.startupMessages.push_back(std::move(text));
    if (gPrefs) gPrefs->keepUnshownMessages();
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
    messagesView = hdi::core::TextView(hdi::core::Rect::fromOriginSize({20, 20}, {290, kMessagesViewHeight}), {}, true);
    messagesDialog.addWidget(messagesView);
    messagesOk = hdi::core::Button({230, messagesView.frame().bottom + 30}, "OK", 80, hdi::core::Button::kCancelButton);
    messagesOk.setClickCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::closeMessagesDialog));
    messagesDialog.addWidget(messagesOk);
    setMessagesText(joinMessages(gGlobals.startupMessages));
}

void mvBasePrefs::setMessagesText(const std::string& text) {
    messagesView.setText(text);
    // The host's text view: lines wrapped at blanks within margins of 3, an average character 5.5 units
    // wide, lines 12 apart, and 4 units above the first line and below the last one's descenders.
    const double inner = messagesView.frame().width() - 6;
    const auto perLine = static_cast<std::size_t>(std::max(1.0, inner / 5.5));
    const auto lines = static_cast<double>(hdi::core::wrapAtBlanks(text, perLine).size());
    messagesView.setHeight(std::max(kMessagesViewHeight, 4 + 12 * lines));
    messagesOk.setLocation({230, messagesView.frame().bottom + 30});
    messagesDialog.setSize({330, messagesOk.frame().bottom + 20});
}

void mvBasePrefs::showQueuedMessages() {
    messagesTimer_ = 0;
    if (shutDown_) return;
    if (!gGlobals.startupMessages.empty()) {
        // The text is composed now, so messages posted after the dialog was built are shown too.
        buildMessagesDialog();
        setMessagesText(joinMessages(gGlobals.startupMessages));
        messagesDialog.show();
        gGlobals.startupMessages.clear();
    }
    gGlobals.startupMessagesShown = true;
    dropKeptMessages();
}

void mvBasePrefs::closeMessagesDialog() { messagesDialog.hide(); }

// The kept file is a preferences store of its own: message texts under the keys "1", "2", ... in order.
void mvBasePrefs::readKeptMessages() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(keptMessagesPath_, ec))) return;
    if (fs::is_directory(keptMessagesPath_, ec)) {
        // A folder of the user's of that name: it is neither read nor replaced.
        keptMessagesBlocked_ = true;
        return;
    }
    // Anything else that is not a regular file (a FIFO, a device, a link to either) is refused by the load
    // without a byte of it read, and set aside as a file that does not read is.
    hdi::core::Preferences kept;
    // A line that cannot be read is a message lost: told as a file that cannot be read is.
    const bool read = kept.load(keptMessagesPath_) && kept.lineProblems().empty();
    std::vector<std::pair<long long, std::string>> numbered;
    for (const std::string& key : kept.keys()) {
        long long n = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
        hdi::core::StringPref text;
        if (error != std::errc() || end != key.data() + key.size()) continue;
        if (kept.getStringPref(key, std::string(), text) && !text.stringValue().empty())
            numbered.emplace_back(n, text.stringValue());
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string>& queue = gGlobals.startupMessages;
    std::vector<std::string> earlier;
    for (auto& [n, text] : numbered)
        if (std::find(earlier.begin(), earlier.end(), text) == earlier.end() &&
            std::find(queue.begin(), queue.end(), text) == queue.end())
            earlier.push_back(std::move(text));
    queue.insert(queue.begin(), earlier.begin(), earlier.end());
    if (read) return;
    keptMessagesBlocked_ = kept.keptCopy().empty();
    postMessage("Quorvane: Some messages kept from the last start could not be read. " +
                (keptMessagesBlocked_ ? "\"" + keptMessagesPath_ + "\" was left as it is."
                                      : "The file was kept as \"" + kept.keptCopy() + "\"."));
}

bool mvBasePrefs::keepUnshownMessages() {
    if (gGlobals.startupMessagesShown) {
        dropKeptMessages();
        return true;
    }
    if (keptMessagesPath_.empty() || keptMessagesBlocked_) return false;
    const std::vector<std::string>& queue = gGlobals.startupMessages;
    if (queue.empty()) {
        dropKeptMessages();
        return true;
    }
    hdi::core::Preferences kept;
    kept.load(keptMessagesPath_);
    for (const std::string& key : kept.keys()) kept.remove(key);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        hdi::core::StringPref text;
        kept.getStringPref(std::to_string(i + 1), queue[i], text);
    }
    return kept.save(keptMessagesPath_);
}

void mvBasePrefs::dropKeptMessages() {
    if (keptMessagesPath_.empty() || keptMessagesBlocked_) return;
    std::error_code ec;
    if (std::filesystem::is_regular_file(keptMessagesPath_, ec)) std::filesystem::remove(keptMessagesPath_, ec);
}

}  // namespace mv
