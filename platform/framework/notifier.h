#pragma once
// A subscription to one host notifier, by framework code, with its callback. It reaches the host when added
// to the dispatcher. Copies share one subscription; an empty notifier does nothing.

#include "platform/framework/callback.h"

#include <memory>
#include <string>

namespace hdi::core {

// Framework codes of the host notifiers.
enum NotifierCode : int {
    kArtSelectionChangedNotifier = 10,
    kArtSymbolSetDetailedChangeNotifier = 90,
    kIsolationModeChangedNotifier = 120,
    kBeforeIsolationModeChangedNotifier = 130,
    kDocumentChangedNotifier = 190,
    kDocumentAboutToCloseNotifier = 200,
    kDocumentClosedNotifier = 210,
    kDocumentRulerUnitChangedNotifier = 270,
    kToolSuspendedBySpacebarNotifier = 600,
    kToolResumedBySpacebarNotifier = 610,
    kBeforeExpandCommandNotifier = 3150,
};

// The host notifier's name for a code; empty for an unknown code.
std::string notifierName(int code);
// The code for a host notifier's name; 0 when it has none.
int notifierCode(const std::string& name);

class Notifier {
public:
    Notifier() = default;
    // An unknown code gives an empty notifier.
    Notifier(int code, const Callback& callback);

    bool isEmpty() const { return !s_; }
    int code() const;
    std::string hostName() const;

    void enable();
    void disable();
    bool isEnabled() const;

    bool operator==(const Notifier& o) const { return s_ == o.s_; }

    struct State;
    const std::shared_ptr<State>& state() const { return s_; }

private:
    std::shared_ptr<State> s_;
};

}  // namespace hdi::core
