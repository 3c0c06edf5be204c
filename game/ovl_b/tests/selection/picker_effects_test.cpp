// A team picker's confirmation effects and the timed button wait, headless
// on the real process manager: the burst over the chosen name, which frees
// only its own port bit, the fade of a side's outer names, and how long the
// wait sleeps.
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "selection_hooks_fake.hpp"

#include <ovl_b/functions.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using main_test::call_game;
using screen_test::picture;

constexpr uint32_t confirmed_ports = 0x802E2180;
constexpr uint32_t burst_pictures = 0x80283BF8;
constexpr uint32_t burst_owner = 20022;
constexpr uint32_t row_texts = 0x8032DEF4;
constexpr uint32_t row_format = 0x806F0200;
constexpr uint32_t fade_block = 0x806F0300;

class PickerEffects : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        selection_test::reset_hooks();
        console.load_overlay(main_test::Overlay::front_end);
        // The nine pictures are all different, so a change of frame can be seen as a change of the
        // sprite's image.
        for (uint32_t i = 0; i < 9; ++i)
            word(rdram(), burst_pictures + 4 * i) = picture(1 + i);
        console.ram().write_string(row_format, "ROW");
    }
};

// What the tick callback has noted of one burst. A tick of 0 means not seen yet.
struct BurstSeen {
    uint32_t first_tick = 0;   // the tick its sprite was first there
    uint32_t cleared_tick = 0; // the tick its port bit was cleared
    std::vector<uint32_t> pictures;
    menu_test::Sprite sprite{};
};

TEST_F(PickerEffects, TwoBurstsRunSideBySideAndEachFreesItsOwnBit) {
    half(rdram(), confirmed_ports) = 0b0111; // bit 0 is no burst's
    std::map<uint32_t, BurstSeen> seen;      // by port bit
    each_tick = [&](uint32_t tick) {
        // Both bursts tag their sprites with the same owner, so the depth tells them apart: a
        // burst sits at 10 plus its port bit, which makes z 11 bit 1 and z 12 bit 2.
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), burst_owner)) {
            BurstSeen& burst = seen[static_cast<uint32_t>(sprite.z - 10.0f)];
            if (burst.first_tick == 0) {
                burst.first_tick = tick;
                burst.sprite = sprite;
            }
            // A picture is noted only when it differs from the last one, so three ticks of the
            // same frame give one entry.
            if (burst.pictures.empty() || burst.pictures.back() != sprite.image)
                burst.pictures.push_back(sprite.image);
        }
        // Indexing the map creates an entry for a bit without a sprite, and its first_tick of 0 is
        // what the later assertion catches.
        for (uint32_t bit : {1u, 2u})
            if (seen[bit].cleared_tick == 0 && (half(rdram(), confirmed_ports) >> bit & 1) == 0)
                seen[bit].cleared_tick = tick;
    };
    const uint32_t ticks = run([](uint8_t* memory, dideve_context* ctx) {
        // Blocks x, y, owner, port bit, as a team picker starts them.
        call_game(memory, ctx, func_802740D4, {screen_test::test_process_name, 600, 0x802F5740, 100}, {60, 0x4E36, 1});
        // 0x4E36 is 20022, the burst_owner the callback searches for.
        call_game(memory, ctx, func_802740D4, {screen_test::test_process_name, 600, 0x802F5740, 380}, {70, 0x4E36, 2});
        // The mask leaves out bit 0, which no burst clears; waiting on it would never end.
        // Sleeping a tick at a time lets the bursts run.
        while ((half(memory, confirmed_ports) & 0b0110) != 0)
            call_game(memory, ctx, process_sleep, {1});
    });
    EXPECT_EQ(half(rdram(), confirmed_ports), 0b0001) << "each burst clears only its own bit";
    // The screen ends in the tick the last bit is cleared.
    for (uint32_t bit : {1u, 2u})
        if (seen[bit].cleared_tick == 0)
            seen[bit].cleared_tick = ticks;
    const std::vector<uint32_t> frames = {picture(1), picture(2), picture(3), picture(4), picture(5),
                                          picture(6), picture(7), picture(8), picture(9)};
    const struct {
        uint32_t bit;
        float x;
        float y;
    } bursts[] = {{1, 100.0f, 60.0f}, {2, 380.0f, 70.0f}};
    for (const auto& b : bursts) {
        const BurstSeen& burst = seen[b.bit];
        ASSERT_NE(burst.first_tick, 0u) << "burst " << b.bit;
        EXPECT_EQ(burst.cleared_tick - burst.first_tick, 27u) << "nine frames of three ticks";
        ASSERT_EQ(burst.pictures.size(), frames.size()) << "a picture a frame";
        // Images are compared by their distance from the first one, so the test checks the steps
        // between frames and not the first picture's own value.
        for (uint32_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(burst.pictures[i] - burst.pictures[0], frames[i] - frames[0]) << "frame " << i;
        EXPECT_EQ(burst.sprite.x, b.x);
        EXPECT_EQ(burst.sprite.y, b.y);
        EXPECT_EQ(single(rdram(), burst.sprite.record + 0x54), 2.0f);
        EXPECT_EQ(single(rdram(), burst.sprite.record + 0x58), 2.4f);
        EXPECT_NE(half(rdram(), burst.sprite.record + 0xBA) & 4, 0);
    }
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), burst_owner).empty()) << "the bursts delete their sprites";
}

