// The play-result handlers: the routines of the result table that turn the
// way a play ended into its result code for the bookkeeping that follows.
// Which routine stands in which cell of the table is the game's data.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t safety_bits = flag_near_own_goal | flag_beyond_own_goal | flag_possession_changed;
constexpr uint32_t turned_over_near_goal = flag_near_own_goal | flag_possession_changed;
constexpr uint32_t own_goal_bits = flag_near_own_goal | flag_beyond_own_goal;

void set_play_result(uint8_t* rdram, uint32_t result) { word(rdram, end_reason) = result; }

bool has_flag(uint8_t* rdram, uint32_t flag) { return (word(rdram, play_flags) & flag) != 0; }

// A touchback after a turnover that ended near the own goal line without
// the carrier crossing it; otherwise the other result.
void safety_or_touchback(uint8_t* rdram, uint32_t touchback, uint32_t otherwise) {
    set_play_result(rdram, (word(rdram, play_flags) & safety_bits) == turned_over_near_goal ? touchback : otherwise);
}

// A loose ball recovered in the field of play gives `result`, and the ball
// is spotted no farther than where it was released; recovered beyond the far
// goal line it is a touchback for the other team, behind the own goal line
// the test above decides.
void spot_step(uint8_t* rdram, uint32_t result) {
    const int32_t spot = signed_word(rdram, ball_spot);
    if (spot >= 100) {
        set_play_result(rdram, result_touchback);
        word(rdram, offense_team) = other_team(word(rdram, offense_team));
        return;
    }
    if (spot <= 0) {
        safety_or_touchback(rdram, result_touchback, 2);
        return;
    }
    set_play_result(rdram, result);
    const float release = read_float(rdram, release_x);
    const float x = word(rdram, offense_team) == 1 ? -release : release;
    const int32_t release_yard = truncate_to_word((x + half_field) * yards_per_unit);
    if (static_cast<float>(spot) > static_cast<float>(release_yard))
        write_float(rdram, ball_spot_x, release);
}

void new_series_or_dead(uint8_t* rdram) {
    set_play_result(rdram, has_flag(rdram, flag_possession_changed) ? result_new_series : 0);
}

} // namespace

extern "C" {

void ovl_a_func_803259B0(uint8_t* rdram, dideve_context*) { new_series_or_dead(rdram); }
void ovl_a_func_803259E0(uint8_t* rdram, dideve_context*) { new_series_or_dead(rdram); }

void ovl_a_func_80325A10(uint8_t* rdram, dideve_context*) { safety_or_touchback(rdram, result_touchback, 2); }

void ovl_a_func_80325A38(uint8_t* rdram, dideve_context*) { set_play_result(rdram, result_touchdown); }
void ovl_a_func_80325C98(uint8_t* rdram, dideve_context*) { set_play_result(rdram, result_touchdown); }

// A kick ended in the air: a place kick is good or missed, a punt is downed
// in the field or behind the goal line, anything else falls incomplete.
void ovl_a_func_80325A48(uint8_t* rdram, dideve_context*) {
    switch (word(rdram, ball_mode)) {
    case ball_place_kick:
        set_play_result(rdram, has_flag(rdram, flag_kick_good) ? result_field_goal : 9);
        break;
    case ball_punt:
        set_play_result(rdram, signed_word(rdram, ball_spot) >= 1 ? 13 : 2);
        break;
    default:
        set_play_result(rdram, result_incomplete);
        break;
    }
}

// The ball died loose or in the air during a scrimmage play. A kickoff ball
// and unknown kinds have no result here: the play keeps the one it has.
void ovl_a_func_80325AA8(uint8_t* rdram, dideve_context*) {
    switch (word(rdram, ball_mode)) {
    case ball_pass:
    case ball_deflected:
        set_play_result(rdram, result_incomplete);
        break;
    case ball_pop_up:
    case ball_snap_or_pitch:
        spot_step(rdram, has_flag(rdram, flag_possession_changed) ? result_new_series : 6);
        break;
    case ball_punt:
        if (signed_word(rdram, ball_spot) < 100) {
            set_play_result(rdram, 12);
        } else {
            set_play_result(rdram, result_touchback);
            word(rdram, offense_team) = other_team(word(rdram, offense_team));
        }
        break;
    case ball_place_kick:
        set_play_result(rdram, 9);
        break;
    default:
        break;
    }
}

void ovl_a_func_80325C50(uint8_t* rdram, dideve_context*) { set_play_result(rdram, result_new_series); }
void ovl_a_func_80325C60(uint8_t* rdram, dideve_context*) { set_play_result(rdram, result_new_series); }
void ovl_a_func_80325CA8(uint8_t* rdram, dideve_context*) { set_play_result(rdram, result_new_series); }

void ovl_a_func_80325C70(uint8_t* rdram, dideve_context*) {
    set_play_result(rdram, (word(rdram, play_flags) & own_goal_bits) == flag_near_own_goal ? result_touchback : 2);
}

// A kickoff's ball died loose or in the air: a kickoff ball goes to the
// receivers, a loose ball is spotted; other kinds keep the result.
void ovl_a_func_80325CB8(uint8_t* rdram, dideve_context*) {
    switch (word(rdram, ball_mode)) {
    case ball_kickoff:
        set_play_result(rdram, 14);
        break;
    case ball_pop_up:
    case ball_snap_or_pitch:
        spot_step(rdram, result_new_series);
        break;
    default:
        break;
    }
}

// The empty cells of the table: the result an earlier step left stands.
void ovl_a_func_80325E2C(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E34(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E3C(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E44(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E4C(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E54(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E5C(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E64(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E6C(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E74(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E7C(uint8_t*, dideve_context*) {}
void ovl_a_func_80325E84(uint8_t*, dideve_context*) {}

void ovl_a_func_80325E8C(uint8_t* rdram, dideve_context*) { set_play_result(rdram, 10); }
void ovl_a_func_80325E9C(uint8_t* rdram, dideve_context*) { set_play_result(rdram, 10); }

void ovl_a_func_80325EAC(uint8_t* rdram, dideve_context*) { safety_or_touchback(rdram, 10, 3); }

void ovl_a_func_80325ED4(uint8_t* rdram, dideve_context*) { set_play_result(rdram, result_two_point_try); }
}
