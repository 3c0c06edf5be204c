/*
 * Plants the teams, texts, positions and models that the team picker and the team select screen
 * read, and reads a picked name back. plant_team_select_scene starts with plant_picker_scene and
 * adds to it, so a test calls one or the other. Game routines run on the console during planting,
 * because some words must hold what those routines return or set up. middle_name goes the other
 * way, from a text handle in RAM to its sprite and from there to the string.
 */
#include "picker_scene.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <main_segment/functions.hpp>
#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <bit>
#include <cstdio>

namespace selection_test {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

namespace {

// 31 records of 100 bytes end at 0x80720C1C, just under the list names. The team blocks likewise
// end at 0x80567C00, below the model records, and those below the heap.
constexpr uint32_t team_table = 0x80720000;
constexpr uint32_t list_names = 0x80720C80;
constexpr uint32_t team_blocks = 0x80560000; // 0x400 a team: room for the 960-byte player table

constexpr uint32_t small_font_descriptor = 0x806F2000;
constexpr uint32_t screen_heap = 0x80580000;
constexpr uint32_t screen_heap_size = 0x10000;
constexpr uint32_t model_records = 0x80570000;
constexpr uint32_t empty_routine = 0x802556DC;

} // namespace

void plant_picker_scene(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    console.call_on_console_thread(func_8025A19C);
    console.call_on_console_thread(func_80279100, {small_font_descriptor, 3});
    for (uint32_t team = 0; team < 31; ++team) {
        const uint32_t record = team_table + 100 * team;
        // Each team gets the values 0 to 5 rotated by its number, so neighbours differ: team 4 has
        // 4, 5, 0, 1, 2, 3. Team 10 has the same row again.
        for (uint32_t i = 0; i < 6; ++i)
            half(rdram, record + 2 * i) = static_cast<uint16_t>((team + i) % 6);
        const uint32_t block = team_blocks + 0x400 * team;
        word(rdram, record + 0x58) = block;
        word(rdram, record + 0x5C) = screen_test::picture(team % 8);
        // Sixteen players with numbers in binary-coded decimal; the third
        // is the one the panel shows.
        for (uint32_t player = 0; player < 16; ++player)
            word(rdram, block + 60 * player + 0x0C) = 0x10 + player;
        // 0xC0 is 60 * 3 + 0x0C, the number word of the player at index 3, so this has to follow
        // the loop, which put 0x13 there. Team 23 gets 0x23, which ties the number shown to the
        // team.
        word(rdram, block + 0xC0) = team < 10 ? team : 0x10 * (team / 10) + team % 10;
        ram.write_string(block + 0xD0, "CITY");
        char name[8];
        std::snprintf(name, sizeof name, "T%02u", team);
        ram.write_string(list_names + 16 * team, name);
    }
    ram.write_string(0x8033914C, "%s");
    ram.write_string(0x80339154, "%d-%d");
    ram.write_string(0x80339160, "%d-%d %s");
    ram.write_string(0x8033916C, "%d");
    ram.write_string(0x80339174, "%d %s");
    for (uint32_t name : {0x80339180u, 0x80339188u, 0x80339190u})
        ram.write_string(name, "PICK");
    for (uint32_t side = 0; side < 2; ++side)
        single(rdram, 0x8032DEB0 + 4 * side) = side == 0 ? 100.0f : 360.0f;
    // The rows go down by 20 from 300, which puts row 3, the middle one that middle_name reads, at
    // 240.
    for (uint32_t row = 0; row < 7; ++row)
        single(rdram, 0x8032DEB8 + 4 * row) = 300.0f - 20.0f * static_cast<float>(row);
    for (uint32_t k = 0; k < 12; ++k)
        word(rdram, 0x8032DE80 + 4 * k) = screen_test::picture(20 + k);
    for (uint32_t k = 0; k < 32; ++k)
        single(rdram, main_segment::team_panel_positions + 4 * k) = 120.0f;
    for (uint32_t i = 0; i < 9; ++i)
        word(rdram, 0x80283BF8 + 4 * i) = screen_test::picture(40 + i);
    // The figures' first animations stop at once (the motion commands'
    // halt), so that they stand as set up.
    word(rdram, 0x802AA544 + 4 * 2) = 0x8027DC84;
    for (uint32_t animation : {0x8026AC64u, 0x8026AC51u})
        byte(rdram, animation) = 0x82;
    // No logo objects, text handles or bars from an earlier screen.
    for (uint32_t k = 0; k < 2; ++k)
        word(rdram, 0x8032DEEC + 4 * k) = 0;
}

void plant_team_select_scene(main_test::MainConsole& console) {
    plant_picker_scene(console);
    uint8_t* rdram = console.rdram();
    console.ram().write_string(0x80339058, "FILE0001");
    // The word keeps what the heap routine returns, so the routine has to run on the console
    // before the screen can load its file.
    word(rdram, boot::arena_b_heap) = console.call(func_80002390, {screen_heap, screen_heap_size, 16, 16});
    for (uint32_t k = 0; k < 5; ++k)
        console.ram().write_string(0x80339094 + 12 * k, "LINE");
    // With its terminator the word takes seven bytes, which fits the eight between these
    // addresses.
    for (uint32_t name : {0x803390D0u, 0x803390D8u, 0x803390E0u, 0x803390E8u, 0x803390F0u, 0x803390F8u})
        console.ram().write_string(name, "SELECT");
    // The figures are drawn among the fourteen players of a match, with
    // models whose display lists are plain numbers and whose extra routine
    // is an empty one of the game's.
    word(rdram, main_segment::player_count) = 14;
    for (uint32_t weight = 0; weight < 2; ++weight)
        for (uint32_t variant = 0; variant < 3; ++variant) {
            const uint32_t record = model_records + 0x80 * weight + 0x20 * variant;
            word(rdram, (weight == 0 ? main_segment::normal_models : main_segment::heavy_models) + 4 * variant) =
                record;
            // Weight, variant and part each have their own digit, so a drawn list names its model:
            // weight 1, variant 2, part 3 is 0x06001203.
            for (uint32_t part = 0; part < 6; ++part)
                word(rdram, record + 4 * part) = 0x06000000 | weight << 12 | variant << 8 | part;
            word(rdram, record + 0x18) = empty_routine;
        }
}

std::string middle_name(uint8_t* rdram, uint32_t side) {
    dideve_context ctx{};
    // The handles lie in pairs, one per side, eight bytes a row; row 3 is the middle. The routine
    // takes the handle in r4 and leaves the sprite in r2, 0 when there is none.
    ctx.r4 = word(rdram, 0x8032DEF4 + 8 * 3 + 4 * side);
    func_8027A960(rdram, &ctx);
    const auto sprite = static_cast<uint32_t>(ctx.r2);
    if (sprite == 0)
        return "";
    for (const menu_test::Text& text : menu_test::texts_of(rdram, 0x667 + side))
        if (text.sprite == sprite)
            return text.string;
    return "";
}

} // namespace selection_test
