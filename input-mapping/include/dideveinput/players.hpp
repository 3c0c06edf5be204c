// Player slots: which controller, or the keyboard, drives each player, the
// single-player mode in which every device drives player 0, and the join
// flow behind the Assign Players dialog.
#pragma once

#include <dideveinput/input_types.hpp>

#include <chrono>
#include <cstddef>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace dideveinput {

constexpr size_t max_player_slots = 128;

struct Player {
    SDL_GameController* controller = nullptr;
    bool keyboard = false;
    std::chrono::nanoseconds last_button_press_time{0};

    void button_pressed();
};

namespace players {

size_t get_number_of_assigned_players();
size_t get_max_number_of_players();
bool is_single_player_mode();
void set_single_player_mode(bool single_player);
void set_min_number_of_players(size_t count);
void set_max_number_of_players(size_t count);
void set_player_count_range(size_t min, size_t max);
// The committed table is read by the game thread under the controllers
// lock; only the assignment commit writes it.
Player& get_player(size_t index, bool pending);
bool get_player_is_assigned(size_t index, bool pending);
bool has_enough_players_assigned();
InputDevice get_player_input_device(size_t index, bool pending);

} // namespace players

namespace playerassignment {

bool is_active();
void start();
void stop();
void stop_and_close_modal();
void commit_player_assignment();
void add_keyboard_player();
bool met_assignment_requirements();
bool is_blocking_input();
bool is_player_currently_assigning(size_t index);
bool was_keyboard_assigned();
std::chrono::nanoseconds get_player_time_since_last_button_press(size_t index);
void process_sdl_event(const SDL_Event& event);

} // namespace playerassignment

} // namespace dideveinput
