#include "drawn_layout.h"

#include "platform/values/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace uitest {

namespace {

// The lines a caption takes in a snapshot, as qorhost draws them: a caption of several lines wraps its
// paragraphs at blanks to its width, an average character being 0.55 of the font size; a caption of one line
// keeps each paragraph whole.
std::vector<std::string> captionLines(const qorhost::WidgetRecord& r, double size) {
    const double width = r.showsSeveralLines() ? r.frame.width : 0;
    const std::size_t fits = width > 0 ? static_cast<std::size_t>(std::max(1.0, width / (0.55 * size))) : 0;
    return hdi::core::wrapAtBlanks(r.text, fits);
}

bool hasPicture(const qorhost::WidgetRecord& r) {
    return std::any_of(r.images.begin(), r.images.end(), [](int id) { return id != 0; });
}

// More than a unit deep both ways: the dials meet the preview along one shared unit by design.
bool overlap(const QorFrame& a, const QorFrame& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

std::string name(const qorhost::WidgetRecord& r) {
    std::string text = r.text.empty() ? r.tooltip : r.text;
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return "\"" + text + "\" at (" + std::to_string(r.frame.x) + ", " + std::to_string(r.frame.y) + ")";
}

}  // namespace

std::optional<QorFrame> drawnPart(const qorhost::WidgetRecord& r) {
    QorFrame f = r.frame;
    if (f.width <= 0 || f.height <= 0) return std::nullopt;
    if (r.kind == kQorLabelWidget && !hasPicture(r)) {
        const double size = r.style(kQorTextStyle) == 10 ? 9 : 10;
        const std::vector<std::string> rows = captionLines(r, size);
        std::size_t longest = 0;
        for (const std::string& row : rows) longest = std::max(longest, hdi::core::characterCount(row));
        if (longest == 0) return std::nullopt;
        // From the first line's top to the last line's descenders, cut at the frame.
        f.y += 1;
        f.width = std::min(f.width, 0.55 * size * static_cast<double>(longest));
        f.height = std::min(r.frame.height - 1, 1.25 * size + static_cast<double>(rows.size() - 1) * (size + 2));
    } else if (r.kind == kQorCheckboxWidget || r.kind == kQorRadioButtonWidget) {
        f.width = std::min(f.width, 18 + 5.5 * static_cast<double>(hdi::core::characterCount(r.text)));
        f.y += f.height / 2 - 6.5;
        f.height = 13;
    }
    return f;
}

void expectNothingDrawnOverOrOutside(qorhost::Interface& ui, QorHandle window, const std::string& what) {
    const qorhost::WidgetRecord* win = ui.widget(window);
    ASSERT_NE(win, nullptr) << what;
    std::vector<std::pair<const qorhost::WidgetRecord*, QorFrame>> shown;
    for (QorHandle h : win->children)
        if (const qorhost::WidgetRecord* r = ui.widget(h); r && r->visible)
            if (const std::optional<QorFrame> f = drawnPart(*r)) shown.emplace_back(r, *f);
    for (const auto& [r, f] : shown)
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= win->frame.width + 1e-9 &&
                    f.y + f.height <= win->frame.height + 1e-9)
            << what << ": " << name(*r) << " leaves the " << win->frame.width << " x " << win->frame.height
            << " window";
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const bool boxA = shown[i].first->kind == kQorBoxWidget, boxB = shown[j].first->kind == kQorBoxWidget;
            if (boxA != boxB) continue;  // a box frames its controls
            EXPECT_FALSE(overlap(shown[i].second, shown[j].second))
                << what << ": " << name(*shown[i].first) << " and " << name(*shown[j].first) << " overlap";
        }
}

}  // namespace uitest
