#pragma once
// Checkboxes and radio buttons. States: 1 on, 0 off, -1 mixed (a checkbox) or undecided (a radio button).
// A user's click changes the state before the click callback runs (a checkbox toggles, mixed turning on; a
// radio button turns on and the others of its group off).

#include "platform/framework/ui/widget.h"

namespace hdi::core {

class Checkbox : public Widget {
public:
    static constexpr double kDefaultHeight = 18;

    Checkbox() = default;
    Checkbox(const Point& location, const std::string& title, double width, int state = 0);

    int state() const;
    void setState(int state);
    bool checked() const { return state() == 1; }
    void setChecked(bool on) { setState(on ? 1 : 0); }
    void setClickCallback(const Callback& callback);

protected:
    Checkbox(int kind, const Point& location, const std::string& title, double width, int state);
};

class RadioButton : public Checkbox {
public:
    RadioButton() = default;
    RadioButton(const Point& location, const std::string& title, double width, int state = 0);
};

}  // namespace hdi::core
