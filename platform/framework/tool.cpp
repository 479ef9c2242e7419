/*
 * Registers tools with the host and routes the host's tool messages to their callbacks. The
 * constructor adds the tool and files its state in a table by host handle; dispatch() looks the
 * handle up there, records the event and runs the callback for the selector. Tool objects and the
 * table share one State, so a tool stays registered after its last Tool object is gone, until
 * forgetAll() removes it. The cursor, modifier and click queries read the recorded event, which is
 * common to all tools.
 */
#include "platform/framework/tool.h"

#include "platform/framework/runtime_internal.h"
#include "platform/framework/ui/modal_dialog.h"

#include <cstring>
#include <map>

namespace hdi::core {

// A nonzero handle marks a live tool: resetting the State to its defaults makes every Tool that
// shares it empty at once.
struct Tool::State {
    QorHandle handle = 0;
    std::int16_t number = kNoToolNumber;
    std::string title, internalName;
    int lightIcon = 0, darkIcon = 0;
    CallbackHolder select, reselect, deselect, track, down, drag, up;
};

namespace {
std::map<QorHandle, std::shared_ptr<Tool::State>>& tools() {
    static std::map<QorHandle, std::shared_ptr<Tool::State>> m;
    return m;
}
}  // namespace

Tool::Tool(const std::string& title, const std::string& internalName, int iconKind, int lightIconId, int darkIconId,
           int options, std::int16_t groupToolNumber, std::int16_t setToolNumber) {
    const auto* ts = internal::toolSuite();
    if (!ts) return;
    QorToolSpec spec;
    spec.title = title.c_str();
    spec.internalName = internalName.c_str();
    spec.iconKind = iconKind;
    spec.lightIcon = lightIconId;
    spec.darkIcon = darkIconId;
    spec.options = options;
    spec.groupToolNumber = groupToolNumber;
    spec.setToolNumber = setToolNumber;
    QorHandle h = 0;
    std::int32_t number = kNoToolNumber;
    // A refusal or a zero handle leaves s_ null, so the object stays empty and its setters ignore
    // what they are given.
    if (ts->addTool(internal::pluginRef(), &spec, &h, &number) != kQorNoErr || !h) return;
    s_ = std::make_shared<State>();
    s_->handle = h;
    s_->number = static_cast<std::int16_t>(number);
    s_->title = title;
    s_->internalName = internalName;
    s_->lightIcon = lightIconId;
    s_->darkIcon = darkIconId;
    tools()[h] = s_;
}

bool Tool::isEmpty() const { return !s_ || !s_->handle; }

void Tool::destroy() {
    if (isEmpty()) return;
    // The host call and the erase both read the handle, so the State is reset only after them.
    if (const auto* ts = internal::toolSuite()) ts->removeTool(s_->handle);
    tools().erase(s_->handle);
    *s_ = State{};
}

// The -2 of an empty tool equals kNewToolGroup too, so passing it on as another tool's group
// number asks for a new group.
std::int16_t Tool::number() const { return isEmpty() ? kNoToolNumber : s_->number; }
std::string Tool::title() const { return s_ ? s_->title : std::string(); }
std::string Tool::internalName() const { return s_ ? s_->internalName : std::string(); }
int Tool::lightIconId() const { return s_ ? s_->lightIcon : 0; }
int Tool::darkIconId() const { return s_ ? s_->darkIcon : 0; }

void Tool::setSelectCallback(const Callback& cb) { if (!isEmpty()) s_->select = cb; }
void Tool::setReselectCallback(const Callback& cb) { if (!isEmpty()) s_->reselect = cb; }
void Tool::setDeselectCallback(const Callback& cb) { if (!isEmpty()) s_->deselect = cb; }
void Tool::setTrackCursorCallback(const Callback& cb) { if (!isEmpty()) s_->track = cb; }
void Tool::setMouseDownCallback(const Callback& cb) { if (!isEmpty()) s_->down = cb; }
void Tool::setDragCallback(const Callback& cb) { if (!isEmpty()) s_->drag = cb; }
void Tool::setMouseUpCallback(const Callback& cb) { if (!isEmpty()) s_->up = cb; }

void Tool::setOptionsDialog(const ModalDialog& dialog) {
    if (const auto* ts = internal::toolSuite(); ts && !isEmpty()) ts->setOptionsDialog(s_->handle, dialog.handle());
}

void Tool::select() {
    if (const auto* ts = internal::toolSuite(); ts && !isEmpty()) ts->selectTool(s_->handle);
}

bool Tool::isSelected() const {
    const auto* ts = internal::toolSuite();
    return ts && !isEmpty() && ts->currentTool() == s_->handle;
}

ArtboardPoint Tool::cursorLocation() const {
    const auto& e = internal::lastToolEvent();
    return {e.cursorX, e.cursorY};
}
bool Tool::shiftKeyDown() const { return internal::lastToolEvent().modifiers & kQorShiftKey; }
bool Tool::optionKeyDown() const { return internal::lastToolEvent().modifiers & kQorAltKey; }
// Either Ctrl or Command counts.
bool Tool::commandKeyDown() const { return internal::lastToolEvent().modifiers & (kQorCtrlKey | kQorCommandKey); }
int Tool::clickCount() const { return internal::lastToolEvent().clickCount; }

QorHandle Tool::handle() const { return s_ ? s_->handle : 0; }

bool Tool::dispatch(const char* selector, const QorToolMessage& message) {
    auto it = tools().find(message.tool);
    if (it == tools().end() || !selector) return false;
    // A message for an unknown handle has returned before this point and leaves the last event
    // alone; an unknown selector for a known tool is still recorded, though the result is false.
    internal::setLastToolEvent(message);
    const State& st = *it->second;
    // Copied out of the State because the callback may destroy its own tool, which resets the
    // original holder.
    CallbackHolder cb;
    if (!std::strcmp(selector, kSelectToolSelector)) cb = st.select;
    else if (!std::strcmp(selector, kReselectToolSelector)) cb = st.reselect;
    else if (!std::strcmp(selector, kDeselectToolSelector)) cb = st.deselect;
    else if (!std::strcmp(selector, kTrackToolCursorSelector)) cb = st.track;
    else if (!std::strcmp(selector, kToolMouseDownSelector)) cb = st.down;
    else if (!std::strcmp(selector, kToolMouseDragSelector)) cb = st.drag;
    else if (!std::strcmp(selector, kToolMouseUpSelector)) cb = st.up;
    else return false;
    cb();
    return true;
}

void Tool::forgetAll() {
    const auto* ts = internal::toolSuite();
    // Each State is reset as well as dropped from the table, since a Tool object may outlive this
    // call and must then read as empty.
    for (auto& [h, st] : tools()) {
        if (ts && st->handle) ts->removeTool(st->handle);  // tools the plug-in left behind
        *st = State{};
    }
    tools().clear();
}

}  // namespace hdi::core
