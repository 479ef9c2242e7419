#pragma once
// "AI User Suite": number-to-text in the host's style, the progress display, modal alerts and the beep.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kAIUserSuite = "AI User Suite";
inline constexpr int kAIUserSuiteVersion = 21;

// Alert forms and their answers.
enum AIAlertKind : std::int32_t {
    kAIAlertMessage = 0,      // OK
    kAIAlertOKCancel = 1,     // OK, Cancel
    kAIAlertYesNo = 2,        // Yes, No
    kAIAlertYesNoCancel = 3,  // Yes, No, Cancel
    kAIAlertTwoButtons = 4,   // two buttons the caller titles: the first answers OK, the second No
};
enum AIAlertAnswer : std::int32_t {
    kAIAnswerCancel = 1,
    kAIAnswerNo = 2,
    kAIAnswerOK = 3,  // also Yes
};

struct AIUserSuite {
    // At most `precision` decimals, trailing zeros (and a trailing separator) dropped. The text is written
    // into buffer (always terminated); kQorBadParameter when it does not fit.
    QorErr (*realToText)(double value, std::int32_t precision, char* buffer, std::int32_t bufferSize);
    char (*decimalSeparator)();

    QorErr (*setProgressText)(const char* text);
    // false when the user asked to cancel.
    bool (*updateProgress)(std::int64_t current, std::int64_t maximum);
    QorErr (*closeProgress)();

    QorErr (*alert)(std::int32_t kind, const char* text, std::int32_t* answer);
    QorErr (*beep)();
    // An alert with two titled buttons: the first (the default) answers kAIAnswerOK, the second kAIAnswerNo.
    QorErr (*alertWithButtons)(const char* text, const char* firstButton, const char* secondButton,
                               std::int32_t* answer);
};

}  // extern "C"
