#pragma once
// The host's user-interface layer: windows (panels, the control bar, modal and floating dialogs), the
// widgets inside them, flyout menus, the drawing of custom widgets and the clipboard.
//
// The host keeps every value a window or widget shows; the plug-in's framework keeps the callbacks. The host
// tells the framework what happened to a widget by calling the event procedure the plug-in registered (once
// per plug-in), always on the main thread. Frames are interface units from the top-left of the window's
// content, y downward. Texts are UTF-8; texts handed back stay valid until the next call into the suite.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorWidgetSuite = "Qor Widget Suite";
inline constexpr int kQorWidgetSuiteVersion = 1;

enum QorWidgetKind : std::int32_t {
    kQorNoWidget = 0,
    // windows
    kQorPanelWindow = 1,
    kQorControlBarWindow = 2,
    kQorModalDialogWindow = 3,
    kQorFloatingDialogWindow = 4,
    // widgets
    kQorButtonWidget = 10,
    kQorLabelWidget = 11,
    kQorTextFieldWidget = 12,
    kQorTextViewWidget = 13,
    kQorCheckboxWidget = 14,
    kQorRadioButtonWidget = 15,
    kQorPopupMenuWidget = 16,
    kQorComboBoxWidget = 17,
    kQorBoxWidget = 18,
    kQorSliderWidget = 19,
    kQorColorWellWidget = 20,
    kQorListViewWidget = 21,
    kQorTreeViewWidget = 22,
    kQorCustomWidget = 23,
    kQorDividerWidget = 24,
    kQorWebViewWidget = 25,
    // a panel's flyout menu (not inside a window until given to a panel)
    kQorFlyoutMenu = 40,
};

inline bool qorIsWindowKind(std::int32_t kind) { return kind >= kQorPanelWindow && kind <= kQorFloatingDialogWindow; }

// Settings of the platform that change how a widget looks or acts (setStyle / style).
enum QorWidgetStyle : std::int32_t {
    kQorButtonType = 1,          // 10 default (Enter), 20 cancel (Escape), 30 plain
    kQorTextStyle = 2,           // framework text style code (10 small caption, 20 ...)
    kQorLabelActsAsButton = 3,   // an image or text label that takes clicks
    kQorImageButtonDisplay = 4,  // an image button drawn without a bezel
    kQorMultiLine = 5,           // labels and text views
    kQorPanelOptions = 6,        // the two panel option flags, as bits 1 and 2
    kQorViewOptions = 7,         // the text view's option flag
};

struct QorFrame {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};

struct QorUiColor {
    double r = 0.0, g = 0.0, b = 0.0, opacity = 1.0;
};

// One entry of a popup, combo box, flyout, list or tree. In a tree the entries are listed depth first and
// `depth` gives the level (0 at the top).
struct QorEntry {
    const char* id = "";
    const char* title = "";
    std::uint64_t userData = 0;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    std::int32_t depth = 0;
    bool expanded = false;
};

enum QorWidgetEventKind : std::int32_t {
    kQorClickEvent = 1,
    kQorDoubleClickEvent = 2,
    kQorValueChangingEvent = 3,  // each change of a text while the user types (the text brought in is `text`)
    kQorValueChangedEvent = 4,   // a value committed: field entry, popup or list choice, slider, colour
    kQorDrawEvent = 5,           // draw through the widget drawing suite with `drawContext`
    kQorMouseDownEvent = 6,
    kQorMouseDragEvent = 7,
    kQorMouseUpEvent = 8,
    kQorMouseEnterEvent = 9,
    kQorMouseLeaveEvent = 10,
    kQorShownEvent = 11,         // a window became visible
    kQorResizedEvent = 12,       // the user resized a window
    kQorFlyoutUpdateEvent = 13,  // a flyout is about to open
    kQorFlyoutChosenEvent = 14,  // a flyout entry was chosen (`index`)
    kQorDestroyedEvent = 15,     // the host destroyed the widget (with its window)
    kQorFocusChangedEvent = 16,  // the widget gained or lost the keyboard focus
};

