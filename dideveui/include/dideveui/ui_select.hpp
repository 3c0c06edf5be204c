// A drop-down list over the document engine's native select element.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <string>
#include <vector>

namespace dideveui {

// Keeps a drop-down in two lists, the option data taken in at construction and the elements that
// show it, with one selected index and one open flag beside them. Raw pointers link the select to
// its wrapper, caret and option elements, so those members never free what they point to. Choices
// are reported to a list of callbacks, and several listeners can follow one select.
class Svg;

struct SelectOption {
    std::string label;
    std::string value;
    // Handed back to change callbacks; the select never reads it.
    uint32_t number = 0;
};

class Option : public Element {
public:
    Option(ResourceId id, Element* parent, const SelectOption& option);
    ~Option() override;

    void set_active(bool active);
    bool is_active() const { return active; }
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Option"; }

protected:
    SelectOption option;
    Style hover_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    Style active_style{ResourceId{}};
    bool active = false;
};

class Select : public Element {
public:
    Select(ResourceId id, Element* parent, std::vector<SelectOption> options, std::string initial_value);
    ~Select() override;

    // The option arrives as a non-const reference, so a callback is able to write to it and should
    // copy what it wants to keep.
    void add_change_callback(std::function<void(SelectOption&, int32_t)> callback);
    void add_option_elements();
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Select"; }

    // Starts at -1, which is no valid index, so test for it before using the result on a list.
    int32_t get_selected_index() const { return selected_index; }
    bool is_open() const { return open; }
    Element* get_wrapper() const { return wrapper; }
    Svg* get_caret() const { return caret; }
    const std::vector<Option*>& get_option_elements() const { return option_elements; }

protected:
    int32_t selected_index = -1;
    std::string initial_value;
    Element* wrapper = nullptr;
    Svg* caret = nullptr;
    std::vector<SelectOption> options;
    std::vector<Option*> option_elements;
    bool open = false;
    Style hover_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style wrapper_focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    Style hover_disabled_style{ResourceId{}};
    std::vector<std::function<void(SelectOption&, int32_t)>> change_callbacks;
};

} // namespace dideveui
