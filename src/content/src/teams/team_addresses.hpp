// Console addresses of the team tables, by the game address of slot 0, and
// of the match copies of the two playing teams. A table's ROM offset is its
// console address minus its segment's delta.
#pragma once

#include <content/team_tables.hpp>

#include <cstdint>

namespace quarn::teamdata::tables {

inline constexpr uint32_t main_delta = 0x802192E0;
inline constexpr uint32_t match_delta = 0x8025BFB0;
inline constexpr uint32_t front_end_delta = 0x80211B20;

// Main segment.
inline constexpr uint32_t uni_home = 0x8028AAB0;
inline constexpr uint32_t uni_away = 0x8028AF88;
inline constexpr uint32_t vs_left = 0x802836E4;
inline constexpr uint32_t vs_pause = 0x802AAFD8;
inline constexpr uint32_t vsr_team = 0x802836AC;
inline constexpr uint32_t vsr_id = 0x802836C0;
// Match overlay.
inline constexpr uint32_t selector = 0x80333D48;
inline constexpr uint32_t win = 0x8033460C;
inline constexpr uint32_t ez1 = 0x80335428;
inline constexpr uint32_t ez2 = 0x803354A4;
inline constexpr uint32_t ez3 = 0x80335520;
inline constexpr uint32_t cpu_off = 0x80336E20;
inline constexpr uint32_t cpu_def = 0x80337168;
inline constexpr uint32_t logo30 = 0x80337280;
// Front-end overlay.
inline constexpr uint32_t art_pair = 0x8032D5E0;
inline constexpr uint32_t clash = 0x8032D6D8;
inline constexpr uint32_t players = 0x80330BCC;
inline constexpr uint32_t team = 0x8033800C;
inline constexpr uint32_t select = 0x80338E68;

// Where the moved layout keeps the tables the team record points to, and
// where the cart keeps those of its 32nd team.
inline constexpr uint32_t moved_players = 0x80710000;
inline constexpr uint32_t moved_art_pair = 0x80718000;
inline constexpr uint32_t cart_last_players = 0x800F0940;
inline constexpr uint32_t cart_last_art_pair = 0x800F0D00;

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
inline constexpr uint32_t match_copies = 0x802E9408;
inline constexpr uint32_t side_slots = 0x802EA434;

// An art id as the game's tables store it.
constexpr uint32_t art_word(uint16_t id) { return 0x0A000000u | id; }

// Where the team record of the layout in force points for a slot.
uint32_t players_of(int slot);
uint32_t art_pair_of(int slot);

} // namespace quarn::teamdata::tables
