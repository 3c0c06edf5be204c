/*
 * Returns the input mapping to its starting state by running the eight resets of state_reset.hpp
 * in turn.
 */
#include <dideveinput/reset.hpp>

#include "state_reset.hpp"

namespace dideveinput {

void reset_input_mapping() {
    reset_binding_scan_state();
    reset_player_state();
    reset_input_state();
    reset_input_event_state();
    reset_controller_identity_state();
    reset_profile_state();
    reset_game_input_state();
    reset_glyph_state();
}

} // namespace dideveinput
