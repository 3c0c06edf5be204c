/*
 * Reads the match state afresh at each call to answer for one player or team, and stores nothing
 * itself.
 */
#include "contact_rules.hpp"

namespace ovl_a::contact {

int32_t yard_line_of(uint8_t* rdram, uint32_t record) {
    const float x = read_float(rdram, record + player::pos_x);
    const float from_goal = word(rdram, offense_team) == 0 ? x + half_field : half_field - x;
    return truncate_to_word(from_goal * yards_per_unit);
}

uint32_t team_ports(uint8_t* rdram, uint32_t team) {
    if (word(rdram, four_player_mode) == 0)
        return 1u << team;
    // Team 1 owns bits 2 and 3 here, mask 0xC.
    return 3u << (2 * team);
}

bool team_has_human(uint8_t* rdram, uint32_t team) { return (word(rdram, human_slots) & team_ports(rdram, team)) != 0; }

} // namespace ovl_a::contact
