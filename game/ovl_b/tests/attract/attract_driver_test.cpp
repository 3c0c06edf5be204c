// The front end's entry and attract driver headless: the pending ending
// scroll and records screen first, then the table's rows pass after pass
// from the row word, rows with a period skipped in the passes it does not
// divide, the demonstration flag set for the row before the demonstration,
// the row word past each row before it runs and 0 when the phase leaves the
// attract sequence, and a save state taken while a row's page waits.
#include "attract_scene.hpp"
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "resumed_runs.hpp"
#include "screen_hooks.hpp"

#include <ovl_b/attract_names.hpp>
#include <ovl_b/functions.hpp>

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

using dideve::memory::single;
using dideve::memory::word;

struct Call {
    int32_t row;
    uint32_t wait;
    uint32_t window;
    uint32_t next_is_demo;
    bool operator==(const Call&) const = default;
};

// What the test's page notes, and after how many calls it ends the attract
// sequence by setting the phase.
struct Pages {
    std::vector<Call> calls;
    size_t phase_after = 0;
    bool entry_returned = false;
};
Pages& pages() {
    static Pages noted;
    return noted;
}

// A row's page: notes its row (the row word is already past it) and its
// arguments, and sleeps a tick.
void test_page(uint8_t* rdram, dideve_context* ctx) {
    pages().calls.push_back({static_cast<int32_t>(word(rdram, ovl_b::attract_row)) - 1, static_cast<uint32_t>(ctx->r4),
                             static_cast<uint32_t>(ctx->r5), word(rdram, ovl_b::attract_next_is_demo)});
    if (pages().calls.size() == pages().phase_after)
        word(rdram, main_segment::game_phase) = 1;
    main_test::call_game(rdram, ctx, process_sleep, {1});
}

void entry_process(uint8_t* rdram, dideve_context* ctx) {
    main_test::call_game(rdram, ctx, ovl_b_func_802EFE70, {0});
    pages().entry_returned = true;
}

constexpr uint32_t period_two_row = 2;

// Row r runs from 1.5 + r to 3.25 + 2r seconds, every pass but row 2, which
// runs every second pass.
float start_of(uint32_t row) { return 1.5f + static_cast<float>(row); }
float end_of(uint32_t row) { return 3.25f + 2.0f * static_cast<float>(row); }

void plant_table(uint8_t* rdram, uint32_t page, uint32_t demo_row = 12) {
    for (uint32_t row = 0; row < 12; ++row) {
        const uint32_t at = ovl_b::attract_table + 16 * row;
        word(rdram, at) = row == demo_row ? ovl_b::demonstration_match : page;
        word(rdram, at + 4) = row == period_two_row ? 2 : 1;
        single(rdram, at + 8) = start_of(row);
        single(rdram, at + 12) = end_of(row);
    }
}

// At four ticks a second.
Call call_of(uint32_t row, uint32_t next_is_demo = 0) {
    return {static_cast<int32_t>(row), static_cast<uint32_t>(4.0f * start_of(row)),
            static_cast<uint32_t>(4.0f * (end_of(row) - start_of(row))), next_is_demo};
}

class AttractDriver : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        screen_test::reset_hooks();
        screen_test::plant_screen_data(console);
        attract_test::plant_attract_data(console);
        pages() = Pages{};
        plant_table(console.rdram(), console.address_of(test_page));
    }

    uint8_t* rdram() { return console.rdram(); }

    // Runs the entry as the front end's process until it returns; `look`
    // runs after every tick.
    void enter(uint32_t limit = 6000) {
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {screen_test::test_process_name, 0x100, console.address_of(entry_process), 0},
                           {0, 0, 0});
            for (uint32_t tick = 0; tick < limit && !pages().entry_returned; ++tick) {
                menu_test::frames(scheduler, 1);
                if (look)
                    look();
            }
        });
        EXPECT_TRUE(pages().entry_returned) << "the entry did not return within " << limit << " ticks";
    }

    main_test::MainConsole console{{test_page, entry_process}};
    std::function<void()> look;
};

TEST_F(AttractDriver, RowsRunFromTheRowWordPassAfterPassWithTheirPeriods) {
    word(rdram(), ovl_b::attract_row) = 5;
    pages().phase_after = 7 + 11 + 12 + 2;
    enter();
    std::vector<Call> expected;
    for (uint32_t row = 5; row < 12; ++row)
        expected.push_back(call_of(row)); // pass 0 from row 5
    for (uint32_t row = 0; row < 12; ++row)
        if (row != period_two_row)
            expected.push_back(call_of(row)); // pass 1 without row 2
    for (uint32_t row = 0; row < 12; ++row)
        expected.push_back(call_of(row)); // pass 2 with it
    expected.push_back(call_of(0));
    expected.push_back(call_of(1));
    EXPECT_EQ(pages().calls, expected);
    EXPECT_EQ(word(rdram(), ovl_b::attract_row), 0u) << "the phase left during a pass";
    EXPECT_EQ(word(rdram(), ovl_b::entry_word_a), 13u);
    EXPECT_EQ(word(rdram(), ovl_b::entry_word_b), 13u);
    EXPECT_EQ(word(rdram(), ovl_b::entry_word_c), 12u);
}

