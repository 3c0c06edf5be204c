// The boot's routines and overlay switching on crafted RAM: the screen
// resource lists, the camera clip record, the saved-data reset, the frame
// clock, the start-up checks that pass, and the overlay loaders copying the
// right sections from a synthetic ROM (or only tearing down).
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/names.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <dideve/rom.hpp>
#include <divederirid/message_queues.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
namespace ms = main_segment;
using Calls = std::vector<std::string>;

// Both overlays loaded here go to this one address, so each load overwrites the start of the other
// and the bytes found here tell which one is in place.
constexpr uint32_t overlay_address = 0x802EFE70;
constexpr uint32_t front_end_rom = 0xDE350;
constexpr uint32_t tournament_rom = 0x129A90;

// The shifted term keeps the pattern from simply repeating every 256 bytes, so a copy from a wrong
// offset shows. The two sections start differently: offset 0xDE350 gives 0x30 + 0xBC = 0xEC, while
// 0x129A90 gives 0xF0 + 0x53, cut to 0x43.
uint8_t rom_byte(uint32_t offset) { return static_cast<uint8_t>(offset * 7 + (offset >> 11)); }

class BootAndOverlays : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // The loader test expects this list to be empty at first and then reads its entry 0, so no
        // copy from earlier work may remain in it.
        boot_test::fakes().code_dmas.clear();
        // The start-up creates the transfer queue the copies wait on.
        osCreateMesgQueue(rdram(), static_cast<int32_t>(boot::dma_queue),
                          static_cast<int32_t>(boot::dma_queue_messages), 1);
    }

    uint8_t* rdram() { return console.rdram(); }
    std::vector<uint8_t> synthetic_rom() {
        // The size has to cover both sections: the front end runs from 0xDE350 for 0x4B740 bytes
        // up to 0x129A90, where the tournament screens start, and these end at 0x12E860.
        std::vector<uint8_t> rom(0x130000);
        for (uint32_t i = 0; i < rom.size(); ++i)
            rom[i] = rom_byte(i);
        return rom;
    }
    Calls& flow_calls() { return engine_test::engine().flow_calls; }
    bool front_of_overlay_is(uint32_t rom) {
        // Comparing 64 bytes is enough to tell the two sections apart; the length of a copy is
        // checked through the recorded transfer instead.
        for (uint32_t i = 0; i < 64; ++i) {
            if (byte(rdram(), overlay_address + i) != rom_byte(rom + i))
                return false;
        }
        return true;
    }

    MainConsole console{};
};

TEST_F(BootAndOverlays, ResourceListFollowsTheLayoutAndTheGameMode) {
    // The order matters: a list's position decides its font id, so the attract lists give 20 and
    // 21 and the game lists 22 and 23.
    const uint32_t lists[] = {ms::resource_lists_attract, ms::resource_lists_attract_variant, ms::resource_lists_game,
                              ms::resource_lists_game_variant};
    // Each list loads one font, id 20 + its position, then ends.
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t descriptor = 0x806F1000 + 0x100 * k;
        word(rdram(), descriptor + ms::font_descriptor::magic) = ms::font_descriptor::magic_value;
        word(rdram(), descriptor + ms::font_descriptor::sheet_image) = 0x0A000005;
        // A list is made of pairs, a descriptor's address and the id to load it under, and a zero
        // in place of the address ends it.
        word(rdram(), lists[k]) = descriptor;
        word(rdram(), lists[k] + 4) = 20 + k;
        word(rdram(), lists[k] + 8) = 0;
    }
    console.start_image_files({{4, {.format = 17, .width = 256, .height = 64}}});
    struct Case {
        uint32_t variant;
        uint32_t mode;
        uint32_t font;
    };
    // Modes 0 and 0xFFFFFFFF, which is -1 when signed, take the attract lists, while 2 and 5 take
    // the game lists. The variant then picks within the pair: variant 1 with mode 5 reads the last
    // list and loads font 23.
    const Case cases[] = {
        {0, 0, 20}, {0, 0xFFFFFFFF, 20}, {1, 0, 21}, {1, 0xFFFFFFFF, 21}, {0, 2, 22}, {1, 5, 23},
    };
    for (const Case& test : cases) {
        // Fonts from the previous case must be gone first, because the loop below also expects the
        // other three ids to be absent.
        console.call(func_8027955C);
        word(rdram(), ms::alt_layout_flag) = test.variant;
        word(rdram(), ms::game_phase) = test.mode;
        console.call_on_console_thread(func_80249C6C);
        for (uint32_t font = 20; font < 24; ++font)
            EXPECT_EQ(console.call(func_80279428, {font}) != 0, font == test.font)
                << test.variant << " " << test.mode << ": font " << font;
    }
}