struct QorWidgetEvent {
    std::int32_t kind = 0;
    QorHandle widget = 0;
    double x = 0.0, y = 0.0;          // pointer, widget coordinates
    double downX = 0.0, downY = 0.0;  // where the mouse went down (drag and up)
    std::uint32_t modifiers = 0;      // QorModifier bits
    QorHandle drawContext = 0;
    std::int32_t index = -1;
    const char* text = "";
};

using QorWidgetEventProc = void (*)(const QorWidgetEvent* event);

struct QorWidgetSuite {
    // The procedure that receives every event of the plug-in's windows and widgets.
    QorErr (*setEventProc)(void* pluginRef, QorWidgetEventProc proc);

    // Windows and widgets. A widget lives in no window until added to one; destroying a window destroys
    // its widgets. A window starts hidden (a panel the host restored as shown starts visible).
    QorErr (*create)(void* pluginRef, std::int32_t kind, QorFrame frame, const char* text, QorHandle* widget);
    QorErr (*destroy)(QorHandle widget);
    bool (*exists)(QorHandle widget);
    std::int32_t (*kind)(QorHandle widget);
    QorErr (*addToWindow)(QorHandle window, QorHandle widget);
    QorHandle (*windowOf)(QorHandle widget);

    QorErr (*setFrame)(QorHandle widget, QorFrame frame);
    QorErr (*frame)(QorHandle widget, QorFrame* frame);
    // Windows: the smallest and largest size the user may give (0 = no limit).
    QorErr (*setSizeLimits)(QorHandle window, double minWidth, double minHeight, double maxWidth, double maxHeight);
    QorErr (*setText)(QorHandle widget, const char* text);
    const char* (*text)(QorHandle widget);
    QorErr (*setTooltip)(QorHandle widget, const char* text);
    const char* (*tooltip)(QorHandle widget);
    QorErr (*setEnabled)(QorHandle widget, bool enabled);
    bool (*isEnabled)(QorHandle widget);
    // Showing a hidden window sends it kQorShownEvent.
    QorErr (*setVisible)(QorHandle widget, bool visible);
    bool (*isVisible)(QorHandle widget);
    QorErr (*setStyle)(QorHandle widget, std::int32_t style, std::int32_t value);
    std::int32_t (*style)(QorHandle widget, std::int32_t style);
    // Image ids: the normal set and the set shown while the pointer is over the control (may be empty).
    QorErr (*setImages)(QorHandle widget, const std::int32_t* ids, std::int32_t count, const std::int32_t* rollover,
                        std::int32_t rolloverCount);
    // Copies up to max ids of the normal set (rollover: the other set); returns how many there are.
    std::int32_t (*images)(QorHandle widget, bool rollover, std::int32_t* ids, std::int32_t max);
    // Asks for the widget to be drawn again.
    QorErr (*invalidate)(QorHandle widget);

    // Values: checkbox state (-1 mixed, 0, 1), radio state (-1 undecided, 0, 1), slider position.
    QorErr (*setValue)(QorHandle widget, double value);
    double (*value)(QorHandle widget);
    QorErr (*setRange)(QorHandle widget, double minimum, double maximum);
    QorErr (*setColor)(QorHandle widget, QorUiColor color);
    QorErr (*color)(QorHandle widget, QorUiColor* color);
    // Radio buttons in one group exclude each other; group 0 is none.
    QorErr (*setRadioGroup)(QorHandle radio, std::uint64_t group);

    // Text fields and views.
    QorErr (*selectText)(QorHandle widget, std::int32_t start, std::int32_t end);
    QorErr (*selection)(QorHandle widget, std::int32_t* start, std::int32_t* end);
    // The text the last change brought in (one key typed, a paste, or "\r" for Enter).
    const char* (*lastChange)(QorHandle widget);
    QorErr (*linkLabel)(QorHandle label, QorHandle field);
    QorErr (*setTabOrder)(QorHandle window, const QorHandle* widgets, std::int32_t count);

