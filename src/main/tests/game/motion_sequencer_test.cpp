// The program's own link reaches the motion sequencer: its section table
// lists the sequencer and its command handlers at their console addresses,
// so a script's commands dispatch through the game's command table and a
// player starts a script on an animation from the cache.
#include "../function_address.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <dideve/overlays.hpp>
#include <quarn/game_entry.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

TEST(MotionSequencer, ProgramSectionsResolveTheCommandsAndAPlayerStartsAScript) {
    quarn::register_overlays();
    dideve::overlays::init_overlays();
    load_overlays(main_segment::section_rom, static_cast<int32_t>(boot::main_segment_code), main_segment::section_size);
    dideve_func_t* const functions[] = {
        func_8027CB0C, func_8027CCE0, func_8027E11C, func_8027E0CC, func_8027DC84,
        func_8027E6C0, func_8027FCE8, func_80280808, func_8027DC98,
    };
    for (dideve_func_t* function : functions) {
        const uint32_t vram = quarn_test::address_of(function);
        ASSERT_NE(vram, 0u) << "in the main segment's function list";
        EXPECT_EQ(get_function(static_cast<int32_t>(vram)), function) << std::hex << vram;
    }

    // Animation 0 (2 frames, 1 joint) in the cache, idle; the command table
    // names the set-with-restart command 0x81 and the halt 0x82.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    constexpr uint32_t directory = dideve::memory::console_base + 0x620000;
    constexpr uint32_t block = dideve::memory::console_base + 0x630000;
    constexpr uint32_t script = dideve::memory::console_base + 0x6B0000;
    constexpr uint32_t stack_top = dideve::memory::console_base + 0x5F0000;
    word(rdram, main_segment::anim_directory) = directory;
    word(rdram, directory + 0x0) = 2;
    word(rdram, directory + 0x4) = 1;
    word(rdram, directory + 0x8) = 0x1100;
    word(rdram, directory + 0x10 + 0x8) = 0x1100 + 0x40;
    word(rdram, main_segment::anim_cache + 0x0) = 0;
    word(rdram, main_segment::anim_cache + 0x4) = block;
    word(rdram, main_segment::anim_cache + 0x8) = 0x1104;
    word(rdram, main_segment::anim_cache + 0x10) = 0x40;
    word(rdram, main_segment::command_table + 4 * 1) = 0x8027E0CC;
    word(rdram, main_segment::command_table + 4 * 2) = 0x8027DC84;
    const uint8_t bytes[] = {0x81, 0x00, 0x00, 0x00, 0x00, 0x03, 0x82};
    for (uint32_t i = 0; i < sizeof(bytes); ++i)
        byte(rdram, script + i) = bytes[i];
    word(rdram, main_segment::frame_step) = 2;
    word(rdram, main_segment::player_records + 0x30) = std::bit_cast<uint32_t>(1.0f);

    dideve_context ctx = velmor_test::make_call_context({main_segment::player_records, script}, stack_top);
    func_8027CB0C(rdram, &ctx);
    const uint32_t channel = main_segment::player_records + 0x4C;
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
    EXPECT_EQ(word(rdram, channel + 0x10), 0u) << "animation 0";
    EXPECT_EQ(word(rdram, channel + 0x24), block) << "shared from the cache";
    EXPECT_EQ(word(rdram, channel + 0x28), 0u) << "frame 0 shown";
    EXPECT_EQ(word(rdram, channel + 0x18), 3u) << "held for 3 ticks";
    EXPECT_EQ(word(rdram, main_segment::anim_cache + 0xC), 1u);
    EXPECT_EQ(word(rdram, main_segment::player_records + 0x1A4), 0x40u);
    unload_overlays(static_cast<int32_t>(boot::main_segment_code), main_segment::section_size);
}

} // namespace
