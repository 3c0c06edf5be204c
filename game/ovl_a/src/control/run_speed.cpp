/*
 * Turns a player's stick into a heading, and a heading into a velocity and a run class, all read
 * from and written to the player's record in rdram. steered_heading settles the direction and may
 * refuse it; run_toward takes a heading, builds the class from the holder, turbo and backpedal
 * states, and uses it to index a speed table. The speed then passes through a chain of situational
 * factors that can still change the class, so the class returned is not always the one looked up.
 */
#include "run_speed.hpp"

#include <ovl_a/control_names.hpp>

#include <algorithm>

namespace ovl_a {

namespace {

constexpr uint32_t presnap_mode = 6;
constexpr uint32_t rush_mode = 3;
constexpr uint32_t loose_ball_mode = 7;
constexpr uint32_t modes_per_row = 6;
constexpr uint32_t human_presnap_row = 6;
constexpr uint32_t helper_row = 14;
constexpr uint32_t human_defence_row = 2;
constexpr uint32_t rush_class = 6;
// A computer player runs backward while his way turns this far from the
// player he keeps facing.
constexpr uint32_t backpedal_from = 0x180;

constexpr uint32_t draw_on_screen = 0x2;
constexpr uint32_t draw_turbo = 0x8;
constexpr uint32_t draw_backpedal = 0x800;
constexpr uint32_t draw_min_speed = 0x8000;
constexpr uint32_t draw_slowed = 0x100000;

// The pre-snap shuffle: a player moves only along the line, up or down the
// field, and no farther than 60 units to either side of the ball.
constexpr uint32_t shuffle_low = 0x81;
constexpr uint32_t shuffle_high = 0x37F;
constexpr uint32_t shuffle_down_from = 0x180;
constexpr uint32_t shuffle_down_to = 0x280;
constexpr float shuffle_reach = 60.0f;

constexpr float on_screen_held = 2.5f;
constexpr float on_screen_loose = 1.5f;
constexpr float kickoff_return = 1.38f;
constexpr float human_chase = 1.2f;
constexpr float cpu_chase = 1.25f;
constexpr float boosted = 1.3f;
constexpr float human_turbo = 1.1f;
constexpr float turbo_shown_from = std::bit_cast<float>(0x3FB9999Au); // 1.45
constexpr float slowed = 0.85f;

// The called function leaves its result in f0 of the context, so it has to be read before another
// call can overwrite it.
float table_sine(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t angle) {
    call_with(rdram, ctx, function, angle);
    return bits_float(ctx->f0.u32l);
}

// The yard line of the player lies behind that of the ball.
bool behind_ball(uint8_t* rdram, uint32_t record) {
    return yard_line(rdram, real(rdram, record, player::pos_x)) <
           yard_line(rdram, read_float(rdram, ball + ball_field::pos_x));
}

// The index is the run class plus six entries per mode, with offsets added on top. A human in mode
// 7 who helps a holder also in mode 7 reads from 42 + 14 = 56 plus his class. A human defender
// before the snap gets both offsets: 36 + 6 + 2 = 44 plus his class.
uint32_t speed_index(uint8_t* rdram, uint32_t record, uint32_t run_class) {
    const uint32_t mode = field(rdram, record, player::mode);
    const bool human = human_controlled(rdram, record);
    uint32_t index = run_class + modes_per_row * mode;
    if (mode == presnap_mode && human)
        index += human_presnap_row;
    if (on_offence(rdram, record)) {
        if (human && ball_held(rdram) && !is_holder(rdram, record) && mode == loose_ball_mode &&
            field(rdram, holder_record(rdram), player::mode) == loose_ball_mode)
            index += helper_row;
    } else if (human) {
        index += human_defence_row;
    }
    return index;
}

float factored_speed(uint8_t* rdram, uint32_t record, float speed, uint32_t& run_class) {
    const bool defence = !on_offence(rdram, record);
    const bool human = human_controlled(rdram, record);
    const uint32_t draw = field(rdram, record, player::draw_flags);
    // The minimum is applied before the factors, so a later slowdown can still take the speed
    // below it.
    if (!human && (draw & draw_min_speed) != 0)
        speed = std::max(speed, real(rdram, record, player::min_run_speed));
    if (defence && (draw & draw_on_screen) == 0)
        speed *= ball_held(rdram) ? on_screen_held : on_screen_loose;
    if (word(rdram, play_kind) == kind_kickoff && (word(rdram, play_flags) & flag_onside_kickoff) == 0 &&
        word(rdram, ball_mode) == ball_kickoff && !ball_held(rdram) &&
        field(rdram, record, player::mode) == loose_ball_mode)
        speed *= kickoff_return;
    if (defence && human && ball_held(rdram) && behind_ball(rdram, record))
        speed *= human_chase;
    // Needs a human on the other team; the human and computer chase factors exclude each other.
    if (defence && !human && ball_held(rdram) && behind_ball(rdram, record) &&
        own_humans(rdram, human_mask_c, other_team(team_of(rdram, record))) != 0)
        speed *= cpu_chase;
    if (word(rdram, speed_boost) != 0)
        speed *= boosted;
    // The boost replaces the turbo factor, so the two never multiply together.
    if (own_humans(rdram, human_mask_c, team_of(rdram, record)) != 0 && (run_class & class_turbo) != 0 &&
        word(rdram, speed_boost) == 0)
        speed *= human_turbo;
    // Tested before the slowdown: a speed of 1.6 keeps its turbo class although 0.85 then brings
    // it to 1.36.
    if (speed < turbo_shown_from)
        run_class &= class_holder | class_backpedal;
    if ((draw & draw_slowed) != 0)
        speed *= slowed;
    return speed;
}

} // namespace

// On false the caller must not use heading, which may already have been overwritten; facing_target
// is written only on success.
bool steered_heading(uint8_t* rdram, uint32_t record, uint32_t& heading) {
    if (field(rdram, record, player::stick_zone) == zone_centred)
        return false;
    heading = camera_heading(rdram, field(rdram, record, player::stick_zone), true);
    if (field(rdram, record, player::mode) == presnap_mode && word(rdram, play_kind) != kind_kickoff) {
        bool cancelled = false;
        // Snaps the heading to one of two directions. 0x200 becomes half_turn, 0x40 becomes 0, and
        // 0x100 is cancelled because it lies in the band but short of 0x180.
        if (heading >= shuffle_low && heading <= shuffle_high) {
            cancelled = heading < shuffle_down_from || heading > shuffle_down_to;
            heading = half_turn;
        } else {
            heading = 0;
        }
        const float z = real(rdram, record, player::pos_z);
        const float ball_z = read_float(rdram, ball_spot_z);
        // Only movement farther outward is stopped, so a player already beyond the limit can still
        // come back.
        if ((heading == half_turn && z < ball_z - shuffle_reach) || (heading == 0 && z > ball_z + shuffle_reach))
            cancelled = true;
        if (cancelled) {
            // Centring the stored zone makes later readers of the record see no stick input
            // either.
            field(rdram, record, player::stick_zone) = zone_centred;
            return false;
        }
    }
    field(rdram, record, player::facing_target) = heading;
    return true;
}

Run run_toward(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t heading) {
    const uint32_t draw = field(rdram, record, player::draw_flags);
    uint32_t run_class = (is_holder(rdram, record) ? class_holder : 0) | ((draw & draw_turbo) != 0 ? class_turbo : 0);
    // Dropped before the lookup, so neither the table entry nor the turbo factor counts it.
    if ((word(rdram, play_flags) & flag_onside_kickoff) != 0 && word(rdram, play_state) == phase_onside)
        run_class &= ~class_turbo;

    bool backpedalling = false;
    // A negative face_target means there is nobody to keep facing, and it must not reach bearing
    // as an index.
    const int32_t faced = as_signed(field(rdram, record, player::face_target));
    if ((draw & draw_backpedal) != 0 && faced >= 0) {
        const uint32_t away =
            folded_difference(heading, bearing(rdram, index_of(rdram, record), static_cast<uint32_t>(faced)));
        if (!is_holder(rdram, record) && run_class < class_holder && !human_controlled(rdram, record) &&
            away >= backpedal_from) {
            run_class |= class_backpedal;
            backpedalling = true;
        }
    }

    float speed = read_float(rdram, run_speed_table + 4 * speed_index(rdram, record, run_class));
    // Must follow the lookup: the speed comes from the ordinary class, and only the class handed
    // back becomes the rush one. Turbo is carried over because factored_speed still tests it.
    if (!on_offence(rdram, record) && field(rdram, record, player::mode) == rush_mode && !backpedalling)
        run_class = rush_class | (run_class & class_turbo);
    speed = factored_speed(rdram, record, speed, run_class);

    real(rdram, record, player::vel_x) = speed * table_sine(rdram, ctx, func_8024D2C0, heading);
    real(rdram, record, player::vel_z) = speed * table_sine(rdram, ctx, func_8024D348, heading);
    return {run_class, backpedalling};
}

} // namespace ovl_a
