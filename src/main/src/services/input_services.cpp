#include <quarn/game_entry.hpp>
#include <quarn/termination_signal.hpp>

#include <dideve/current_game.hpp>
#include <dideveui/input_mapping_services.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_routing_hooks.hpp>
#include <dideveui/ui_state.hpp>
#include <input/phone_pads.hpp>
#include <input/port_input.hpp>
#include <ui/settings_tabs.hpp>
#include <setup/firstrun_ui.hpp>
#include <dideveinput/services.hpp>
#include <divederirid/game_status.hpp>

#include <SDL.h>

// The settings pages answer for the settings, the assignment modal and the
// controls page, so this runs after the settings are registered; the UI
// state takes the input events, and a close request during the game asks
// through the quit prompt (a termination signal quits at once).
void quarn::install_input_services() {
    dideveinput::Services services;
    dideveui::fill_input_services(services);
    services.is_game_started = divederirid::is_game_started;
    services.process_game_started = dideveui::process_game_started;
    services.quit = divederirid::quit;
    services.open_quit_game_prompt = quarn::request_close_during_play;
    services.queue_event = [](const SDL_Event& event) { dideveui::queue_event(event); };
    services.is_context_capturing_input = dideveui::is_context_capturing_input;
    services.get_cursor_visible = dideveui::get_cursor_visible;
    services.activate_mouse = dideveui::activate_mouse;
    dideveinput::set_services(std::move(services));
    // While a setup screen covers the game, its own Back and Exit take the
    // menu button and Escape. A phone presses nothing on the Players page
    // that showed it the way in: its first tap would land on that page's
    // buttons, such as the one that turns the phones off.
    dideveui::set_routing_hooks(
        {quarn_hotkey_held, [] { return quarn_own_screen_up() != 0; },
         [](SDL_JoystickID controller) { return quarn::is_phone_pad(controller) && quarn::players_page_shown(); }});
}
