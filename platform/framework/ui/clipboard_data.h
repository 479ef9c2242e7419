#pragma once
// Text for the system clipboard.

#include <string>

namespace hdi::core {

class ClipboardData {
public:
    ClipboardData() = default;
    explicit ClipboardData(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    bool isEmpty() const { return text_.empty(); }

    // Puts the text on the system clipboard; false when the host refused.
    bool copyToClipboard() const;
    // What the system clipboard holds now.
    static ClipboardData fromClipboard();

private:
    std::string text_;
};

}  // namespace hdi::core
