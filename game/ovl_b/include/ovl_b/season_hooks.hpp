// The product's season hooks that the game's own season code offers its work
// to first, with the calling conventions the product keeps: the Advanced and
// 32-team seasons reuse the season block and take over where they run, and
// the league tiebreakers may rank the standings and seeds instead of the
// game's own order.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// v0 = 1 with the week's 18 rows written at `output`, 0 for a week above 21.
uint32_t quarn_adv_build_week(uint8_t* rdram, uint32_t week, uint32_t output);
// The week's CPU skill table and skill flip seed, by the Advanced and the
// 32-team seasons' own rules.
void quarn_adv_cpu_skill(uint8_t* rdram, dideve_context* ctx);
void quarn_s32_cpu_skill(uint8_t* rdram, dideve_context* ctx);
// The Advanced season's whole week, run by the product in place of the
// game's own week driver; a0 points at the word of the player's port.
void quarn_adv_week_driver(uint8_t* rdram, dideve_context* ctx);
// Nonzero when the player's games are simulated too.
uint32_t quarn_adv_autosim();
// The number of clubs of a division in the 32-team season.
uint32_t quarn_s32_div_size(uint32_t division);
// Nonzero when the hook has written the division's six standings rows at
// `table`, or the twelve playoff seeds.
uint32_t quarn_season_standings(uint8_t* rdram, uint32_t table, uint32_t division);
uint32_t quarn_season_seeding(uint8_t* rdram);

// The Advanced season's layout of the season menus' screens, asked only
// while it runs: the console address of its eight division names, the y of
// the second conference's header as float bits, a division label's place
// (division in s1; a0 = x, a1 = y, a2 = z as float bits), the console
// address of the word holding a week's name, and a schedule line's columns
// (week in s4; s6 = opponent x, fp = week-name x, t1 = line offset).
uint32_t quarn_adv_div_names();
uint32_t quarn_adv_nfc_header_y();
void quarn_adv_div_menu_pos(uint8_t* rdram, dideve_context* ctx);
uint32_t quarn_adv_week_name(int32_t week);
void quarn_adv_schedule_column(uint8_t* rdram, dideve_context* ctx);
// The console address of a club's 16-byte list name.
uint32_t quarn_e32_list_name(int32_t slot);
}
