#pragma once
// A dockable panel of the host: title, size, the two panel option flags, icon pictures, a flyout menu, and
// callbacks for being shown and for being resized by the user.

#include "platform/framework/ui/flyout.h"
#include "platform/framework/ui/image_ids.h"
#include "platform/framework/ui/window.h"

namespace hdi::core {

class Panel : public Window {
public:
    Panel() = default;
    Panel(const std::string& title, const Size& size, bool option1, bool option2, const ImageIDs& icon);

    bool option1() const;
    bool option2() const;
    ImageIDs icon() const;

    void setFlyout(const Flyout& flyout);
    Flyout flyout() const;

    // Runs when the panel becomes visible.
    void setShownCallback(const Callback& callback);
    // Runs when the user resized the panel; read the new size from frame().
    void setResizeCallback(const Callback& callback);
};

}  // namespace hdi::core
