// A play's set-up: the words at its top, the kickoffs and their ball, the
// try's and the scrimmage play's checks after the play call, the snap's
// words and each pre-snap round's.
#include "play_words.hpp"

namespace ovl_a {

namespace {

constexpr uint32_t period_length_setting = 1;
constexpr uint32_t holder_team_0 = 1;
constexpr uint32_t holder_team_1 = 8;
constexpr uint32_t spin_of_a_kick = 0x100;

// Three bits of one port's byte in the held-buttons word. All three must be down, so a partial
// press does not ask for the kick.
constexpr uint32_t onside_buttons = 0x70;
constexpr uint32_t onside_direction = 1;
// Compared with a strict greater-than against the zero-based period_index, so the rule starts at
// index 3, the fourth quarter.
constexpr uint32_t late_try_period = 2;

constexpr uint32_t help_profile_level = 10; // halfword
constexpr int32_t help_levels = 3;

constexpr uint32_t play_flag_word = 4;
constexpr uint32_t entry_size = 20;
// Byte offset of the flags within a 20-byte entry, which makes them the entry's last byte.
constexpr uint32_t entry_flags = 0x13;
constexpr uint32_t first_human_flag = 0x08;
constexpr uint32_t second_human_flag = 0x10;

constexpr float full_turbo = 100.0f;
constexpr float far_marker = 1170.0f;
constexpr uint32_t scrimmage_wait = 300;
constexpr uint32_t kickoff_wait = 3;
constexpr uint32_t opening_wait = 90;
constexpr uint32_t presnap_start = 120;

constexpr float deep_man_spread = 156.0f;
// Twice deep_man_spread: a draw of 0 to 311 less 156 places the man from -156 to 155 across the
// field.
constexpr uint32_t deep_man_width = 312;
// One over 150. It sets the ball's speed, while flight_ticks (40) sets how far back along its path
// the ball starts.
constexpr float flight_ticks_inverse = 0.006666667f;
constexpr float kick_drop = -2.8f;
constexpr float kick_height = 176.0f;
constexpr float flight_ticks = 40.0f;
constexpr uint32_t kicked_ball_flags = 0x80;
constexpr uint32_t deep_man_slot = 3;

// Returns a reference, so the same helper reads a team's play record address and stores a new one.
uint32_t& play_of(uint8_t* rdram, uint32_t team) { return team_word(rdram, side_play, team); }

void kickoff_spot_words(uint8_t* rdram, uint32_t scrimmage) {
    word(rdram, scrimmage_yard) = scrimmage;
    word(rdram, first_down_yard) = 100;
    write_float(rdram, ball_spot_z, 0.0f);
    word(rdram, ball + ball_field::spin) = spin_of_a_kick;
    word(rdram, ball_mode) = ball_kickoff;
}

// x of a yard line counted from team 0's goal line.
float yard_x(int32_t yards) { return static_cast<float>(yards) * units_per_yard - half_field; }

// A port asks for an onside kick with the three buttons and the first
// direction held.
bool port_asks_onside(uint8_t* rdram, dideve_context* ctx, uint32_t held, uint32_t port) {
    // Each port has one byte of the held word, so port 2 is read from bits 16 to 23. The direction
    // routine is called only once the three buttons match.
    const uint32_t buttons = (held >> (8 * port)) & onside_buttons;
    return buttons == onside_buttons && call_with(rdram, ctx, func_8024D5E0, port) == onside_direction;
}

// A word of a team's play record. A team that has no record yet (the play
// call has not chosen one) has no entries and no flags.
uint32_t play_record_word(uint8_t* rdram, uint32_t team, uint32_t offset) {
    const uint32_t record = play_of(rdram, team);
    return record == 0 ? 0 : word(rdram, record + offset);
}

// The entries of a team's play record with a flag; the player index of the
// last one, or -1.
uint32_t flagged_player(uint8_t* rdram, uint32_t team, uint32_t flag) {
    // The scan does not stop at a match, so the last flagged entry wins: with entries 2 and 5
    // flagged for team 1, the result is players_per_team + 5.
    uint32_t found = 0xFFFFFFFF;
    const uint32_t entries = play_record_word(rdram, team, 0);
    // Covers both a team without a record and a record whose entries address is zero, since either
    // reads as 0 here.
    if (entries == 0)
        return found;
    for (uint32_t k = 0; k < players_per_team; ++k) {
        if ((byte(rdram, entries + entry_size * k + entry_flags) & flag) != 0)
            found = players_per_team * team + k;
    }
    return found;
}

// An index of -1 leaves the port's word as it was. begin_presnap_round therefore clears all four
// words first, or a port could keep the player of an earlier round.
void set_controlled(uint8_t* rdram, uint32_t port, uint32_t player_index) {
    if (player_index != 0xFFFFFFFF)
        word(rdram, controlled_player + 4 * port) = player_index;
}

void assign_controlled_players(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mask = word(rdram, human_slots);
    // Outside four-player mode the port number equals the team number, and bit 0 or 1 of the mask
    // says whether a human is there.
    if (word(rdram, four_player_mode) == 0) {
        for (uint32_t team = 0; team < 2; ++team) {
            if (((mask >> team) & 1) != 0)
                set_controlled(rdram, team, flagged_player(rdram, team, first_human_flag));
        }
        return;
    }
    for (uint32_t team = 0; team < 2; ++team) {
        // Ports 0 and 1 belong to team 0, ports 2 and 3 to team 1. A mask of 6 gives team 0 the
        // bits 2, so its lone human is port 1, and team 1 the bits 1, so its human is port 2.
        const uint32_t bits = (mask >> (2 * team)) & 3;
        if (bits == 1 || bits == 2) {
            set_controlled(rdram, 2 * team + (bits == 2 ? 1 : 0), flagged_player(rdram, team, first_human_flag));
        } else if (bits == 3) {
            // With two humans on a team, one bit picks which of them gets the first flagged
            // player, and the partner gets the second. The offense takes that bit from a routine,
            // the other team from a stored default, so offense_team must be settled before this
            // runs.
            const uint32_t first = team == word(rdram, offense_team) ? call_with(rdram, ctx, ovl_a_func_803268EC) & 1
                                                                     : word(rdram, default_lead_teammate) & 1;
            set_controlled(rdram, 2 * team + first, flagged_player(rdram, team, first_human_flag));
            set_controlled(rdram, 2 * team + 1 - first, flagged_player(rdram, team, second_human_flag));
        }
    }
}

} // namespace

void begin_play_words(uint8_t* rdram, dideve_context* ctx, uint32_t match_type, bool first_kickoff) {
    // The kickoff set-ups add their flags to this word with an or, so clearing it after them would
    // lose the regular-kickoff flag that place_kickoff_ball tests.
    word(rdram, play_flags) = 0;
    word(rdram, presnap_ticks) = presnap_start;
    team_word(rdram, presnap_play_slot, 0) = 0xFFFFFFFF;
    team_word(rdram, presnap_play_slot, 1) = 0xFFFFFFFF;
    const uint32_t full_clock = call_with(rdram, ctx, func_8025F098, match_type, period_length_setting);
    // An even period_index is the first or third quarter (0 or 2). The clock still equal to the
    // full period length means that no time has run off it yet.
    if ((word(rdram, period_index) & 1) == 0 && word(rdram, play_kind) == kind_kickoff &&
        full_clock == word(rdram, game_clock))
        word(rdram, play_flags) |= flag_full_clock_kickoff;
    word(rdram, snap_offense_team) = word(rdram, offense_team);
    word(rdram, possession_next) = word(rdram, offense_team);
    // At the first kickoff offense_team is the kicking side, so the possession is counted for its
    // opponent.
    const uint32_t counted = first_kickoff ? other_team(word(rdram, offense_team)) : word(rdram, offense_team);
    team_stat(rdram, counted, stats::possessions) += 1;
    word(rdram, side_port_bonus) = word(rdram, option_word_74) != 0 ? 1 : 0;
    const uint32_t mask = word(rdram, human_slots);
    // Set only when both ports of one team are human: masks 3 and 12 qualify, while 5, one human
    // on each team, does not.
    word(rdram, shared_team_humans) =
        word(rdram, four_player_mode) != 0 && ((mask & 3) == 3 || (mask & 0xC) == 0xC) ? 1 : 0;
}

void set_up_opening_kickoff(uint8_t* rdram) {
    const uint32_t kicking = word(rdram, offense_team);
    play_of(rdram, kicking) = opening_kick_plays[kicking & 1];
    play_of(rdram, other_team(kicking)) = opening_receive_play;
    kickoff_spot_words(rdram, 30);
}

// Reads offense_team as the kicking side, so it has to be asked before set_up_regular_kickoff
// hands that word to the receivers.
bool onside_kick_chosen(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t kicking = word(rdram, offense_team);
    if (!team_has_human(rdram, kicking))
        return call_with(rdram, ctx, ovl_a_func_80303880) != 0;
    const uint32_t held = call_with(rdram, ctx, func_80276ED8);
    if (word(rdram, four_player_mode) == 0)
        return port_asks_onside(rdram, ctx, held, kicking);
    // Both ports are asked before the results are combined, so a yes from the first does not skip
    // the direction call for the second.
    const bool first = port_asks_onside(rdram, ctx, held, 2 * kicking);
    const bool second = port_asks_onside(rdram, ctx, held, 2 * kicking + 1);
    return first || second;
}

void set_up_regular_kickoff(uint8_t* rdram) {
    // Derived from snap_offense_team, which begin_play_words fills in. That word is overwritten
    // below, so a second call for the same play would swap the teams back.
    const uint32_t receiving = other_team(word(rdram, snap_offense_team));
    word(rdram, offense_team) = receiving;
    word(rdram, snap_offense_team) = receiving;
    word(rdram, possession_next) = receiving;
    play_of(rdram, receiving) = regular_receive_play;
    play_of(rdram, other_team(receiving)) = regular_kick_play;
    kickoff_spot_words(rdram, 40);
    word(rdram, play_flags) |= flag_regular_kickoff;
}

void set_up_onside_kickoff(uint8_t* rdram) {
    // Unlike the regular kickoff, offense_team stays with the kicking side, and place_kickoff_ball
    // then leaves the ball at rest on the scrimmage yard.
    const uint32_t kicking = word(rdram, offense_team);
    play_of(rdram, kicking) = onside_kick_play;
    play_of(rdram, other_team(kicking)) = onside_receive_play;
    kickoff_spot_words(rdram, 30);
    word(rdram, play_flags) |= flag_onside_kickoff;
}

// Runs after one of the kickoff set-ups, because it depends on the flag, the offense_team and the
// scrimmage_yard they leave.
void place_kickoff_ball(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t team = word(rdram, offense_team);
    if ((word(rdram, play_flags) & flag_regular_kickoff) == 0) {
        const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
        // yard_x counts from team 0's goal line, so team 1's yards are mirrored: its 30 becomes
        // 70.
        const float x = yard_x(team == 0 ? scrimmage : 100 - scrimmage);
        write_float(rdram, ball + ball_field::pos_x, x);
        for (uint32_t field : {ball_field::pos_y, ball_field::pos_z, ball_field::vel_x, ball_field::vel_y,
                               ball_field::vel_z, ball_field::land_z})
            write_float(rdram, ball + field, 0.0f);
        write_float(rdram, ball + ball_field::land_x, x);
        word(rdram, ball_flags) = 0;
    } else {
        // The receiving team's deep man stands where its skill row puts
        // him, and the ball is already on its way to him.
        const uint32_t row = 4 * team_word(rdram, team_skill, team);
        const int32_t low = signed_word(rdram, kick_spot_low + row);
        const int32_t high = signed_word(rdram, kick_spot_high + row);
        // The plus one makes both ends reachable: 5 and 12 draw from 8 values, 0 to 7, giving
        // yards 5 to 12. This draw comes before the one across the field, and both advance the
        // same random state, so swapping them changes the results.
        const int32_t yard_draw = as_signed(draw(rdram, ctx, static_cast<uint32_t>(high - low + 1)));
        const int32_t yards = low + yard_draw;
        const int32_t across_draw = as_signed(draw(rdram, ctx, deep_man_width));
        const float x = yard_x(team == 0 ? yards : 100 - yards);
        const float z = static_cast<float>(across_draw) - deep_man_spread;
        const uint32_t deep_man = player_at(players_per_team * team + deep_man_slot);
        write_float(rdram, deep_man + player::pos_x, x);
        write_float(rdram, deep_man + player::pos_z, z);
        // Aims the ball toward the receiving team's goal end. For team 0 with x at -900, vx is
        // -744 / 150 = -4.96.
        const float vx = (team == 0 ? x + deep_man_spread : x - deep_man_spread) * flight_ticks_inverse;
        const float vz = z * flight_ticks_inverse;
        write_float(rdram, ball + ball_field::vel_x, vx);
        write_float(rdram, ball + ball_field::vel_y, kick_drop);
        write_float(rdram, ball + ball_field::vel_z, vz);
        // Steps back 40 ticks of travel from the landing spot, so the ball reaches the deep man by
        // its own velocity. With x at -900 and vx at -4.96 it starts at -701.6.
        write_float(rdram, ball + ball_field::pos_x, x - flight_ticks * vx);
        write_float(rdram, ball + ball_field::pos_y, kick_height);
        write_float(rdram, ball + ball_field::pos_z, z - flight_ticks * vz);
        write_float(rdram, ball + ball_field::land_x, x);
        write_float(rdram, ball + ball_field::land_z, z);
        word(rdram, ball_flags) = kicked_ball_flags;
    }
    word(rdram, ball + ball_field::tumble_angle) = spin_of_a_kick;
    // No player holds the ball during a kickoff set-up; -1 is the mark for that.
    word(rdram, ball_carrier) = 0xFFFFFFFF;
}

bool try_skipped(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t team = word(rdram, offense_team);
    const int32_t own = as_signed(call_with(rdram, ctx, func_8024D508, team));
    const int32_t other = as_signed(call_with(rdram, ctx, func_8024D508, other_team(team)));
    // The lead must be strictly positive, so a level or trailing team still plays its try even
    // with the clock at zero.
    return word(rdram, game_clock) == 0 && own - other > 0 &&
           signed_word(rdram, period_index) > as_signed(late_try_period);
}

bool try_kick_chosen(uint8_t* rdram) { return play_of(rdram, word(rdram, offense_team)) == try_kick_play; }

void count_fourth_down_try(uint8_t* rdram) {
    const uint32_t team = word(rdram, offense_team);
    const uint32_t chosen = play_of(rdram, team);
    // Anything but a punt or a field goal on fourth down counts, so this belongs after the play
    // call, once the offense's record is stored.
    if (word(rdram, down) == 4 && chosen != punt_play && chosen != field_goal_play)
        team_stat(rdram, team, stats::fourth_down_tries) += 1;
}

int32_t play_call_help_port(uint8_t* rdram) {
    if (word(rdram, screen_handshake) != 1)
        return -1;
    for (uint32_t port = 0; port < 4; ++port) {
        // A port without a profile record asks for no help.
        const uint32_t profile = word(rdram, slot_status + 4 * port);
        // The lowest qualifying port wins. The level is a signed halfword, and 3 or more means no
        // help; the profile address is tested first so that a zero one is not read through.
        if (profile != 0 && signed_half(rdram, profile + help_profile_level) < help_levels &&
            (word(rdram, human_slots) & (1u << port)) != 0)
            return static_cast<int32_t>(port);
    }
    return -1;
}

void set_up_snap_words(uint8_t* rdram, dideve_context*) {
    if (word(rdram, play_kind) == kind_kickoff) {
        // A kickoff shows 30 whatever scrimmage_yard holds, even the 40 of a regular kickoff, and
        // has no line to gain.
        word(rdram, scrimmage_display) = 30;
        word(rdram, line_to_gain_display) = 0xFFFFFFFF;
    } else {
        word(rdram, scrimmage_display) = word(rdram, scrimmage_yard);
        word(rdram, line_to_gain_display) = word(rdram, first_down_yard);
    }
}

void reset_ball_for_snap(uint8_t* rdram) {
    // Chosen by offense_team, so any change of possession must already be written.
    word(rdram, ball_carrier) = word(rdram, offense_team) == 0 ? holder_team_0 : holder_team_1;
    word(rdram, ball_flags) = 0;
    for (uint32_t team = 0; team < 2; ++team) {
        team_word(rdram, team_count_a, team) = 0;
        team_word(rdram, team_count_b, team) = 0;
    }
    word(rdram, fumble_count) = 0;
    word(rdram, carry_streak_holder) = 0xFFFFFFFF;
}

void begin_presnap_round(uint8_t* rdram, dideve_context* ctx, bool first_kickoff) {
    word(rdram, play_state) = phase_set_up;
    for (uint32_t port = 0; port < 4; ++port) {
        // Cleared for all four ports before the assignment below, which writes only the ports that
        // have a human and a flagged player.
        word(rdram, controlled_player + 4 * port) = 0xFFFFFFFF;
        write_float(rdram, turbo_meters + turbo_meter_stride * port, full_turbo);
    }
    assign_controlled_players(rdram, ctx);
    call_with(rdram, ctx, ovl_a_func_803266E4);
    team_word(rdram, play_restart_request, 0) = 0;
    team_word(rdram, play_restart_request, 1) = 0;
    word(rdram, snap_yard) = word(rdram, scrimmage_yard);
    // Negative x is team 0's end of the field, so the marker starts at the far end on the
    // offense's own side.
    write_float(rdram, ball_spot_x, word(rdram, offense_team) == 0 ? -far_marker : far_marker);
    if (word(rdram, play_kind) != kind_kickoff) {
        word(rdram, kickoff_wait_ticks) = scrimmage_wait;
    } else if (first_kickoff) {
        const uint32_t step = word(rdram, frame_step);
        // The wait is divided by the frame step to give a count of frames: a step of 2 gives 45
        // and a step of 4 gives 22, rounded down. A step of zero gives no wait instead of a
        // division by zero.
        word(rdram, kickoff_wait_ticks) = step == 0 ? 0 : opening_wait / step;
    } else {
        word(rdram, kickoff_wait_ticks) = kickoff_wait;
    }
}

bool restart_requested(uint8_t* rdram) {
    const uint32_t team = word(rdram, offense_team);
    return team_word(rdram, play_restart_request, team) != 0 ||
           team_word(rdram, play_restart_request, other_team(team)) != 0;
}

void count_down_presnap(uint8_t* rdram) {
    // Taken as signed so that 0 less 1 shows as -1 and is held at 0 instead of wrapping.
    // begin_play_words starts the count at 120 and begin_presnap_round does not touch it, so it
    // runs on across a play's rounds.
    const int32_t left = signed_word(rdram, presnap_ticks) - 1;
    word(rdram, presnap_ticks) = static_cast<uint32_t>(left < 0 ? 0 : left);
}

bool play_set_flags_any(uint8_t* rdram, uint32_t flags) {
    // One matching bit is enough, and only the offense's record is looked at. Without a record the
    // word reads as 0 and the answer is false.
    return (play_record_word(rdram, word(rdram, offense_team), play_flag_word) & flags) != 0;
}

} // namespace ovl_a
