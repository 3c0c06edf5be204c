// The match's words at its set-up: the opening kickoff's team, the per-match
// words, the clock and the scores, and the option codes the players' records
// switch on.
#include "play_words.hpp"

namespace ovl_a {

namespace {

constexpr uint32_t rating_match_type = 3;
constexpr uint32_t second_rating_offset = 100;
constexpr uint32_t period_length_setting = 1;
constexpr uint32_t waits_setting = 2;
constexpr uint32_t button_waits_on = 2;
constexpr uint32_t narration_off = 2;

constexpr uint32_t paired_code_value = 3;
constexpr uint32_t both_teams_human = 3;
// A byte offset into the profile, not a mask: the word found there holds the code bits.
constexpr uint32_t profile_mask = 0x14;
constexpr uint32_t profile_bits = 31;
// The count must exceed this, so 20 of the 31 bits are the least that unlock.
constexpr uint32_t codes_needed = 19;
// Indexed by port in four-player mode and by team in the two-port layout.
constexpr uint32_t port_profiles[4] = {0x802BE440, 0x802E03F8, 0x802CA790, 0x802EB2A0};

// The human bits of a team's ports.
uint32_t team_bits(uint8_t* rdram, uint32_t team) {
    // In the two-port layout a team owns one bit, in four-player mode two. A mask of 4 is
    // therefore team 1's first port in four-player mode, but belongs to neither team otherwise.
    const uint32_t mask = word(rdram, human_slots);
    if (word(rdram, four_player_mode) == 0)
        return (mask >> team) & 1;
    return (mask >> (2 * team)) & 3;
}

// Set bits 30 down to 0 of a profile's word, or 0 for an empty profile.
uint32_t profile_codes(uint8_t* rdram, uint32_t profile) {
    // A first byte of zero or a dash marks an empty profile, whose mask word is not read.
    const uint8_t first = byte(rdram, profile);
    if (first == 0 || first == '-')
        return 0;
    const uint32_t mask = word(rdram, profile + profile_mask);
    uint32_t count = 0;
    // Stops before bit 31, which does not count toward the unlock.
    for (uint32_t bit = 0; bit < profile_bits; ++bit)
        count += (mask >> bit) & 1;
    return count;
}

// The two profiles of a team's ports: in the two-port layout the team's own
// port twice.
bool team_profiles_unlock(uint8_t* rdram, uint32_t team) {
    const bool four = word(rdram, four_player_mode) != 0;
    // In four-player mode team 1 uses entries 2 and 3; otherwise it uses entry 1 for both.
    const uint32_t first = four ? port_profiles[2 * team] : port_profiles[team];
    const uint32_t second = four ? port_profiles[2 * team + 1] : first;
    return profile_codes(rdram, first) > codes_needed || profile_codes(rdram, second) > codes_needed;
}

} // namespace

bool team_has_human(uint8_t* rdram, uint32_t team) { return team_bits(rdram, team) != 0; }

// The order matters: first_possession is settled before offense_team copies it, and the option
// check near the end overrides the help and narration words chosen from the human slots.
void set_up_match_words(uint8_t* rdram, dideve_context* ctx, uint32_t match_type) {
    // A rating match keeps the first_possession it was given.
    if (match_type != rating_match_type) {
        const bool team0 = team_has_human(rdram, 0);
        const bool team1 = team_has_human(rdram, 1);
        // With humans on one team only, the word takes the other team's number; with both or
        // neither, a draw decides.
        if (team0 && !team1) {
            word(rdram, first_possession) = 1;
        } else if (team1 && !team0) {
            word(rdram, first_possession) = 0;
        } else {
            const uint32_t kicking_team = draw(rdram, ctx, 2);
            word(rdram, first_possession) = kicking_team;
        }
    }
    word(rdram, offense_team) = word(rdram, first_possession);
    // Sixteen bytes are four words, one mask for each port, which note_periods_played fills later.
    clear_bytes(rdram, periods_played_mask, 16);
    word(rdram, all_teams_beaten) = 0;
    word(rdram, full_game_ports) = 0;
    word(rdram, down) = 1;
    // A phase of 0 stays as it is, and period_end reports no period end while it does.
    if (word(rdram, game_phase) != 0) {
        word(rdram, game_phase) = mode_playing;
        word(rdram, period_index) = 0;
        word(rdram, result_copy_word) = 0;
    }
    word(rdram, play_flags) = 0;
    word(rdram, possession_changed_on_downs) = 0;
    word(rdram, play_state) = phase_match_start;
    word(rdram, end_reason) = 1;
    // Only a match without humans draws the default lead; with a human present it is teammate 0,
    // and no random number is used up.
    if ((word(rdram, human_slots) & 0xF) == 0) {
        const uint32_t pick = draw(rdram, ctx, 2);
        word(rdram, default_lead_teammate) = pick;
    } else {
        word(rdram, default_lead_teammate) = 0;
    }
    word(rdram, play_kind) = kind_kickoff;
    for (uint32_t port = 0; port < 4; ++port)
        word(rdram, controlled_player + 4 * port) = 0xFFFFFFFF;

    if (match_type == rating_match_type) {
        // The second rating is used only when the human mask is exactly 1, that is, slot 0 alone.
        const uint32_t rating = team_rating + (word(rdram, human_slots) == 1 ? second_rating_offset : 0);
        // Whole-number mean of the old rating and the average: 80 and 91 give 85.
        word(rdram, rating) =
            static_cast<uint32_t>((signed_word(rdram, rating) + signed_word(rdram, team_rating_average)) / 2);
    }
    word(rdram, game_clock) = call_with(rdram, ctx, func_8025F098, match_type, period_length_setting);
    word(rdram, clock_word_b9cc) = 0;
    if (word(rdram, human_slots) == 0) {
        word(rdram, help_panel_count) = 0;
        word(rdram, screen_handshake) = narration_off;
    } else {
        word(rdram, help_panel_count) = button_waits_on;
        word(rdram, screen_handshake) = 0;
    }
    // A zero setting turns both words off even with humans playing, so this must come after the
    // branch above.
    if (call_with(rdram, ctx, func_8025F098, match_type, waits_setting) == 0) {
        word(rdram, help_panel_count) = 0;
        word(rdram, screen_handshake) = narration_off;
    }
    clear_bytes(rdram, period_points, 2 * score_team_stride);
    clear_bytes(rdram, team_stats, 2 * team_stats_size);
}

void settle_option_codes(uint8_t* rdram, dideve_context* ctx) {
    // Needs the mask to be exactly 3, so any further human slot rules the pairing out.
    if (word(rdram, tournament_code) == paired_code_value && word(rdram, human_slots) == both_teams_human) {
        for (uint32_t code : {even_levels_code, no_first_downs_code, late_hits_off, fg_any_yard, turbo_stopped_slots})
            word(rdram, code) = paired_code_value;
    }
    const auto switch_on = [&] {
        func_8024AE60(rdram, ctx);
        word(rdram, paired_codes_word) = 1;
        word(rdram, even_levels_code) = 1;
    };
    const bool team0 = team_has_human(rdram, 0);
    const bool team1 = team_has_human(rdram, 1);
    // Paired codes asked for earlier survive only with humans on both teams; otherwise the request
    // is dropped.
    if (word(rdram, paired_codes_word) != 0) {
        if (team0 && team1)
            switch_on();
        else
            word(rdram, paired_codes_word) = 0;
    }
    // With humans on just one team, that team's profiles can switch the codes on, even right after
    // the word was cleared above.
    if (team0 != team1 && team_profiles_unlock(rdram, team0 ? 0 : 1))
        switch_on();
}

} // namespace ovl_a
