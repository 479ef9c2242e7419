/*
 * Shows modal alerts through the host's user suite and returns its answer code. A missing suite or
 * a failed call counts as Cancel.
 */
#include "platform/framework/alerts.h"

#include "platform/framework/runtime_internal.h"

namespace hdi::core {

namespace {
int ask(std::int32_t kind, const std::string& text) {
    const auto* us = internal::userSuite();
    std::int32_t answer = kAlertCancel;
    // On failure whatever the host wrote to answer is ignored.
    if (!us || us->alert(kind, text.c_str(), &answer) != kQorNoErr) return kAlertCancel;
    return answer;
}
}  // namespace

void showAlert(const std::string& text) { ask(kAIAlertMessage, text); }
int confirmAlert(const std::string& text) { return ask(kAIAlertOKCancel, text); }
// Cancel is not kAlertYes, so a failed alert reads as No.
bool askQuestion(const std::string& text) { return ask(kAIAlertYesNo, text) == kAlertYes; }
int askYesNoCancel(const std::string& text) { return ask(kAIAlertYesNoCancel, text); }

int alertWithButtons(const std::string& text, const std::string& first, const std::string& second) {
    const auto* us = internal::userSuite();
    std::int32_t answer = kAlertCancel;
    // The entry itself is tested too, since a suite may leave it null.
    if (!us || !us->alertWithButtons ||
        us->alertWithButtons(text.c_str(), first.c_str(), second.c_str(), &answer) != kQorNoErr)
        return kAlertCancel;
    return answer;
}

void beep() {
    if (const auto* us = internal::userSuite()) us->beep();
}

}  // namespace hdi::core
