/*
 * Keeps the words that describe a series: which side has the ball, the down, the scrimmage yard
 * and the line to gain. Yards run from 0 at the offence's own goal to 100 at the one it attacks,
 * so a yard seen from the other side is 100 minus it. All state lives in game memory;
 * set_up_series_words needs the scrimmage yard already stored, and it stores the plays from which
 * assign_series_slots picks the humans' players. apply_series_result turns a play's end code and
 * ball spot into the next down or a new series.
 */
#include "series_words.hpp"

#include <ovl_a/ai_names.hpp>

#include <bit>

namespace ovl_a {

namespace {

constexpr int32_t gain_per_series = 30;
constexpr int32_t goal_to_go = 100;
constexpr uint32_t series_start_period = 1;
constexpr uint32_t countdown_start = 300;
// Player indices, not sides: side 1's seven start at index 7, so 1 and 8 are the same place in
// each team.
constexpr uint32_t side_0_carrier = 1;
constexpr uint32_t side_1_carrier = 8;
constexpr uint32_t no_player = 0xFFFFFFFF;
constexpr uint32_t slots = 4;
constexpr uint32_t team_counts = 4;
constexpr float off_field = 6000.0f;
constexpr float full_meter = 100.0f;
constexpr float side_1_spot = 1170.0f;
constexpr uint32_t first_human_flag = 0x08;
constexpr uint32_t second_human_flag = 0x10;
// The single nearest 1/7.8; the match's own yard lines use the factor a
// hair below it.
constexpr float exact_yards_per_unit = std::bit_cast<float>(0x3E034835u);
// Ten yards rather than one, so that 7.8 units a yard stays a whole number in integer division.
constexpr int32_t units_per_ten_yards = 78;

// How the last play ended (play_result), beside the codes the match names:
// the ends this driver treats alike carry one name.
constexpr uint32_t spotted = 0;
constexpr uint32_t spotted_late = 6;
constexpr uint32_t series_kept = 2;
constexpr uint32_t series_kept_late = 8;
constexpr uint32_t ball_restored = 3;
constexpr uint32_t ball_restored_late = 10;
constexpr uint32_t possession_flip = 9;
constexpr uint32_t other_side_at_spot = 12;
constexpr uint32_t other_side_at_spot_or_20 = 13;
constexpr uint32_t kickoff_restart = 14;

int32_t signed_at(uint8_t* rdram, uint32_t address) { return as_signed(word(rdram, address)); }

// A new series' line to gain; goal to go past the opponent's 30, or always
// while first downs are off.
uint32_t line_to_gain_from(uint8_t* rdram, int32_t scrimmage) {
    const int32_t target = scrimmage + gain_per_series;
    // From 20 the line is 50. From 70 it is exactly 100, and from 75 the sum of 105 is cut to 100.
    return static_cast<uint32_t>(target > goal_to_go || word(rdram, no_first_downs_code) != 0 ? goal_to_go : target);
}

// Leaves offense_team alone, so a caller that changes sides must store that itself and pass a yard
// counted for the new offence.
void new_series_at(uint8_t* rdram, int32_t scrimmage) {
    word(rdram, down) = 1;
    word(rdram, scrimmage_yard) = static_cast<uint32_t>(scrimmage);
    word(rdram, first_down_yard) = line_to_gain_from(rdram, scrimmage);
}

uint32_t entry_flags_of(uint8_t* rdram, uint32_t entries, uint32_t index) {
    return word(rdram, entries + play_record::entry_size * index + play_record::entry_flags);
}

} // namespace

void set_up_series_words(uint8_t* rdram, uint32_t own_play, uint32_t other_play, uint32_t side) {
    const int32_t scrimmage = signed_at(rdram, scrimmage_yard);
    word(rdram, first_possession) = side;
    word(rdram, possession_next) = side;
    word(rdram, offense_team) = side;
    word(rdram, snap_offense_team) = side;
    word(rdram, down) = 1;
    word(rdram, play_flags) = 0;
    word(rdram, possession_changed_on_downs) = 0;
    // The attract demo sleeps until play_state shows this phase, then until it leaves it.
    word(rdram, play_state) = phase_match_start;
    word(rdram, default_lead_teammate) = 0;
    word(rdram, play_kind) = kind_scrimmage;
    word(rdram, first_down_made) = 0;
    // No test of first downs being off here: the series starts as the
    // caller's line gives it.
    const int32_t target = scrimmage + gain_per_series;
    word(rdram, first_down_yard) = static_cast<uint32_t>(target > goal_to_go ? goal_to_go : target);
    word(rdram, line_to_gain_display) = word(rdram, first_down_yard);
    word(rdram, ball_carrier) = side != 0 ? side_1_carrier : side_0_carrier;
    word(rdram, kickoff_wait_ticks) = countdown_start;
    word(rdram, ball_flags) = 0;
    for (uint32_t k = 0; k < team_counts; ++k)
        word(rdram, team_count_a + 4 * k) = 0;
    word(rdram, fumble_count) = 0;
    word(rdram, period_index) = series_start_period;
    word(rdram, play_mirrored) = 0;
    // own_play belongs to the side with the ball, not to side 0, so the two plays swap places when
    // side is 1.
    team_word(rdram, side_play, side) = own_play;
    team_word(rdram, side_play, other_team(side)) = other_play;
    for (uint32_t slot = 0; slot < slots; ++slot)
        word(rdram, controlled_player + 4 * slot) = no_player;
    word(rdram, carry_streak_holder) = no_player;
}

void keep_side_1_off_field(uint8_t* rdram) {
    if (word(rdram, game_phase) != mode_offence_only)
        return;
    for (uint32_t index = players_per_team; index < 2 * players_per_team; ++index) {
        write_float(rdram, player_at(index) + player::pos_x, off_field);
        write_float(rdram, player_at(index) + player::pos_z, off_field);
    }
}

void assign_series_slots(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t slot = 0; slot < slots; ++slot)
        word(rdram, controlled_player + 4 * slot) = no_player;
    // Only side 0's play is read, and its first word is the address of the entries, so side_play
    // must be filled before this runs.
    const uint32_t entries = word(rdram, team_word(rdram, side_play, 0));
    const bool four_players = word(rdram, four_player_mode) != 0;
    const uint32_t humans = word(rdram, human_slots) & 3;
    for (uint32_t index = 0; index < players_per_team; ++index) {
        const uint32_t flags = entry_flags_of(rdram, entries, index);
        if (four_players && humans == 3) {
            // Asked afresh for every entry, as the game does.
            const uint32_t lead = word(rdram, offense_team) == 0 ? call_with(rdram, ctx, ovl_a_func_803268EC)
                                                                 : word(rdram, default_lead_teammate);
            // A later entry with the same flag overwrites an earlier one, so the last flagged
            // player keeps the slot.
            if ((flags & first_human_flag) != 0)
                word(rdram, controlled_player + 4 * lead) = index;
            if ((flags & second_human_flag) != 0)
                word(rdram, controlled_player + 4 * (lead == 0 ? 1 : 0)) = index;
        } else if (four_players) {
            // With no human on side 0 there is no slot to give the player:
            // slot humans - 1 would be the word before the table.
            if (humans != 0 && (flags & first_human_flag) != 0)
                word(rdram, controlled_player + 4 * (humans - 1)) = index;
        } else if ((flags & first_human_flag) != 0) {
            // Outside four-player mode slot 0 gets the flagged player whatever human_slots holds.
            word(rdram, controlled_player) = index;
        }
    }
}

