// What the input mapping uses of the layers above it (the UI state, its
// settings pages and prompts) and of the runtime's start-up state. The
// application installs these once at start; until then every entry is
// inert: nothing is forwarded or shown, no UI context captures input, the
// game has not started, and the settings read as the general tab's declared
// defaults. An absent general tab answers "no such option" rather than
// failing, so events handled before the settings exist are safe.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

union SDL_Event;

namespace dideveinput {

struct Services {
    // UI state and launcher.
    std::function<void(const SDL_Event& event)> queue_event;
    std::function<bool()> is_context_capturing_input;
    std::function<bool()> get_cursor_visible;
    std::function<void()> activate_mouse;
    std::function<void()> open_quit_game_prompt;
    std::function<void(const std::vector<std::filesystem::path>& paths)> drop_files;
    std::function<void()> process_game_started;

    // Settings pages and the Assign Players dialog.
    std::function<void()> toggle_fullscreen;
    std::function<void()> close_assign_players_modal;
    // Asks the controls page, when one exists, to rebuild its rows.
    std::function<void()> force_update_controls_page;
    std::function<bool()> has_mouse_sensitivity_option;
    // Percent values of the general tab.
    std::function<double()> get_mouse_sensitivity;
    std::function<double()> get_gyro_sensitivity;
    std::function<double()> get_joystick_deadzone;

    // Runtime.
    std::function<bool()> is_game_started;
    std::function<void()> quit;
};

// Installed before events are handled or the game polls; not while either runs.
void set_services(Services services);

} // namespace dideveinput
