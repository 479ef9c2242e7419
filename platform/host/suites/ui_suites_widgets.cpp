// The widget suite: windows, widgets, entries, focus, modal runs and web views, kept by the active interface.

#include "platform/host/suites/ui_suites_internal.h"
#include "platform/host/ui/utf8_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qorhost::uisuites {

namespace {

// text, tooltip, lastChange and currentURL share this slot, so a caller that needs two of them at
// once has to copy the first.
std::string gText;  // the last text handed back

// Rejects NaN and infinities only; the sign of width and height is not looked at.
bool finite(QorFrame f) {
    return std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.width) && std::isfinite(f.height);
}
// The kinds that insertEntry and setChosen accept.
bool isListKind(int kind) {
    return kind == kQorPopupMenuWidget || kind == kQorComboBoxWidget || kind == kQorFlyoutMenu ||
           kind == kQorListViewWidget || kind == kQorTreeViewWidget;
}
// In these kinds no two entries may have the same id; list and tree views may repeat one.
bool uniqueIds(int kind) { return kind == kQorPopupMenuWidget || kind == kQorComboBoxWidget || kind == kQorFlyoutMenu; }

// Brings a caller's entry into the form the record keeps: a null id or title becomes an empty
// string, and a negative depth such as -2 becomes 0.
UiEntry toEntry(const QorEntry& e) {
    UiEntry u;
    u.id = e.id ? e.id : "";
    u.title = e.title ? e.title : "";
    u.userData = e.userData;
    u.enabled = e.enabled;
    u.checked = e.checked;
    u.separator = e.separator;
    u.depth = std::max(0, e.depth);
    u.expanded = e.expanded;
    return u;
}

QorErr setEventProc(void* ref, QorWidgetEventProc proc) {
    if (!knownPlugin(ref)) return kQorBadParameter;
    ui()->setEventProc(ref, proc);
    return kQorNoErr;
}

// The handle is zeroed first, so a refused call leaves 0 in *out.
QorErr create(void* ref, std::int32_t kind, QorFrame frame, const char* text, QorHandle* out) {
    if (out) *out = 0;
    // Besides windows and the flyout menu, a kind must lie between kQorButtonWidget and
    // kQorWebViewWidget. The test depends on the order of those constants: a new kind numbered
    // outside that range is refused until it is added here.
    const bool known = qorIsWindowKind(kind) || (kind >= kQorButtonWidget && kind <= kQorWebViewWidget) ||
                       kind == kQorFlyoutMenu;
    if (!out || !known || !knownPlugin(ref) || !finite(frame)) return kQorBadParameter;
    *out = ui()->create(ref, kind, frame, text ? text : "");
    return kQorNoErr;
}

QorErr destroy(QorHandle w) { return ui() && ui()->destroy(w) ? kQorNoErr : kQorBadParameter; }
// The other calls look handles up in the same way, so a handle that fails here is refused or
// answered with a default there.
bool exists(QorHandle w) { return rec(w) != nullptr; }
std::int32_t kind(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r ? r->kind : kQorNoWidget;
}
QorErr addToWindow(QorHandle window, QorHandle w) {
    return ui() && ui()->addToWindow(window, w) ? kQorNoErr : kQorBadParameter;
}
// 0 stands both for an unknown handle and for a widget that is in no window.
QorHandle windowOf(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r ? r->window : 0;
}

QorErr setFrame(QorHandle w, QorFrame f) {
    WidgetRecord* r = rec(w);
    if (!r || !finite(f)) return kQorBadParameter;
    r->frame = f;
    return kQorNoErr;
}
QorErr frame(QorHandle w, QorFrame* f) {
    const WidgetRecord* r = rec(w);
    if (!r || !f) return kQorBadParameter;
    *f = r->frame;
    return kQorNoErr;
}
// Applies to windows only. All four limits are checked before the first is stored, so a refused
// call leaves the old set whole; zero is accepted.
QorErr setSizeLimits(QorHandle w, double minW, double minH, double maxW, double maxH) {
    WidgetRecord* r = rec(w);
    if (!r || !r->isWindow()) return kQorBadParameter;
    for (double v : {minW, minH, maxW, maxH})
        if (!std::isfinite(v) || v < 0) return kQorBadParameter;
    r->minWidth = minW, r->minHeight = minH, r->maxWidth = maxW, r->maxHeight = maxH;
    return kQorNoErr;
}

