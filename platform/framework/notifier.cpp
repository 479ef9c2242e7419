/*
 * Translates notifier codes to host names and back, and switches a subscription on or off through
 * state that its copies share.
 */
#include "platform/framework/notifier.h"

#include "platform/framework/notifier_state.h"
#include "platform/framework/runtime_internal.h"

#include <utility>

namespace hdi::core {


std::string notifierName(int code) { return qorsuite::notifierNameOf(code); }

int notifierCode(const std::string& name) {
    for (const auto& cn : qorsuite::kNotifierNames)
        if (name == cn.name) return cn.code;
    return 0;
}

// A code without a name leaves s_ null, which the other methods answer with 0, false, an empty
// string or no action.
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
    // Without a host subscription only the flag changes; with one, the host is told at once.
    if (const auto* ns = internal::notifierSuite(); ns && s_->host) ns->setNotifierActive(s_->host, true);
}

void Notifier::disable() {
    if (!s_) return;
    s_->enabled = false;
    if (const auto* ns = internal::notifierSuite(); ns && s_->host) ns->setNotifierActive(s_->host, false);
}

bool Notifier::isEnabled() const { return s_ && s_->enabled; }

}  // namespace hdi::core
