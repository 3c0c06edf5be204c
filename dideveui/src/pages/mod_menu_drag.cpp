// Reordering the mod menu's list by dragging an entry, or by keys on a held
// one. While a drag lives, the dragged entry is hidden, a floating copy
// follows the pointer and one gap is open where the mod would land; on
// release the runtime moves the mod in the load order and the entries show
// the new order. A held entry's mod moves one place per key.
#include <dideveui/mod_menu.hpp>

#include <dideve/mods/mod_runtime.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dideveui {

uint32_t nearest_entry_index(const std::vector<float>& tops, float position) {
    if (tops.empty())
        return 0;
    float best = std::fabs(position - tops[0]);
    if (!(best < std::numeric_limits<float>::max()))
        return 0;
    uint32_t index = 0;
    while (index + 1 < tops.size() && std::fabs(position - tops[index + 1]) < best) {
        index++;
        best = std::fabs(position - tops[index]);
    }
    return index;
}

ModEntrySpacer* ModMenu::gap_for_drop(uint32_t dragged, uint32_t drop) const {
    // With the dragged entry hidden, dropping below its old place means
    // taking the place below the entry at `drop`, above it otherwise.
    return entry_gaps[drop > dragged ? drop + 1 : drop];
}

void ModMenu::mod_dragged(uint32_t index, const EventDrag& drag) {
    if (index >= entry_buttons.size() || index >= mods.size())
        return;
    switch (drag.phase) {
    case DragPhase::Start:
        drag_started(index, drag);
        break;
    case DragPhase::Move:
        drag_moved(index, drag);
        break;
    case DragPhase::End:
        drag_ended(index);
        break;
    }
}

void ModMenu::drag_started(uint32_t index, const EventDrag& drag) {
    const float menu_top = get_absolute_top();
    for (size_t i = 0; i < entry_buttons.size(); i++)
        entry_tops[i] = entry_buttons[i]->get_offset_top();

    ModEntryButton* entry = entry_buttons[index];
    const float width = entry->get_client_width();
    const float height = entry->get_client_height();
    const float top = entry->get_absolute_top();
    entry->set_display(Display::None);
    entry->get_view()->set_focused(false);
    entry->get_view()->queue_update();

    const dideve::mods::ModDetails& mod = mods[index];
    drag_view->set_display(Display::Flex);
    drag_view->set_mod_details(mod);
    drag_view->set_mod_thumbnail(generate_thumbnail_src_for_mod(mod.mod_id));
    drag_view->set_mod_enabled(is_shown_enabled(mod.mod_id));
    drag_view->set_left(0, Unit::Px);
    drag_view->set_top(top - menu_top, Unit::Px);
    drag_view->set_width(width, Unit::Px);
    drag_view->set_height(height, Unit::Px);

    drag_start_y = drag.y;
    drag_start_top = top;
    drop_index = index;
    // The gap above the hidden entry takes its place; the last gap makes
    // room below the last entry.
    entry_gaps[index]->set_target_height(gap_height, false);
    entry_gaps[index]->set_active(true);
    entry_gaps.back()->set_target_height(gap_height, false);
}

void ModMenu::drag_moved(uint32_t dragged, const EventDrag& drag) {
    const float menu_top = get_absolute_top();
    const float scroll_top = list->get_scroll_top();
    const float dy = drag.y - drag_start_y;
    // The copy stays over the list, whose entries it is dropped between,
    // however far the pointer goes: above it lie the settings' tabs.
    const float list_top = list->get_absolute_top() - menu_top;
    const float list_bottom = list_top + list->get_client_height() - drag_view->get_client_height();
    drag_view->set_left(0, Unit::Px);
    drag_view->set_top(std::clamp(dy + drag_start_top - menu_top, list_top, std::max(list_top, list_bottom)), Unit::Px);

    const float position = dy + drag_start_top + scroll_top - menu_top;
    const uint32_t new_index = nearest_entry_index(entry_tops, position);
    if (new_index == drop_index)
        return;
    ModEntrySpacer* old_gap = gap_for_drop(dragged, drop_index);
    old_gap->set_target_height(0, true);
    old_gap->set_active(false);
    drop_index = new_index;
    ModEntrySpacer* new_gap = gap_for_drop(dragged, drop_index);
    new_gap->set_target_height(gap_height, true);
    new_gap->scroll_into_view(true);
    new_gap->set_active(true);
}

void ModMenu::move_mod(uint32_t from, uint32_t to) {
    dideve::mods::set_mod_index(game_mod_id, mods[from].mod_id, to);
    mods = dideve::mods::get_all_mod_details(game_mod_id);
    // The entries stay; entry i now shows the mod at position i.
    for (size_t i = 0; i < entry_buttons.size() && i < mods.size(); i++)
        fill_entry(entry_buttons[i], mods[i]);
    mod_selected(to);
    // An entry that holds the focus hands it to the moved mod's entry, so
    // focus and selection name the same mod: otherwise the next focus loss
    // would select whichever mod took the focused entry's place.
    Element* focused = get_current_context().get_focused_element();
    if (std::find(entry_buttons.begin(), entry_buttons.end(), focused) != entry_buttons.end())
        entry_buttons[to]->focus();

    if (to + 1 < entry_buttons.size())
        entry_buttons[to]->scroll_into_view(true);
    else
        entry_gaps.back()->scroll_into_view(true);
}

void ModMenu::mod_stepped(uint32_t index, int step) {
    if (index >= entry_buttons.size() || index >= mods.size())
        return;
    const int64_t to = int64_t(index) + step;
    if (to < 0 || to >= int64_t(std::min(entry_buttons.size(), mods.size())))
        return;
    move_mod(index, uint32_t(to));
    entry_buttons[size_t(to)]->set_held(true);
}

void ModMenu::drag_ended(uint32_t index) {
    ModEntryButton* entry = entry_buttons[index];
    entry->set_display(Display::Block);
    entry->get_view()->set_selected(false);
    entry->set_as_primary_focus(false);
    ModEntrySpacer* gap = gap_for_drop(index, drop_index);
    gap->set_target_height(0, false);
    gap->set_active(false);
    drag_view->set_display(Display::None);

    move_mod(index, drop_index);
    entry_gaps.back()->set_target_height(0, false);
}

} // namespace dideveui
