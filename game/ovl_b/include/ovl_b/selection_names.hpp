// The words of console RAM that team select, the team choosers, the match
// start and the team copies share, beyond those the resident segments name
// (the sides' teams, the human ports, the game phase and mode).
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_b {

// The side whose uniform gives way when the colours clash, drawn as team
// select closes; and how the last CPU team was picked (1 at random, 0 from
// the players' records) with the larger record count it consulted.
inline constexpr uint32_t toss_side = 0x802EA474;
inline constexpr uint32_t cpu_team_random = 0x80367D80;
inline constexpr uint32_t cpu_record_level = 0x80367D84;

// A bit a controller port while its side's team picker is busy (halfword),
// and while its confirmation burst runs (halfword).
inline constexpr uint32_t select_busy = main_segment::select_busy;
inline constexpr uint32_t confirmed_ports = 0x802E2180;

// The match's copies of the two teams: records and player tables, and the
// flag the kickoff reads when their uniforms clash (byte).
inline constexpr uint32_t team_players_word = 0x58; // a team record's player table
inline constexpr uint32_t team_player_table_size = 0x3C0;
inline constexpr uint32_t left_team_copy = main_segment::match_teams - team_players_word;
inline constexpr uint32_t right_team_copy = left_team_copy + main_segment::team_record_size;
inline constexpr uint32_t left_players_copy = 0x802E2190;
inline constexpr uint32_t right_players_copy = left_players_copy + team_player_table_size;
inline constexpr uint32_t uniform_clash = 0x802E2182;

// The players' records a CPU pick consults: the pair of the side the CPU
// plays. A record is in use when its first byte is nonzero.
inline constexpr uint32_t left_side_records[2] = {0x802CA790, 0x802EB2A0};
inline constexpr uint32_t right_side_records[2] = {0x802BE440, 0x802E03F8};
inline constexpr uint32_t record_count = 0x0E; // signed byte
inline constexpr uint32_t record_beaten_teams = 0x14;

// The CPU's fallback teams when every preference row is used up.
inline constexpr uint32_t fallback_teams = 0x80338C28;
inline constexpr uint32_t fallback_team_count = 4;

// Words of the overlay's own that team select and the match start clear.
inline constexpr uint32_t select_scratch = 0x803409A8;
inline constexpr uint32_t match_start_scratch = 0x8032DAA0;

// The confirmation burst's nine frame pictures, and the text handles of
// each side's seven team list rows (row r, side s at + 8r + 4s; the middle
// row is row 3).
inline constexpr uint32_t burst_pictures = 0x80283BF8;
inline constexpr uint32_t burst_picture_count = 9;
inline constexpr uint32_t list_row_texts = 0x8032DEF4;
inline constexpr uint32_t list_rows = 7;
inline constexpr uint32_t middle_row = 3;
inline constexpr uint32_t list_row_text(uint32_t row, uint32_t side) { return list_row_texts + 8 * row + 4 * side; }

// Team slots the front end can show; sides and ports as the console counts
// them.
inline constexpr uint32_t team_slots = 32;
inline constexpr uint32_t sides = 2;
inline constexpr uint32_t ports = 4;

} // namespace ovl_b