// Null empties the text. The selection is reset with it, since old offsets could lie past the end
// of a shorter text; they are counted with utf8::length, as in selectText, not in bytes.
QorErr setText(QorHandle w, const char* text) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    r->text = text ? text : "";
    // A program change moves the caret to the end; whether the user's entry awaits a commit is unchanged.
    r->selStart = r->selEnd = utf8::length(r->text);
    return kQorNoErr;
}
// An unknown handle gives an empty text rather than null.
const char* text(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return keep(gText, r ? r->text : std::string());
}
QorErr setTooltip(QorHandle w, const char* t) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    r->tooltip = t ? t : "";
    return kQorNoErr;
}
const char* tooltip(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return keep(gText, r ? r->tooltip : std::string());
}
QorErr setEnabled(QorHandle w, bool on) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    r->enabled = on;
    // A disabled widget must not keep the keyboard, so the focus is given up if this widget holds
    // it.
    if (!on && ui()->focused() == w) ui()->giveUpFocus(w);
    return kQorNoErr;
}
bool isEnabled(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r && r->enabled;
}
QorErr setVisible(QorHandle w, bool on) {
    WidgetRecord* r = rec(w);
    if (!r || r->kind == kQorModalDialogWindow) return kQorBadParameter;  // a modal dialog shows by running
    return ui()->setVisible(w, on) ? kQorNoErr : kQorBadParameter;
}
bool isVisible(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r && r->visible;
}
// Neither the style number nor its value is checked; the pair is simply kept, and style() reads it
// back.
QorErr setStyle(QorHandle w, std::int32_t style, std::int32_t value) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    r->styles[style] = value;
    return kQorNoErr;
}
std::int32_t style(QorHandle w, std::int32_t s) {
    const WidgetRecord* r = rec(w);
    return r ? r->style(s) : 0;
}
// Where a widget's pictures are, for the host's list of pictures a plug-in lacks.
std::string picturePlace(const WidgetRecord& r) {
    // A window is named by its title alone.
    if (r.isWindow()) return "icon of \"" + r.text + "\"";
    std::string place = "widget";
    // The tooltip is tried first and the text only if there is none. A button with tooltip "Zoom"
    // in a window titled "View" becomes: widget "Zoom" in "View".
    if (!r.tooltip.empty()) place += " \"" + r.tooltip + "\"";
    else if (!r.text.empty()) place += " \"" + r.text + "\"";
    // A widget that is in no window simply loses this part.
    if (const WidgetRecord* win = ui()->widget(r.window)) place += " in \"" + win->text + "\"";
    return place;
}
// Fits a list of any length to the ten ids notePictures is given: 4, 5, 6 is followed by seven
// zeros, and of twelve ids the last two are dropped.
std::array<int, 10> tenIds(const std::vector<int>& v) {
    std::array<int, 10> ids{};
    std::copy_n(v.begin(), std::min(v.size(), ids.size()), ids.begin());
    return ids;
}
// Replaces both lists; a count of 0 empties that list. The pictures are then reported to the host
// under the widget's owner, but the answer does not affect the result, unlike image in the drawing
// suite, which fails on a refusal.
QorErr setImages(QorHandle w, const std::int32_t* ids, std::int32_t n, const std::int32_t* roll, std::int32_t rn) {
    WidgetRecord* r = rec(w);
    // A null array is allowed only together with a count of 0.
    if (!r || n < 0 || rn < 0 || (n > 0 && !ids) || (rn > 0 && !roll)) return kQorBadParameter;
    r->images.assign(ids, ids + n);
    r->rolloverImages.assign(roll, roll + rn);
    const PluginRecord* owner = ui()->host().record(r->pluginRef);
    if (!r->images.empty()) ui()->host().notePictures(owner, tenIds(r->images), picturePlace(*r));
    if (!r->rolloverImages.empty())
        ui()->host().notePictures(owner, tenIds(r->rolloverImages), picturePlace(*r) + " (pointer over it)");
    return kQorNoErr;
}
// Returns the full count even when fewer ids were written: with 5 stored and max 3, three are
// copied and 5 comes back. Passing null for ids therefore just asks for the size needed.
std::int32_t images(QorHandle w, bool rollover, std::int32_t* ids, std::int32_t max) {
    const WidgetRecord* r = rec(w);
    if (!r) return 0;
    const std::vector<int>& v = rollover ? r->rolloverImages : r->images;
    for (std::int32_t i = 0; ids && i < max && i < static_cast<std::int32_t>(v.size()); ++i) ids[i] = v[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v.size());
}
// Draws nothing itself; it only raises the count kept in the record.
QorErr invalidate(QorHandle w) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    ++r->invalidations;
    return kQorNoErr;
}

