#pragma once
// Shared by the interface suite tables: the active interface and the widget a handle names.

#include "platform/host/ui/interface.h"

#include <string>

namespace qorhost::uisuites {

inline Interface* ui() { return Interface::active(); }
inline WidgetRecord* rec(QorHandle w) {
    Interface* i = ui();
    return i ? i->record(w) : nullptr;
}
// A plug-in reference the host handed out (nullptr otherwise).
inline bool knownPlugin(void* ref) {
    Interface* i = ui();
    return i && ref && i->host().record(ref);
}
// Texts handed back stay valid until the next call into the same suite.
inline const char* keep(std::string& slot, const std::string& value) {
    slot = value;
    return slot.c_str();
}

void publishWidgetSuite(SuiteRegistry& r);
void publishDrawingAndClipboardSuites(SuiteRegistry& r);
void withdrawWidgetSuite(SuiteRegistry& r);
void withdrawDrawingAndClipboardSuites(SuiteRegistry& r);

}  // namespace qorhost::uisuites
