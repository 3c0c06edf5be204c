/*
 * Writes a side's team word along with two words that tell how it was picked, the random flag and
 * the record level; an early return leaves all three as they were.
 */
#include "cpu_team_pick.hpp"

#include <algorithm>

namespace ovl_b {

namespace {

bool in_use(uint8_t* rdram, uint32_t record) { return byte(rdram, record) != 0; }
int32_t record_count_of(uint8_t* rdram, uint32_t record) {
    return static_cast<int8_t>(byte(rdram, record + record_count));
}

} // namespace

void pick_cpu_team(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    // Side 0 owns port bits 0 and 1, side 1 bits 2 and 3.
    const uint32_t side_ports = side == 0 ? 0x3 : 0xC;
    if ((word(rdram, human_slots) & side_ports) != 0 || word(rdram, four_player_mode) == 0)
        return;
    const uint32_t* records = side == 0 ? left_side_records : right_side_records;
    if (in_use(rdram, records[0]) || in_use(rdram, records[1])) {
        // The union excludes a team that either record has beaten.
        const uint32_t beaten =
            word(rdram, records[0] + record_beaten_teams) | word(rdram, records[1] + record_beaten_teams);
        word(rdram, side_team(side)) = call_with(rdram, ctx, ovl_b_func_802FA5F4, beaten);
        word(rdram, cpu_team_random) = 0;
        const int32_t level = std::max(record_count_of(rdram, records[0]), record_count_of(rdram, records[1]));
        word(rdram, cpu_record_level) = static_cast<uint32_t>(level);
        return;
    }
    uint32_t team = call_with(rdram, ctx, rand_mod, team_slots);
    // A clash steps one team down, 5 to 4, and 0 goes to 1, so the result stays in range without a
    // second draw.
    if (team == word(rdram, side_team(side ^ 1)))
        team = team == 0 ? 1 : team - 1;
    word(rdram, side_team(side)) = team;
    word(rdram, cpu_team_random) = 1;
    word(rdram, cpu_record_level) = 0;
}

} // namespace ovl_b
