// The keys that stand for menu actions, and the game inputs through which
// a controller produces them. A controller's Back and tab presses arrive
// as F15, F16 and F17, keys no keyboard sends, so the toolkit can tell them
// from real keys.
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <array>

namespace dideveui::menu_action_mapping {

const std::array<KeyMap, 9>& key_maps() {
    using dideveinput::GameInput;
    using doc::Key;
    static const std::array<KeyMap, 9> table{{
        {Key::Return, MenuAction::Accept, GameInput::ACCEPT_MENU, SDLK_RETURN},
        {doc::letter_key('f'), MenuAction::Apply, GameInput::APPLY_MENU, SDLK_f},
        {doc::function_key(15), MenuAction::Back, GameInput::BACK_MENU, SDLK_F15},
        {Key::Escape, MenuAction::ToggleMenu, GameInput::TOGGLE_MENU, SDLK_ESCAPE},
        {doc::function_key(16), MenuAction::TabLeft, GameInput::TAB_LEFT_MENU, SDLK_F16},
        {doc::function_key(17), MenuAction::TabRight, GameInput::TAB_RIGHT_MENU, SDLK_F17},
        {Key::Backspace, MenuAction::Back, GameInput::BACK_MENU, SDLK_F15},
        {Key::PageUp, MenuAction::TabLeft, GameInput::TAB_LEFT_MENU, SDLK_F16},
        {Key::PageDown, MenuAction::TabRight, GameInput::TAB_RIGHT_MENU, SDLK_F17},
    }};
    return table;
}

MenuAction menu_action_from_rml_key(const doc::Key& key) {
    for (const KeyMap& row : key_maps())
        if (row.key == key)
            return row.action;
    return MenuAction::None;
}

dideveinput::GameInput game_input_from_menu_action(const MenuAction& action) {
    for (const KeyMap& row : key_maps())
        if (row.action == action)
            return row.input;
    return dideveinput::GameInput::COUNT;
}

bool is_sdl_input_fake_mapped(int scancode) {
    return scancode == SDL_SCANCODE_F15 || scancode == SDL_SCANCODE_F16 || scancode == SDL_SCANCODE_F17;
}

} // namespace dideveui::menu_action_mapping
