#include <dideveui/ui_state.hpp>

namespace dideveui::menu_action_mapping {

dideveinput::GameInput game_input_from_menu_action(const MenuAction& action)
{
    using dideveinput::GameInput;
    switch (action) {
    case MenuAction::Accept: return GameInput::ACCEPT_MENU;
    case MenuAction::Apply: return GameInput::APPLY_MENU;
    case MenuAction::Back: return GameInput::BACK_MENU;
    case MenuAction::ToggleMenu: return GameInput::TOGGLE_MENU;
    case MenuAction::TabLeft: return GameInput::TAB_LEFT_MENU;
    case MenuAction::TabRight: return GameInput::TAB_RIGHT_MENU;
    default: return GameInput::COUNT;
    }
}

bool is_sdl_input_fake_mapped(int scancode) { return scancode >= 106 && scancode <= 108; }

} // namespace dideveui::menu_action_mapping
