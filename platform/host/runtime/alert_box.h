#pragma once
// Modal alerts answered from a queue that the session fills; every alert is logged. Answers: 3 OK or Yes,
// 2 No, 1 Cancel. An alert with no answer queued takes its default button (OK or Yes) and is marked as
// unscripted in the log.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qorhost {

struct AlertRecord {
    int kind = 0;  // 0 message, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel, 4 two titled buttons (3 first, 2 second)
    std::string text;
    int answer = 0;
    bool unscripted = false;
    std::vector<std::string> buttons;  // the titles of kind 4
};

class AlertBox {
public:
    void queueAnswer(int answer) { answers_.push_back(answer); }
    std::size_t queuedAnswers() const { return answers_.size(); }
    int show(int kind, const std::string& text, std::vector<std::string> buttons = {});
    const std::vector<AlertRecord>& log() const { return log_; }
    std::vector<std::string> texts() const;
    void clearLog() { log_.clear(); }

    void beep() { ++beeps_; }
    int beeps() const { return beeps_; }

private:
    std::deque<int> answers_;
    std::vector<AlertRecord> log_;
    int beeps_ = 0;
};

}  // namespace qorhost