TEST_F(AttractDriver, TheRowBeforeTheDemonstrationKnowsItAndRow11LooksAtRow0) {
    plant_table(rdram(), console.address_of(test_page), 0);
    word(rdram(), ovl_b::attract_row) = 9;
    pages().phase_after = 3;
    enter();
    EXPECT_EQ(pages().calls, (std::vector<Call>{call_of(9), call_of(10), call_of(11, 1)}));
}

TEST_F(AttractDriver, ARowWordPastTheTableRunsAnEmptyFirstPass) {
    word(rdram(), ovl_b::attract_row) = 12;
    pages().phase_after = 3;
    enter();
    // The empty pass counts as pass 0, so row 2 waits for pass 2.
    EXPECT_EQ(pages().calls, (std::vector<Call>{call_of(0), call_of(1), call_of(3)}));
}

TEST_F(AttractDriver, APhaseAlreadyLeftRunsThePendingScreensAndNoRow) {
    word(rdram(), main_segment::game_phase) = 1;
    word(rdram(), main_segment::records_pending) = 1;
    word(rdram(), 0x802827B8) = 2; // the records screen shows nothing
    enter();
    EXPECT_TRUE(pages().calls.empty());
    EXPECT_EQ(word(rdram(), main_segment::records_pending), 0u);
}

TEST_F(AttractDriver, TheEndingScrollRunsFirstThenTheRecordsThenTheRows) {
    console.ram().write_string(ovl_b::ending_bank, "ENDING");
    console.ram().write_string(attract_test::test_texts, "LINE");
    for (uint32_t k = 0; k < 50; ++k)
        console.ram().write_words(ovl_b::ending_lines + 24 * k,
                                  std::vector<uint32_t>{4, 0xFFFFFFFF, 0, 100, 0, attract_test::test_texts});
    word(rdram(), main_segment::all_teams_beaten) = 1;
    word(rdram(), main_segment::records_pending) = 1;
    word(rdram(), 0x802827B8) = 2;
    pages().phase_after = 1;
    bool scrolled = false;
    look = [&] {
        if (!menu_test::texts_of(rdram(), 1).empty()) {
            scrolled = true;
            EXPECT_EQ(word(rdram(), main_segment::records_pending), 1u) << "the records come after the scroll";
            EXPECT_TRUE(pages().calls.empty());
        }
    };
    enter();
    EXPECT_TRUE(scrolled);
    EXPECT_EQ(word(rdram(), main_segment::all_teams_beaten), 0u);
    EXPECT_EQ(word(rdram(), main_segment::records_pending), 0u);
    EXPECT_EQ(pages().calls.size(), 1u);
}

TEST_F(AttractDriver, TheHoldWordKeepsTheNextRowWaiting) {
    pages().phase_after = 2;
    uint32_t held_ticks = 0;
    look = [&] {
        if (pages().calls.size() == 1 && held_ticks < 10) {
            word(rdram(), ovl_b::attract_hold) = 1;
            ++held_ticks;
        } else {
            word(rdram(), ovl_b::attract_hold) = 0;
        }
    };
    enter();
    EXPECT_EQ(held_ticks, 10u) << "no row started while the hold word was set";
    EXPECT_EQ(pages().calls, (std::vector<Call>{call_of(0), call_of(1)}));
}

// A save state taken while a row's page (the main segment's timed button
// wait) sleeps: every pass after the restore sees the uninterrupted run's
// RAM, and a start button later ends the attract sequence.
constexpr uint32_t entry_call = 0x806EB000;
const main_test::Scenario attract_run{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_table(console.rdram(), 0x8024CE30);
        console.ram().write_words(entry_call, std::vector<uint32_t>{0x802EFE70, 0});
    },
    {{0, entry_call}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    [](uint8_t* rdram, uint32_t pass) {
        if (pass == 150)
            word(rdram, main_segment::game_phase) = 1;
    },
    {ovl_b::attract_row, 0},
};

TEST(AttractDriverResume, ARowsPageResumesWhereItWaited) { main_test::expect_resumed_run(attract_run, 40, 43, 200); }

} // namespace
