#pragma once
// Modal alerts. Answers: 3 OK or Yes, 2 No, 1 Cancel. Without a host every alert answers Cancel
// (and a message simply returns).

#include <string>

namespace hdi::core {

enum AlertAnswer : int { kAlertCancel = 1, kAlertNo = 2, kAlertOK = 3, kAlertYes = 3 };

// One OK button.
void showAlert(const std::string& text);
// OK and Cancel: 3 for OK.
int confirmAlert(const std::string& text);
// Yes and No: true for Yes.
bool askQuestion(const std::string& text);
// Yes, No and Cancel: 3, 2 or 1.
int askYesNoCancel(const std::string& text);
// Two buttons with the caller's titles: 3 for the first (the default), 2 for the second.
int alertWithButtons(const std::string& text, const std::string& firstButton, const std::string& secondButton);
void beep();

}  // namespace hdi::core
