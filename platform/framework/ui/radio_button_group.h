#pragma once
// Radio buttons that exclude each other. chosen() is the index of the one that is on, or -1 (none: all off,
// or the undecided "no choice" state).

#include "platform/framework/ui/checkbox.h"

#include <cstdint>
#include <vector>

namespace hdi::core {

class RadioButtonGroup {
public:
    RadioButtonGroup();

    void add(const RadioButton& radio);
    const std::vector<RadioButton>& radios() const { return radios_; }
    int chosen() const;
    bool setChosen(int index);
    bool setChosen(const RadioButton& radio);
    // Every button to one state: 0 all off, -1 no choice.
    void setAll(int state);
    void setEnabled(bool enabled);

private:
    std::uint64_t id_;
    std::vector<RadioButton> radios_;
};

}  // namespace hdi::core
