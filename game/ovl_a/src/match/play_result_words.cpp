// The bookkeeping of a play's result: the defence's streak, the teams'
// statistics, the result switch that moves down, distance, score and
// possession, and the play's closing words.
#include "play_words.hpp"

namespace ovl_a {

namespace {

constexpr uint32_t result_incomplete_pass = result_incomplete;
constexpr uint32_t streak_start_count = 2;
constexpr uint32_t carrier_slot = 3;
constexpr uint32_t carrier_mode = 5;
constexpr uint32_t streak_players[2] = {10, 3};
constexpr uint32_t credited_players[2] = {11, 4};
// Yards run from 0 to 100 in the offense's direction, and a new series needs 30 of them, not ten.
constexpr uint32_t gain_per_series = 30;
constexpr uint32_t markers_shown = 1;

// This and defense read the word anew on every call, so after flip_possession they name the teams
// the other way round. Keep the number in a local when the old team is still needed.
uint32_t offense(uint8_t* rdram) { return word(rdram, offense_team); }
uint32_t defense(uint8_t* rdram) { return other_team(word(rdram, offense_team)); }
bool possession_unchanged(uint8_t* rdram) { return word(rdram, offense_team) == word(rdram, snap_offense_team); }

void end_streak(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    call_with(rdram, ctx, ovl_a_func_802F86B8, team);
}
void show_markers(uint8_t* rdram, dideve_context* ctx) { call_with(rdram, ctx, ovl_a_func_8030925C, markers_shown); }

// Points go to the word of the period being played.
void score(uint8_t* rdram, uint32_t team, uint32_t points) {
    // Periods past the last slot all add to that slot, so a long overtime cannot write beyond the
    // team's row.
    const uint32_t period = word(rdram, period_index);
    const uint32_t slot = period < score_periods ? period : score_periods - 1;
    word(rdram, period_points + score_team_stride * team + 4 * slot) += points;
}

void set_line_to_gain(uint8_t* rdram) {
    // Needs the new scrimmage_yard to be in place already. From 20 the line is 50; from 75 it
    // would be 105 and is cut to 100, the goal line. A non-zero no_first_downs_code makes it 100
    // from anywhere.
    const uint32_t target = word(rdram, scrimmage_yard) + gain_per_series;
    word(rdram, first_down_yard) = as_signed(target) > 100 || word(rdram, no_first_downs_code) != 0 ? 100 : target;
}

void flip_possession(uint8_t* rdram) { word(rdram, offense_team) = other_team(word(rdram, offense_team)); }

// A team's statistics of a return of a kick.
void credit_return(uint8_t* rdram, uint32_t team) {
    // The subtraction wraps for a return that loses ground, and adding the wrapped value lowers
    // the totals by the right amount: a catch at 30 that ends at 27 takes 3 off.
    const uint32_t yards = word(rdram, ball_spot) - word(rdram, catch_yard);
    team_stat(rdram, team, stats::return_yards) += yards;
    team_stat(rdram, team, stats::total_yards) += yards;
    team_stat(rdram, team, stats::returns) += 1;
}

// The ball carrier's team; with no carrier no team is.
bool carrier_on_team(uint8_t* rdram, uint32_t team) {
    // The sign is tested before the cast, since a negative holder would become a huge unsigned
    // number. The division turns the player number into a team number.
    const int32_t holder = signed_word(rdram, ball_carrier);
    return holder >= 0 && static_cast<uint32_t>(holder) / players_per_team == team;
}

// Closes a first down, a touchdown or a field goal: the defence's streak
// ends.
void close_scoring(uint8_t* rdram, dideve_context* ctx, uint32_t defending) {
    end_streak(rdram, ctx, defending);
    show_markers(rdram, ctx);
}

// Turnover on downs at a new line of scrimmage the caller sets after the
// flip; true when the offense's streak was on (the streak-ended cue).
bool turn_over_on_downs(uint8_t* rdram, dideve_context* ctx, uint32_t& turnover_on_downs) {
    word(rdram, possession_changed_on_downs) = 1;
    turnover_on_downs = 1;
    word(rdram, down) = 1;
    // The attacking team is kept because the flip comes last. Its hot word is read before its
    // streak is ended, as the return value needs the state from before that. The other team's
    // streak is ended only when it is not hot, so a hot defence keeps it.
    const uint32_t attacking = offense(rdram);
    const bool cue = team_word(rdram, team_hot, attacking) != 0;
    end_streak(rdram, ctx, attacking);
    if (team_word(rdram, team_hot, other_team(attacking)) == 0)
        end_streak(rdram, ctx, other_team(attacking));
    flip_possession(rdram);
    return cue;
}

bool ball_dead_in_field(uint8_t* rdram, dideve_context* ctx, uint32_t& turnover_on_downs) {
    const int32_t spot = signed_word(rdram, ball_spot);
    // Short of the line on downs before the fourth, only the down and the spot move. On third down
    // at 20 with the line at 50, a spot of 45 gives fourth down at 45, and the line stays at 50.
    if (spot < signed_word(rdram, first_down_yard)) {
        if (word(rdram, down) != 4) {
            word(rdram, down) += 1;
            word(rdram, scrimmage_yard) = static_cast<uint32_t>(spot);
            return false;
        }
        // The ball goes over where it lies.
        const int32_t from_team_0 = offense(rdram) == 0 ? spot : 100 - spot;
        // Turns the offense's yards into a place on the field, and must come before the flip. A
        // spot of 30 is 30 yards from the negative end for team 0 and 70 yards from it for team 1.
        write_float(rdram, ball_spot_x, static_cast<float>(from_team_0) * units_per_yard - half_field);
        const bool cue = turn_over_on_downs(rdram, ctx, turnover_on_downs);
        // The same place is now measured for the other team, as offense has changed with the flip.
        // Team 0 stopped at 30 leaves team 1 at about 70, and the fraction is cut off.
        const float x = read_float(rdram, ball_spot_x);
        const float from_goal = offense(rdram) == 0 ? half_field + x : half_field - x;
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(truncate_to_word(from_goal * yards_per_unit));
        set_line_to_gain(rdram);
        return cue;
    }
    // Checked before the down goes back to 1, otherwise the conversion could not be recognised.
    if (word(rdram, down) == 4)
        team_stat(rdram, offense(rdram), stats::fourth_down_conversions) += 1;
    word(rdram, down) = 1;
    word(rdram, scrimmage_yard) = static_cast<uint32_t>(spot);
    set_line_to_gain(rdram);
    team_stat(rdram, offense(rdram), stats::first_downs) += 1;
    word(rdram, first_down_made) = 1;
    // Read before close_scoring ends the defence's streak, so the caller learns whether there was
    // a hot streak to end.
    const bool cue = team_word(rdram, team_hot, defense(rdram)) != 0;
    close_scoring(rdram, ctx, defense(rdram));
    return cue;
}

// A new series for the other team after a kick, a safety or an interception.
void new_series(uint8_t* rdram, uint32_t team, uint32_t scrimmage) {
    // The caller passes the line already seen from the new team's side, usually as 100 minus the
    // old value.
    word(rdram, down) = 1;
    word(rdram, offense_team) = team;
    word(rdram, scrimmage_yard) = scrimmage;
    set_line_to_gain(rdram);
}

} // namespace

bool offense_lost_ground(uint8_t* rdram) {
    const uint32_t kind = word(rdram, play_kind);
    const uint32_t result = word(rdram, end_reason);
    // The last test is strict: a play that ends exactly at the line of scrimmage is no loss and
    // takes the caller's other branch, which may reset the defence's count.
    return (kind == kind_scrimmage || kind == kind_try) && result != result_incomplete_pass &&
           result != result_field_goal && possession_unchanged(rdram) &&
           signed_word(rdram, ball_spot) < signed_word(rdram, scrimmage_yard);
}

bool offense_streak_hot(uint8_t* rdram) { return team_word(rdram, team_hot, offense(rdram)) != 0; }

bool count_defense_stop(uint8_t* rdram, dideve_context* ctx) {
    end_streak(rdram, ctx, offense(rdram));
    show_markers(rdram, ctx);
    const uint32_t defending = defense(rdram);
    // The value compared is the count after the increase. Only an exact 2 starts a streak, so a
    // third loss in a row, or a defence that is already hot, returns false.
    const uint32_t count = (team_stat(rdram, defending, stats::loss_streak) += 1);
    if (count != streak_start_count || team_word(rdram, team_hot, defending) != 0)
        return false;
    team_word(rdram, team_hot, defending) = 1;
    word(rdram, ball_hot_word) = 1;
    return true;
}

uint32_t engaged_streak_player(uint8_t* rdram) {
    const bool carrier_is_playing = word(rdram, player_at(carrier_slot) + player::mode) == carrier_mode;
    // Picks the second entry, player 3, when the carrier slot is in carrier_mode, and player 10
    // otherwise. The result is that player's partner word, which may be 0.
    const uint32_t chosen = streak_players[carrier_is_playing ? 1 : 0];
    return word(rdram, player_at(chosen) + player::partner);
}

void credit_streak_player(uint8_t* rdram) {
    // Stored with the defence but chosen by the offense: 11 when team 0 has the ball, 4 when team
    // 1 has it.
    team_stat(rdram, defense(rdram), stats::streak_player) = credited_players[offense(rdram) == 0 ? 0 : 1];
}

void reset_defense_loss_streak(uint8_t* rdram) {
    // A hot defence keeps its count through a play without a loss.
    if (team_word(rdram, team_hot, defense(rdram)) == 0)
        team_stat(rdram, defense(rdram), stats::loss_streak) = 0;
}

void record_play_statistics(uint8_t* rdram) {
    const uint32_t flags = word(rdram, play_flags);
    const uint32_t team = offense(rdram);
    const uint32_t result = word(rdram, end_reason);
    // Unsigned, so a loss wraps; the sums below still come out right. It depends on scrimmage_yard
    // from before the result is applied.
    const uint32_t gain = word(rdram, ball_spot) - word(rdram, scrimmage_yard);
    const bool unchanged = possession_unchanged(rdram);
    const bool kick_play = (flags & (flag_kick_play_a | flag_kick_play_b)) != 0;
    // The branches are tried in order and at most one applies. First comes a kick that changed
    // hands and was carried by the team now on offense. A kick that fails any part of this test
    // moves on to the later ones.
    if (kick_play && !unchanged && result == result_new_series && carrier_on_team(rdram, team)) {
        credit_return(rdram, team);
    } else if ((flags & flag_regular_kickoff) != 0) {
        if (unchanged && (result == result_new_series || result == result_touchdown) && carrier_on_team(rdram, team))
            credit_return(rdram, team);
    } else if ((flags & flag_forward_pass) != 0) {
        // A pass counts only if it was caught and the ball stayed with the snapping team. An
        // incomplete or intercepted one adds nothing here.
        if (result != result_incomplete_pass && (flags & flag_possession_changed) == 0 &&
            word(rdram, play_result_column) != column_ball_dead_in_air && unchanged) {
            team_stat(rdram, team, stats::pass_yards) += gain;
            team_stat(rdram, team, stats::total_yards) += gain;
            team_stat(rdram, team, stats::completions) += 1;
            if (result == result_touchdown)
                team_stat(rdram, team, stats::pass_touchdowns) += 1;
        }
    } else if (unchanged) {
        const int32_t holder = signed_word(rdram, ball_carrier);
        // Without a carrier the holder is negative, its remainder is not 3, and the play falls to
        // the next test.
        if ((flags & flag_kick_play_a) == 0 && holder % as_signed(players_per_team) == as_signed(carrier_slot) &&
            (flags & flag_holder_event) == 0) {
            // Subtracting the gain turns lost yards into a positive total: a play from 40 that
            // ends at 33 has a gain of -7 and adds 7 for the defence.
            team_stat(rdram, defense(rdram), stats::slot3_losses) -= gain;
            team_stat(rdram, defense(rdram), stats::slot3_plays) += 1;
        } else if (!kick_play && result != result_incomplete_pass) {
            team_stat(rdram, team, stats::rush_yards) += gain;
            team_stat(rdram, team, stats::total_yards) += gain;
            team_stat(rdram, team, stats::rushes) += 1;
        }
    }
    // Counted by the play that was chosen, whatever its result, and for the team that snapped.
    const uint32_t snapping = word(rdram, snap_offense_team);
    if (team_word(rdram, side_play, snapping) == field_goal_play)
        team_stat(rdram, snapping, stats::field_goal_plays) += 1;
}

bool apply_play_result(uint8_t* rdram, dideve_context* ctx, uint32_t& turnover_on_downs) {
    // The defaults come first: a scrimmage play with no first down and no turnover. Each case
    // below changes only what differs. The return value says whether the streak-ended cue is due.
    turnover_on_downs = 0;
    word(rdram, play_kind) = kind_scrimmage;
    word(rdram, first_down_made) = 0;
    const uint32_t team = offense(rdram);
    const uint32_t snapping = word(rdram, snap_offense_team);
    switch (word(rdram, end_reason)) {
    case 0:
    case 6:
        return ball_dead_in_field(rdram, ctx, turnover_on_downs);
    case result_touchdown:
        // Has to stand before the down is overwritten below.
        if (word(rdram, down) == 4 && possession_unchanged(rdram))
            team_stat(rdram, team, stats::fourth_down_conversions) += 1;
        // All bits set reads as -1. One added to it gives 0, which is neither the 4 nor the 5 that
        // the turnover tests look for.
        word(rdram, down) = 0xFFFFFFFF;
        score(rdram, team, 6);
        word(rdram, play_kind) = kind_try;
        word(rdram, scrimmage_yard) = 90;
        word(rdram, first_down_yard) = 100;
        team_stat(rdram, team, stats::touchdowns) += 1;
        close_scoring(rdram, ctx, other_team(team));
        return false;
    case 2:
        score(rdram, other_team(team), 2);
        word(rdram, play_kind) = kind_kickoff;
        team_stat(rdram, team, stats::safeties) += 1;
        return false;
    case 3:
        score(rdram, other_team(team), 1);
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, offense_team) = snapping;
        team_stat(rdram, snapping, stats::safeties) += 1;
        return false;
    case result_new_series:
        word(rdram, down) = 1;
        // The offense stays as it is, so the spot is used without turning it round.
        word(rdram, scrimmage_yard) = word(rdram, ball_spot);
        set_line_to_gain(rdram);
        return false;
    case result_incomplete: {
        word(rdram, offense_team) = snapping;
        // The fourth down becomes 5 here, and that is the turnover. An old spot of 35 gives the
        // other team 65 with the line at 95.
        word(rdram, down) += 1;
        if (word(rdram, down) != 5)
            return false;
        const uint32_t old_spot = word(rdram, scrimmage_yard);
        const bool cue = turn_over_on_downs(rdram, ctx, turnover_on_downs);
        word(rdram, scrimmage_yard) = 100 - old_spot;
        set_line_to_gain(rdram);
        return cue;
    }
    case result_field_goal:
        score(rdram, team, 3);
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, offense_team) = snapping;
        team_stat(rdram, team, stats::field_goals) += 1;
        close_scoring(rdram, ctx, other_team(team));
        return false;
    case 9: {
        // Read before the streak is ended, for the cue.
        const bool cue = team_word(rdram, team_hot, team) != 0;
        end_streak(rdram, ctx, team);
        // Starts from the old line of scrimmage and not from where the ball ended: a snap at 40
        // puts the other team at 60.
        new_series(rdram, other_team(team), 100 - word(rdram, scrimmage_yard));
        return cue;
    }
    case 10:
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, offense_team) = snapping;
        team_stat(rdram, snapping, stats::try_counters) += 1;
        return false;
    case result_two_point_try:
        score(rdram, team, 2);
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, offense_team) = snapping;
        team_stat(rdram, snapping, stats::try_counters) += 1;
        team_stat(rdram, snapping, stats::two_point_tries) += 1;
        return false;
    case 12:
        new_series(rdram, other_team(snapping), 100 - word(rdram, ball_spot));
        return false;
    case 13: {
        const uint32_t spot = word(rdram, ball_spot);
        // A spot of 99 or more puts the new offense at 20 instead of on its own goal line; a spot
        // of 98 still gives 2.
        new_series(rdram, other_team(snapping), as_signed(spot) > 98 ? 20 : 100 - spot);
        return false;
    }
    case 14:
        word(rdram, down) = 1;
        word(rdram, scrimmage_yard) = 40;
        word(rdram, offense_team) = other_team(snapping);
        // The same rule as set_line_to_gain with the sum already done: 40 and 30 make 70. The
        // touchback below uses 20 and 50.
        word(rdram, first_down_yard) = word(rdram, no_first_downs_code) != 0 ? 100 : 70;
        return false;
    case result_touchback:
        word(rdram, down) = 1;
        word(rdram, scrimmage_yard) = 20;
        word(rdram, first_down_yard) = word(rdram, no_first_downs_code) != 0 ? 100 : 50;
        return false;
    default:
        return false;
    }
}

