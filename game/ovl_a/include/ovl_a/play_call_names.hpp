// The words the computer's play calling and the matchup learning read and
// write: the plays each side ran, the team play lists, the play record
// tables and the learning tables the match keeps while it is loaded.
#pragma once

#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

using main_segment::match_formation_table;
using main_segment::match_play_table;
using main_segment::own_play_records;
using main_segment::slot_own_plays;
using main_segment::slot_play_stats;

inline constexpr uint32_t last_own_play_cell = 0x802EA58C; // s16 offence, s16 defence
inline constexpr uint32_t slot_profile = 0x80377D08;       // a profile address a slot

// The defence play record built at run time from a profile's custom play
// (the offence's is the main segment's play_headers).
inline constexpr uint32_t own_defense_play = 0x802E924C;

// Defence plays the weighted draw leaves out (the second only short of
// the line to gain), and the defence's answer when nothing scores.
inline constexpr uint32_t never_drawn_defense = 0x802918A8;
inline constexpr uint32_t long_yardage_defense = 0x80291938;
inline constexpr uint32_t unscored_answer = 0x802918CC;

// A player's profile: his menu lists of offence and defence play numbers,
// his change-play entries (three a group) and his custom plays.
namespace profile {
inline constexpr uint32_t offense_list = 0x134E;
inline constexpr uint32_t defense_list = 0x1369;
inline constexpr uint32_t change_plays = 0x1372;
inline constexpr uint32_t own_play_size = 274;
inline constexpr uint32_t own_offense_source = 10;
inline constexpr uint32_t own_defense_source = 0x9AC;
} // namespace profile

// The computer's calls: the fixed kicks and their fakes, the defence's
// fixed answers, and the tables of plays it draws from.
inline constexpr uint32_t fake_punt_play = 0x80291788;
inline constexpr uint32_t fake_field_goal_play = 0x802917D0;
inline constexpr uint32_t goal_line_defense = 0x8029183C;
inline constexpr uint32_t field_goal_answer = 0x80291980;
inline constexpr uint32_t punt_answer = 0x802919A4;
struct PlayTable {
    uint32_t address;
    uint32_t count;
};
inline constexpr PlayTable ordinary_offense{0x80336CD4, 25};
inline constexpr PlayTable long_offense{0x80336D38, 26};
inline constexpr PlayTable short_defense{0x80336DA0, 5};
inline constexpr PlayTable short_defense_own{0x80336DB4, 7};
inline constexpr PlayTable long_defense{0x80336DD0, 7};
inline constexpr PlayTable long_defense_own{0x80336DEC, 9};
inline constexpr PlayTable near_goal_defense{0x80336E10, 4};
inline constexpr uint32_t pat_kick_chosen = 0x80336B00;
using main_segment::play_select_active;

// The team play lists: offence and defence play numbers in menu order.
inline constexpr uint32_t offense_list_size = 27;
inline constexpr uint32_t defense_list_size = 8;
inline constexpr uint32_t offense_lists = 0x80721D00;
inline constexpr uint32_t defense_lists = 0x80722060;
// The play lists of the ROM's 31 teams, in the overlay's data, which the
// 32-team game keeps in the two above.
inline constexpr uint32_t rom_offense_lists = 0x80336E20;
inline constexpr uint32_t rom_defense_lists = 0x80337168;
inline constexpr uint32_t defense_list_stride = 9;
// The learning tables.
inline constexpr uint32_t offense_play_uses = 0x8033BA0E; // u16 an offence index
inline constexpr uint32_t defense_play_uses = 0x8033BA44; // u16 a defence index
inline constexpr uint32_t matchup_scores = 0x8033B128;    // s8 [27][8]
// The levels of the stock pairs, two bits a pair, four pairs a u16: those of
// offence indexes 0-8 in the 54 bytes up to the use counters, a row of u16s
// for defence indexes 0-3 and the row 18 bytes on for 4-7. The offence
// indexes 9-26 have no place of their own there (a row is nine u16s): their
// levels lie in rows of eighteen u16s apart from every other table, so that
// no pair's level shares its bits with another pair or with a counter.
inline constexpr uint32_t matchup_levels = 0x8033B9D8;
inline constexpr uint32_t matchup_level_bytes = 54;
inline constexpr uint32_t matchup_level_row = 18;
inline constexpr uint32_t placed_level_indexes = 9;
inline constexpr uint32_t further_matchup_levels = 0x80377C00; // u16 [2][18]
inline constexpr uint32_t further_matchup_level_row = 2 * (offense_list_size - placed_level_indexes);
inline constexpr uint32_t own_offense_scores = 0x8033B5D0; // s8 [slot][cell][8]
inline constexpr uint32_t own_offense_slot_stride = 72;
inline constexpr uint32_t own_defense_scores = 0x8033B200; // s8 [slot][cell][27]
inline constexpr uint32_t own_defense_slot_stride = 243;
// A slot's custom defence cells keep their levels against offence indexes
// 0-23 in six bytes of its statistics record; those against 24-26 are kept
// here, a byte a cell.
inline constexpr uint32_t own_defense_high_levels = 0x80377C70; // u8 [slot][cell]
inline constexpr uint32_t own_cells = 9;
inline constexpr uint32_t recorded_offense_indexes = 24;

// The statistics record of a slot.
namespace play_stats {
inline constexpr uint32_t own_offense_picks = 0x00;
inline constexpr uint32_t own_defense_picks = 0x02;
inline constexpr uint32_t offense_picks = 0x04;
inline constexpr uint32_t defense_picks = 0x06;
inline constexpr uint32_t own_defense_levels = 0x08; // six bytes a cell
inline constexpr uint32_t own_defense_level_stride = 6;
inline constexpr uint32_t own_offense_levels = 0x3E; // two bytes a cell
inline constexpr uint32_t own_offense_cell_picks = 0x50;
inline constexpr uint32_t own_defense_cell_picks = 0x62;
} // namespace play_stats

} // namespace ovl_a
