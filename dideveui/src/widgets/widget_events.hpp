// What the toolkit's pressable widgets share in their event handling.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <vector>

namespace dideveui::widget_events {

inline constexpr uint32_t pressable = event_mask(EventType::Click) | event_mask(EventType::Focus) |
                                      event_mask(EventType::Hover) | event_mask(EventType::Enable);

// The "disabled" state, the pointer cursor and focusability follow an
// Enable event; returns whether the element is now enabled.
inline bool follow_enabled(Element& element, const Event& event) {
    bool active = std::get<EventEnable>(event.variant).active;
    element.set_style_enabled("disabled", !active);
    element.set_cursor(active ? Cursor::Pointer : Cursor::None);
    element.set_focusable(active);
    return active;
}

// A disabled widget shows no hover.
inline bool hovered_and_enabled(const Element& element, const Event& event) {
    return std::get<EventHover>(event.variant).active && element.is_enabled();
}

inline void run_pressed(const Element& element, const std::vector<std::function<void()>>& callbacks) {
    if (!element.is_enabled())
        return;
    for (const auto& callback : callbacks)
        callback();
}

} // namespace dideveui::widget_events