QorErr setValue(QorHandle w, double v) {
    WidgetRecord* r = rec(w);
    if (!r || !std::isfinite(v)) return kQorBadParameter;
    if (r->kind == kQorCheckboxWidget || r->kind == kQorRadioButtonWidget) {
        // Checkboxes and radio buttons have three states, taken from the sign alone: 0.4 becomes
        // 1, -3 becomes -1, and 0 stays 0. The range is not applied to them.
        const double state = v > 0 ? 1 : v < 0 ? -1 : 0;
        if (r->kind == kQorRadioButtonWidget && state == 1)
            ui()->checkRadio(w);  // the rest of its group goes off
        else
            r->value = state;
        return kQorNoErr;
    }
    // Other kinds are held within their range: 150 in a range of 0 to 100 becomes 100. The min and
    // max put the bounds in order, because std::clamp is undefined when the lower one is greater.
    r->value = std::clamp(v, std::min(r->minimum, r->maximum), std::max(r->minimum, r->maximum));
    return kQorNoErr;
}
double value(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r ? r->value : 0.0;
}
// Equal bounds are allowed. The present value is pulled into the new range at once: 80 becomes 50
// when the range is set to 0 to 50.
QorErr setRange(QorHandle w, double lo, double hi) {
    WidgetRecord* r = rec(w);
    if (!r || !std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return kQorBadParameter;
    r->minimum = lo, r->maximum = hi;
    r->value = std::clamp(r->value, lo, hi);
    return kQorNoErr;
}
// Checks every component before storing, so a refused color leaves the old one in place.
QorErr setColor(QorHandle w, QorUiColor c) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    for (double v : {c.r, c.g, c.b, c.opacity})
        if (!std::isfinite(v)) return kQorBadParameter;
    r->color = c;
    return kQorNoErr;
}
QorErr color(QorHandle w, QorUiColor* c) {
    const WidgetRecord* r = rec(w);
    if (!r || !c) return kQorBadParameter;
    *c = r->color;
    return kQorNoErr;
}
// Only the group number changes here; no button is switched on or off.
QorErr setRadioGroup(QorHandle w, std::uint64_t group) {
    WidgetRecord* r = rec(w);
    if (!r || r->kind != kQorRadioButtonWidget) return kQorBadParameter;
    r->radioGroup = group;
    return kQorNoErr;
}

// Out-of-range offsets are pulled in, not refused. For a text of length 5, -3 and 9 select 0 to 5,
// while 4 and 2 give an empty selection at 4.
QorErr selectText(QorHandle w, std::int32_t a, std::int32_t b) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    const int n = utf8::length(r->text);
    a = std::clamp(a, 0, n);
    // Uses a as its lower bound, so a must have been clamped first; that keeps the start at or
    // before the end.
    b = std::clamp(b, a, n);
    r->selStart = a, r->selEnd = b;
    return kQorNoErr;
}
QorErr selection(QorHandle w, std::int32_t* a, std::int32_t* b) {
    const WidgetRecord* r = rec(w);
    if (!r || !a || !b) return kQorBadParameter;
    *a = r->selStart, *b = r->selEnd;
    return kQorNoErr;
}
const char* lastChange(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return keep(gText, r ? r->lastChange : std::string());
}
// A field of 0 removes the link; any other handle must name an existing widget.
QorErr linkLabel(QorHandle label, QorHandle field) {
    WidgetRecord* r = rec(label);
    if (!r || (field && !rec(field))) return kQorBadParameter;
    r->linkedField = field;
    return kQorNoErr;
}
QorErr setTabOrder(QorHandle window, const QorHandle* ws, std::int32_t n) {
    WidgetRecord* r = rec(window);
    if (!r || !r->isWindow() || n < 0 || (n > 0 && !ws)) return kQorBadParameter;
    // Every handle is checked before the list is replaced, so one bad handle leaves the old order
    // intact. A count of 0 clears it.
    for (std::int32_t i = 0; i < n; ++i)
        if (!rec(ws[i])) return kQorBadParameter;
    r->tabOrder.assign(ws, ws + n);
    return kQorNoErr;
}

