// The ending scroll headless: fifty crafted lines crawl one unit a tick,
// each starting below the last by its spacing (a spacing of 0 keeps a line
// with the one before), shown once above 0 and gone once past 420; the
// picture and the display go with the last line, and a closed screen
// transition is opened before the display comes on.
#include "attract_scene.hpp"
#include "resumed_runs.hpp"

#include <ovl_b/attract_names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using dideve::memory::word;

constexpr uint32_t lines = 50;
constexpr uint32_t line_owner = 1;
constexpr uint32_t picture = 0x0A0004D9;

// The scroll's music bank and fifty lines "L<k>" in font 4 at x 100, with
// the spacings given.
void plant_lines(main_test::MainConsole& console, const std::vector<uint32_t>& spacing) {
    console.ram().write_string(ovl_b::ending_bank, "ENDING");
    for (uint32_t k = 0; k < lines; ++k) {
        const uint32_t text = attract_test::test_texts + 8 * k;
        console.ram().write_string(text, "L" + std::to_string(k));
        const uint32_t row = ovl_b::ending_lines + ovl_b::ending_line::size * k;
        console.ram().write_words(row, std::vector<uint32_t>{4, 0xFFFFFFFF, 0, 100, spacing[k], text});
    }
}

struct Seen {
    float y;
    bool hidden;
};

class EndingScroll : public attract_test::AttractTest {
protected:
    void SetUp() override {
        AttractTest::SetUp();
        for (uint32_t k = 0; k < lines; ++k)
            spacing.push_back(k == 5 || k == 30 ? 0 : 2 + k % 3);
        plant_lines(console, spacing);
    }

    // Every tick: the lines there, by number.
    void watch() {
        each_tick = [this](uint32_t) {
            std::map<uint32_t, Seen> now;
            for (const menu_test::Text& line : menu_test::texts_of(rdram(), line_owner))
                now[std::stoul(line.string.substr(1))] = {
                    dideve::memory::single(rdram(), line.sprite + main_segment::sprite::y), line.hidden};
            ticks.push_back(now);
            pictures.push_back(menu_test::sprites_tagged(rdram(), 0).size());
            display.push_back(display_on());
            wipe_states.push_back(word(rdram(), main_segment::wipe_state_copy));
        };
    }

    // The scroll's ticks.
    uint32_t scroll() {
        return run([](uint8_t* memory, dideve_context* ctx) {
            main_test::call_game(memory, ctx, ovl_b_func_802F50DC, {0, 0});
        });
    }

    int32_t sum_of_spacings(uint32_t through) const {
        int32_t sum = 0;
        for (uint32_t k = 0; k <= through; ++k)
            sum += static_cast<int32_t>(spacing[k]);
        return sum;
    }

    std::vector<uint32_t> spacing;
    std::vector<std::map<uint32_t, Seen>> ticks;
    std::vector<size_t> pictures;
    std::vector<bool> display;
    std::vector<uint32_t> wipe_states;
};

TEST_F(EndingScroll, LinesCrawlOneUnitATickShowOnTheScreenAndGoPastIt) {
    watch();
    const uint32_t run_ticks = scroll();
    size_t first_full = 0;
    while (first_full < ticks.size() && ticks[first_full].size() != lines)
        ++first_full;
    ASSERT_LT(first_full, ticks.size()) << "the fifty lines were never there together";
    // Line k starts below line 0 by the spacings of lines 1 to k.
    const std::map<uint32_t, Seen>& full = ticks[first_full];
    for (uint32_t k = 0; k < lines; ++k)
        EXPECT_FLOAT_EQ(full.at(k).y - full.at(0).y, static_cast<float>(-(sum_of_spacings(k) - sum_of_spacings(0))))
            << "line " << k;
    EXPECT_FLOAT_EQ(full.at(5).y, full.at(4).y) << "a spacing of 0 keeps a line with the one before";

    std::map<uint32_t, float> last_y;
    size_t last_line_gone = 0;
    for (size_t t = first_full; t < ticks.size(); ++t) {
        for (const auto& [k, seen] : ticks[t]) {
            EXPECT_EQ(seen.hidden, !(seen.y > 0.0f)) << "line " << k << " at tick " << t;
            EXPECT_LE(seen.y, 420.0f) << "line " << k;
            if (t > first_full && ticks[t - 1].count(k) != 0) {
                EXPECT_FLOAT_EQ(seen.y, ticks[t - 1].at(k).y + 1.0f) << "line " << k << " at tick " << t;
            }
            last_y[k] = seen.y;
        }
        if (t > first_full && ticks[t - 1].count(lines - 1) != 0 && ticks[t].count(lines - 1) == 0)
            last_line_gone = t;
    }
    for (uint32_t k = 0; k < lines; ++k)
        EXPECT_GT(last_y[k], 419.0f) << "line " << k << " went before crossing 420";
    ASSERT_NE(last_line_gone, 0u);
    // The last line starts the whole sum of the spacings below the first and
    // goes on the tick it passes 420.
    const float start_of_last = full.at(lines - 1).y - static_cast<float>(first_full);
    EXPECT_EQ(static_cast<float>(last_line_gone), 421.0f - start_of_last);
    EXPECT_EQ(ticks[last_line_gone].size(), 0u) << "the last line goes last";
    EXPECT_EQ(pictures[last_line_gone], 1u) << "the picture stays through the crawl";
    EXPECT_TRUE(display[last_line_gone]);
    EXPECT_EQ(pictures[last_line_gone + 1], 0u);
    EXPECT_FALSE(display[last_line_gone + 1]);
    EXPECT_GE(run_ticks, last_line_gone + 5) << "four ticks pass before the music stops";
    EXPECT_LT(run_ticks, last_line_gone + 12);
}

TEST_F(EndingScroll, AClosedTransitionIsOpenedAndWaitedForBeforeTheCrawl) {
    std::vector<uint32_t> run_ticks;
    for (uint32_t closed : {0u, 2u}) {
        ticks.clear();
        wipe_states.clear();
        word(rdram(), main_segment::wipe_state) = closed;
        word(rdram(), main_segment::wipe_state_copy) = closed;
        watch();
        run_ticks.push_back(scroll());
        size_t moved = 1;
        while (moved < ticks.size() && (ticks[moved].count(0) == 0 || ticks[moved - 1].count(0) == 0 ||
                                        ticks[moved].at(0).y == ticks[moved - 1].at(0).y))
            ++moved;
        ASSERT_LT(moved, ticks.size());
        EXPECT_EQ(wipe_states[moved], 0u) << "closed at the start: " << closed;
    }
    EXPECT_GT(run_ticks[1], run_ticks[0]) << "the crawl waits for the transition to open";
}

// A save state taken while the lines crawl: every pass after the restore
// sees the RAM of the run that was never interrupted, to the scroll's end.
constexpr uint32_t scroll_call = 0x806EB000;
const main_test::Scenario ending{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_lines(console, std::vector<uint32_t>(lines, 1));
        console.ram().write_words(scroll_call, std::vector<uint32_t>{0x802F50DC, 0, 0});
    },
    {{0, scroll_call}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {main_segment::display_enabled, 0},
};

TEST(EndingScrollResume, TheCrawlResumesWhereItWas) { main_test::expect_resumed_run(ending, 200, 203, 500); }

} // namespace
