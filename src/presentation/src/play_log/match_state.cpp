/*
 * Copies the match's words out of console RAM into one MatchState and turns parts of it into the
 * short texts of a play's log line. read_match does all the reading, through small helpers for
 * signed words, names and score sums. The text functions read no RAM: they work on values already
 * copied and give a fallback for a period or down outside their tables. Nothing is kept between
 * calls, so a caller works on one snapshot throughout.
 */
#include "match_state.hpp"

#include <divederirid/context.hpp>
#include <main_segment/flow_names.hpp>
#include <ovl_a/names.hpp>

namespace quarn::play_log {

namespace {

using main_segment::game_phase;
using main_segment::offense_team;
using main_segment::period_index;
using main_segment::period_points;
using main_segment::team_b;
using main_segment::team_id;
using ovl_a::end_reason;
using ovl_a::first_down_yard;
using ovl_a::game_clock;
using ovl_a::play_flags;
using ovl_a::play_kind;
using ovl_a::scrimmage_yard;
// The line of the last snap, from which a play's gain counts.
using ovl_a::snap_yard;

// The match's two team records, 100 bytes apart, each with its short name
// 0x50 bytes in.
constexpr uint32_t short_name_offset = 0x50;
// The three tables from here on share one side index: read_match fills names, slots and scores
// with it, so their order must agree.
constexpr uint32_t team_names[2] = {main_segment::match_team_copies + short_name_offset,
                                    main_segment::match_team_copies + main_segment::team_record_size +
                                        short_name_offset};
constexpr uint32_t team_slots[2] = {team_id, team_b};
constexpr uint32_t side_points[2] = {period_points, period_points + ovl_a::score_team_stride};
constexpr int periods_scored = 7;
constexpr size_t longest_name = 4;

int32_t signed_word(uint8_t* rdram, uint32_t address) {
    return static_cast<int32_t>(dideve::memory::word(rdram, address));
}

// A short name ends at its NUL or after four characters. A control byte
// would break the log's one line per play, so it shows as "?".
std::string short_name(uint8_t* rdram, uint32_t address) {
    std::string name;
    for (uint32_t i = 0; i < longest_name; ++i) {
        const auto c = static_cast<unsigned char>(dideve::memory::byte(rdram, address + i));
        if (c == 0) {
            break;
        }
        name += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return name;
}

// Adds a side's seven period words, found at first_period, +4 and so on up to +24. The sum is
// unsigned so that damaged words wrap, where a signed overflow would be undefined.
int32_t score(uint8_t* rdram, uint32_t first_period) {
    uint32_t sum = 0;
    for (int i = 0; i < periods_scored; ++i) {
        sum += dideve::memory::word(rdram, first_period + 4u * static_cast<uint32_t>(i));
    }
    return static_cast<int32_t>(sum);
}

} // namespace

MatchState read_match(uint8_t* rdram) {
    MatchState state;
    const uint32_t clock = dideve::memory::word(rdram, game_clock);
    state.phase = signed_word(rdram, game_phase);
    state.period = signed_word(rdram, period_index);
    // A clock word of 0x00020F00 gives 2 minutes and 15 seconds; the lowest byte is dropped.
    state.minutes = static_cast<int32_t>((clock >> 16) & 0xFF);
    state.seconds = static_cast<int32_t>((clock >> 8) & 0xFF);
    for (int side = 0; side < 2; ++side) {
        state.names[side] = short_name(rdram, team_names[side]);
        state.slots[side] = signed_word(rdram, team_slots[side]);
        state.scores[side] = score(rdram, side_points[side]);
    }
    // Keeping only the lowest bit makes this 0 or 1 whatever the word holds, so play_ended can
    // index the names with it.
    state.offense = static_cast<int32_t>(dideve::memory::word(rdram, offense_team) & 1);
    state.line = signed_word(rdram, scrimmage_yard);
    state.previous_line = signed_word(rdram, snap_yard);
    state.down = signed_word(rdram, ovl_a::down);
    state.first_down = signed_word(rdram, first_down_yard);
    state.kind = signed_word(rdram, play_kind);
    state.flags = dideve::memory::word(rdram, play_flags);
    state.end = signed_word(rdram, end_reason);
    return state;
}

const char* period_name(int32_t period) {
    static constexpr const char* names[] = {"Q1", "Q2", "Q3", "Q4", "OT1", "OT2", "OT3"};
    return period >= 0 && period < 7 ? names[period] : names[0];
}

const char* down_name(int32_t down) {
    static constexpr const char* names[] = {"1st", "2nd", "3rd", "4th"};
    return down >= 1 && down <= 4 ? names[down - 1] : "?";
}

std::string next_snap(const MatchState& state) {
    // The kind is looked at first, since a try or a kickoff is named without down and distance.
    if (state.kind == 4) {
        return "extra point";
    }
    if (state.kind == 1) {
        return "kickoff";
    }
    // Crafted or damaged words may be far apart: the differences are taken
    // in 64 bits.
    const int64_t line = state.line;
    const std::string to_go = state.first_down >= 100 ? "goal" : std::to_string(state.first_down - line);
    const std::string spot = line < 51 ? " at own " + std::to_string(line) : " at opp " + std::to_string(100 - line);
    return std::string(down_name(state.down)) + " & " + to_go + spot;
}

} // namespace quarn::play_log
