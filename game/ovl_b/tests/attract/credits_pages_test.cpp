// The credits headless: the product's page asked for first; each pair of
// pictures fades in over 24 ticks, flashes for 6, fades out over 24 and
// leaves 10 empty ticks before the next pair; the last pair stays for its
// whole countdown; a confirm button ends the credits after the given ticks,
// still fading out; and a save state taken on a page.
#include "attract_scene.hpp"
#include "resumed_runs.hpp"

#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t owner = 0x4E3F;
constexpr uint32_t backdrop = 0x0A000457;

// Pairs of the test's pictures, ended by a 0 word, and the two places.
void plant_credits(main_test::MainConsole& console, uint32_t pairs) {
    std::vector<uint32_t> list;
    for (uint32_t k = 0; k < 2 * pairs; ++k)
        list.push_back(screen_test::picture(10 + k));
    list.push_back(0);
    console.ram().write_words(0x8032CC60, list);
    console.ram().write_words(0x8032CCA4,
                              std::vector<uint32_t>{std::bit_cast<uint32_t>(100.0f), std::bit_cast<uint32_t>(200.0f),
                                                    std::bit_cast<uint32_t>(300.0f), std::bit_cast<uint32_t>(250.0f)});
}

struct Seen {
    uint32_t image;
    uint32_t alpha;
    bool hidden; // the object's own hidden byte
};

class Credits : public attract_test::AttractTest {
protected:
    // The page's pictures each tick (the backdrop left out).
    uint32_t show(uint32_t button_ticks) {
        each_tick = [this](uint32_t) {
            std::vector<Seen> now;
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), owner))
                if (sprite.image != backdrop)
                    now.push_back({sprite.image, word(rdram(), sprite.record + main_segment::sprite::colour) >> 24,
                                   byte(rdram(), sprite.record + main_segment::sprite::transparency_byte) != 0});
            ticks.push_back(now);
        };
        return run([=](uint8_t* memory, dideve_context* ctx) {
            main_test::call_game(memory, ctx, ovl_b_func_802F02C4, {button_ticks});
        });
    }

    // The first tick at which the pair starting with `image` shows, and
    // for how many ticks in a row.
    std::pair<size_t, size_t> span_of(uint32_t image) const {
        size_t first = 0;
        while (first < ticks.size() && (ticks[first].empty() || ticks[first][0].image != image))
            ++first;
        size_t last = first;
        while (last < ticks.size() && !ticks[last].empty() && ticks[last][0].image == image)
            ++last;
        return {first, last - first};
    }

    std::vector<std::vector<Seen>> ticks;
};

TEST_F(Credits, APairFadesInFlashesFadesOutAndLeavesTheScreenEmptyBeforeTheNext) {
    plant_credits(console, 2);
    show(1000);
    EXPECT_EQ(attract_test::attract_hooks().credits_calls, 1u);
    const auto [first, length] = span_of(screen_test::picture(10));
    ASSERT_LT(first, ticks.size());
    EXPECT_EQ(length, 24u + 6u + 24u + 10u);
    ASSERT_EQ(ticks[first].size(), 2u);
    // Made transparent, then n x 255 / 24 after the n-th tick.
    EXPECT_EQ(ticks[first][0].alpha, 0u);
    for (uint32_t n = 1; n <= 24; ++n)
        EXPECT_EQ(ticks[first + n][0].alpha, n * 255 / 24) << "fade-in tick " << n;
    // The flash: odd counts lit, even ones dim.
    for (uint32_t f = 6; f >= 1; --f) {
        const Seen& seen = ticks[first + 24 + (7 - f)][1];
        EXPECT_EQ(seen.alpha, 0xFFu);
        EXPECT_EQ(seen.hidden, f % 2 == 0) << "flash " << f;
    }
    // The fade-out from the countdown's 34: 255 x (c - 11) / 24 down to 0.
    for (uint32_t c = 34; c >= 11; --c)
        EXPECT_EQ(ticks[first + 30 + (35 - c)][0].alpha, 255 * (c - 11) / 24) << "countdown " << c;
    const auto [second, second_length] = span_of(screen_test::picture(12));
    EXPECT_EQ(second, first + 64) << "the next pair is made as the tick after the empty ones begins";
    EXPECT_EQ(second_length, 24u + 6u + 34u + 30u) << "the last pair stays its whole countdown and the fade-out";
}

TEST_F(Credits, AConfirmEndsThemAfterTheGivenTicksStillFadingOut) {
    plant_credits(console, 3);
    hold(0x10);
    const uint32_t run_ticks = show(5);
    const auto [first, length] = span_of(screen_test::picture(10));
    EXPECT_EQ(length, 6u + 30u) << "five ticks, the one that ends them, then the fade-out";
    EXPECT_EQ(span_of(screen_test::picture(12)).second, 0u);
    EXPECT_LT(run_ticks, first + 6 + 30 + 6);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty());
}

constexpr uint32_t credits_call = 0x806EB000;
const main_test::Scenario credits_run{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_credits(console, 2);
        console.ram().write_words(credits_call, std::vector<uint32_t>{0x802F02C4, 1000});
    },
    {{0, credits_call}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {main_segment::fade_target, 0},
};

TEST(CreditsResume, APageResumesWhereItWas) { main_test::expect_resumed_run(credits_run, 60, 63, 220); }

} // namespace
