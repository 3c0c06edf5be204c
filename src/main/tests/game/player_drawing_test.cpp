// The program's own link reaches the player figures: its section table
// lists them at their console addresses, so the passes' indirect calls find
// the render-state callbacks, and a player is drawn with the product's
// hooks and the neighbours the program links.
#include "../function_address.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <dideve/overlays.hpp>
#include <quarn/game_entry.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using dideve::memory::word;

TEST(PlayerDrawing, ProgramSectionsResolveTheFiguresAndDrawAPlayer) {
    quarn::register_overlays();
    dideve::overlays::init_overlays();
    load_overlays(main_segment::section_rom, static_cast<int32_t>(boot::main_segment_code), main_segment::section_size);
    dideve_func_t* const figures[] = {
        func_80255180, func_8027139C, func_802710F0, func_802712B8,
        func_80271324, func_80255E58, func_80280A10, func_80256580,
    };
    for (dideve_func_t* function : figures) {
        const uint32_t vram = quarn_test::address_of(function);
        ASSERT_NE(vram, 0u) << "in the main segment's function list";
        EXPECT_EQ(get_function(static_cast<int32_t>(vram)), function) << std::hex << vram;
    }

    // One player in view, of head variant 2 and highlighted: his passes call
    // the callbacks that switch culling off and on.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    constexpr uint32_t list = dideve::memory::console_base + 0x540000;
    constexpr uint32_t model = dideve::memory::console_base + 0x570000;
    constexpr uint32_t roster = dideve::memory::console_base + 0x562000;
    constexpr uint32_t stack_top = dideve::memory::console_base + 0x5F0000;
    word(rdram, boot::scene_list_head) = list;
    word(rdram, main_segment::player_count) = 1;
    word(rdram, main_segment::player_records + 0x1A4) = 0x2 | 0x400;
    word(rdram, main_segment::player_records + 0xB20) = 0xFFFFFFFF;
    word(rdram, main_segment::player_records + 0xB78) = roster;
    word(rdram, main_segment::draw_records + 0x04) = 2;
    word(rdram, main_segment::normal_models + 4 * 2) = model;
    word(rdram, model + 0x18) = main_segment::render_state_none;
    dideve_context ctx = velmor_test::make_call_context({main_segment::player_records}, stack_top);
    func_80255180(rdram, &ctx);

    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
    // A segment set by the real display-list code comes first, then the
    // pipe sync and the geometry mode of the passes.
    EXPECT_EQ(word(rdram, list) & 0xFFFF0000u, 0xDB060000u);
    EXPECT_EQ(word(rdram, list + 8), 0xE7000000u);
    EXPECT_EQ(word(rdram, list + 16), 0xD9D0F9FAu);
    uint32_t culling_off = 0;
    for (uint32_t at = list; at < word(rdram, boot::scene_list_head); at += 8)
        culling_off += word(rdram, at) == 0xD9FFFBFF ? 1 : 0;
    EXPECT_EQ(culling_off, 5u) << "skin, body, helmet, extra routine and untextured parts";
    unload_overlays(static_cast<int32_t>(boot::main_segment_code), main_segment::section_size);
}

} // namespace