TEST_F(BootAndOverlays, ClipRecordSavedDataResetFrameClockAndPassingChecks) {
    const uint32_t record = 0x806F2000;
    // The fill makes the zeros that the routine has to write distinguishable from words it never
    // touched.
    for (uint32_t i = 0; i < 12; ++i)
        word(rdram(), record + 4 * i) = 0xEEEEEEEE;
    // The context is built by hand because the registers the routine leaves behind are checked as
    // well as the record.
    dideve_context ctx = velmor_test::make_call_context({record}, boot_test::test_stack_top);
    func_80248F00(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 3000u);
    EXPECT_EQ(ctx.f0.fl, 1.0f);
    EXPECT_EQ(ctx.f2.fl, 1000.0f);
    EXPECT_EQ(ctx.f4.fl, 0.1f);
    // The record mixes floats and integers, so it is compared as raw words: 1.0f is expected as
    // 0x3F800000, while 10 and 3000 are plain integers.
    const std::vector<uint32_t> expected = {0,
                                            0,
                                            std::bit_cast<uint32_t>(1000.0f),
                                            0,
                                            0,
                                            0,
                                            0,
                                            std::bit_cast<uint32_t>(1.0f),
                                            std::bit_cast<uint32_t>(0.1f),
                                            10,
                                            3000,
                                            std::bit_cast<uint32_t>(1.0f)};
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(word(rdram(), record + 4 * i), expected[i]) << i;

    // Each default byte holds its offset plus one, so finding 72 at offset 71 shows that the copy
    // reached the last of the 72 bytes.
    for (uint32_t i = 0; i < 72; ++i) {
        byte(rdram(), ms::default_best_marks + i) = static_cast<uint8_t>(i + 1);
        byte(rdram(), ms::best_marks + i) = 0xAA;
    }
    // Only the last bytes of the 1920-byte and 240-byte blocks are marked, which shows that the
    // clearing runs to the end of both.
    byte(rdram(), ms::saved_player_records + 1919) = 0x12;
    byte(rdram(), ms::port_player_records + 239) = 0x34;
    EXPECT_EQ(console.call(func_8024A0A0), 0u);
    EXPECT_EQ(byte(rdram(), ms::best_marks + 71), 72u);
    EXPECT_EQ(byte(rdram(), ms::saved_player_records + 1919), 0u);
    EXPECT_EQ(byte(rdram(), ms::port_player_records + 239), 0u);
    // These record bytes are reset to 0xFF, unlike the player records above, which are reset to
    // zero.
    EXPECT_EQ(byte(rdram(), ms::record_bytes_a + 31), 0xFFu);
    EXPECT_EQ(byte(rdram(), ms::record_bytes_b), 0xFFu);
    EXPECT_EQ(word(rdram(), 0x802B8A40), 0x7AB8u) << "the save file's descriptor is set up";

    // One call moves the counter on by two, from 7 to 9.
    word(rdram(), ms::frame_counter) = 7;
    console.call(func_80249D08);
    EXPECT_EQ(word(rdram(), ms::frame_counter), 9u);

    // The checks return when they pass: no screen, no sleep.
    for (uint32_t type : {1u, 2u}) {
        word(rdram(), boot::tv_type) = type;
        console.call(func_80249D20);
    }
    // Only port 2 is flagged, so the check has to accept a controller in a port other than the
    // first.
    byte(rdram(), boot::port_flags + 2) = 1;
    console.call(func_80249ECC);
    EXPECT_EQ(word(rdram(), boot::foreground_list_2), 0u) << "no message screen";
    EXPECT_EQ(std::ranges::count(boot_test::fakes().calls, "stop 0"), 0);
}

