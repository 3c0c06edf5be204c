// A row of labelled choices of which one is checked.
#pragma once

#include <dideveui/ui_container.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace dideveui {

// Reports presses and focus through its two callbacks and has no checked field of its own; which
// choice is current is kept in Radio's index, and set_selected_state passes that state in.
class RadioOption : public Element {
public:
    RadioOption(ResourceId id, Element* parent, std::string_view label, uint32_t index);
    ~RadioOption() override;

    void set_pressed_callback(std::function<void(uint32_t)> callback);
    void set_focus_callback(std::function<void(bool)> callback);
    void set_selected_state(bool selected);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "LabelRadioOption"; }

protected:
    // These styles are members, so they live exactly as long as the option; Element::add_style
    // takes raw pointers, so a style registered there must not be used after the option is gone.
    Style hover_style{ResourceId{}};
    Style checked_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    // A single slot, so storing a new function drops the previous one, unlike Radio's
    // index_changed_callbacks, which is a list.
    std::function<void(uint32_t)> pressed_callback;
    std::function<void(bool)> focus_callback;
    uint32_t index;
};

class Radio : public Container {
public:
    Radio(ResourceId id, Element* parent);
    ~Radio() override;

    void set_nav_auto(NavDirection direction) override;
    void set_nav_none(NavDirection direction) override;
    void set_nav(NavDirection direction, Element* target) override;
    void set_nav_manual(NavDirection direction, const std::string& target) override;
    void process_event(const Event& event) override;
    ElementValue get_element_value() override { return index; }
    // An ElementValue can also hold a float, a double or nothing, while index is a uint32_t, so
    // the alternative matters before the value is read.
    void set_input_value(const ElementValue& value) override;
    std::string_view get_type_name() override { return "LabelRadio"; }

    void add_option(std::string_view label);
    void set_index(uint32_t new_index);
    uint32_t get_index() const { return index; }
    void add_index_changed_callback(std::function<void(uint32_t)> callback);
    void set_focus_callback(std::function<void(bool)> callback);
    // Refers to the live list, not a copy: iterators into it may not survive add_option.
    const std::vector<RadioOption*>& get_options() const { return options; }

protected:
    void select_by_press(uint32_t new_index);
    void move_check(uint32_t new_index);
    // Applies a navigation setter to the radio, then to the options it
    // reaches in that direction.
    template <typename Apply>
    void set_nav_on_options(NavDirection direction, Apply apply);

    // Plain pointers: destroying an option does not by itself take it out of this list.
    std::vector<RadioOption*> options;
    // Starts at 0 even while options is empty, so a value of 0 does not prove that a choice
    // exists.
    uint32_t index = 0;
    std::vector<std::function<void(uint32_t)>> index_changed_callbacks;
    std::function<void(bool)> focus_callback;
};

} // namespace dideveui
