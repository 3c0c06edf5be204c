// The words of the stand-alone play that only read and write console RAM:
// its set-up for one series, the slot assignment from side 0's play, the
// ball snapped to the yard grid, and the result applied to down and
// distance. The driver makes every call that can wait in between.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a {

// The match words of one series for `side` with the ball, running `own_play`
// against `other_play`, from the line of scrimmage the caller set.
void set_up_series_words(uint8_t* rdram, uint32_t own_play, uint32_t other_play, uint32_t side);

// While only the side with the ball is on the field, side 1's players stand
// far off it.
void keep_side_1_off_field(uint8_t* rdram);

// The human slots take the flagged players of side 0's play.
void assign_series_slots(uint8_t* rdram, dideve_context* ctx);

// Both slots' turbo meters full.
void fill_turbo_meters(uint8_t* rdram);

// The words of the snap: the line, the meters' stops and the ball's spot.
void set_up_snap(uint8_t* rdram);

// The ball's spot snapped to the yard grid; the yard line it leaves the
// ball on, from the goal line of the team with the ball.
int32_t snap_ball_to_yard(uint8_t* rdram);

// The yard line the result leaves, kept on the field, then down and
// distance as the play's end reason says.
void apply_series_result(uint8_t* rdram);

} // namespace ovl_a
