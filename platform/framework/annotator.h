#pragma once
// An annotator draws feedback over the document views through its draw callback, while active. It reaches
// the host when constructed; destroy() removes it. Copies share one annotator; an empty one does nothing.

#include "platform/framework/callback.h"
#include "platform/suites/runtime/handles.h"

#include <memory>
#include <string>

namespace hdi::core {

class Annotator {
public:
    Annotator() = default;
    Annotator(const std::string& name, const Callback& drawCallback);

    bool isEmpty() const;
    std::string name() const;

    void activate();
    void deactivate();
    bool isActive() const;
    void destroy();

    bool operator==(const Annotator& o) const { return s_ == o.s_; }

    struct State;
    const std::shared_ptr<State>& state() const { return s_; }

private:
    std::shared_ptr<State> s_;
};

}  // namespace hdi::core
