// The scripted match: what the steps read of the match in console RAM
// (score, clock, period, down and distance, who has the ball), and the
// controller words of the plays a human side runs: the play call on the
// menus, a run to a point of the field, a pass, a kick.
#pragma once

#include "scenario.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace match_test {

struct MatchState {
    int32_t phase, kind, period, clock, possession, down, line, to_gain, result, holder;
    int32_t score[2];
    // Each side's statistics of the match: running plays, completed
    // passes, kick returns, field goals and touchdowns.
    int32_t rushes[2], completions[2], returns[2], field_goals[2], touchdowns[2];
};
MatchState match_state(uint8_t* rdram);
std::string to_string(const MatchState& state);

// The clock's minutes and seconds, as the scoreboard shows them.
int32_t clock_seconds(const MatchState& state);

struct Spot {
    float x;
    float z;
};
Spot player_spot(uint8_t* rdram, int32_t index);

// The stick of a port toward the point for its player standing at `from`,
// as the match camera turns it: a stick pushed up runs along the camera's
// heading.
Pads steer(uint8_t* rdram, size_t port, Spot from, Spot to);

using Hold = std::function<Pads(uint8_t* rdram, long reads)>;

// Side 0 plays on port 0, side 1 on port 1. Side 0 attacks toward +x,
// side 1 toward -x.
inline size_t port_of(int32_t side) { return side == 0 ? 0 : 1; }
float attack_direction(int32_t side);

// The play call: the offence's human walks the cursor `downs` rows down
// and `rights` cells right from the first cell and picks with B; the
// defence's human walks its own the same way and picks with A.
Hold call_plays(int downs, int rights, int defence_downs = 0, int defence_rights = 0);

// The play call as `call` holds it, and then the offence's human asks for
// the snap now and then, so that the ball is snapped before the play clock
// runs out (a kick after it is late).
Hold snap_in_time(Hold call);

// The offence's human runs the ball carrier to the point: along the lane
// across the field that passes the defenders, then straight for it.
Hold run_to_end_zone();
// The carrier runs to the yard line (counted from his own goal) and then
// out of bounds.
Hold run_to_yard(int32_t yard);
// The same run, to the yard line or, where the line to gain lies further,
// a yard past it: the run makes a new series wherever the ball was spotted.
Hold run_for_a_first_down(int32_t yard);
// The carrier runs to the nearer sideline, gaining `yards` on the way.
Hold run_out_of_bounds(float yards);
// A kick's returner runs straight upfield for `yards` from where he caught
// it, then to the nearer sideline: a returner who steps out at once after
// his catch has the kick itself ruled out of bounds.
Hold return_then_out_of_bounds(float yards);
// The quarterback throws at once (B) and whoever holds the ball then runs
// out of bounds.
Hold pass_then_out_of_bounds();
// A kicking play: the human holds nothing, or presses A now and then for
// the kick's meter.
Hold kick();
// A punt: kicked as `kick` does; the receiving side's human goes for the
// ball and, once he has it, runs out of bounds.
Hold field_the_kick();

} // namespace match_test
