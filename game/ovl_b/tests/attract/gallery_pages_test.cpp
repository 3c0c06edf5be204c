// The gallery interlude headless: nothing but the count on its first four
// calls, the galleries and the text table on the fifth; a gallery's
// sparkles every 50 ticks at a corner of a picture never drawn twice in a
// row, none in a gallery shorter than 50 ticks; and a save state taken
// while a sparkle plays.
#include "attract_scene.hpp"
#include "resumed_runs.hpp"

#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using dideve::memory::word;

constexpr uint32_t pass_count = 0x802E2914;
constexpr uint32_t gallery_owner = 0x4E3B;

// Gallery A's seven pictures 100 apart, gallery B's twelve, captions "C",
// the sparkle's frames.
void plant_galleries(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    ram.write_string(0x803303BC, "%d %x %s");
    ram.write_string(0x803303C8, "SPARK");
    ram.write_string(attract_test::test_texts, "C");
    for (uint32_t k = 0; k < 7; ++k) {
        ram.write_word(0x8032CE28 + 4 * k, screen_test::picture(k));
        ram.write_word(0x8032CE44 + 4 * k, 100 * k);
        ram.write_word(0x8032CE60 + 4 * k, 200);
        ram.write_words(0x8032CE7C + 8 * k, std::vector<uint32_t>{attract_test::test_texts, attract_test::test_texts});
    }
    for (uint32_t k = 0; k < 12; ++k) {
        ram.write_word(0x8032CBD0 + 4 * k, screen_test::picture(k));
        ram.write_words(0x8032CC00 + 8 * k, std::vector<uint32_t>{attract_test::test_texts, attract_test::test_texts});
    }
    for (uint32_t frame = 0; frame < 9; ++frame)
        ram.write_word(main_segment::flash_frames + 4 * frame, screen_test::picture(40 + frame));
}

class Gallery : public attract_test::AttractTest {
protected:
    void SetUp() override {
        AttractTest::SetUp();
        plant_galleries(console);
    }

    // The sparkles in the order they start: their places when they appear.
    void watch_sparkles() {
        each_tick = [this](uint32_t) {
            std::set<std::pair<float, float>> now;
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), gallery_owner))
                if (sprite.image == screen_test::picture(40))
                    now.insert({sprite.x, sprite.y});
            for (const auto& place : now)
                if (seen.count(place) == 0)
                    sparkles.push_back(place);
            seen = now;
        };
    }

    uint32_t call(dideve_func_t* function, std::vector<uint32_t> arguments) {
        return run(
            [=](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, function, arguments); });
    }

    std::vector<std::pair<float, float>> sparkles;
    std::set<std::pair<float, float>> seen;
};

TEST_F(Gallery, TheInterludeRunsOnItsFifthCall) {
    for (uint32_t call_number = 1; call_number <= 4; ++call_number) {
        word(rdram(), main_segment::display_enabled) = 1;
        EXPECT_LE(call(ovl_b_func_802F0CEC, {}), 1u);
        EXPECT_EQ(word(rdram(), pass_count), call_number);
        EXPECT_FALSE(display_on());
    }
    bool captions = false;
    each_tick = [&](uint32_t) { captions = captions || !strings_of(5).empty(); };
    EXPECT_GT(call(ovl_b_func_802F0CEC, {}), 2u * 40u) << "two galleries of ten seconds";
    EXPECT_TRUE(captions);
    EXPECT_EQ(word(rdram(), pass_count), 0u);
}

TEST_F(Gallery, SparklesComeEvery50TicksAtADifferentPictureEachTime) {
    watch_sparkles();
    call(ovl_b_func_802F07BC, {1000, 301});
    // Six sparkles, each at a corner of picture r: x 100r + 6 or 100r + 68.
    std::vector<uint32_t> pictures;
    for (const auto& [x, y] : sparkles) {
        const auto r = static_cast<uint32_t>(x) / 100;
        EXPECT_TRUE(static_cast<uint32_t>(x) % 100 == 6 || static_cast<uint32_t>(x) % 100 == 68) << x;
        EXPECT_TRUE(y == 117.0f || y == 203.0f) << y;
        pictures.push_back(r);
    }
    EXPECT_EQ(sparkles.size(), 6u) << "ticks 50 to 300";
    for (size_t k = 1; k < pictures.size(); ++k)
        EXPECT_NE(pictures[k], pictures[k - 1]) << "sparkle " << k;
}

TEST_F(Gallery, AGalleryShorterThan50TicksHasNoSparkle) {
    watch_sparkles();
    call(ovl_b_func_802F0D9C, {1000, 49});
    EXPECT_TRUE(sparkles.empty());
}

constexpr uint32_t gallery_call = 0x806EB000;
const main_test::Scenario gallery_run{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_galleries(console);
        console.ram().write_words(gallery_call, std::vector<uint32_t>{0x802F07BC, 1000, 120});
    },
    {{0, gallery_call}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {main_segment::fade_target, 0},
};

TEST(GalleryResume, AGalleryResumesWithItsSparkle) { main_test::expect_resumed_run(gallery_run, 60, 63, 160); }

} // namespace
