#include "platform/host/runtime/alert_box.h"

namespace qorhost {

namespace {
bool answerFits(int kind, int answer) {
    switch (kind) {
        case 0: return answer == 3;
        case 1: return answer == 3 || answer == 1;
        case 2:
        case 4: return answer == 3 || answer == 2;
        default: return answer == 3 || answer == 2 || answer == 1;
    }
}
}  // namespace

int AlertBox::show(int kind, const std::string& text, std::vector<std::string> buttons) {
    if (kind < 0 || kind > 4) kind = 0;
    if (kind != 4) buttons.clear();
    AlertRecord rec{kind, text, 3, false, std::move(buttons)};
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        // An answer the alert has no button for is taken as its way out: Cancel, else No, else OK.
        rec.answer = answerFits(kind, a) ? a : (kind == 1 || kind == 3 ? 1 : kind == 2 || kind == 4 ? 2 : 3);
    } else {
        rec.unscripted = true;
    }
    log_.push_back(rec);
    return rec.answer;
}

std::vector<std::string> AlertBox::texts() const {
    std::vector<std::string> out;
    for (const auto& r : log_) out.push_back(r.text);
    return out;
}

}  // namespace qorhost
