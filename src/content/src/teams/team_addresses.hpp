// The team tables, by the game's names of slot 0's address, and the match
// copies of the two playing teams. A table's ROM offset is its console
// address minus its segment's delta.
#pragma once

#include <content/engine32_tables.hpp>
#include <content/team_tables.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/lineup_names.hpp>
#include <ovl_a/play_call_names.hpp>
#include <ovl_a/pre_play_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <cstdint>

namespace quarn::teamdata::tables {

// The two overlays' ROM offsets: each is loaded at the overlay region.
inline constexpr uint32_t match_rom = 0x93EC0;
inline constexpr uint32_t front_end_rom = 0xDE350;
inline constexpr uint32_t main_delta = boot::main_segment_code - boot::main_segment_rom;
inline constexpr uint32_t match_delta = main_segment::overlay_region - match_rom;
inline constexpr uint32_t front_end_delta = main_segment::overlay_region - front_end_rom;

// Main segment: the home and away uniforms, the versus screen's left logos
// and its right helmets (team numbers and image ids).
using main_segment::rom_home_uniforms;
using main_segment::rom_right_logo_teams;
using main_segment::rom_right_logos;
using main_segment::rom_second_uniforms;
// Each team's announcer pause on the versus screen (f32).
using main_segment::rom_team_call_lengths;
// Match overlay: the selector, the winner's pictures, the three end zones,
// the CPU's offence and defence play lists; the small logos are
// ovl_a::pre_play::rom_team_logos, beside the versus screen's.
using ovl_a::rom_defense_lists;
using ovl_a::rom_offense_lists;
using ovl_a::rom_team_board_table_a;
using ovl_a::rom_team_board_table_b;
using ovl_a::rom_team_board_table_c;
using ovl_a::rom_team_pictures;
using ovl_a::rom_team_return_choice;
// Front-end overlay: the title pictures' pairs, the uniform clashes, the
// rosters, the team records and the team list's names.
using ovl_b::rom_team_list_names;
using ovl_b::rom_team_records;
using ovl_b::rom_team_rosters;
using ovl_b::rom_team_title_pictures;
using ovl_b::uniform_clash_table;

inline constexpr uint32_t record_bytes = 100;
inline constexpr uint32_t player_bytes = 60;
inline constexpr uint32_t players_bytes = player_bytes * 16;
inline constexpr uint32_t art_pair_bytes = 8;
inline constexpr uint32_t uniform_bytes = 40;
inline constexpr uint32_t select_bytes = 16;
inline constexpr uint32_t cpu_off_bytes = 27;
inline constexpr uint32_t cpu_def_bytes = 9;
inline constexpr int game_teams = 31;
inline constexpr int game_helmets = 10;
inline constexpr int moved_helmets = 32;

// Where the moved layout keeps the tables the team record points to
// (main_segment::team_rosters and team_title_pictures), and where the cart
// keeps those of its 32nd team: after its packed tables.
inline constexpr uint32_t cart_last_players = engine32::tables.back().cart + engine32::tables.back().size * 32;
inline constexpr uint32_t cart_last_art_pair = cart_last_players + players_bytes;

// Team record fields.
inline constexpr uint32_t record_ratings = 0x00;
inline constexpr uint32_t record_zero = 0x0A;
inline constexpr uint32_t record_cpu_skill = 0x0C;
inline constexpr uint32_t record_nickname = 0x10;
inline constexpr uint32_t record_city = 0x30;
inline constexpr uint32_t record_abbr = 0x50;
inline constexpr uint32_t record_tail4 = 0x54;
inline constexpr uint32_t record_players = 0x58;
inline constexpr uint32_t record_logo = 0x5C;
inline constexpr uint32_t record_art_pair = 0x60;

// Player record fields.
inline constexpr uint32_t player_scale = 0x00;
inline constexpr uint32_t player_heavy = 0x04;
inline constexpr uint32_t player_skin = 0x08;
inline constexpr uint32_t player_number = 0x0C;
inline constexpr uint32_t player_misc = 0x10;
inline constexpr uint32_t player_zero = 0x14;
inline constexpr uint32_t player_call = 0x18;
inline constexpr uint32_t player_last = 0x1C;
inline constexpr uint32_t player_name2 = 0x2C;

// The match keeps copies of the two playing teams' records, and each
// side's team slot.
using main_segment::match_team_copies;
using main_segment::team_id;

// An art id as the game's tables store it.
constexpr uint32_t art_word(uint16_t id) { return 0x0A000000u | id; }

// Where the team record of the layout in force points for a slot.
uint32_t players_of(int slot);
uint32_t art_pair_of(int slot);

} // namespace quarn::teamdata::tables
