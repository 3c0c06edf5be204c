// Calls into the installed services, with the inert answers for entries that
// are not installed.
#pragma once

#include <dideveinput/services.hpp>

namespace dideveinput::service {

void queue_event(const SDL_Event& event);
bool is_context_capturing_input();
bool get_cursor_visible();
void activate_mouse();
void open_quit_game_prompt();
void drop_files(const std::vector<std::filesystem::path>& paths);
void process_game_started();
void toggle_fullscreen();
void close_assign_players_modal();
void force_update_controls_page();
bool has_mouse_sensitivity_option();
double get_mouse_sensitivity();
double get_gyro_sensitivity();
double get_joystick_deadzone();
bool is_game_started();
void quit();

} // namespace dideveinput::service
