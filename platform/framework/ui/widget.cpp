/*
 * Ties widget handles to the host's widgets through a registry from host handle to shared state.
 * Making a widget installs the event procedure and registers its state; events then find the state
 * by handle and run the callback stored in it. The registry's own reference counts in deciding
 * when the last handle is gone. On destruction the host is told first, then the state is
 * forgotten: its handle becomes 0, so every copy reads empty at once. Most Widget calls pass
 * through liveSuite(), which turns them into no-ops or default values for a dead widget.
 */
#include "platform/framework/ui/widget.h"

#include "platform/framework/runtime_internal.h"
#include "platform/framework/ui/ui_internal.h"

#include <map>
#include <vector>

namespace hdi::core {

namespace internal {

namespace {

using Registry = std::map<QorHandle, std::shared_ptr<WidgetState>>;

// Made with the first widget and freed with the last, so that unloading the module after its widgets are
// gone leaves nothing behind, and a widget forgotten late (from static storage) finds no registry rather
// than a destroyed one.
Registry*& registrySlot() {
    static Registry* r = nullptr;
    return r;
}

Registry& registry() {
    Registry*& r = registrySlot();
    if (!r) r = new Registry;
    return *r;
}

int gForgetting = 0;  // depth of forgetWidget, which recurses into a window's contents

QorHandle gDrawContext = 0;

void onEvent(const QorWidgetEvent* e) {
    if (!e) return;
    std::shared_ptr<WidgetState> st = widgetState(e->widget);
    // Kind 0 is no event, and the array has 17 slots, so kinds 1 to 16 pass. Holding st keeps the
    // state alive even if the callback destroys the widget.
    if (!st || e->kind <= 0 || e->kind >= static_cast<int>(st->callbacks.size())) return;
    switch (e->kind) {
    case kQorMouseDownEvent:
    case kQorMouseDragEvent:
    case kQorMouseUpEvent:
        // Stored before the callback runs, so that the callback can read the pointer data of its
        // own event.
        st->mouse = {e->x, e->y};
        st->mouseDown = {e->downX, e->downY};
        st->modifiers = e->modifiers;
        break;
    case kQorClickEvent:
    case kQorDoubleClickEvent:
        st->modifiers = e->modifiers;
        break;
    default:
        break;
    }
    // A copy: the callback may destroy its own widget.
    CallbackHolder cb = st->callbacks[static_cast<std::size_t>(e->kind)];
    // A widget with only a click callback still reacts to the second click of a fast pair.
    if (e->kind == kQorDoubleClickEvent && !cb) cb = st->callbacks[kQorClickEvent];
    if (e->kind == kQorDrawEvent) {
        // Saved and put back, so a draw event nested in another returns the outer one its context,
        // and outside drawing the value is 0 again.
        const QorHandle outer = gDrawContext;
        gDrawContext = e->drawContext;
        cb();
        gDrawContext = outer;
        return;
    }
    cb();
}

}  // namespace

std::shared_ptr<WidgetState> makeWidget(int kind, const Rect& frame, const std::string& text) {
    const auto* ws = widgetSuite();
    void* ref = pluginRef();
    if (!ws || !ref) return nullptr;
    // Installed before the widget is created, so events have a receiver from the start. Those
    // arriving before the state is registered find no entry and are dropped.
    if (ws->setEventProc(ref, &onEvent) != kQorNoErr) return nullptr;
    QorHandle h = 0;
    if (ws->create(ref, kind, toFrame(frame), text.c_str(), &h) != kQorNoErr || h == 0) return nullptr;
    auto st = std::make_shared<WidgetState>();
    st->handle = h;
    st->kind = kind;
    // From here the state has two owners, the registry and the returned pointer; releaseWidget()
    // counts on this.
    registry()[h] = st;
    return st;
}

std::shared_ptr<WidgetState> widgetState(QorHandle handle) {
    // Reads the slot directly, because registry() would create a registry just to search it.
    const Registry* reg = registrySlot();
    if (!reg) return nullptr;
    auto it = reg->find(handle);
    return it == reg->end() ? nullptr : it->second;
}

namespace {
void forgetWidgetAndContents(QorHandle handle);
}  // namespace

void forgetWidget(QorHandle handle) {
    if (!registrySlot()) return;
    // Resetting callbacks can drop widget handles they captured, whose release comes back here.
    // The depth keeps the registry alive until the outermost call is done with it.
    ++gForgetting;
    forgetWidgetAndContents(handle);
    if (--gForgetting == 0 && registrySlot()->empty()) {
        delete registrySlot();
        registrySlot() = nullptr;
    }
}

namespace {
void forgetWidgetAndContents(QorHandle handle) {
    auto& reg = registry();
    auto it = reg.find(handle);
    if (it == reg.end()) return;
    // Keeps the state alive after its registry entry is erased. Erasing first also means that a
    // nested call for the same handle finds nothing to do.
    const std::shared_ptr<WidgetState> st = it->second;
    reg.erase(it);
    st->handle = 0;
    // Frees what the callbacks captured, even while handles to the dead widget still exist.
    for (auto& cb : st->callbacks) cb.reset();
    if (!qorIsWindowKind(st->kind)) return;
    // What the window held went with it; a panel's flyout is not inside it, so it goes now.
    std::vector<QorHandle> held;
    // Handles are collected first, because the calls below erase from the map and would upset a
    // loop running over it.
    for (const auto& [h, other] : reg)
        if (other->holder == handle) held.push_back(h);
    for (QorHandle h : held) {
        // Looked up again, since forgetting an earlier one may already have removed this one.
        const auto other = widgetState(h);
        if (other && other->kind == kQorFlyoutMenu)
            if (const auto* ws = widgetSuite()) ws->destroy(h);
        forgetWidgetAndContents(h);
    }
}
}  // namespace

void releaseWidget(std::shared_ptr<WidgetState>& state) {
    // The registry holds one reference; the caller's is the other.
    if (state && state->handle && state.use_count() == 2 && (qorIsWindowKind(state->kind) || state->holder == 0)) {
        // Copied, because forgetWidget() sets the state's handle to 0.
        const QorHandle h = state->handle;
        if (const auto* ws = widgetSuite()) ws->destroy(h);
        forgetWidget(h);
    }
    state.reset();
}

// A Rect holds edges and a QorFrame an origin and a size: edges 10, 20, 110, 50 become x 10, y 20,
// width 100, height 30.
QorFrame toFrame(const Rect& r) { return QorFrame{r.left, r.top, r.width(), r.height()}; }
Rect toRect(const QorFrame& f) { return Rect(f.x, f.y, f.x + f.width, f.y + f.height); }

QorHandle widgetDrawContext() { return gDrawContext; }

const QorWidgetSuite* liveSuite(const std::shared_ptr<WidgetState>& s) {
    if (!s || !s->handle) return nullptr;
    const auto* ws = widgetSuite();
    // The stored handle alone is not enough: the host is asked too, in case the widget is gone
    // there while the state still names it.
    return ws && ws->exists(s->handle) ? ws : nullptr;
}

std::vector<EntryData> readEntries(const std::shared_ptr<WidgetState>& s) {
    std::vector<EntryData> out;
    const auto* ws = liveSuite(s);
    if (!ws) return out;
    const int n = ws->entryCount(s->handle);
    for (int i = 0; i < n; ++i) {
        QorEntry e;
        // A failed read ends the loop, so the entries read so far are returned.
        if (ws->entry(s->handle, i, &e) != kQorNoErr) break;
        out.push_back(EntryData{e.id ? e.id : "", e.title ? e.title : "", e.userData, e.enabled, e.checked,
                                e.separator, e.depth, e.expanded});
    }
    return out;
}

namespace {
QorEntry toQor(const EntryData& d) {
    // The result only borrows the texts of d, so d must stay alive and unchanged until the host
    // call returns.
    return QorEntry{d.id.c_str(), d.title.c_str(), d.userData, d.enabled, d.checked, d.separator, d.depth, d.expanded};
}
}  // namespace

bool insertEntry(const std::shared_ptr<WidgetState>& s, int index, const EntryData& entry) {
    const auto* ws = liveSuite(s);
    const QorEntry e = toQor(entry);
    return ws && ws->insertEntry(s->handle, index, &e) == kQorNoErr;
}

bool replaceEntry(const std::shared_ptr<WidgetState>& s, int index, const EntryData& entry) {
    const auto* ws = liveSuite(s);
    const QorEntry e = toQor(entry);
    return ws && ws->setEntry(s->handle, index, &e) == kQorNoErr;
}

}  // namespace internal

namespace {
const QorWidgetSuite* live(const std::shared_ptr<internal::WidgetState>& s) { return internal::liveSuite(s); }
}  // namespace

Widget::Widget(int kind, const Rect& frame, const std::string& text) : s_(internal::makeWidget(kind, frame, text)) {}

Widget& Widget::operator=(const Widget& o) {
    // Handles that already share a state need no change. Otherwise the old widget is released
    // first, which may destroy it.
    if (this != &o && s_ != o.s_) {
        internal::releaseWidget(s_);
        s_ = o.s_;
    }
    return *this;
}

Widget& Widget::operator=(Widget&& o) noexcept {
    if (this != &o) {
        // When both share one state nothing is released: this reference is dropped and the one
        // from o takes its place, leaving o empty.
        if (s_ != o.s_) internal::releaseWidget(s_);
        s_ = std::move(o.s_);
    }
    return *this;
}

Widget::~Widget() { internal::releaseWidget(s_); }

// Asks the host, whereas handle() returns the stored number without checking that the widget still
// exists.
bool Widget::isEmpty() const { return live(s_) == nullptr; }
QorHandle Widget::handle() const { return s_ ? s_->handle : 0; }

Rect Widget::frame() const {
    QorFrame f;
    if (const auto* ws = live(s_); ws && ws->frame(s_->handle, &f) == kQorNoErr) return internal::toRect(f);
    return {};
}

void Widget::setFrame(const Rect& frame) {
    if (const auto* ws = live(s_)) ws->setFrame(s_->handle, internal::toFrame(frame));
}

void Widget::setLocation(const Point& topLeft) {
    // The host sets whole frames only, so the current size is read and sent back with the new
    // origin. setSize() does the reverse, and setWidth() and setHeight() build on it.
    const Rect f = frame();
    setFrame(Rect::fromOriginSize(topLeft, f.size()));
}

void Widget::setSize(const Size& size) {
    const Rect f = frame();
    setFrame(Rect::fromOriginSize(f.origin(), size));
}

void Widget::setWidth(double width) { setSize({width, frame().height()}); }
void Widget::setHeight(double height) { setSize({frame().width(), height}); }

std::string Widget::text() const {
    const auto* ws = live(s_);
    const char* t = ws ? ws->text(s_->handle) : nullptr;
    return t ? t : "";
}

void Widget::setText(const std::string& text) {
    if (const auto* ws = live(s_)) ws->setText(s_->handle, text.c_str());
}

std::string Widget::tooltip() const {
    const auto* ws = live(s_);
    const char* t = ws ? ws->tooltip(s_->handle) : nullptr;
    return t ? t : "";
}

void Widget::setTooltip(const std::string& text) {
    if (const auto* ws = live(s_)) ws->setTooltip(s_->handle, text.c_str());
}

bool Widget::enabled() const {
    const auto* ws = live(s_);
    return ws && ws->isEnabled(s_->handle);
}

void Widget::setEnabled(bool enabled) {
    if (const auto* ws = live(s_)) ws->setEnabled(s_->handle, enabled);
}

bool Widget::visible() const {
    const auto* ws = live(s_);
    return ws && ws->isVisible(s_->handle);
}

void Widget::setVisible(bool visible) {
    if (const auto* ws = live(s_)) ws->setVisible(s_->handle, visible);
}

void Widget::update() {
    if (const auto* ws = live(s_)) ws->invalidate(s_->handle);
}

void Widget::focus() {
    if (const auto* ws = live(s_)) ws->focus(s_->handle);
}

void Widget::giveUpFocus() {
    if (const auto* ws = live(s_)) ws->giveUpFocus(s_->handle);
}

bool Widget::hasFocus() const {
    const auto* ws = live(s_);
    return ws && ws->hasFocus(s_->handle);
}

void Widget::giveFocusToHost() {
    if (const auto* ws = internal::widgetSuite()) ws->focusDocumentWindow();
}

void Widget::destroy() {
    // Unlike the release of a handle, this destroys the widget however many handles share it and
    // even when a window holds it.
    if (!s_ || !s_->handle) return;
    const QorHandle h = s_->handle;
    if (const auto* ws = internal::widgetSuite()) ws->destroy(h);
    internal::forgetWidget(h);
}

void Widget::setCallback(int event, const Callback& callback) {
    // Callbacks live in the shared state, so setting one through any copy replaces it for all.
    // Event 0 and kinds past the array are ignored.
    if (s_ && s_->handle && event > 0 && event < static_cast<int>(s_->callbacks.size()))
        s_->callbacks[static_cast<std::size_t>(event)] = callback;
}

void Widget::setFocusCallback(const Callback& callback) { setCallback(kQorFocusChangedEvent, callback); }

void Widget::setStyle(int style, int value) {
    if (const auto* ws = live(s_)) ws->setStyle(s_->handle, style, value);
}

int Widget::style(int style) const {
    const auto* ws = live(s_);
    // An empty handle gives 0, which cannot be told from a style whose value is 0.
    return ws ? ws->style(s_->handle, style) : 0;
}

}  // namespace hdi::core
