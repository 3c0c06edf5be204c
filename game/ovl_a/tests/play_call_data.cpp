/*
 * Fills console RAM with play lists and record tables whose entries can be told apart, and reads
 * or changes the packed matchup levels. Team lists hold play numbers, and the numbers index the
 * record tables. Both level accessors go through level_word, so the address rule is kept in one
 * place.
 */
#include "play_call_data.hpp"

#include <divederirid/context.hpp>

#include <initializer_list>

namespace match_test {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

void lay_out_play_lists(uint8_t* rdram) {
    word(rdram, team_id) = home_team;
    word(rdram, team_id + 4) = away_team;
    for (uint32_t team : {home_team, away_team}) {
        for (uint32_t k = 0; k < offense_list_size; ++k)
            byte(rdram, offense_lists + offense_list_size * team + k) = static_cast<uint8_t>(offense_number(k));
        for (uint32_t i = 0; i < defense_list_stride; ++i)
            byte(rdram, defense_lists + defense_list_stride * team + i) = static_cast<uint8_t>(defense_number(i));
    }
    // The bound is inclusive because play numbers start at 1: the last list position holds
    // offense_list_size itself.
    for (uint32_t n = 0; n <= offense_list_size; ++n)
        word(rdram, match_formation_table + 4 * n) = offense_record(n);
    for (uint32_t n = 0; n <= defense_list_stride; ++n)
        word(rdram, match_play_table + 4 * n) = defense_record(n);
    for (uint32_t slot = 0; slot < 4; ++slot)
        word(rdram, slot_play_stats + 4 * slot) = stats_record(slot);
    for (uint32_t o = 0; o < offense_list_size; ++o)
        for (uint32_t d = 0; d < defense_list_size; ++d)
            set_stock_level(rdram, o, d, 1);
}

namespace {

// Level (o, d): bits 2·(d mod 4) of a u16. For offence indexes 0-8 it is
// the u16 at 0x8033B9D8 + 18·(d / 4) + 2·o; the others lie where the code
// keeps them.
uint16_t& level_word(uint8_t* rdram, uint32_t o, uint32_t d) {
    // A row has nine u16s, 18 bytes, so index 9 would land in the next row. Pair (5, 6) lies at
    // 0x8033B9D8 + 18 + 10 = 0x8033B9F4, in bits 4-5.
    if (o < 9)
        return half(rdram, 0x8033B9D8 + 18 * (d / 4) + 2 * o);
    return half(rdram, further_matchup_levels + further_matchup_level_row * (d / 4) + 2 * (o - 9));
}

} // namespace

uint32_t stock_level_of(uint8_t* rdram, uint32_t o, uint32_t d) {
    return (level_word(rdram, o, d) >> (2 * (d % 4))) & 3;
}

void set_stock_level(uint8_t* rdram, uint32_t o, uint32_t d, uint32_t level) {
    uint16_t& field = level_word(rdram, o, d);
    // The level must be 0 to 3, as it is not masked. For defence 6 and level 2, 0x30 is cleared
    // and 0x20 set; the three neighbours keep their levels.
    field = static_cast<uint16_t>((field & ~(3u << (2 * (d % 4)))) | (level << (2 * (d % 4))));
}

int32_t stock_score_of(uint8_t* rdram, uint32_t o, uint32_t d) {
    // Scores are signed bytes: 0xFF reads as -1.
    return static_cast<int8_t>(byte(rdram, matchup_scores + 8 * o + d));
}

} // namespace match_test
