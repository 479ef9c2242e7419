// "AI User Suite": number-to-text, progress, alerts and the beep.

#include "platform/host/suites/runtime_suites_internal.h"
#include "platform/host/suites/real_to_text.h"
#include "platform/suites/ai/user_suite.h"

#include <cstring>

namespace qorhost::suites {

namespace {
// size counts the whole buffer, including the terminating null. A non-finite value still has its
// text written, but the result is kQorBadParameter.
QorErr realToText(double value, std::int32_t precision, char* buffer, std::int32_t size) {
    if (!buffer || size <= 0) return kQorBadParameter;
    const std::string text = formatReal(value, precision);
    // Equality is refused too, since the terminator needs a byte: "12.50" has 5 characters, so
    // size 5 fails and size 6 fits. The buffer is left as an empty string, not a cut number.
    if (static_cast<std::int32_t>(text.size()) >= size) {
        buffer[0] = '\0';
        return kQorBadParameter;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return std::isfinite(value) ? kQorNoErr : kQorBadParameter;
}
char decimalSeparator() { return '.'; }
// Setting the text also makes the progress display visible; null shows it with no text.
QorErr setProgressText(const char* text) {
    if (!host()) return kQorBadParameter;
    auto& p = host()->progress();
    p.text = text ? text : "";
    p.visible = true;
    return kQorNoErr;
}
// True means carry on, which is also the answer without a host, so a plug-in's loop runs to its
// end.
bool updateProgress(std::int64_t current, std::int64_t maximum) {
    if (!host()) return true;
    auto& p = host()->progress();
    p.current = current;
    p.maximum = maximum;
    p.visible = true;
    ++p.updates;
    // A cancel request is used up by the call that reports it: one false, then true again until
    // the next request.
    if (p.cancelRequested) {
        p.cancelRequested = false;
        return false;
    }
    return true;
}
// Only hides the display; text and counts stay as they were.
QorErr closeProgress() {
    if (!host()) return kQorBadParameter;
    host()->progress().visible = false;
    return kQorNoErr;
}
// answer may be null when the caller does not need the reply.
QorErr alert(std::int32_t kind, const char* text, std::int32_t* answer) {
    if (!host() || !text) return kQorBadParameter;
    const int a = host()->alerts().show(kind, text);
    if (answer) *answer = a;
    return kQorNoErr;
}
QorErr beep() {
    if (!host()) return kQorBadParameter;
    host()->alerts().beep();
    return kQorNoErr;
}
QorErr alertWithButtons(const char* text, const char* first, const char* second, std::int32_t* answer) {
    if (!host() || !text || !first || !second) return kQorBadParameter;
    const int a = host()->alerts().show(kAIAlertTwoButtons, text, {first, second});
    if (answer) *answer = a;
    return kQorNoErr;
}
const AIUserSuite kUserSuite{&realToText, &decimalSeparator, &setProgressText, &updateProgress,
                             &closeProgress, &alert, &beep, &alertWithButtons};
}  // namespace

void publishUserSuite(SuiteRegistry& r) { r.add(kAIUserSuite, kAIUserSuiteVersion, &kUserSuite); }

}  // namespace qorhost::suites
