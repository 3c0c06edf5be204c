// An invisible hit area that reports clicks, left-button presses and drags
// with their positions.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <vector>

namespace dideveui {

// Owners register callbacks in three separate lists, one for each kind of input, and events reach
// the widget through process_event. The class offers no way to remove a callback, so whatever one
// captures has to stay valid for as long as the widget exists.
class Clickable : public Element {
public:
    Clickable(ResourceId id, Element* parent, bool draggable = false);
    ~Clickable() override;

    void add_clicked_callback(std::function<void(float, float)> callback);
    void add_pressed_callback(std::function<void(float, float)> callback);
    void add_dragged_callback(std::function<void(float, float, DragPhase)> callback);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Clickable"; }

protected:
    std::vector<std::function<void(float, float)>> clicked_callbacks;
    std::vector<std::function<void(float, float)>> pressed_callbacks;
    std::vector<std::function<void(float, float, DragPhase)>> dragged_callbacks;
};

} // namespace dideveui
