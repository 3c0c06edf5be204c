// The relocatable team tables: each one's game address of slot 0, its bytes
// per slot, and where the 32-team game and a cart image keep it (32 slots).
#pragma once

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/lineup_names.hpp>
#include <ovl_a/play_call_names.hpp>
#include <ovl_a/pre_play_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace quarn::engine32 {

struct Table {
    std::string_view name;
    uint32_t game;
    uint32_t size;
    uint32_t moved;
    uint32_t cart = 0;
};

namespace cart {

// The cart's table block takes the top of the game's main heap, which
// shrinks by its size; the tables lie packed at its start.
inline constexpr uint32_t block_size = 0x4000;
inline constexpr uint32_t block = boot::main_heap_memory + boot::main_heap_size - block_size;

// The tables with their cart addresses: packed one after another from the
// block's start, 32 slots each.
constexpr std::array<Table, 16> packed(std::array<Table, 16> tables) {
    uint32_t at = block;
    for (Table& table : tables) {
        table.cart = at;
        at += table.size * 32;
    }
    return tables;
}

} // namespace cart

// The moved layout packs the tables one after another too, except that it
// starts the right-helmet art list 64 bytes past the end of the slot list
// before it.
inline constexpr std::array<Table, 16> tables = cart::packed({{
    {"team", ovl_b::rom_team_records, 100, main_segment::team_records},
    {"select", ovl_b::rom_team_list_names, 16, ovl_b::team_list_names},
    {"uni_home", main_segment::rom_home_uniforms, 40, main_segment::home_uniforms},
    {"uni_away", main_segment::rom_second_uniforms, 40, main_segment::second_uniforms},
    {"vs_left", main_segment::rom_team_logos, 4, main_segment::team_logos},
    {"vs_pause", main_segment::rom_team_call_lengths, 4, main_segment::team_call_lengths},
    {"win", ovl_a::rom_team_pictures, 8, ovl_a::team_pictures},
    {"ez1", ovl_a::rom_team_board_table_a, 4, ovl_a::team_board_table_a},
    {"ez2", ovl_a::rom_team_board_table_b, 4, ovl_a::team_board_table_b},
    {"ez3", ovl_a::rom_team_board_table_c, 4, ovl_a::team_board_table_c},
    {"logo30", ovl_a::pre_play::rom_team_logos, 4, ovl_a::pre_play::team_logos},
    {"selector", ovl_a::rom_team_return_choice, 4, ovl_a::team_return_choice},
    {"cpu_off", ovl_a::rom_offense_lists, 27, ovl_a::offense_lists},
    {"cpu_def", ovl_a::rom_defense_lists, 9, ovl_a::defense_lists},
    {"vsr_team", main_segment::rom_right_logo_teams, 2, main_segment::right_logo_teams},
    {"vsr_id", main_segment::rom_right_logos, 4, main_segment::right_logos},
}});

// The table whose slot 0 lies at the game address, or null.
const Table* table_of(uint32_t game_address);

namespace cart {

// The cart address of a table given by its game address of slot 0; any
// other address unchanged.
uint32_t now(uint32_t game_address);

} // namespace cart

} // namespace quarn::engine32
