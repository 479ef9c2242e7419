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

// From the first line's top to the last line's descenders: lines `size` + 2 apart, the first one's top a unit
// below the frame's top edge.
double linesHeight(std::size_t lines, double size) {
    return 1 + 1.25 * size + static_cast<double>(lines - 1) * (size + 2);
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
        // The lines, cut at the frame.
        f.y += 1;
        f.width = std::min(f.width, 0.55 * size * static_cast<double>(longest));
        f.height = std::min(r.frame.height, linesHeight(rows.size(), size)) - 1;
    } else if (r.kind == kQorCheckboxWidget || r.kind == kQorRadioButtonWidget) {
        f.width = std::min(f.width, 18 + 5.5 * static_cast<double>(hdi::core::characterCount(r.text)));
        f.y += f.height / 2 - 6.5;
        f.height = 13;
    }
    return f;
}

std::string cutText(const qorhost::WidgetRecord& r) {
    if (r.text.empty() && r.kind != kQorPopupMenuWidget) return {};
    const double w = r.frame.width, h = r.frame.height;
    const double small = r.style(kQorTextStyle) == 10 ? 9 : 10;
    const auto widthOf = [](const std::string& line, double size) {
        return 0.55 * size * static_cast<double>(hdi::core::characterCount(line));
    };
    const auto wider = [&](double needs, double room) {
        if (needs <= room + 1e-9) return std::string();
        return "needs " + std::to_string(needs) + " wide, has " + std::to_string(room);
    };
    // Lines drawn from `below` under the frame's top edge, in `room` of height.
    const auto rowsFit = [&](const std::vector<std::string>& rows, double below, double size, double room) {
        const double needs = below + linesHeight(rows.size(), size);
        if (needs <= room + 1e-9) return std::string();
        return "takes " + std::to_string(rows.size()) + " lines, " + std::to_string(needs) + " high, has " +
               std::to_string(room);
    };
    switch (r.kind) {
        case kQorLabelWidget: {
            if (hasPicture(r)) return {};
            const std::vector<std::string> rows = captionLines(r, small);
            std::string cut;
            if (!r.showsSeveralLines())
                for (const std::string& row : rows)
                    if (cut.empty()) cut = wider(widthOf(row, small), w);
            return cut.empty() ? rowsFit(rows, 0, small, h) : cut;
        }
        case kQorButtonWidget:
            // Centred, within a unit of either side.
            return hasPicture(r) ? std::string() : wider(widthOf(r.text, 10), w - 2);
        case kQorTextFieldWidget:
        case kQorComboBoxWidget:
            // From 3 in, to a unit inside the right side.
            return wider(3 + widthOf(r.text, small), w - 1);
        case kQorTextViewWidget: {
            // Wrapped within margins of 3, from 2 below the top to a unit above the bottom.
            const double inner = std::max(1.0, w - 6);
            const std::size_t perLine = static_cast<std::size_t>(std::max(1.0, inner / (0.55 * small)));
            return rowsFit(hdi::core::wrapAtBlanks(r.text, perLine), 1, small, h - 1);
        }
        case kQorCheckboxWidget:
        case kQorRadioButtonWidget:
            // After the mark.
            return wider(18 + widthOf(r.text, 10), w);
        case kQorPopupMenuWidget: {
            // The chosen entry ends clear of the arrow at the right end.
            if (r.chosen < 0 || r.chosen >= static_cast<int>(r.entries.size())) return {};
            return wider(4 + widthOf(r.entries[static_cast<std::size_t>(r.chosen)].title, 10), w - 1 - 13);
        }
        case kQorBoxWidget:
            // The title, in the small size, breaks the top edge 7 in and ends at the box's side.
            return wider(7 + widthOf(r.text, 9), w);
        default:
            return {};
    }
}

std::string shortenedText(const qorhost::WidgetRecord& r) {
    static const std::string kEllipsis = "\xE2\x80\xA6";
    if (r.kind != kQorLabelWidget || hasPicture(r) || r.text.size() < kEllipsis.size()) return {};
    if (r.text.compare(r.text.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) != 0) return {};
    return "shows only \"" + r.text + "\"";
}

void expectNothingDrawnOverOrOutside(qorhost::Interface& ui, QorHandle window, const std::string& what,
                                     bool shortenedAllowed) {
    const qorhost::WidgetRecord* win = ui.widget(window);
    ASSERT_NE(win, nullptr) << what;
    std::vector<std::pair<const qorhost::WidgetRecord*, QorFrame>> shown;
    for (QorHandle h : win->children)
        if (const qorhost::WidgetRecord* r = ui.widget(h); r && r->visible)
            if (const std::optional<QorFrame> f = drawnPart(*r)) shown.emplace_back(r, *f);
    for (const auto& [r, f] : shown) {
        const std::string cut = cutText(*r);
        EXPECT_TRUE(cut.empty()) << what << ": the text of " << name(*r) << " is cut by its frame: " << cut;
        if (!shortenedAllowed) {
            const std::string shortened = shortenedText(*r);
            EXPECT_TRUE(shortened.empty()) << what << ": the text of " << name(*r) << " is shortened to fit its frame: "
                                           << shortened;
        }
    }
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