TEST_F(BootAndOverlays, LoadersCopyTheRightSectionAndATeardownIsAllWhenItIsThere) {
    dideve::set_rom_contents(synthetic_rom());
    // The steps below build on each other through this word: 1 stands for the front end and 3 for
    // the tournament screens, and each loader compares or updates it.
    word(rdram(), ms::loaded_overlay) = 1;
    word(rdram(), boot::camera_function) = 0x1234;
    console.call_on_console_thread(load_overlay_b);
    EXPECT_TRUE(boot_test::fakes().code_dmas.empty()) << "the front end is there already";
    EXPECT_EQ(word(rdram(), boot::camera_function), 0x1234u);
    EXPECT_TRUE(flow_calls().empty());

    // The tournament screens: code and data, no bytes cleared behind them.
    word(rdram(), overlay_address + 0x4DD0) = 0x5EED;
    console.call_on_console_thread(load_overlay_c);
    ASSERT_EQ(boot_test::fakes().code_dmas.size(), 1u);
    EXPECT_EQ(boot_test::fakes().code_dmas[0].rom, tournament_rom);
    EXPECT_EQ(boot_test::fakes().code_dmas[0].destination, overlay_address);
    EXPECT_EQ(boot_test::fakes().code_dmas[0].size, 0x4DD0u);
    EXPECT_TRUE(front_of_overlay_is(tournament_rom));
    // This word lies directly behind the 0x4DD0 bytes copied, so its mark survives only if neither
    // the copy nor a clearing runs past the section.
    EXPECT_EQ(word(rdram(), overlay_address + 0x4DD0), 0x5EEDu);
    EXPECT_EQ(word(rdram(), ms::loaded_overlay), 3u);
    // This is the address of the clip record routine called in the test above; an actual load
    // installs it in place of the 0x1234 planted earlier.
    EXPECT_EQ(word(rdram(), boot::camera_function), 0x80248F00u);
    EXPECT_EQ(word(rdram(), boot::requested_arena_layout), 1u);

    // Back to the front end from the tournament screens: no game file to
    // close; its uninitialised data cleared.
    word(rdram(), 0x8033B5B0) = 0xAAAA;
    // The cleared area starts where the copied bytes end, at 0x802EFE70 + 0x4B740 = 0x8033B5B0,
    // and is 0x5400 bytes long. The word at 0x53FC is therefore the last one cleared, and the word
    // at 0x5400 must keep its value.
    word(rdram(), 0x8033B5B0 + 0x53FC) = 0xBBBB;
    word(rdram(), 0x8033B5B0 + 0x5400) = 0xCCCC;
    console.call_on_console_thread(load_overlay_b);
    // The list still holds the tournament copy, so the newest transfer is read from its end.
    EXPECT_EQ(boot_test::fakes().code_dmas.back().rom, front_end_rom);
    EXPECT_EQ(boot_test::fakes().code_dmas.back().size, 0x4B740u);
    EXPECT_TRUE(front_of_overlay_is(front_end_rom));
    EXPECT_EQ(word(rdram(), 0x8033B5B0), 0u);
    EXPECT_EQ(word(rdram(), 0x8033B5B0 + 0x53FC), 0u);
    EXPECT_EQ(word(rdram(), 0x8033B5B0 + 0x5400), 0xCCCCu);
    EXPECT_EQ(word(rdram(), ms::loaded_overlay), 1u);
    EXPECT_TRUE(flow_calls().empty());
}

} // namespace
