// Each file's share of reset_input_mapping, beside the state it owns.
#pragma once

namespace dideveinput {

void reset_profile_state();
void reset_controller_identity_state();
void reset_input_event_state();
void reset_input_state();
void reset_player_state();
void reset_binding_scan_state();
void reset_game_input_state();
void reset_glyph_state();

} // namespace dideveinput
