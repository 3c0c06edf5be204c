// What the computer players' behaviours share: the current AI record and
// the wanted stick and buttons they leave in it, the pairwise tables of
// distances and bearings, which side a player plays on and whether a human
// steers it, and the calls that take a point or stack arguments.
#pragma once

#include "../ai/ai_roll.hpp"
#include "../ai/steering.hpp"

#include <ovl_a/behaviour_names.hpp>

namespace ovl_a {

inline constexpr uint32_t no_one = 0xFFFFFFFF;

// The buttons the behaviours press: run, tackle and dive.
inline constexpr uint32_t run_button = 0x40;
inline constexpr uint32_t tackle_buttons = 0x50;
inline constexpr uint32_t dive_buttons = 0x60;
// A coverer aims this far ahead of his man, steers again once this far off
// his aim or once his stick has settled this many ticks.
inline constexpr float cover_lead = std::bit_cast<float>(0x41F99999u);  // 31.2
inline constexpr float cover_slack = std::bit_cast<float>(0x40F99999u); // 7.8
inline constexpr int32_t settled_ticks = 31;
// draw_flags: the player marks another (face_target).
inline constexpr uint32_t draw_marking = 0x800;

inline uint32_t ai_record(uint8_t* rdram) { return word(rdram, current_ai_record); }
inline uint32_t& ai_word(uint8_t* rdram, uint32_t field) { return word(rdram, ai_record(rdram) + field); }
inline bool ai_flag(uint8_t* rdram, uint32_t flag) { return (ai_word(rdram, ai::flags) & flag) != 0; }
inline void set_ai_flag(uint8_t* rdram, uint32_t flag) { ai_word(rdram, ai::flags) |= flag; }
inline void clear_ai_flag(uint8_t* rdram, uint32_t flag) { ai_word(rdram, ai::flags) &= ~flag; }

// The stick code and buttons the behaviour asks for this frame.
inline void want(uint8_t* rdram, uint32_t stick, uint32_t buttons) {
    ai_word(rdram, ai::wanted_stick) = stick;
    ai_word(rdram, ai::wanted_buttons) = buttons;
}
inline void stand_still(uint8_t* rdram) { want(rdram, stick_centre, 0); }
// Asks for the stick that points along a world heading.
inline void steer_along(uint8_t* rdram, uint32_t heading) {
    ai_word(rdram, ai::wanted_stick) = stick_code_toward(rdram, heading);
}

inline uint32_t& field_of(uint8_t* rdram, uint32_t index, uint32_t field) {
    return word(rdram, player_at(index) + field);
}
inline float float_of(uint8_t* rdram, uint32_t index, uint32_t field) {
    return read_float(rdram, player_at(index) + field);
}
inline uint32_t index_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + player::index); }
inline float distance_between(uint8_t* rdram, uint32_t i, uint32_t j) {
    return read_float(rdram, matrix_cell(player_distance, i, j));
}
inline uint32_t bearing_between(uint8_t* rdram, uint32_t i, uint32_t j) {
    return word(rdram, matrix_cell(player_bearing, i, j));
}

// The first player index of a side, and of the side a player plays against.
inline uint32_t first_of(uint32_t side) { return players_per_team * side; }
inline uint32_t first_opponent(uint8_t* rdram, uint32_t record) {
    return word(rdram, record + player::team) == 0 ? players_per_team : 0;
}
inline uint32_t first_defender(uint8_t* rdram) { return first_of(side_without_ball(rdram)); }
inline uint32_t first_attacker(uint8_t* rdram) { return first_of(word(rdram, offense_team)); }

// Whether a human plays on the side: its ports' bits of the human mask.
inline bool side_has_human(uint8_t* rdram, uint32_t side) {
    const bool four = word(rdram, four_player_mode) != 0;
    const uint32_t ports = side == 0 ? (four ? 0x3 : 0x1) : (four ? 0xC : 0x2);
    return (word(rdram, human_slots) & ports) != 0;
}
inline bool human_steered(uint8_t* rdram, uint32_t index) {
    return field_of(rdram, index, player::controller) != no_one;
}

// The ground distance from a player record to a point.
float distance_to_point(uint8_t* rdram, dideve_context* ctx, uint32_t record, float x, float z);
// a0 and a1 of the heading (func_8028092C) from a player record to the point
// (x, z), which goes to `point` in the caller's frame (x at +0, z at +8). The
// heading can stop the thread for good, so the behaviours make it as a
// recorded call of their own.
void set_heading_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t point, float x, float z);
// Asks for the stick along the bearing from one player to another.
inline void steer_at_player(uint8_t* rdram, uint32_t own, uint32_t other) {
    steer_along(rdram, bearing_between(rdram, own, other));
}

// The pursuit geometry's meeting time of a runner at `speed` with a target
// record moving at `velocity` (x at +0, z at +8), within `reach`; the
// later of two meetings ahead when `later` is set.
float meeting_time(uint8_t* rdram, dideve_context* ctx, uint32_t runner, float speed, uint32_t target,
                   uint32_t velocity, float reach, bool later);

// The steering search with its step lengths, the held direction's
// multiplier, its two bonuses and the scoring routine's console address.
struct SearchWeights {
    float step;
    float sector_step;
    float multiplier;
    float stay_bonus;
    float direction_bonus;
    uint32_t scorer;
};
void search_direction(uint8_t* rdram, dideve_context* ctx, uint32_t record, const SearchWeights& weights);

} // namespace ovl_a