// rec finds a record only through an active interface, so ui() can be used without another check
// after it.
QorErr focus(QorHandle w) {
    if (!rec(w)) return kQorBadParameter;
    ui()->setFocus(w);
    return kQorNoErr;
}
QorErr giveUpFocus(QorHandle w) {
    if (!rec(w)) return kQorBadParameter;
    ui()->giveUpFocus(w);
    return kQorNoErr;
}
// The test on w keeps handle 0 from matching when the focused handle is 0 too.
bool hasFocus(QorHandle w) { return ui() && w && ui()->focused() == w; }
QorErr focusDocumentWindow() {
    if (!ui()) return kQorBadParameter;
    ui()->focusDocumentWindow();
    return kQorNoErr;
}

std::int32_t entryCount(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r ? static_cast<std::int32_t>(r->entries.size()) : 0;
}
// An index of -1 appends, and so does an index equal to the number of entries; anything beyond is
// refused.
QorErr insertEntry(QorHandle w, std::int32_t index, const QorEntry* e) {
    WidgetRecord* r = rec(w);
    if (!r || !e || !isListKind(r->kind)) return kQorBadParameter;
    const auto n = static_cast<std::int32_t>(r->entries.size());
    if (index < -1 || index > n) return kQorBadParameter;
    UiEntry u = toEntry(*e);
    // An empty id counts like any other, so these kinds accept only one entry without an id.
    if (uniqueIds(r->kind))
        for (const UiEntry& old : r->entries)
            if (old.id == u.id) return kQorBadParameter;
    const std::size_t at = index < 0 ? r->entries.size() : static_cast<std::size_t>(index);
    r->entries.insert(r->entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(u));
    // Keeps the choice on the same entry: with entry 2 chosen, inserting at 1 makes it 3, while
    // inserting at 3 leaves it. A choice of -1 is never moved, because the position is at least 0.
    if (r->chosen >= static_cast<int>(at)) ++r->chosen;
    return kQorNoErr;
}
// entry returns id and title together, so each needs its own slot. They are separate from gText,
// so reading a widget's text does not disturb them.
std::string gId, gTitle;
QorErr entry(QorHandle w, std::int32_t index, QorEntry* out) {
    const WidgetRecord* r = rec(w);
    if (!r || !out || index < 0 || index >= static_cast<std::int32_t>(r->entries.size())) return kQorBadParameter;
    const UiEntry& u = r->entries[static_cast<std::size_t>(index)];
    gId = u.id;
    gTitle = u.title;
    *out = QorEntry{gId.c_str(), gTitle.c_str(), u.userData, u.enabled, u.checked, u.separator, u.depth, u.expanded};
    return kQorNoErr;
}
// Replaces the entry in place, so the chosen index still points at the same position.
QorErr setEntry(QorHandle w, std::int32_t index, const QorEntry* e) {
    WidgetRecord* r = rec(w);
    if (!r || !e || index < 0 || index >= static_cast<std::int32_t>(r->entries.size())) return kQorBadParameter;
    UiEntry u = toEntry(*e);
    // The entry being replaced is left out of the comparison, so it can keep its own id.
    if (uniqueIds(r->kind))
        for (std::size_t i = 0; i < r->entries.size(); ++i)
            if (static_cast<std::int32_t>(i) != index && r->entries[i].id == u.id) return kQorBadParameter;
    r->entries[static_cast<std::size_t>(index)] = std::move(u);
    return kQorNoErr;
}
QorErr removeEntry(QorHandle w, std::int32_t index) {
    WidgetRecord* r = rec(w);
    if (!r || index < 0 || index >= static_cast<std::int32_t>(r->entries.size())) return kQorBadParameter;
    r->entries.erase(r->entries.begin() + index);
    // Removing the chosen entry leaves nothing chosen; removing one before it moves the index
    // down. With 3 chosen, removing 1 gives 2 and removing 3 gives -1.
    if (r->chosen == index)
        r->chosen = -1;
    else if (r->chosen > index)
        --r->chosen;
    return kQorNoErr;
}
QorErr clearEntries(QorHandle w) {
    WidgetRecord* r = rec(w);
    if (!r) return kQorBadParameter;
    r->entries.clear();
    // The old index would point into a list that is now empty.
    r->chosen = -1;
    return kQorNoErr;
}
// An index of -1 means no entry is chosen. Nothing is stored until all the checks have passed.
QorErr setChosen(QorHandle w, std::int32_t index) {
    WidgetRecord* r = rec(w);
    if (!r || !isListKind(r->kind)) return kQorBadParameter;
    if (index < -1 || index >= static_cast<std::int32_t>(r->entries.size())) return kQorBadParameter;
    // A popup menu can be without a choice only while its blank entry is shown.
    if (index == -1 && r->kind == kQorPopupMenuWidget && !r->blankEntry) return kQorBadParameter;
    if (index >= 0 && r->entries[static_cast<std::size_t>(index)].separator) return kQorBadParameter;
    r->chosen = index;
    // A combo box takes over the title of the chosen entry as its text; choosing -1 leaves the
    // text alone.
    if (r->kind == kQorComboBoxWidget && index >= 0) r->text = r->entries[static_cast<std::size_t>(index)].title;
    return kQorNoErr;
}
std::int32_t chosen(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r ? r->chosen : -1;
}
// For popup menus only; setChosen reads this flag to decide whether -1 is allowed.
QorErr setBlankEntry(QorHandle w, bool shown) {
    WidgetRecord* r = rec(w);
    if (!r || r->kind != kQorPopupMenuWidget) return kQorBadParameter;
    r->blankEntry = shown;
    if (shown) r->chosen = -1;  // showing the blank entry chooses it
    return kQorNoErr;
}
bool hasBlankEntry(QorHandle w) {
    const WidgetRecord* r = rec(w);
    return r && r->blankEntry;
}

