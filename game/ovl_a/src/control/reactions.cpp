#include "reactions.hpp"

#include <ovl_a/control_names.hpp>

namespace ovl_a {

namespace {

constexpr uint32_t ctl_alternative_reactions = 0x40;
constexpr uint32_t draw_reaction_range = 0x1000;

constexpr uint32_t close_reactions_count = 3;
constexpr uint32_t alternative_close_reactions_count = 2;

constexpr int32_t late_flight_ticks = 11;
constexpr float close_yards = 5.0f;

bool wild_ball(uint8_t* rdram) {
    const uint32_t mode = word(rdram, ball_mode);
    return mode == ball_pop_up || mode == ball_deflected;
}

// The defence turns by the stick without the table's clamp, and a centred
// stick keeps the player's own facing, turned by the camera.
uint32_t defence_heading(uint8_t* rdram, uint32_t record) {
    const uint32_t zone = field(rdram, record, player::stick_zone);
    if (zone != zone_centred)
        return camera_heading(rdram, zone, false);
    return (field(rdram, record, player::facing) + camera_turn(rdram)) & angle_mask;
}

void face(uint8_t* rdram, uint32_t record, uint32_t heading) {
    field(rdram, record, player::facing) = heading;
    field(rdram, record, player::facing_target) = heading;
}

// Turns the player to the stick's heading; a defender whose stick is centred
// keeps his facing.
void face_stick(uint8_t* rdram, uint32_t record, bool defence) {
    if (!defence)
        face(rdram, record, camera_heading(rdram, field(rdram, record, player::stick_zone), true));
    else if (field(rdram, record, player::stick_zone) != zone_centred)
        face(rdram, record, defence_heading(rdram, record));
}

uint32_t table_entry(uint8_t* rdram, dideve_context* ctx, uint32_t table, uint32_t count) {
    return word(rdram, table + 4 * draw(rdram, ctx, count));
}

uint32_t ball_in_air_reaction(uint8_t* rdram, dideve_context* ctx, uint32_t record, bool defence) {
    if (has(rdram, record, player::ctl_flags, ctl_alternative_reactions)) {
        if (!defence)
            face_stick(rdram, record, defence);
        if (wild_ball(rdram))
            return reach_script;
        if (defence)
            face(rdram, record, defence_heading(rdram, record));
        return turn_script;
    }
    if (wild_ball(rdram))
        return reach_script;
    if (signed_word(rdram, ball_flight_ticks) - signed_word(rdram, ball_ticks) < late_flight_ticks)
        return 0;
    if (defence && !human_controlled(rdram, record))
        return cpu_defence_script;
    return table_entry(rdram, ctx, air_reactions, air_reactions_count);
}

} // namespace

uint32_t reaction_script(uint8_t* rdram, dideve_context* ctx, uint32_t record, bool defence) {
    // With nobody holding the ball there is no holder to react to, also
    // once the play is over: the ball in the air is what the player reacts to.
    if (!ball_held(rdram))
        return ball_in_air_reaction(rdram, ctx, record, defence);
    const uint32_t holder = holder_record(rdram);
    if (has(rdram, holder, player::draw_flags, draw_reaction_range) &&
        yards_between(rdram, index_of(rdram, record), index_of(rdram, holder)) < close_yards) {
        if (!human_controlled(rdram, record) && word(rdram, play_state) == phase_over)
            return 0;
        if (word(rdram, alt_reaction_set) == 0)
            return table_entry(rdram, ctx, close_reactions, close_reactions_count);
        return table_entry(rdram, ctx, alternative_close_reactions, alternative_close_reactions_count);
    }
    face_stick(rdram, record, defence);
    return turn_script;
}

} // namespace ovl_a
