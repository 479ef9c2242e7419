#pragma once
// A tool of the host's toolbox with its seven callbacks. The first tool of a plug-in usually opens a group
// (group tool number -2) and every other tool joins that group, opening a new set (set tool number 0) or
// joining the set of another tool. Copies share one tool; an empty tool does nothing.

#include "platform/framework/callback.h"
#include "platform/values/point.h"
#include "platform/suites/runtime/messages.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hdi::core {

class ModalDialog;

inline constexpr int kPNGIconKind = 10;
inline constexpr std::int16_t kNewToolGroup = -2;
inline constexpr std::int16_t kNewToolSet = 0;
inline constexpr std::int16_t kNoToolNumber = -2;

class Tool {
public:
    Tool() = default;
    // groupToolNumber: -2 opens a new group, else the tool joins that tool's group (a number the host does not
    // know opens a new group). setToolNumber: 0 opens a new set, else the tool joins that tool's set.
    Tool(const std::string& title, const std::string& internalName, int iconKind, int lightIconId, int darkIconId,
         int options, std::int16_t groupToolNumber = kNewToolGroup, std::int16_t setToolNumber = kNewToolSet);

    bool isEmpty() const;
    void destroy();

    // The host's number of the tool; -2 when the host refused it or it was destroyed.
    std::int16_t number() const;
    std::string title() const;
    std::string internalName() const;
    int lightIconId() const;
    int darkIconId() const;

    void setSelectCallback(const Callback& cb);
    void setReselectCallback(const Callback& cb);
    void setDeselectCallback(const Callback& cb);
    void setTrackCursorCallback(const Callback& cb);
    void setMouseDownCallback(const Callback& cb);
    void setDragCallback(const Callback& cb);
    void setMouseUpCallback(const Callback& cb);

    // The dialog the host runs to show the tool's options (as when the user double-clicks the tool's icon);
    // an empty dialog takes it away. The dialog's own buttons do the work.
    void setOptionsDialog(const ModalDialog& dialog);

    // Makes this the host's current tool (the previous one is deselected first).
    void select();
    bool isSelected() const;

    // The event being handled (or, outside events, the last one seen): the pointer in artboard points and the
    // modifier keys held at the event.
    ArtboardPoint cursorLocation() const;
    bool shiftKeyDown() const;
    bool optionKeyDown() const;
    bool commandKeyDown() const;
    int clickCount() const;
    void resetMouseState() {}

    QorHandle handle() const;
    bool operator==(const Tool& o) const { return handle() == o.handle(); }

    // Used by the entry point: runs the callback for a tool message.
    static bool dispatch(const char* selector, const QorToolMessage& message);
    // Removes from the host every tool the plug-in left behind (the framework's clean-up at shut-down).
    static void forgetAll();

public:
    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace hdi::core
