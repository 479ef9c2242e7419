#include "platform/framework/notifier.h"

#include "platform/framework/notifier_state.h"
#include "platform/framework/runtime_internal.h"

#include <array>
#include <utility>

namespace hdi::core {

namespace {
struct CodeName {
    int code;
    const char* name;
};
constexpr std::array<CodeName, 11> kNotifiers{{
    {kArtSelectionChangedNotifier, "AI Art Selection Changed Notifier"},
    {kArtSymbolSetDetailedChangeNotifier, "AI Art Symbol Set Detailed Change Notifier"},
    {kIsolationModeChangedNotifier, "AI Isolation Mode Changed Notifier"},
    {kBeforeIsolationModeChangedNotifier, "AI Before Isolation Mode Changed Notifier"},
    {kDocumentChangedNotifier, "AI Document Changed Notifier"},
    {kDocumentAboutToCloseNotifier, "AI Document About To Close Notifier"},
    {kDocumentClosedNotifier, "AI Document Closed Notifier"},
    {kDocumentRulerUnitChangedNotifier, "AI Document Ruler Unit Changed Notifier"},
    {kToolSuspendedBySpacebarNotifier, "AI Tool Suspended by Spacebar Notifier"},
    {kToolResumedBySpacebarNotifier, "AI Tool Resumed by Spacebar Notifier"},
    {kBeforeExpandCommandNotifier, "AI Command Notifier: Before Expand3"},
}};
}  // namespace

std::string notifierName(int code) {
    for (const auto& cn : kNotifiers)
        if (cn.code == code) return cn.name;
    return {};
}

int notifierCode(const std::string& name) {
    for (const auto& cn : kNotifiers)
        if (name == cn.name) return cn.code;
    return 0;
}

Notifier::Notifier(int code, const Callback& callback) {
    if (notifierName(code).empty()) return;
    s_ = std::make_shared<State>();
    s_->code = code;
    s_->callback = callback;
}

int Notifier::code() const { return s_ ? s_->code : 0; }
std::string Notifier::hostName() const { return s_ ? notifierName(s_->code) : std::string(); }

void Notifier::enable() {
    if (!s_) return;
    s_->enabled = true;
    if (const auto* ns = internal::notifierSuite(); ns && s_->host) ns->setNotifierActive(s_->host, true);
}

void Notifier::disable() {
    if (!s_) return;
    s_->enabled = false;
    if (const auto* ns = internal::notifierSuite(); ns && s_->host) ns->setNotifierActive(s_->host, false);
}

bool Notifier::isEnabled() const { return s_ && s_->enabled; }

}  // namespace hdi::core