// Panel and flyout point at each other, and each may have only one partner, so both sides must
// change together. Moving flyout F from panel A to panel B clears A's flyout, points F at B and
// then B at F. A flyout of 0 just detaches the present one.
QorErr setFlyout(QorHandle panel, QorHandle flyout) {
    WidgetRecord* p = rec(panel);
    WidgetRecord* f = flyout ? rec(flyout) : nullptr;
    if (!p || p->kind != kQorPanelWindow || (flyout && (!f || f->kind != kQorFlyoutMenu))) return kQorBadParameter;
    // The old link has to go before the new one is made: when the same flyout is set again, doing
    // this later would erase the link just written.
    if (p->flyout)
        if (WidgetRecord* old = rec(p->flyout)) old->flyoutPanel = 0;
    if (f) {
        if (f->flyoutPanel && f->flyoutPanel != panel)
            if (WidgetRecord* other = rec(f->flyoutPanel)) other->flyout = 0;
        f->flyoutPanel = panel;
    }
    p->flyout = flyout;
    return kQorNoErr;
}
QorHandle flyoutOf(QorHandle panel) {
    const WidgetRecord* p = rec(panel);
    return p ? p->flyout : 0;
}

// The result goes through a local, so the caller may pass null, and *result is written only when
// the run succeeded.
QorErr runModal(QorHandle dialog, std::int32_t* result) {
    int res = 0;
    if (!ui() || !ui()->runModal(dialog, &res)) return kQorBadParameter;
    if (result) *result = res;
    return kQorNoErr;
}
QorErr endModal(QorHandle dialog, std::int32_t result) {
    return ui() && ui()->endModal(dialog, result) ? kQorNoErr : kQorBadParameter;
}
bool isRunningModal(QorHandle dialog) {
    const WidgetRecord* r = rec(dialog);
    return r && r->modalRunning;
}
// The handle is ignored: the scale belongs to the interface as a whole, and is 1.0 when there is
// none.
double displayScale(QorHandle) { return ui() ? ui()->displayScale : 1.0; }
bool isDarkInterface() { return ui() && ui()->darkInterface; }

