// A list entry of the mod menu: focusable and draggable (it reports drag
// start, move and end without moving itself). Every focus change reports a
// selection, so moving the focus through the list selects each entry it
// reaches. Keyboard and controller users move a mod by picking its entry
// up with Accept and stepping it with Up and Down, as a pointer drags it.
#include <dideveui/mod_entries.hpp>
#include <dideveui/ui_state.hpp>

#include <document/keys.hpp>

namespace dideveui {

ModEntryButton::ModEntryButton(ResourceId id, Element* parent, uint32_t mod_index)
    : Element(id, parent,
              event_mask(EventType::Click) | event_mask(EventType::Focus) | event_mask(EventType::Hover) |
                  event_mask(EventType::Drag) | event_mask(EventType::Navigate),
              "div", false),
      mod_index(mod_index) {
    set_drag(Drag::Drag);
    enable_focus();
    view = get_current_context().create_element<ModEntryView>(this);
}

void ModEntryButton::set_mod_selected_callback(std::function<void(uint32_t)> callback) {
    selected_callback = std::move(callback);
}

void ModEntryButton::set_mod_drag_callback(std::function<void(uint32_t, const EventDrag&)> callback) {
    drag_callback = std::move(callback);
}

void ModEntryButton::set_mod_move_callback(std::function<void(uint32_t, int)> callback) {
    move_callback = std::move(callback);
}

void ModEntryButton::set_held(bool now_held) {
    held = now_held;
    view->set_held(held);
    view->queue_update();
}

bool ModEntryButton::handle_navigation_event(doc::Event& event) {
    if (event.type() != "keydown" || !move_callback)
        return false;
    const auto key = static_cast<doc::Key>(event.parameter_int("key_identifier", 0));
    int step = 0;
    if (key == doc::Key::Return) {
        // Taken here rather than as the click Return makes, so that a
        // pointer's click never picks an entry up.
        set_held(!held);
    } else if (!held) {
        return false;
    } else if (key == doc::Key::Up || key == doc::Key::Down) {
        step = key == doc::Key::Up ? -1 : 1;
    } else if (menu_action_mapping::menu_action_from_rml_key(key) == MenuAction::Back) {
        set_held(false);
    } else {
        return false;
    }
    event.prevent_default();
    event.stop_propagation();
    if (step != 0)
        move_callback(mod_index, step);
    return true;
}

void ModEntryButton::set_mod_details(const dideve::mods::ModDetails& details) { view->set_mod_details(details); }

void ModEntryButton::set_mod_thumbnail(const std::string& image_name) { view->set_mod_thumbnail(image_name); }

void ModEntryButton::set_mod_enabled(bool enabled) { view->set_mod_enabled(enabled); }

void ModEntryButton::set_selected(bool selected) {
    view->set_selected(selected);
    set_as_primary_focus(selected);
}

void ModEntryButton::set_focused(bool focused) {
    view->set_focused(focused);
    view->queue_update();
}

void ModEntryButton::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Focus:
        if (selected_callback)
            selected_callback(mod_index);
        if (const auto* focus = std::get_if<EventFocus>(&event.variant)) {
            set_focused(focus->active);
            if (!focus->active && held)
                set_held(false);
        }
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
