// The play clock and the text beside the offence's cursor cell on the
// headless console: the numbers the clock shows and when it ends the play
// selection, its standstill under the help panel, one text process per
// cell; and a save state taken while both wait.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_select_names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t clock_entry = 0x803336A0;
constexpr uint32_t cell_text_entry = 0x8032F1A8;
constexpr uint32_t clock_owner = 0x50;
// The tick rate the screens' data plants.
constexpr uint32_t ticks_a_second = 4;

void plant_formats(velmor_test::ConsoleView& ram) {
    // A size code first, as the game's formats take the text mode.
    ram.write_string(play_clock_format, "\x1b%dc%d");
    ram.write_string(cursor_cell_format, "\x1b%dc\x1b%dcGO");
    ram.write_string(play_clock_name, "CLOCK");
}

class PlayClock : public match_test::OverlayTest {
protected:
    PlayClock() {
        plant_formats(console.ram());
        word(rdram(), help_panel_count) = 0;
        half(rdram(), play_select_done) = 0;
    }

    // Starts the processes {entry, id, argument words} at the passes given,
    // then runs `passes` passes, each followed by `each`.
    struct Start {
        uint32_t pass;
        uint32_t entry;
        uint32_t id;
        std::array<uint32_t, 4> words;
    };
    void run_passes(const std::vector<Start>& starts, uint32_t passes,
                    const std::function<void(main_test::Scheduler&, uint32_t)>& each) {
        console.run([&](main_test::Scheduler& scheduler) {
            for (uint32_t pass = 1; pass <= passes; ++pass) {
                for (const Start& start : starts)
                    if (start.pass == pass)
                        scheduler.call(func_802740D4, {0x806F0700, start.id, start.entry, start.words[0]},
                                       {start.words[1], start.words[2], start.words[3]});
                menu_test::frames(scheduler, 1);
                each(scheduler, pass);
            }
            for (const Start& start : starts)
                scheduler.call(func_80275058, {start.id, 0xFFFFFFFF});
        });
    }

    uint32_t processes_with_id(uint32_t id) {
        uint32_t found = 0;
        for (uint32_t at = word(rdram(), main_segment::process_list); at != 0;
             at = word(rdram(), at + main_segment::process::next))
            found += word(rdram(), at + main_segment::process::id) == id ? 1 : 0;
        return found;
    }

    // The numbers the clock showed, in order, and the pass at which it
    // ended the selection (0: not within the passes run).
    struct Count {
        std::vector<std::string> shown;
        uint32_t done_at = 0;
    };
    Count count_down(int32_t seconds, uint32_t panel_until = 0) {
        Count count;
        word(rdram(), help_panel_count) = panel_until != 0 ? 9 : 0;
        half(rdram(), play_select_done) = 7;
        run_passes({{1, clock_entry, 0x259, {static_cast<uint32_t>(seconds), 120, 40, 0}}}, 120,
                   [&](main_test::Scheduler&, uint32_t pass) {
                       if (pass == panel_until)
                           word(rdram(), help_panel_count) = 2;
                       for (const menu_test::Text& text : menu_test::texts_of(rdram(), clock_owner))
                           if (count.shown.empty() || count.shown.back() != text.string)
                               count.shown.push_back(text.string);
                       if (count.done_at == 0 && half(rdram(), play_select_done) == 1)
                           count.done_at = pass;
                   });
        return count;
    }
};

TEST_F(PlayClock, ShowsEachSecondDownToZeroThenEndsTheSelection) {
    const Count zero = count_down(0);
    EXPECT_EQ(zero.shown, (std::vector<std::string>{"0"}));
    ASSERT_NE(zero.done_at, 0u);
    const Count three = count_down(3);
    EXPECT_EQ(three.shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // Three more numbers of two seconds each.
    EXPECT_EQ(three.done_at, zero.done_at + 3 * 2 * ticks_a_second);
    // The 0 stands 25 ticks longer than the others.
    EXPECT_GE(zero.done_at, 2 * ticks_a_second + 25);
    EXPECT_TRUE(menu_test::texts_of(rdram(), clock_owner).empty());
}

TEST_F(PlayClock, ANegativeCountEndsTheSelectionAtOnceShowingNothing) {
    const Count none = count_down(-1);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(none.done_at, 1u);
}

TEST_F(PlayClock, StandsStillWhileTheHelpPanelIsUp) {
    const Count plain = count_down(1);
    const Count held = count_down(1, 40);
    EXPECT_EQ(held.shown, (std::vector<std::string>{"1", "0"}));
    // The panel holds the first number until pass 40 instead of its two
    // seconds from the start.
    EXPECT_GT(held.done_at, plain.done_at + 40 - 2 * ticks_a_second - 2);
    EXPECT_LE(held.done_at, plain.done_at + 40);
}

TEST_F(PlayClock, ANewTextForACellEndsTheOlderOneAndEachGoesAfterASecond) {
    std::vector<uint32_t> processes;
    std::vector<size_t> texts;
    std::vector<size_t> other_cell_texts;
    run_passes({{1, cell_text_entry, 0xFA4, {200, 100, 4, 0}},
                {3, cell_text_entry, 0xFA4, {200, 100, 4, 0}},
                {3, cell_text_entry, 0xFA5, {240, 100, 5, 0}}},
               12, [&](main_test::Scheduler&, uint32_t) {
                   processes.push_back(processes_with_id(0xFA4));
                   texts.push_back(menu_test::texts_of(rdram(), 0x204).size());
                   other_cell_texts.push_back(menu_test::texts_of(rdram(), 0x205).size());
               });
    // The first text is up from the first pass; the second process ends
    // the first before it prints, and its own second ends both texts.
    EXPECT_EQ(texts[0], 1u);
    EXPECT_EQ(texts[2], 2u);
    for (size_t pass = 0; pass < 12; ++pass)
        EXPECT_LE(processes[pass], 1u) << pass;
    EXPECT_EQ(texts[3 + ticks_a_second], 0u);
    EXPECT_EQ(other_cell_texts[2], 1u);
    EXPECT_EQ(other_cell_texts[3 + ticks_a_second], 0u);
}

void plant_resume(main_test::MainConsole& console) {
    plant_formats(console.ram());
    word(console.rdram(), help_panel_count) = 0;
    half(console.rdram(), play_select_done) = 0;
    console.ram().write_words(0x806EB000, std::vector<uint32_t>{2, 120, 40, 0});
    console.ram().write_words(0x806EB010, std::vector<uint32_t>{200, 100, 4, 0});
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(PlayClockResume, TheClockAndACellTextResumeWhileTheyWait) {
    const main_test::Scenario scenario{plant_resume,
                                       {{clock_entry, 0x806EB000}, {cell_text_entry, 0x806EB010}},
                                       no_input,
                                       nullptr,
                                       {play_select_done, 1u << 16}};
    struct Case {
        uint32_t snapshot_at;
        uint32_t restore_at;
    };
    // While the cell text shows and the clock shows 2; as the clock shows 1.
    for (const Case& test : {Case{4, 5}, Case{12, 14}}) {
        SCOPED_TRACE(test.snapshot_at);
        main_test::expect_resumed_run(scenario, test.snapshot_at, test.restore_at, 60, {ovl_a::section()});
    }
}

} // namespace
