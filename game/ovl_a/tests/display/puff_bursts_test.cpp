// The puff bursts and the two puff processes headless on the real process
// manager: where and when each puff shows its ten frames, how the two burst
// buffers are shared and given back, what a burst does without a buffer,
// and the tear-down.
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <boot/functions.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using main_test::call_game;
using match_test::Generator;
using screen_test::picture;

constexpr uint32_t seed = 0x2468ACE;
constexpr uint32_t puff_class = 0x800;
constexpr uint32_t burst_class = 21010;
constexpr uint32_t blocks = 0x806F0400;
constexpr uint32_t heap_error_routine = 0x0C;
constexpr uint32_t boot_empty_routine = 0x80004900;

uint32_t frame_image(uint32_t frame) { return picture(10 + frame); }
// The image id a listed sprite shows. A sprite made from an image holds the
// image's file number, one given another image holds the id itself; the
// sprite list adds the ids' base to either.
constexpr uint32_t listed_id_base = 0x09FFFFFF;
uint32_t listed_image(uint32_t listed) { return listed > 2 * listed_id_base ? listed - listed_id_base : listed; }

// What the test saw of one puff, tick by tick.
struct PuffSeen {
    uint32_t first_tick = 0;
    uint32_t last_tick = 0;
    std::vector<uint32_t> images; // each picture once, in the order shown
    menu_test::Sprite sprite{};
};

class PuffBursts : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (uint32_t frame = 0; frame < puff_frames; ++frame)
            word(rdram(), puff_images + 4 * frame) = frame_image(frame);
        word(rdram(), burst_buffers) = 0;
        word(rdram(), burst_buffers + 4) = 0;
        word(rdram(), alt_layout_flag) = 0;
        word(rdram(), boot::rand_state) = seed;
        // The puffs, by their sprite records: every puff of a burst is
        // shown while the first still plays.
        each_tick = [this](uint32_t tick) {
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), puff_class)) {
                PuffSeen& puff = seen[sprite.record];
                if (puff.first_tick == 0) {
                    puff.first_tick = tick;
                    puff.sprite = sprite;
                }
                puff.last_tick = tick;
                const uint32_t index = listed_image(sprite.image);
                if (puff.images.empty() || puff.images.back() != index)
                    puff.images.push_back(index);
            }
            if (buffer_held == 0)
                buffer_held = word(rdram(), burst_buffers);
        };
    }
    uint32_t burst(int32_t width, int32_t x, int32_t y, int32_t height) {
        return run([=](uint8_t* memory, dideve_context* ctx) {
            call_game(memory, ctx, ovl_a_func_8030B640,
                      {static_cast<uint32_t>(width), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                       static_cast<uint32_t>(height)});
        });
    }
    uint32_t allocate(uint32_t size) { return console.call_on_console_thread(malloc_dideve, {size}); }

    std::map<uint32_t, PuffSeen> seen; // by sprite record
    uint32_t buffer_held = 0;          // the first slot's buffer while it ran
};

std::vector<uint32_t> all_frames(uint32_t count) {
    std::vector<uint32_t> images;
    for (uint32_t frame = 0; frame < count; ++frame)
        images.push_back(frame_image(frame));
    return images;
}

