// A list entry of the mod menu: focusable and draggable (it reports drag
// start, move and end without moving itself). Every focus change reports a
// selection, so moving the focus through the list selects each entry it
// reaches.
#include <dideveui/mod_entries.hpp>

namespace dideveui {

ModEntryButton::ModEntryButton(ResourceId id, Element* parent, uint32_t mod_index)
    : Element(id, parent,
              event_mask(EventType::Click) | event_mask(EventType::Focus) | event_mask(EventType::Hover) |
                  event_mask(EventType::Drag),
              "div", false),
      mod_index(mod_index)
{
    set_drag(Drag::Drag);
    enable_focus();
    view = get_current_context().create_element<ModEntryView>(this);
}

void ModEntryButton::set_mod_selected_callback(std::function<void(uint32_t)> callback)
{
    selected_callback = std::move(callback);
}

void ModEntryButton::set_mod_drag_callback(std::function<void(uint32_t, const EventDrag&)> callback)
{
    drag_callback = std::move(callback);
}

void ModEntryButton::set_mod_details(const dideve::mods::ModDetails& details) { view->set_mod_details(details); }

void ModEntryButton::set_mod_thumbnail(const std::string& image_name) { view->set_mod_thumbnail(image_name); }

void ModEntryButton::set_mod_enabled(bool enabled) { view->set_mod_enabled(enabled); }

void ModEntryButton::set_selected(bool selected)
{
    view->set_selected(selected);
    set_as_primary_focus(selected);
}

void ModEntryButton::set_focused(bool focused)
{
    view->set_focused(focused);
    view->queue_update();
    if (focused)
        scroll_into_view(false);
}

void ModEntryButton::process_event(const Event& event)
{
    switch (event.type) {
    case EventType::Focus:
        if (selected_callback)
            selected_callback(mod_index);
        if (const auto* focus = std::get_if<EventFocus>(&event.variant))
            set_focused(focus->active);
        break;
    case EventType::Hover:
        if (const auto* hover = std::get_if<EventHover>(&event.variant))
            view->set_style_enabled("hover", hover->active);
        break;
    case EventType::Drag:
        if (const auto* drag = std::get_if<EventDrag>(&event.variant); drag != nullptr && drag_callback)
            drag_callback(mod_index, *drag);
        break;
    default:
        break;
    }
}

} // namespace dideveui