// The text objects of the seven rows of each side.
std::vector<uint32_t> row_objects(uint8_t* rdram, uint32_t side) {
    // The table holds two words a row, one for each side, so row 3 of side 1 is at offset 28. Each
    // word goes in as r4, and the text's object comes back in r2.
    std::vector<uint32_t> objects;
    for (uint32_t row = 0; row < 7; ++row) {
        dideve_context ctx{};
        ctx.r4 = word(rdram, row_texts + 8 * row + 4 * side);
        func_8027A960(rdram, &ctx);
        objects.push_back(static_cast<uint32_t>(ctx.r2));
    }
    return objects;
}

// Sets up seven texts for each side, fades side 1 and follows the colour of its first row tick by
// tick. At the end it compares all fourteen texts with what they showed before the fade.
TEST_F(PickerEffects, TheFadeDimsTheSidesOuterNamesInTwentyTicks) {
    constexpr uint32_t side = 1;
    word(rdram(), fade_block) = side;
    std::vector<uint32_t> colours; // of the first outer row, as the ticks go
    std::map<uint32_t, uint32_t> untouched;
    each_tick = [&](uint32_t) {
        const uint32_t colour = word(rdram(), row_objects(rdram(), side)[0] + 0xD0);
        // Only changes are kept, so a tick that left the colour alone would shorten the list and
        // fail the comparison with the twenty expected steps.
        if (colours.empty() || colours.back() != colour)
            colours.push_back(colour);
    };
    const uint32_t ticks = run([&](uint8_t* memory, dideve_context* ctx) {
        for (uint32_t s = 0; s < 2; ++s)
            for (uint32_t row = 0; row < 7; ++row) {
                call_game(memory, ctx, func_802796A4, {4});
                call_game(memory, ctx, func_80279670, {10, 20 * row, 0x3F800000});
                word(memory, row_texts + 8 * row + 4 * s) = call_game(memory, ctx, func_8027A374, {row_format});
            }
        // Earlier colours of the side's own rows make no difference.
        word(memory, row_objects(memory, side)[1] + 0xD0) = 0x12345678;
        // The colours are taken once all texts exist and before the fade starts. They are kept by
        // object address, and the checks use them for the middle row and the other side.
        for (uint32_t s = 0; s < 2; ++s)
            for (uint32_t object : row_objects(memory, s))
                untouched[object] = word(memory, object + 0xD0);
        call_game(memory, ctx, ovl_b_func_802F83C0, {fade_block});
    });
    EXPECT_EQ(ticks, 21u) << "twenty ticks of fading, then the process ends";
    std::vector<uint32_t> expected;
    // Each step takes 2 from red, green and blue and leaves the top byte alone: the first colour
    // is 0xFFAEAEAE, and after twenty steps 0xB0 less 0x28 gives 0xFF888888.
    for (uint32_t k = 1; k <= 20; ++k)
        expected.push_back(0xFFB0B0B0 - k * 0x00020202);
    EXPECT_EQ(colours, expected);
    const std::vector<uint32_t> faded = row_objects(rdram(), side);
    for (uint32_t row = 0; row < 7; ++row) {
        const uint32_t object = faded[row];
        // Row 3 has three rows on either side and is the one the fade passes over.
        if (row == 3) {
            EXPECT_EQ(word(rdram(), object + 0xD0), untouched[object]) << "the middle row stays";
            continue;
        }
        // Row 1 also ends at this colour although it began at 0x12345678, so the fade sets its
        // colours and does not subtract from what it finds.
        EXPECT_EQ(word(rdram(), object + 0xD0), 0xFF888888u) << "row " << row;
        EXPECT_EQ(byte(rdram(), object + 0xBC), 5) << "row " << row;
    }
    for (uint32_t object : row_objects(rdram(), 0))
        EXPECT_EQ(word(rdram(), object + 0xD0), untouched[object]) << "the other side stays";
}

TEST_F(PickerEffects, TheWaitSleepsItsFixedPartAndStopsAtAButton) {
    // Runs the wait for port 2 with the given lengths of its two parts and returns the ticks of
    // the whole run.
    const auto ticks_of = [&](uint32_t fixed, uint32_t interruptible) {
        return run([=](uint8_t* memory, dideve_context* ctx) {
            call_game(memory, ctx, ovl_b_func_802F56C4, {2, fixed, interruptible});
        });
    };
    // A wait of 1 and 1 adds no sleep, so its run is the base. Each part sleeps one tick less than
    // its length: 3 and 5 give 2 + 4 ticks more than this.
    const uint32_t baseline = ticks_of(1, 1);
    const struct {
        int32_t fixed;
        int32_t interruptible;
        int32_t pressed_port; // -1 none
        // The lengths 0 and 0 take as long as 1 and 1, so a part of zero neither shortens the run
        // nor wraps round to a huge count.
        uint32_t sleeps;
    } cases[] = {
        {1, 1, -1, 0},     {0, 0, -1, 0},    {4, 1, -1, 3},
        {3, 5, -1, 2 + 4}, {3, 5, 2, 2 + 1}, // the button ends the second part after one tick
        {1, 1, 2, 0},                        // a second part of one tick tests no button
        {2, 4, 1, 1 + 3},                    // another port's button does not count
    };
    for (const auto& c : cases) {
        // All four ports are set again for each case, so a button pressed in one case is released
        // before the next.
        for (uint32_t port = 0; port < 4; ++port)
            set_switches(port, 24, static_cast<int32_t>(port) == c.pressed_port ? 1 : 0);
        EXPECT_EQ(ticks_of(static_cast<uint32_t>(c.fixed), static_cast<uint32_t>(c.interruptible)), baseline + c.sleeps)
            << c.fixed << " " << c.interruptible << " " << c.pressed_port;
    }
}

} // namespace
