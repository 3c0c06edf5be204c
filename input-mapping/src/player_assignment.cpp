/*
 * Runs the screen flow in which players claim slots by pressing something. start empties the
 * pending table, process_sdl_event fills it from button and key presses, and
 * commit_player_assignment copies it over the live table and gives each player an input profile.
 * Closing the modal is only requested by a flag, which the next SDL event acts on.
 */
#include <dideveinput/input_state.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include "controller_lock.hpp"
#include "player_state.hpp"
#include "service_calls.hpp"

#include <SDL2/SDL_events.h>

#include <algorithm>

namespace dideveinput::playerassignment {

namespace {

// SDL numbers the arrows in a row as right, left, down, up, so this pair bounds all four.
constexpr SDL_Scancode first_arrow_key = SDL_SCANCODE_RIGHT;
constexpr SDL_Scancode last_arrow_key = SDL_SCANCODE_UP;

void append_pending(SDL_GameController* controller, bool keyboard) {
    PlayerState& state = player_state();
    // A full table ignores further joins, which keeps the write below inside the array.
    if (state.pending_player_count >= max_player_slots) {
        return;
    }
    state.pending_players[state.pending_player_count++] = Player{controller, keyboard, player_clock_now()};
}

void controller_pressed(SDL_JoystickID instance_id) {
    SDL_GameController* controller = get_controller_from_joystick_id(instance_id);
    PlayerState& state = player_state();
    const auto joined = std::find_if(state.pending_players.begin(), state.pending_players.end(),
                                     [controller](const Player& player) { return player.controller == controller; });
    // A controller that has already joined only refreshes its press time, so it can't take a
    // second slot.
    if (joined != state.pending_players.end()) {
        joined->button_pressed();
        return;
    }
    append_pending(controller, false);
}

void key_pressed(SDL_Scancode scancode) {
    // Arrow keys neither join the keyboard nor refresh its press time.
    if (scancode >= first_arrow_key && scancode <= last_arrow_key) {
        return;
    }
    PlayerState& state = player_state();
    if (scancode == SDL_SCANCODE_ESCAPE) {
        state.assignment_active = false;
        return;
    }
    // The first key other than an arrow or Escape joins the keyboard; later ones refresh its press
    // time.
    if (!was_keyboard_assigned()) {
        add_keyboard_player();
        return;
    }
    for (Player& player : state.pending_players) {
        if (player.keyboard && player.controller == nullptr) {
            player.button_pressed();
        }
    }
}

} // namespace

bool is_active() { return player_state().assignment_active; }

void start() {
    PlayerState& state = player_state();
    state.assignment_active = true;
    // Every slot is wiped, not just the count, because the searches for a joined controller or
    // keyboard scan the whole array.
    state.pending_players.fill(Player{});
    state.pending_player_count = 0;
}

void stop() { player_state().assignment_active = false; }

void stop_and_close_modal() {
    player_state().assignment_active = false;
    player_state().close_modal_pending = true;
}

void commit_player_assignment() {
    PlayerState& state = player_state();
    state.assignment_active = false;
    state.close_modal_pending = true;
    {
        // The input queries look up a player's controller under this lock, so they see the old
        // table or the new one, not a half-copied mix.
        std::lock_guard lock(controllers_mutex());
        state.players = state.pending_players;
        state.player_count.store(state.pending_player_count);
    }
    for (size_t index = 0; index < state.pending_player_count; ++index) {
        const Player& player = state.players[index];
        const int player_number = static_cast<int>(index);
        if (player.controller != nullptr) {
            const int profile = profiles::get_controller_profile_index_from_sdl_controller(player.controller);
            // A negative index means no profile was found, and the player's current one is left as
            // it is.
            if (profile >= 0) {
                profiles::set_input_profile_for_player(player_number, profile, InputDevice::Controller);
            }
        } else {
            profiles::set_input_profile_for_player(
                player_number, profiles::get_or_create_mp_keyboard_profile_index(player_number), InputDevice::Keyboard);
        }
    }
}

void add_keyboard_player() { append_pending(nullptr, true); }

bool met_assignment_requirements() { return player_state().pending_player_count >= player_state().min_players; }

// Holds back input only until enough players have joined: with a minimum of 2 and one pending it
// blocks, and the second join releases it even before the commit.
bool is_blocking_input() {
    const PlayerState& state = player_state();
    return state.assignment_active && state.pending_player_count < state.min_players;
}

bool is_player_currently_assigning(size_t index) {
    // Slots fill in order, so the one being assigned is the first free one: with two players
    // pending, index 2.
    return player_state().assignment_active && index == player_state().pending_player_count;
}

bool was_keyboard_assigned() {
    const auto& pending = player_state().pending_players;
    return std::any_of(pending.begin(), pending.end(), [](const Player& player) { return player.keyboard; });
}

std::chrono::nanoseconds get_player_time_since_last_button_press(size_t index) {
    const PlayerState& state = player_state();
    if (index >= max_player_slots || index >= state.pending_player_count) {
        return std::chrono::nanoseconds{0};
    }
    return player_clock_now() - state.pending_players[index].last_button_press_time;
}

void process_sdl_event(const SDL_Event& event) {
    PlayerState& state = player_state();
    // Checked ahead of assignment_active, which the commit has already cleared by now. The event
    // that triggers the closing is used up and can't join a player.
    if (state.close_modal_pending) {
        service::close_assign_players_modal();
        state.close_modal_pending = false;
        service::force_update_controls_page();
        return;
    }
    if (!state.assignment_active) {
        return;
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        controller_pressed(event.cbutton.which);
    } else if (event.type == SDL_KEYDOWN) {
        key_pressed(event.key.keysym.scancode);
    }
}

} // namespace dideveinput::playerassignment
