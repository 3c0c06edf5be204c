// One slot of an input-binding row: the glyph of the bound key or button,
// a dash when nothing is bound, a question mark when the binding has no
// glyph, and a pulsing record mark while waiting for the input to bind.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <string>
#include <vector>

namespace dideveui {

class Svg;

class BindingButton : public Element {
public:
    BindingButton(ResourceId id, Element* parent, const std::string& binding);
    ~BindingButton() override;

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "BindingButton"; }

    void set_binding(const std::string& binding);
    void set_is_binding(bool is_binding);
    void add_pressed_callback(std::function<void()> callback);
    // The box styling shared by binding slots.
    static void apply_sizing_styling(Element* element);

    bool is_recording() const { return recording; }
    Element* get_glyph() const { return glyph; }
    Svg* get_question_icon() const { return question_icon; }
    Element* get_record_overlay() const { return record_overlay; }
    Element* get_record_dot() const { return record_dot; }
    Element* get_dash() const { return dash; }

    std::function<void(bool)> focus_callback;

protected:
    bool recording = false;
    std::string binding;
    Element* glyph = nullptr;
    Svg* question_icon = nullptr;
    Element* record_overlay = nullptr;
    Element* record_dot = nullptr;
    Element* record_ring_holder = nullptr;
    Svg* record_ring = nullptr;
    Style hover_style{ResourceId{}};
    Style focus_style{ResourceId{}};
    Style disabled_style{ResourceId{}};
    std::vector<std::function<void()>> pressed_callbacks;
    Element* dash = nullptr;
};

} // namespace dideveui