// Narrows a handle to a web view, so the calls below treat any other kind like an unknown handle.
WidgetRecord* webView(QorHandle w) {
    WidgetRecord* r = rec(w);
    return r && r->kind == kQorWebViewWidget ? r : nullptr;
}
QorErr loadURL(QorHandle w, const char* url) {
    return webView(w) && url && ui()->loadWebPage(w, url) ? kQorNoErr : kQorBadParameter;
}
// A negative historyIndex means no page is current, which gives an empty text.
const char* currentURL(QorHandle w) {
    const WidgetRecord* r = webView(w);
    return keep(gText, r && r->historyIndex >= 0 ? r->history[static_cast<std::size_t>(r->historyIndex)] : std::string());
}
// Only the index moves; the history keeps its later pages, which is what lets goForward return to
// them. Index 0 is the first page, so there is nothing before it.
QorErr goBack(QorHandle w) {
    WidgetRecord* r = webView(w);
    if (!r || r->historyIndex <= 0) return kQorBadParameter;
    --r->historyIndex;
    ui()->recordWebLoad(r->history[static_cast<std::size_t>(r->historyIndex)]);
    return kQorNoErr;
}
QorErr goForward(QorHandle w) {
    WidgetRecord* r = webView(w);
    // Adding 1 on the left also covers an empty history: index -1 gives 0, which is not below a
    // size of 0, so the call is refused.
    if (!r || r->historyIndex + 1 >= static_cast<int>(r->history.size())) return kQorBadParameter;
    ++r->historyIndex;
    ui()->recordWebLoad(r->history[static_cast<std::size_t>(r->historyIndex)]);
    return kQorNoErr;
}
// Needs a current page. The word "reload" is recorded in place of an address, and the history
// stays as it is.
QorErr reload(QorHandle w) {
    WidgetRecord* r = webView(w);
    if (!r || r->historyIndex < 0) return kQorBadParameter;
    ++r->reloads;
    ui()->recordWebLoad("reload");
    return kQorNoErr;
}

// Entries match the suite's members by position. Many have the same signature, such as setText and
// setTooltip, so a swapped pair would compile and call the wrong function.
const QorWidgetSuite kWidgetSuite{
    &setEventProc, &create,       &destroy,       &exists,       &kind,          &addToWindow,  &windowOf,
    &setFrame,     &frame,        &setSizeLimits, &setText,      &text,          &setTooltip,   &tooltip,
    &setEnabled,   &isEnabled,    &setVisible,    &isVisible,    &setStyle,      &style,        &setImages,
    &images,       &invalidate,   &setValue,      &value,        &setRange,      &setColor,     &color,
    &setRadioGroup, &selectText,  &selection,     &lastChange,   &linkLabel,     &setTabOrder,  &focus,
    &giveUpFocus,  &hasFocus,     &focusDocumentWindow, &entryCount, &insertEntry, &entry,      &setEntry,
    &removeEntry,  &clearEntries, &setChosen,     &chosen,       &setBlankEntry, &hasBlankEntry, &setFlyout,
    &flyoutOf,     &runModal,     &endModal,      &isRunningModal, &displayScale, &isDarkInterface, &loadURL,
    &currentURL,   &goBack,       &goForward,     &reload};

}  // namespace

void publishWidgetSuite(SuiteRegistry& r) { r.add(kQorWidgetSuite, kQorWidgetSuiteVersion, &kWidgetSuite); }
// Has to name the same suite and version as publishWidgetSuite.
void withdrawWidgetSuite(SuiteRegistry& r) { r.remove(kQorWidgetSuite, kQorWidgetSuiteVersion); }

}  // namespace qorhost::uisuites
