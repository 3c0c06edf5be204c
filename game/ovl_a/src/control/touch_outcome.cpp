/*
 * Decides how a player meets an unheld ball: a gate of state, distance and timing tests comes
 * first, then a branch on the ball mode. Pop-ups, kicks and snaps are settled in their own cases,
 * while the remaining modes go to pass_touch, which takes a first answer and then corrects it in a
 * fixed sequence. State is read afresh from console memory, and the only direct writes are for a
 * punt touched by the offence. Draws happen only on the branches that reach them, so reordering
 * tests changes which are made.
 */
#include "touch_outcome.hpp"

#include <ovl_a/result_names.hpp>
#include <ovl_a/control_names.hpp>

#include <cmath>

namespace ovl_a {

namespace {

constexpr uint32_t anim_busy_bits = 0xC00000;
constexpr uint32_t anim_stumbling = 0x800;
constexpr uint32_t anim_off_balance = 0x80;
constexpr uint32_t flag_snap_pending = 0x8000;
constexpr uint32_t flag_onside = 0x10000;
constexpr uint32_t flag_kick_over = 0x408;
constexpr uint32_t record_last_runs = 0x10;
constexpr uint32_t ball_flag_blocked_kick = 0x200;
constexpr uint32_t ball_flag_recovered = 0x20;
constexpr uint32_t ball_flag_grounded = 0x10;

constexpr float reach = 12.0f;
constexpr float wide_reach = std::bit_cast<float>(0x41666667u);
constexpr float hand_reach = 5.0f;
constexpr uint32_t hand_bones[] = {4, 7};

constexpr int32_t hot_touch_tick = 4;
constexpr int32_t own_pass_ticks = 11;
constexpr int32_t target_only_ticks = 16;
constexpr int32_t wild_ball_ticks = 31;
constexpr int32_t lead_margin = 4;
constexpr uint32_t percent = 100;

// The table holds one signed word for each value of team_skill, so a team at 3 reads the word 12
// bytes in.
int32_t skill_chance(uint8_t* rdram, uint32_t table, uint32_t record) {
    return signed_word(rdram, table + 4 * team_word(rdram, team_skill, team_of(rdram, record)));
}

// The comparison is signed and strict: with a chance of 40 a roll of 39 succeeds and 40 fails, and
// a negative chance is not taken for a huge limit.
bool roll_below(uint8_t* rdram, dideve_context* ctx, uint32_t n, int32_t below) {
    const uint32_t roll = draw(rdram, ctx, n);
    return static_cast<int32_t>(roll) < below;
}

float distance_to_ball(uint8_t* rdram, float x, float y, float z) {
    const float dx = read_float(rdram, ball + ball_field::pos_x) - x;
    const float dy = read_float(rdram, ball + ball_field::pos_y) - y;
    const float dz = read_float(rdram, ball + ball_field::pos_z) - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Either the body or one of two bones may be close enough. The body, raised by draw_lift, must be
// within 12 units, or 14.4 while wide_catch is set; a bone must be within 5. A distance equal to
// the limit is out.
bool ball_near(uint8_t* rdram, uint32_t record) {
    const float body = distance_to_ball(rdram, real(rdram, record, player::pos_x),
                                        real(rdram, record, player::pos_y) + real(rdram, record, player::draw_lift),
                                        real(rdram, record, player::pos_z));
    if (body < (word(rdram, wide_catch) != 0 ? wide_reach : reach))
        return true;
    for (uint32_t bone : hand_bones) {
        const uint32_t at = bone_at(record, bone);
        if (distance_to_ball(rdram, read_float(rdram, at), read_float(rdram, at + 4), read_float(rdram, at + 8)) <
            hand_reach)
            return true;
    }
    return false;
}

bool wild_ball(uint8_t* rdram) {
    const uint32_t mode = word(rdram, ball_mode);
    return mode == ball_pop_up || mode == ball_deflected;
}

bool may_touch(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (ball_held(rdram) || word(rdram, play_state) != phase_live)
        return false;
    const uint32_t anim = field(rdram, record, player::anim_flags);
    if ((anim & anim_busy_bits) != 0)
        return false;
    // This roll comes before the reach test, so a stumbling player can spend a draw on a ball that
    // is far away.
    if ((anim & anim_stumbling) != 0 &&
        !roll_below(rdram, ctx, percent, skill_chance(rdram, stumble_catch_chances, record)))
        return false;
    if ((word(rdram, play_flags) & flag_snap_pending) != 0 &&
        (play_record_flags(rdram, word(rdram, offense_team)) & record_last_runs) == 0)
        return false;
    if (call_with(rdram, ctx, ovl_a_func_802FA884, record) != 1 || !ball_near(rdram, record))
        return false;
    const int32_t ticks = signed_word(rdram, ball_ticks);
    const uint32_t index = index_of(rdram, record);
    if (team_word(rdram, team_hot, word(rdram, offense_team)) != 0 && ticks == hot_touch_tick)
        return false;
    // The thrower is shut out through tick 10, and everyone on offence except the ball's target
    // through tick 15. A thrower on offence who is not the target meets both limits and waits
    // until 16.
    if (index == word(rdram, ball_thrower) && ticks < own_pass_ticks)
        return false;
    if (on_offence(rdram, record) && index != word(rdram, ball_target) && ticks < target_only_ticks)
        return false;
    if (as_signed(field(rdram, record, player::ball_cooldown)) > 0)
        return false;
    if (wild_ball(rdram) && ticks < wild_ball_ticks)
        return false;
    // Relies on the numeric order of the ball modes: a value above ball_snap_or_pitch is refused,
    // so it never reaches the default case of touch_outcome.
    return word(rdram, ball_mode) <= ball_snap_or_pitch;
}

bool other_side_humans_b(uint8_t* rdram, uint32_t team) { return own_humans(rdram, human_mask_b, team) != 0; }

Touch snap_or_pitch(uint8_t* rdram, uint32_t record) {
    if (on_offence(rdram, record) || other_side_humans_b(rdram, other_team(team_of(rdram, record))))
        return Touch::catch_ball;
    // In this branch the player has to wait for the flight to end: with a flight of 20 ticks the
    // touch is a miss at 19 and a catch at 20.
    if (static_cast<float>(signed_word(rdram, scrimmage_yard)) < read_float(rdram, ball + ball_field::pos_x) &&
        (word(rdram, ball_flags) & ball_flag_recovered) == 0)
        return signed_word(rdram, ball_flight_ticks) - signed_word(rdram, ball_ticks) < 1 ? Touch::catch_ball
                                                                                          : Touch::miss;
    return Touch::catch_ball;
}

int32_t score(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    return as_signed(call_with(rdram, ctx, func_8024D508, team));
}

// The computer's hands: a bat or a catch; a defender misses while both
// assist words stand.
Touch cpu_hands(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // The bat roll is made even when the assist words then force a miss, so the number of draws
    // does not depend on them.
    Touch touch =
        roll_below(rdram, ctx, percent, skill_chance(rdram, bat_chances, record)) ? Touch::bat : Touch::catch_ball;
    if (!on_offence(rdram, record) && word(rdram, weak_assist) != 0 && word(rdram, human_behind) != 0)
        touch = Touch::miss;
    return touch;
}

// A team without humans goes through cpu_hands. A team with one catches, unless the offence leads
// by 4 or more and the player is past the scrimmage line: 21 to 17 leads to cpu_hands, 20 to 17 to
// a catch. The lead is the offence's even when the player defends.
Touch base_pass_touch(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (own_humans(rdram, human_slots, team_of(rdram, record)) == 0)
        return cpu_hands(rdram, ctx, record);
    const uint32_t offence = word(rdram, offense_team);
    const int32_t lead = score(rdram, ctx, offence) - score(rdram, ctx, other_team(offence));
    const bool past_line = yard_line(rdram, real(rdram, record, player::pos_x)) > signed_word(rdram, scrimmage_yard);
    return lead >= lead_margin && past_line ? cpu_hands(rdram, ctx, record) : Touch::catch_ball;
}

// The offence's rolls follow one another, so each applies to what the last one left: with even
// draws, 40 in 100 are catches, 20% of the other 60 makes 12 bats, and the remaining 48 split
// evenly. A defender can only bobble or miss.
Touch off_balance_touch(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (!on_offence(rdram, record))
        return draw(rdram, ctx, 10) != 0 ? Touch::miss : Touch::bobble;
    if (roll_below(rdram, ctx, percent, 40))
        return Touch::catch_ball;
    if (roll_below(rdram, ctx, percent, 20))
        return Touch::bat;
    return draw(rdram, ctx, 2) != 0 ? Touch::bobble : Touch::miss;
}

// A miss or a bobble passes through unchanged. The order matters: the first three steps act only
// on a touch that is still a catch, the hot team's draw can turn a bat or tip back into a catch,
// and the last test can still make that catch a tip.
Touch defence_pass_touch(uint8_t* rdram, dideve_context* ctx, uint32_t record, Touch touch) {
    if (touch == Touch::catch_ball && call_with(rdram, ctx, ovl_a_func_80326538, record) == 0)
        touch = Touch::tip;
    const float y = real(rdram, record, player::pos_y);
    if (touch == Touch::catch_ball && y >= 0.0f &&
        roll_below(rdram, ctx, percent, skill_chance(rdram, tip_chances, record)))
        touch = Touch::tip;
    if (touch == Touch::catch_ball && y == 0.0f && (word(rdram, ball_flags) & ball_flag_grounded) == 0 &&
        roll_below(rdram, ctx, percent, skill_chance(rdram, ground_bat_chances, record)))
        touch = Touch::bat;
    if (word(rdram, ball_mode) == ball_pass && team_word(rdram, team_hot, team_of(rdram, record)) != 0 &&
        (touch == Touch::bat || touch == Touch::tip) && draw(rdram, ctx, 2) != 0)
        touch = Touch::catch_ball;
    if (touch == Touch::catch_ball && other_side_humans_b(rdram, word(rdram, offense_team)))
        touch = Touch::tip;
    return touch;
}

Touch pass_touch(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const bool defence = !on_offence(rdram, record);
    Touch touch = has(rdram, record, player::anim_flags, anim_off_balance) ? off_balance_touch(rdram, ctx, record)
                                                                           : base_pass_touch(rdram, ctx, record);
    // Before tick 31 this leaves a defender with a bobble or a miss, neither of which
    // defence_pass_touch alters.
    if (defence && signed_word(rdram, ball_ticks) < wild_ball_ticks &&
        (touch == Touch::catch_ball || touch == Touch::bat))
        touch = draw(rdram, ctx, 10) != 0 ? Touch::bobble : Touch::miss;
    if (defence)
        touch = defence_pass_touch(rdram, ctx, record, touch);
    const uint32_t team = team_of(rdram, record);
    // Placed after the rolls so that it overrides them: the hot team's streak player catches even
    // when off balance.
    if (!defence && team_word(rdram, team_hot, team) != 0 &&
        team_stat(rdram, team, stats::streak_player) == index_of(rdram, record))
        touch = Touch::catch_ball;
    if (team_word(rdram, team_hot, word(rdram, offense_team)) != 0 && touch == Touch::bobble)
        touch = Touch::miss;
    return touch;
}

} // namespace

Touch touch_outcome(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (!may_touch(rdram, ctx, record))
        return Touch::none;
    switch (word(rdram, ball_mode)) {
    case ball_pop_up:
        return Touch::catch_ball;
    case ball_punt:
        if (!on_offence(rdram, record))
            return Touch::catch_ball;
        // The kicking side touched its own punt: the ball is dead there.
        word(rdram, play_result_column) = column_ball_dead_in_air;
        word(rdram, play_state) = phase_over;
        word(rdram, ball_spot_x) = word(rdram, ball + ball_field::pos_x);
        word(rdram, play_flags) |= flag_kick_over;
        return Touch::miss;
    case ball_kickoff:
        // The draw is made for an onside kick only. At tick 10 a draw of 10 or more bobbles and 9
        // or less is a catch, so a later touch is more likely to be held.
        if ((word(rdram, play_flags) & flag_onside) != 0 &&
            signed_word(rdram, ball_ticks) <= static_cast<int32_t>(draw(rdram, ctx, 45)))
            return Touch::bobble;
        return Touch::catch_ball;
    case ball_place_kick:
        if (on_offence(rdram, record))
            return Touch::miss;
        if ((word(rdram, ball_flags) & ball_flag_blocked_kick) != 0 && roll_below(rdram, ctx, percent, 34))
            return Touch::catch_ball;
        return Touch::bobble;
    case ball_snap_or_pitch:
        return snap_or_pitch(rdram, record);
    default:
        return pass_touch(rdram, ctx, record);
    }
}

} // namespace ovl_a
