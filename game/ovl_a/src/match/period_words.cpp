// The clock check after every play and the final whistle's words: the
// periods each human port played, the results copied out of the match and
// the ports that played the whole game.
#include "play_words.hpp"

#include <ovl_a/match_hooks.hpp>
#include <ovl_a/names.hpp>

namespace ovl_a {

namespace {

constexpr uint32_t ports = 4;
constexpr uint32_t two_port_ports = 2;
// Period indexes count from 0: 0 to 3 are the quarters, 4 to 6 the overtimes.
constexpr int32_t last_overtime = 6;

// A port counts only if its slot_status pointer is set and the profile's first byte is neither
// zero nor a dash.
bool profile_present(uint8_t* rdram, uint32_t port) {
    const uint32_t profile = word(rdram, slot_status + 4 * port);
    if (profile == 0)
        return false;
    const uint8_t first = byte(rdram, profile);
    return first != 0 && first != '-';
}

} // namespace

// The ports that had a human when the period ended.
void note_periods_played(uint8_t* rdram) {
    word(rdram, period_over_word) = 1;
    const uint32_t period = word(rdram, period_index);
    for (uint32_t port = 0; port < ports; ++port) {
        // The limit on period keeps the shift inside a 32-bit word.
        if ((word(rdram, human_slots) & (1u << port)) != 0 && period < 32)
            word(rdram, periods_played_mask + 4 * port) |= 1u << period;
    }
}

PeriodEnd period_end(uint8_t* rdram, dideve_context* ctx) {
    // Time left, a try still to be played or a phase of 0 means no period has ended, and nothing
    // is noted.
    if (word(rdram, game_clock) != 0 || word(rdram, play_kind) == kind_try || word(rdram, game_phase) == 0)
        return PeriodEnd::none;
    // Noted before the kind of ending is chosen, so quarter breaks and the final whistle both mark
    // the period.
    note_periods_played(rdram);
    const int32_t period = signed_word(rdram, period_index);
    if (period == 0 || period == 2)
        return PeriodEnd::quarter_break;
    if (period == 1)
        return PeriodEnd::halftime;
    if (period < 3 || period > last_overtime)
        return PeriodEnd::none;
    // Asked only from the fourth quarter on; a nonzero answer ends the match.
    if (call_with(rdram, ctx, ovl_a_func_8030360C) != 0)
        return PeriodEnd::final_whistle;
    // Index 6 ends the match even when the rules call would allow more play.
    if (quarn_rules_end_tied_game(rdram, period) != 0 || period == last_overtime)
        return PeriodEnd::final_whistle;
    return PeriodEnd::overtime;
}

void copy_match_results(uint8_t* rdram) {
    copy_bytes(rdram, match_record_copy, game_phase, main_segment::match_record_size);
    copy_bytes(rdram, team_stats_copy, team_stats, 2 * team_stats_size);
    const uint32_t period = word(rdram, period_index);
    // One bit for each period below period_index: 4 gives binary 1111. From 32 on the shift would
    // be undefined, so all bits are used.
    const uint32_t every_period = period < 32 ? (1u << period) - 1 : 0xFFFFFFFF;
    const uint32_t counted = word(rdram, four_player_mode) != 0 ? ports : two_port_ports;
    for (uint32_t port = 0; port < counted; ++port) {
        // The masks must match exactly, so a port that missed one period is left out.
        if (profile_present(rdram, port) && word(rdram, periods_played_mask + 4 * port) == every_period)
            word(rdram, full_game_ports) |= 1u << port;
    }
}

bool match_goes_on(uint8_t* rdram) {
    const uint32_t mode = word(rdram, game_phase);
    return mode == 0 || mode == mode_playing;
}

} // namespace ovl_a