TEST_F(PuffBursts, ABurstPlaysItsColumnsFromTheLeftAndGivesItsBufferBack) {
    constexpr int32_t x = 100;
    constexpr int32_t y = 50;
    constexpr int32_t height = 30;
    // Three columns of two puffs; the spare width below 20 makes none.
    const uint32_t ticks = burst(3 * 20 + 19, x, y, height);
    // Each puff shows frames 0-9 for three ticks and goes three ticks after
    // frame 9; column k starts 3k ticks after the first. The pass after the
    // last puff went finds nothing to do and ends the burst.
    // The last column starts in pass 2, shows its frames in passes 2-11 and
    // goes in pass 12; pass 13 is the empty one.
    const uint32_t first_tick = 1;
    const uint32_t passes = 14;
    EXPECT_EQ(ticks, first_tick + 3 * passes) << "the call returns when its last pass has slept";
    ASSERT_EQ(seen.size(), 6u);
    Generator generator{seed};
    float depth = 90.0f;
    for (uint32_t entry = 0; entry < 6; ++entry) {
        SCOPED_TRACE(entry);
        const uint32_t column = entry / 2;
        depth -= 0.8f;
        const int32_t spread = static_cast<int32_t>(generator.draw(20));
        const int32_t rise = static_cast<int32_t>(generator.draw(height));
        const float expected_depth = std::trunc(depth);
        const auto made = std::find_if(seen.begin(), seen.end(), [&](const auto& puff) {
            return puff.second.sprite.z == expected_depth && puff.second.first_tick == first_tick + 3 * column &&
                   puff.second.sprite.x ==
                       static_cast<float>(x + 20 * static_cast<int32_t>(column) + spread + 27) - 36.0f;
        });
        ASSERT_NE(made, seen.end()) << "a puff at its depth, column and start";
        const PuffSeen& puff = made->second;
        EXPECT_EQ(puff.last_tick, first_tick + 3 * column + 29) << "ten frames of three ticks";
        EXPECT_EQ(puff.images, all_frames(puff_frames));
        EXPECT_EQ(puff.sprite.y, static_cast<float>(y + rise - 20) - 18.0f);
        EXPECT_EQ(single(rdram(), puff.sprite.record + main_segment::sprite::scale_x), 3.0f);
        EXPECT_EQ(single(rdram(), puff.sprite.record + main_segment::sprite::scale_y), 3.0f);
        EXPECT_EQ(half(rdram(), puff.sprite.record + 0xBA), 4);
    }
    EXPECT_EQ(word(rdram(), boot::rand_state), generator.state) << "two draws a puff, no more";
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), puff_class).empty());
    EXPECT_EQ(word(rdram(), burst_buffers), 0u);
    ASSERT_NE(buffer_held, 0u);
    EXPECT_EQ(allocate(20 * 7), buffer_held) << "the heap hands the freed buffer out again";
}

TEST_F(PuffBursts, BurstsThatPlayNoPuffs) {
    constexpr uint32_t taken = 0x80500000;
    struct Case {
        const char* name;
        int32_t width;
        uint32_t first_slot;
        uint32_t second_slot;
        uint32_t ticks;
    };
    const Case cases[] = {
        // One entry's buffer and one empty pass of three ticks.
        {"narrower than a column", 19, 0, 0, 1 + 3},
        {"no width", 0, 0, 0, 1 + 3},
        {"a negative width", -45, 0, 0, 1 + 3},
        // Two bursts run already: the third returns at once.
        {"both buffers taken", 200, taken, taken + 0x100, 1},
        // The heap cannot give a buffer for so many columns: it waits two
        // ticks for memory, reports, and nothing plays.
        {"no buffer to be had", 20 * 0x1000000, 0, 0, 1 + 2},
    };
    // The heap's error routine returns, as a product's own routine may,
    // instead of stopping the game.
    word(rdram(), word(rdram(), boot::main_heap) + heap_error_routine) = boot_empty_routine;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        seen.clear();
        word(rdram(), burst_buffers) = test.first_slot;
        word(rdram(), burst_buffers + 4) = test.second_slot;
        EXPECT_EQ(burst(test.width, 10, 10, 30), test.ticks);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(word(rdram(), boot::rand_state), seed) << "no draws";
        EXPECT_EQ(word(rdram(), burst_buffers), test.first_slot);
        EXPECT_EQ(word(rdram(), burst_buffers + 4), test.second_slot);
    }
}

TEST_F(PuffBursts, ABurstBesideARunningOneTakesAndClearsTheSecondBuffer) {
    const uint32_t running = allocate(64);
    word(rdram(), burst_buffers) = running;
    uint32_t second_held = 0;
    const auto watch = each_tick;
    each_tick = [&](uint32_t tick) {
        watch(tick);
        if (second_held == 0)
            second_held = word(rdram(), burst_buffers + 4);
    };
    EXPECT_EQ(burst(20, 10, 10, 30), 1 + 3 * (1 + 10 + 1));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NE(second_held, 0u);
    EXPECT_NE(second_held, running);
    EXPECT_EQ(word(rdram(), burst_buffers), running) << "the running burst's buffer stays";
    EXPECT_EQ(word(rdram(), burst_buffers + 4), 0u);
}