void set_up_snap(uint8_t* rdram) {
    word(rdram, snap_yard) = word(rdram, scrimmage_yard);
    team_word(rdram, play_restart_request, 0) = 0;
    team_word(rdram, play_restart_request, 1) = 0;
    // The sides attack in opposite directions along x, so their spots differ only in sign.
    write_float(rdram, ball_spot_x, word(rdram, offense_team) != 0 ? side_1_spot : -side_1_spot);
}

void fill_turbo_meters(uint8_t* rdram) {
    write_float(rdram, turbo_meters, full_meter);
    write_float(rdram, turbo_meters + turbo_meter_stride, full_meter);
}

int32_t snap_ball_to_yard(uint8_t* rdram) {
    const float x = read_float(rdram, ball_spot_x);
    // Truncation goes toward x = 0 from both sides: 100 gives 1000 / 78 = 12 yards, and -100 gives
    // -12.
    const int32_t tenths = truncate_to_word(x) * 10 / units_per_ten_yards;
    const float snapped = static_cast<float>(tenths) * units_per_yard;
    write_float(rdram, ball_spot_x, snapped);
    // x is 0 at midfield; negating it for side 1 makes the distance count from the offence's own
    // goal.
    const float from_goal = (word(rdram, offense_team) == 0 ? snapped : -snapped) + half_field;
    // The result is truncated, so a factor slightly too small could turn a whole yard into the one
    // below it.
    return truncate_to_word(from_goal * exact_yards_per_unit);
}