    // Keyboard focus: to a widget, away from it, and back to the document window (counted by the host).
    QorErr (*focus)(QorHandle widget);
    QorErr (*giveUpFocus)(QorHandle widget);
    bool (*hasFocus)(QorHandle widget);
    QorErr (*focusDocumentWindow)();

    // Entries of popups, combo boxes, flyouts, lists and trees. insertEntry with index -1 appends; a popup,
    // combo box or flyout refuses an id it holds already (kQorBadParameter).
    std::int32_t (*entryCount)(QorHandle widget);
    QorErr (*insertEntry)(QorHandle widget, std::int32_t index, const QorEntry* entry);
    QorErr (*entry)(QorHandle widget, std::int32_t index, QorEntry* entry);
    QorErr (*setEntry)(QorHandle widget, std::int32_t index, const QorEntry* entry);
    QorErr (*removeEntry)(QorHandle widget, std::int32_t index);
    QorErr (*clearEntries)(QorHandle widget);
    // The chosen entry (-1 none). A popup's blank entry stands for no choice: showing it chooses it.
    QorErr (*setChosen)(QorHandle widget, std::int32_t index);
    std::int32_t (*chosen)(QorHandle widget);
    QorErr (*setBlankEntry)(QorHandle popup, bool shown);
    bool (*hasBlankEntry)(QorHandle popup);

    QorErr (*setFlyout)(QorHandle panel, QorHandle flyout);
    QorHandle (*flyoutOf)(QorHandle panel);

    // Modal dialogs: runModal returns when the dialog is ended; *result is the code endModal gave.
    QorErr (*runModal)(QorHandle dialog, std::int32_t* result);
    QorErr (*endModal)(QorHandle dialog, std::int32_t result);
    bool (*isRunningModal)(QorHandle dialog);

    // The interface's look: the display scale of a window and whether the interface is dark.
    double (*displayScale)(QorHandle window);
    bool (*isDarkInterface)();

    // Web views: loads are recorded (the page itself is shown by the view on its own).
    QorErr (*loadURL)(QorHandle view, const char* url);
    const char* (*currentURL)(QorHandle view);
    QorErr (*goBack)(QorHandle view);
    QorErr (*goForward)(QorHandle view);
    QorErr (*reload)(QorHandle view);
};

// Drawing inside a custom widget's draw event. Coordinates are the widget's own, y downward.
inline constexpr const char* kQorWidgetDrawingSuite = "Qor Widget Drawing Suite";
inline constexpr int kQorWidgetDrawingSuiteVersion = 1;

struct QorWidgetDrawingSuite {
    QorErr (*setColor)(QorHandle context, QorUiColor color);
    QorErr (*setLineWidth)(QorHandle context, double width);
    QorErr (*line)(QorHandle context, double x1, double y1, double x2, double y2);
    QorErr (*rect)(QorHandle context, QorFrame frame, bool filled);
    QorErr (*ellipse)(QorHandle context, QorFrame frame, bool filled);
    // xy holds count points as x, y pairs.
    QorErr (*polygon)(QorHandle context, const double* xy, std::int32_t count, bool closed, bool filled);
    QorErr (*text)(QorHandle context, const char* text, double x, double y);
    // A picture of the plug-in's resources, made for a display of `scale` (its pixels divided by the scale
    // give its size in widget units); an id the resources lack draws nothing (kQorBadParameter).
    QorErr (*image)(QorHandle context, std::int32_t id, double x, double y, double scale);
};

// The system clipboard (text).
inline constexpr const char* kQorClipboardSuite = "Qor Clipboard Suite";
inline constexpr int kQorClipboardSuiteVersion = 1;

struct QorClipboardSuite {
    QorErr (*setText)(const char* text);
    const char* (*text)();
};

}  // extern "C"