TEST_F(PuffBursts, TheTearDownRemovesBurstSpritesNotPuffsAndFreesBothBuffers) {
    const uint32_t first = allocate(40);
    const uint32_t second = allocate(60);
    word(rdram(), burst_buffers) = first;
    word(rdram(), burst_buffers + 4) = second;
    make_sprite(picture(1), 10.0f, 10.0f, 1.0f, burst_class);
    make_sprite(picture(2), 20.0f, 10.0f, 1.0f, burst_class);
    make_sprite(picture(3), 30.0f, 10.0f, 1.0f, puff_class);
    run_call(ovl_a_func_8030B5D8, {});
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), burst_class).empty());
    EXPECT_EQ(menu_test::sprites_tagged(rdram(), puff_class).size(), 1u) << "a made puff has left the class";
    EXPECT_EQ(word(rdram(), burst_buffers), 0u);
    EXPECT_EQ(word(rdram(), burst_buffers + 4), 0u);
    EXPECT_EQ(allocate(40), first) << "both blocks are free again";
    EXPECT_EQ(allocate(60), second);
}

TEST_F(PuffBursts, ThePuffProcessesPlayNineFramesAtTheirPoint) {
    struct Case {
        const char* name;
        dideve_func_t* entry;
        int32_t x;
        int32_t y;
        int32_t depth;
        uint32_t alt_layout;
        float expected_y;
        float expected_depth;
        float scale_x;
        float scale_y;
        bool tinted;
    };
    const Case cases[] = {
        {"tinted", ovl_a_func_8030B3F4, 120, 77, 0, 0, 77.0f, 1.2f, 6.0f, 3.0f, true},
        {"tinted, the other layout", ovl_a_func_8030B3F4, 120, 77, 0, 1, 77.0f, 1.2f, 6.0f, 3.0f, true},
        {"plain", ovl_a_func_8030B4D4, 64, 41, 7, 0, 41.0f, 7.0f, 2.5f, 2.5f, false},
        // 41 x 1.5 = 61.5, truncated.
        {"plain, the other layout", ovl_a_func_8030B4D4, 64, 41, 7, 1, 61.0f, 7.0f, 2.5f, 2.5f, false},
        {"plain, the other layout, below the screen's edge", ovl_a_func_8030B4D4, 64, -5, 3, 1, -7.0f, 3.0f, 2.5f, 2.5f,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        seen.clear();
        word(rdram(), alt_layout_flag) = test.alt_layout;
        word(rdram(), blocks) = static_cast<uint32_t>(test.x);
        word(rdram(), blocks + 4) = static_cast<uint32_t>(test.y);
        word(rdram(), blocks + 8) = static_cast<uint32_t>(test.depth);
        EXPECT_EQ(run_entry(test.entry, blocks), 1 + 9 * 3) << "nine frames of three ticks";
        EXPECT_EQ(word(rdram(), alt_layout_flag), test.alt_layout) << "the layout is left as it was";
        ASSERT_EQ(seen.size(), 1u);
        const PuffSeen& puff = seen.begin()->second;
        EXPECT_EQ(puff.first_tick, 1u);
        EXPECT_EQ(puff.last_tick, 27u);
        EXPECT_EQ(puff.images, all_frames(puff_frames - 1)) << "frames 0 to 8";
        EXPECT_EQ(puff.sprite.x, static_cast<float>(test.x));
        EXPECT_EQ(puff.sprite.y, test.expected_y);
        EXPECT_EQ(puff.sprite.z, test.expected_depth);
        const uint32_t record = puff.sprite.record;
        EXPECT_EQ(single(rdram(), record + main_segment::sprite::scale_x), test.scale_x);
        EXPECT_EQ(single(rdram(), record + main_segment::sprite::scale_y), test.scale_y);
        if (test.tinted) {
            EXPECT_EQ(byte(rdram(), record + main_segment::sprite::transparency_byte), 1);
            EXPECT_EQ(word(rdram(), record + main_segment::sprite::colour), 0xFF000000u);
        }
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), puff_class).empty()) << "the process deletes its puff";
    }
}

} // namespace
