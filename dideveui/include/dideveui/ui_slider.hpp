// A numeric value shown as ten slanted segments lit from the left and a
// numeric label, set by pointer presses and drags and by left and right.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <vector>

namespace dideveui {

// Maps pointer positions and steps onto one double held between two limits, and tells a list of
// callbacks about changes. The limits, step and precision are plain stored settings that are meant
// to be in place before the value is set. The drawn parts are reached through raw pointers that
// the slider's members do not free.
class Clickable;
class Label;

// Mods pass these numbers to choose the type, so renumbering them would change what existing mods
// get.
enum class SliderType : uint32_t { Double = 0, Percent = 1, Integer = 2 };

class Slider : public Element {
public:
    Slider(ResourceId id, Element* parent, SliderType type);
    ~Slider() override;

    void process_event(const Event& event) override;
    ElementValue get_element_value() override { return value; }
    void set_input_value(const ElementValue& input) override;
    std::string_view get_type_name() override { return "Slider"; }

    // Call it after the limits and step are set, so that it works with the final ones.
    void set_value(double new_value);
    double get_value() const { return value; }
    // Only stores the limit: neither the value nor the display follows. On a new slider,
    // set_min_value(60) leaves get_value() at 50 until a value is set.
    void set_min_value(double v) { min_value = v; }
    double get_min_value() const { return min_value; }
    void set_max_value(double v) { max_value = v; }
    double get_max_value() const { return max_value; }
    void set_step_value(double v) { step_value = v; }
    double get_step_value() const { return step_value; }
    void set_precision(int32_t p) { precision = p; }
    int32_t get_precision() const { return precision; }
    void add_value_changed_callback(std::function<void(double)> callback);
    // There is a single slot for this callback, unlike the list of value callbacks.
    void set_focus_callback(std::function<void(bool)> callback);
    void do_step(bool up);

    Clickable* get_bar() const { return bar; }
    Clickable* get_handle() const { return handle; }
    Label* get_value_label() const { return value_label; }
    const std::vector<Element*>& get_segments() const { return segments; }

protected:
    double snap(double candidate) const;
    void set_value_notify(double candidate);
    void set_value_from_pointer(float x);
    void update_display();

    std::vector<Element*> segments;
    SliderType type;
    Label* value_label = nullptr;
    Clickable* bar = nullptr;
    Clickable* segment_row = nullptr;
    Clickable* handle = nullptr;
    double value = 50;
    double min_value = 0;
    double max_value = 100;
    double step_value = 0;
    int32_t precision = 0;
    std::vector<std::function<void(double)>> value_changed_callbacks;
    std::function<void(bool)> focus_callback;
};

} // namespace dideveui
