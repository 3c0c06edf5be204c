// The relocatable team tables: each one's game address of slot 0, its bytes
// per slot, and where the 32-team game and a cart image keep it (32 slots).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quarn::engine32 {

struct Table {
    std::string_view name;
    uint32_t game;
    uint32_t size;
    uint32_t moved;
    uint32_t cart;
};

// Both relocated layouts pack the tables one after another, except that the
// moved layout starts the right-helmet art list 64 bytes past the end of the
// slot list before it; the cart packs the two lists together.
inline constexpr std::array<Table, 16> tables{{
    {"team", 0x8033800C, 100, 0x80720000, 0x800EE700},
    {"select", 0x80338E68, 16, 0x80720C80, 0x800EF380},
    {"uni_home", 0x8028AAB0, 40, 0x80720E80, 0x800EF580},
    {"uni_away", 0x8028AF88, 40, 0x80721380, 0x800EFA80},
    {"vs_left", 0x802836E4, 4, 0x80721880, 0x800EFF80},
    {"vs_pause", 0x802AAFD8, 4, 0x80721900, 0x800F0000},
    {"win", 0x8033460C, 8, 0x80721980, 0x800F0080},
    {"ez1", 0x80335428, 4, 0x80721A80, 0x800F0180},
    {"ez2", 0x803354A4, 4, 0x80721B00, 0x800F0200},
    {"ez3", 0x80335520, 4, 0x80721B80, 0x800F0280},
    {"logo30", 0x80337280, 4, 0x80721C00, 0x800F0300},
    {"selector", 0x80333D48, 4, 0x80721C80, 0x800F0380},
    {"cpu_off", 0x80336E20, 27, 0x80721D00, 0x800F0400},
    {"cpu_def", 0x80337168, 9, 0x80722060, 0x800F0760},
    {"vsr_team", 0x802836AC, 2, 0x80722180, 0x800F0880},
    {"vsr_id", 0x802836C0, 4, 0x80722200, 0x800F08C0},
}};

// The table whose slot 0 lies at the game address, or null.
const Table* table_of(uint32_t game_address);

namespace cart {

// The cart address of a table given by its game address of slot 0; any
// other address unchanged.
uint32_t now(uint32_t game_address);

} // namespace cart

} // namespace quarn::engine32