void apply_series_result(uint8_t* rdram) {
    const uint32_t reason = word(rdram, end_reason);
    int32_t spot = signed_at(rdram, ball_spot);
    // Other ends stay between 1 and 99, so 104 becomes 99 and -3 becomes 1; only these two may put
    // the ball on the goal line.
    if (reason == result_touchdown || reason == result_two_point_try)
        spot = goal_to_go;
    else
        spot = spot > 99 ? 99 : (spot < 1 ? 1 : spot);
    word(rdram, ball_spot) = static_cast<uint32_t>(spot);

    switch (reason) {
    case spotted:
    case spotted_late:
        // With the line at 50, a spot of 49 uses up a down, while 50 itself starts a new series
        // with its line at 80.
        if (spot < signed_at(rdram, first_down_yard)) {
            word(rdram, scrimmage_yard) = static_cast<uint32_t>(spot);
            word(rdram, down) += 1;
        } else {
            new_series_at(rdram, spot);
            word(rdram, first_down_made) = 1;
        }
        break;
    case result_touchdown:
        word(rdram, down) = 0xFFFFFFFF;
        word(rdram, scrimmage_yard) = 90;
        word(rdram, first_down_yard) = goal_to_go;
        break;
    case ball_restored:
    case result_field_goal:
    case ball_restored_late:
    case result_two_point_try:
        // Gives the ball back to the side that snapped it; down, scrimmage yard and line to gain
        // stay as they were.
        word(rdram, offense_team) = word(rdram, snap_offense_team);
        break;
    case result_new_series:
        new_series_at(rdram, spot);
        break;
    case result_incomplete:
        word(rdram, offense_team) = word(rdram, snap_offense_team);
        word(rdram, down) += 1;
        break;
    case possession_flip:
        word(rdram, offense_team) = word(rdram, offense_team) == 0 ? 1 : 0;
        // Mirrors the old scrimmage yard, not the ball spot: 35 becomes 65, with the line at 95.
        // The yard is read before new_series_at overwrites it.
        new_series_at(rdram, goal_to_go - signed_at(rdram, scrimmage_yard));
        break;
    case other_side_at_spot:
        // Only the yard is mirrored here, so offense_team must already name the side that starts
        // the series.
        new_series_at(rdram, goal_to_go - spot);
        break;
    case other_side_at_spot_or_20:
        // The clamp above has made any deeper spot 99, so 98 gives yard 2 while 99 gives yard 20.
        new_series_at(rdram, spot < 99 ? goal_to_go - spot : 20);
        break;
    case kickoff_restart:
        // Counts from the side that snapped, so a change of offense_team during the play has no
        // effect.
        word(rdram, offense_team) = word(rdram, snap_offense_team) == 0 ? 1 : 0;
        new_series_at(rdram, 40);
        break;
    case result_touchback:
        new_series_at(rdram, 20);
        break;
    case series_kept:
    case series_kept_late:
    default:
        // Codes 16 and above are no end this driver knows.
        break;
    }
}

} // namespace ovl_a
