/*
 * Turns raw UI events on a plain div into calls to stored callbacks. The constructor fixes the
 * event mask, and process_event then unpacks the event's variant and runs the matching callbacks
 * in the order they were added. Clicks, drags and presses are passed on only while the element is
 * enabled, whereas hover and enable events go to the widget_events helpers.
 */
#include "widget_events.hpp"

#include <dideveui/ui_clickable.hpp>

namespace dideveui {

namespace {

// The mask goes to the Element base before the constructor body runs, so draggability is settled
// at construction. Adding a dragged callback later does not put Drag into the mask.
uint32_t clickable_events(bool draggable) {
    uint32_t mask = event_mask(EventType::Click) | event_mask(EventType::Hover) | event_mask(EventType::Enable) |
                    event_mask(EventType::MouseButton);
    if (draggable)
        mask |= event_mask(EventType::Drag);
    return mask;
}

} // namespace

Clickable::Clickable(ResourceId id, Element* parent, bool draggable)
    : Element(id, parent, clickable_events(draggable), "div", false) {
    set_cursor(Cursor::Pointer);
    if (draggable)
        set_drag(Drag::Drag);
}

Clickable::~Clickable() = default;

void Clickable::add_clicked_callback(std::function<void(float, float)> callback) {
    clicked_callbacks.push_back(std::move(callback));
}

void Clickable::add_pressed_callback(std::function<void(float, float)> callback) {
    pressed_callbacks.push_back(std::move(callback));
}

void Clickable::add_dragged_callback(std::function<void(float, float, DragPhase)> callback) {
    dragged_callbacks.push_back(std::move(callback));
}

void Clickable::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        if (is_enabled()) {
            const auto& click = std::get<EventClick>(event.variant);
            for (const auto& callback : clicked_callbacks)
                callback(click.x, click.y);
        }
        break;
    case EventType::Hover:
        set_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    case EventType::Drag:
        if (is_enabled()) {
            const auto& drag = std::get<EventDrag>(event.variant);
            for (const auto& callback : dragged_callbacks)
                callback(drag.x, drag.y, drag.phase);
        }
        break;
    case EventType::MouseButton:
        if (is_enabled()) {
            const auto& button = std::get<EventMouseButton>(event.variant);
            // Releases and the other buttons arrive as the same event type and are dropped here,
            // so pressed callbacks run on the way down, independently of the Click case.
            if (button.button == MouseButton::Left && button.pressed) {
                for (const auto& callback : pressed_callbacks)
                    callback(button.x, button.y);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace dideveui
