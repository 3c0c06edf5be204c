/*
 * Holds the one players record and answers questions about it. Most queries take a pending flag
 * that picks between the table being filled during assignment and the committed one, and the count
 * always comes from the same side as the table. Single-player mode is a separate flag that changes
 * the player limit without touching either table.
 */
#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>

#include "player_state.hpp"
#include "state_reset.hpp"

#include <divederirid/console_time.hpp>

namespace dideveinput {

PlayerState& player_state() {
    // Built on the first call, so code that runs during static initialisation can use it too.
    static PlayerState state;
    return state;
}

void reset_player_state() {
    PlayerState& state = player_state();
    state.single_player_mode = false;
    state.assignment_active = false;
    state.min_players = 1;
    state.max_players = 4;
    state.players = {};
    state.player_count = 0;
    state.pending_players = {};
    state.pending_player_count = 0;
    state.close_modal_pending = false;
}

std::chrono::nanoseconds player_clock_now() { return divederirid::time_since_start(); }

void Player::button_pressed() { last_button_press_time = player_clock_now(); }

namespace players {

namespace {

std::array<Player, max_player_slots>& table(bool pending) {
    return pending ? player_state().pending_players : player_state().players;
}

size_t count_of(bool pending) {
    return pending ? player_state().pending_player_count : player_state().player_count.load();
}

} // namespace

size_t get_number_of_assigned_players() { return player_state().player_count.load(); }

size_t get_max_number_of_players() { return is_single_player_mode() ? 1 : player_state().max_players; }

bool is_single_player_mode() { return player_state().single_player_mode.load(std::memory_order_acquire); }

void set_single_player_mode(bool single_player) {
    // Purges only on the change from single-player to multiplayer, and before the new mode is
    // published. Setting the same mode again purges nothing.
    if (!single_player && is_single_player_mode()) {
        purge_deferred_controller_profiles();
    }
    player_state().single_player_mode.store(single_player, std::memory_order_release);
}

void set_min_number_of_players(size_t count) { player_state().min_players = count; }

void set_max_number_of_players(size_t count) { player_state().max_players = count; }

void set_player_count_range(size_t min, size_t max) {
    set_min_number_of_players(min);
    set_max_number_of_players(max);
}

// Throws std::out_of_range past the last slot, but doesn't check whether the slot is taken;
// get_player_is_assigned does that.
Player& get_player(size_t index, bool pending) { return table(pending).at(index); }

bool get_player_is_assigned(size_t index, bool pending) {
    return index < max_player_slots && index < count_of(pending);
}

bool has_enough_players_assigned() { return get_number_of_assigned_players() >= player_state().min_players; }

InputDevice get_player_input_device(size_t index, bool pending) {
    if (!get_player_is_assigned(index, pending)) {
        return InputDevice::NoDevice;
    }
    const Player& player = table(pending)[index];
    // The controller is tested first, so it decides the device even if the keyboard flag is set
    // too.
    if (player.controller != nullptr) {
        return InputDevice::Controller;
    }
    return player.keyboard ? InputDevice::Keyboard : InputDevice::NoDevice;
}

} // namespace players

} // namespace dideveinput
