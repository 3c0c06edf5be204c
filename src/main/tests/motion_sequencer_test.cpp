// The program's own link reaches the motion sequencer: its section table
// lists the sequencer and its command handlers at their console addresses,
// so a script's commands dispatch through the game's command table and a
// player starts a script on an animation from the cache.
#include <main_segment/functions.hpp>

#include <dideve/overlays.hpp>
#include <quarn/game_entry.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <utility>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

TEST(MotionSequencer, ProgramSectionsResolveTheCommandsAndAPlayerStartsAScript) {
    quarn::register_overlays();
    dideve::overlays::init_overlays();
    load_overlays(main_segment::section_rom, static_cast<int32_t>(boot::main_segment_code), main_segment::section_size);
    const std::pair<uint32_t, dideve_func_t*> functions[] = {
        {0x8027CB0C, func_8027CB0C}, {0x8027CCE0, func_8027CCE0}, {0x8027E11C, func_8027E11C},
        {0x8027E0CC, func_8027E0CC}, {0x8027DC84, func_8027DC84}, {0x8027E6C0, func_8027E6C0},
        {0x8027FCE8, func_8027FCE8}, {0x80280808, func_80280808}, {0x8027DC98, func_8027DC98},
    };
    for (const auto& [vram, function] : functions)
        EXPECT_EQ(get_function(static_cast<int32_t>(vram)), function);

    // Animation 0 (2 frames, 1 joint) in the cache, idle; the command table
    // names the set-with-restart command 0x81 and the halt 0x82.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    constexpr uint32_t directory = 0x80620000;
    constexpr uint32_t block = 0x80630000;
    constexpr uint32_t player = 0x802D1590;
    constexpr uint32_t script = 0x806B0000;
    word(rdram, 0x802E9500) = directory;
    word(rdram, directory + 0x0) = 2;
    word(rdram, directory + 0x4) = 1;
    word(rdram, directory + 0x8) = 0x1100;
    word(rdram, directory + 0x10 + 0x8) = 0x1100 + 0x40;
    word(rdram, 0x802E04D0 + 0x0) = 0;
    word(rdram, 0x802E04D0 + 0x4) = block;
    word(rdram, 0x802E04D0 + 0x8) = 0x1104;
    word(rdram, 0x802E04D0 + 0x10) = 0x40;
    word(rdram, 0x802AA544 + 4 * 1) = 0x8027E0CC;
    word(rdram, 0x802AA544 + 4 * 2) = 0x8027DC84;
    const uint8_t bytes[] = {0x81, 0x00, 0x00, 0x00, 0x00, 0x03, 0x82};
    for (uint32_t i = 0; i < sizeof(bytes); ++i)
        byte(rdram, script + i) = bytes[i];
    word(rdram, 0x802A9B74) = 2;
    word(rdram, player + 0x30) = std::bit_cast<uint32_t>(1.0f);

    dideve_context ctx = velmor_test::make_call_context({player, script}, 0x80600000);
    func_8027CB0C(rdram, &ctx);
    const uint32_t channel = player + 0x4C;
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), 0x80600000u);
    EXPECT_EQ(word(rdram, channel + 0x10), 0u) << "animation 0";
    EXPECT_EQ(word(rdram, channel + 0x24), block) << "shared from the cache";
    EXPECT_EQ(word(rdram, channel + 0x28), 0u) << "frame 0 shown";
    EXPECT_EQ(word(rdram, channel + 0x18), 3u) << "held for 3 ticks";
    EXPECT_EQ(word(rdram, 0x802E04D0 + 0xC), 1u);
    EXPECT_EQ(word(rdram, player + 0x1A4), 0x40u);
    unload_overlays(static_cast<int32_t>(boot::main_segment_code), main_segment::section_size);
}

} // namespace
