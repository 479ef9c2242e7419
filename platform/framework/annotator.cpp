/*
 * Registers annotators with the host and switches them on and off by handle. Copies share one
 * State, so activating or destroying one affects them all.
 */
#include "platform/framework/annotator.h"

#include "platform/framework/notifier_state.h"
#include "platform/framework/runtime_internal.h"

namespace hdi::core {

Annotator::Annotator(const std::string& name, const Callback& drawCallback) {
    const auto* as = internal::annotatorSuite();
    if (!as) return;
    QorHandle h = 0;
    // s_ is created only after the host accepts the annotator, so a refused one stays empty.
    if (as->addAnnotator(internal::pluginRef(), name.c_str(), &h) != kQorNoErr || h == 0) return;
    s_ = std::make_shared<State>();
    s_->name = name;
    s_->draw = drawCallback;
    s_->host = h;
}

bool Annotator::isEmpty() const { return !s_ || s_->host == 0; }
std::string Annotator::name() const { return s_ ? s_->name : std::string(); }

void Annotator::activate() {
    if (isEmpty()) return;
    s_->active = true;
    if (const auto* as = internal::annotatorSuite()) as->setAnnotatorActive(s_->host, true);
}

void Annotator::deactivate() {
    if (isEmpty()) return;
    s_->active = false;
    if (const auto* as = internal::annotatorSuite()) as->setAnnotatorActive(s_->host, false);
}

// The host's answer takes precedence; the local flag serves only when the suite is unavailable.
bool Annotator::isActive() const {
    if (isEmpty()) return false;
    if (const auto* as = internal::annotatorSuite()) return as->isAnnotatorActive(s_->host);
    return s_->active;
}

void Annotator::destroy() {
    if (isEmpty()) return;
    if (const auto* as = internal::annotatorSuite()) as->removeAnnotator(s_->host);
    // Clearing the handle in the shared State makes all copies empty at once, while name() still
    // answers.
    s_->host = 0;
    s_->dispatched = false;
    s_->draw.reset();
}

}  // namespace hdi::core
