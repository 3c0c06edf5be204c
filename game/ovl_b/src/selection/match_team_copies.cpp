// The match's own copies of the two chosen teams, each with its player
// table, and whether their uniforms clash; the match reads only these, so a
// change to the table of teams during a match does not reach it.
#include "selection_code.hpp"

#include <main_segment/flow_names.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t ram_end = 0x80800000;

uint32_t team_record(uint8_t* rdram, uint32_t side) {
    // A side without a valid slot takes slot 0, as the clash hook reads it,
    // rather than a record beyond the table.
    return team_records + team_record_size * bounded(word(rdram, side_team(side)), team_slots);
}

void copy_team(uint8_t* rdram, uint32_t side, uint32_t record_copy, uint32_t players_copy) {
    const uint32_t record = team_record(rdram, side);
    copy_bytes(rdram, record_copy, record, team_record_size);
    // The table is named by the source record, not by the copy. One that
    // does not lie whole in console RAM leaves the copy cleared instead of
    // reading outside it.
    const uint32_t players = word(rdram, record + team_players_word);
    if (players >= 0x80000000 && players <= ram_end - team_player_table_size)
        copy_bytes(rdram, players_copy, players, team_player_table_size);
    else
        clear_bytes(rdram, players_copy, team_player_table_size);
}

} // namespace

// v0: the clash flag, also left in its byte.
extern "C" void ovl_b_func_802F5360(uint8_t* rdram, dideve_context* ctx) {
    copy_team(rdram, 0, main_segment::match_team_copies, left_players_copy);
    copy_team(rdram, 1, right_team_copy, right_players_copy);
    word(rdram, main_segment::match_team_copies + team_players_word) = left_players_copy;
    word(rdram, right_team_copy + team_players_word) = right_players_copy;
    const uint32_t clash = quarn_e32_clash(rdram) & 0xFF;
    byte(rdram, uniform_clash) = static_cast<uint8_t>(clash);
    set_result(ctx, clash);
}
