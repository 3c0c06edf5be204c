// The steps of the per-tick player update that only read and write the
// player's record and the match's words.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a {

// Who makes a player's inputs this tick: the computer driver, the driver
// for a human waiting for a pass (with his buttons), or his controller.
enum class InputSource { computer, pass_target, controller };
InputSource input_source(uint8_t* rdram, uint32_t record);

// The stick and button history shifts by a tick, and the backpedal bit is
// cleared; whether it was set.
bool shift_input_history(uint8_t* rdram, uint32_t record);
void latch_target_buttons(uint8_t* rdram, dideve_context* ctx, uint32_t record);
void latch_controller(uint8_t* rdram, dideve_context* ctx, uint32_t record);
// The backpedal hold, this tick's presses, the timers, turbo and the
// button counters.
void age_counters(uint8_t* rdram, uint32_t record, bool had_backpedal);
// Clamps the player to the field and, in a live play, pushes him back
// inside the sidelines and end lines; true when he was pushed.
bool keep_on_field(uint8_t* rdram, uint32_t record);
// The motion step, ground friction and the in-bounds test.
void move_and_test(uint8_t* rdram, dideve_context* ctx, uint32_t record);

} // namespace ovl_a