void close_play_words(uint8_t* rdram, bool turnover_on_downs) {
    const bool changed = !possession_unchanged(rdram);
    // After a turnover on downs both display words keep the values they had.
    if (!turnover_on_downs) {
        const uint32_t scrimmage = word(rdram, scrimmage_yard);
        const uint32_t target = word(rdram, first_down_yard);
        // The display stays in the view of the team that snapped. If possession changed and the
        // new line is 70, it shows 30.
        word(rdram, scrimmage_display) = changed ? 100 - scrimmage : scrimmage;
        word(rdram, line_to_gain_display) = changed ? 100 - target : target;
    }
    // play_kind already holds the next play here, so neither the play just finished nor the coming
    // one may be a kickoff.
    if (word(rdram, play_kind) != kind_kickoff && word(rdram, previous_play_kind) != kind_kickoff && changed &&
        word(rdram, offense_team) == word(rdram, first_possession))
        word(rdram, default_lead_teammate) ^= 1;
}

void close_streak_and_spot(uint8_t* rdram) {
    // All bits set means that nobody holds a carrying streak.
    if (word(rdram, carry_streak_holder) == 0xFFFFFFFF)
        team_stat(rdram, offense(rdram), stats::player_streak_count) = 0;
    const float z = read_float(rdram, dead_ball_z);
    const double limit = read_double(rdram, ball_spot_z_limit);
    // Only the size is compared with the limit, and the sign is put back when writing, so the spot
    // is held within the same distance on both sides of the middle.
    const double magnitude = z < 0.0f ? -static_cast<double>(z) : static_cast<double>(z);
    if (magnitude > limit)
        write_float(rdram, ball_spot_z, static_cast<float>(z < 0.0f ? -limit : limit));
    else
        write_float(rdram, ball_spot_z, z);
}

} // namespace ovl_a
