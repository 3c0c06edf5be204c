// The periods on the headless console: the game clock's seconds (the first
// of a minute, early in a play, the last half minute of each half with its
// warning tick), its standstill, the time of possession and a checkpoint's
// clock; whether the scores differ; a period's close with the display of
// its end, the frozen processes, the sound banks and what it takes down;
// the next period's opening; and save states taken while the clock runs,
// while the close waits for the display and while the opening settles.
#include "cue_console.hpp"
#include "match_fakes.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"
#include "slot_hud_data.hpp"
#include "started_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/period_names.hpp>
#include <ovl_a/play_call_names.hpp>
#include <ovl_a/result_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using boot_test::EffectStart;
using dideve::memory::half;
using dideve::memory::word;

// The clock is started under this entry and id by hand, so its ticks can be counted from its very
// first one without the opening that starts it in play.
constexpr uint32_t clock_entry = 0x80303644;
constexpr uint32_t clock_id = 0xF00;
constexpr uint32_t warning_cue = 0x24;
constexpr uint32_t strings = 0x806F1000;

// A period of `minutes` in the first option set: its period-length field
// picks the third entry of the lengths.
void set_period_length(uint8_t* rdram, uint32_t minutes) {
    constexpr uint32_t length_choice = 2;
    word(rdram, main_segment::game_mode) = 0;
    // The choice sits four bits up in the halfword, so choice 2 is stored as 0x20. The byte two
    // past the start of the values then holds the length in minutes.
    half(rdram, main_segment::rule_halfwords) = static_cast<uint16_t>(length_choice << 4);
    dideve::memory::byte(rdram, main_segment::field1_rule_values + length_choice) = static_cast<uint8_t>(minutes);
}

// Sets up a clock that runs: the ball is down, a match is on and team 1 has the ball. Both teams'
// counts start at zero, so a test can read the seconds credited to a side straight from them.
void plant_clock(uint8_t* rdram, uint32_t minutes) {
    set_period_length(rdram, minutes);
    word(rdram, clock_word_b9cc) = 1;
    word(rdram, game_phase) = mode_playing;
    // Twenty is past the 18 counted seconds below which a second is cut short, so the clock runs
    // at 24 ticks a second unless a test lowers this count.
    word(rdram, catch_reset_count) = 20;
    word(rdram, early_second_ticks) = 9;
    word(rdram, offense_team) = 1;
    word(rdram, team_stats_at(0)) = 0;
    word(rdram, team_stats_at(1)) = 0;
    word(rdram, period_index) = 0;
}

class GameClock : public match_test::CueTest {
protected:
    GameClock() {
        match_test::reset_fakes();
        // The warning tick's bank is loaded under the effects' name.
        m.console().ram().write_string(menu_bank_name, "FX");
        plant_clock(rdram, 1);
    }

    struct Second {
        uint32_t tick;
        // Minutes stand in bits 16 to 23 and seconds in bits 8 to 15; the ticks left in the low
        // byte are masked off. 1:00 is 0x10000 and 0:59 is 0x3B00.
        uint32_t clock; // minutes and seconds
    };
    struct Run {
        std::vector<Second> seconds; // each change of the shown clock
        std::vector<uint32_t> warnings;
        // The whole clock word after every tick, ticks left included. Ticks count from 1, so the
        // clock after tick t is at index t - 1.
        std::vector<uint32_t> clocks;
        bool ended_at_zero = false;
        // Zero means the process was still there at the last tick. No real tick can be mistaken
        // for it, because they count from 1.
        uint32_t ended_tick = 0;
    };
    // Starts the clock as a process of its own, steps it one frame at a time and samples the RAM
    // after each frame. Everything a test learns comes from these samples, so a change is dated to
    // the tick after which it is first seen.
    Run run_clock(uint32_t ticks, const std::function<void(uint32_t)>& before = nullptr) {
        Run run;
        m.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {0x806F0700, clock_id, clock_entry, 0}, {0, 0, 0});
            // A masked clock has zeros in its top and low bytes and can't equal this value, so the
            // first tick is recorded as a change whatever the clock shows.
            uint32_t shown = 0xFFFFFFFF;
            for (uint32_t tick = 1; tick <= ticks; ++tick) {
                // The hook runs ahead of the frame, so what it plants is already there for the
                // clock's work in that same tick. An empty function is skipped.
                if (before)
                    before(tick);
                menu_test::frames(scheduler, 1);
                const uint32_t clock = word(rdram, game_clock);
                run.clocks.push_back(clock);
                if ((clock & 0xFFFF00) != shown) {
                    shown = clock & 0xFFFF00;
                    run.seconds.push_back({tick, shown});
                }
                for (const EffectStart& effect : effects())
                    if (effect.effect == warning_cue)
                        run.warnings.push_back(tick);
                // A process without arguments counts as gone. Only the first such tick is kept,
                // since the check would hold again on the ticks that follow.
                if (run.ended_tick == 0 && menu_test::started(rdram, clock_id).arguments.empty())
                    run.ended_tick = tick;
            }
            scheduler.call(func_80275058, {clock_id, 0xFFFFFFFF});
        });
        return run;
    }
    // The ticks each shown clock stood, from the second change on.
    static std::vector<uint32_t> lengths(const Run& run) {
        std::vector<uint32_t> found;
        // Each length is the distance between two neighbouring changes, so n changes give n - 1
        // lengths. The last shown second is left out because the run may stop in the middle of it.
        for (size_t k = 1; k < run.seconds.size(); ++k)
            found.push_back(run.seconds[k].tick - run.seconds[k - 1].tick);
        return found;
    }
};

TEST_F(GameClock, APeriodWithoutTimeLeavesTheClockAtZeroAndStartsNoCountdown) {
    set_period_length(rdram, 0);
    // A value no period starts with, so the zero expected below has to be written by the clock
    // itself.
    word(rdram, game_clock) = 0x12345;
    const Run run = run_clock(3);
    EXPECT_EQ(run.clocks[0], 0u);
    EXPECT_EQ(run.ended_tick, 1u);
    EXPECT_TRUE(match_test::fakes().clock_counts.empty()) << "no tick consulted the checkpoint";
}

TEST_F(GameClock, TheFirstSecondOfAMinuteIsShortAndEarlyInAPlaySecondsAreTheImagesOwn) {
    // In the early case the count starts at 15. The minute's turn makes it 16, 0:58 makes it 17
    // and still gets the short ten ticks, and 0:57 makes it 18 and gets the full 24.
    struct Case {
        const char* name;
        int32_t streak;
        std::vector<uint32_t> lengths; // of 0:59, 0:58, 0:57, 0:56
    };
    // The minute's turn leaves 15 ticks; then 24 ticks a second, or the
    // image's 9 + 1 while fewer than 18 seconds have been counted.
    for (const Case& test :
         {Case{"late in a play", 20, {15, 24, 24, 24}}, Case{"early in a play", 15, {15, 10, 24, 24}}}) {
        SCOPED_TRACE(test.name);
        // Both words were advanced by the case before and are put back here. The game clock needs
        // no reset, since the process sets it from the period's length when it starts.
        word(rdram, catch_reset_count) = static_cast<uint32_t>(test.streak);
        word(rdram, team_stats_at(1)) = 0;
        const Run run = run_clock(90);
        // Four lengths need five changes. With full seconds they fall on ticks 1, 16, 40, 64 and
        // 88, so the run of 90 ticks just holds them.
        ASSERT_GE(run.seconds.size(), 5u);
        EXPECT_EQ(run.seconds[0].tick, 1u);
        EXPECT_EQ(run.seconds[0].clock, 0x3B00u) << "1:00 turns to 0:59 on the first tick";
        // The low byte is 14 because the first of the 15 ticks is already spent when the clock is
        // sampled.
        EXPECT_EQ(run.clocks[0], 0x3B0Eu);
        const std::vector<uint32_t> stood = lengths(run);
        EXPECT_EQ(std::vector<uint32_t>(stood.begin(), stood.begin() + 4), test.lengths);
        // Each second and the minute's turn go to the side with the ball.
        EXPECT_EQ(word(rdram, team_stats_at(1)), static_cast<uint32_t>(run.seconds.size()));
        EXPECT_EQ(word(rdram, team_stats_at(0)), 0u);
        // The same step that credits the side advances the count of seconds, so both grow by the
        // number of changes seen, the first tick's included.
        EXPECT_EQ(word(rdram, catch_reset_count), static_cast<uint32_t>(test.streak) + run.seconds.size());
        EXPECT_TRUE(run.warnings.empty());
    }
}

// The half ends with the periods of index 1 and 3. The other cases run through the same last
// seconds at index 0 and 4 and keep 24 ticks and silence, so the time left alone doesn't decide
// it.
TEST_F(GameClock, TheLastHalfMinuteOfEachHalfHasSecondsOfTwentyTicksAndAWarningEveryOtherSecond) {
    struct Case {
        const char* name;
        uint32_t period;
        uint32_t from; // the clock a checkpoint puts back on the first tick
        std::vector<uint32_t> lengths;
        std::vector<uint32_t> warned; // the clocks whose end sounds the warning
    };
    // The second that ends on the first tick is decided by the restored
    // clock: 0:32 is not yet the last half minute, 0:31 is.
    const std::vector<Case> cases = {
        {"0:32 in the second quarter", 1, 0x2000, {24, 20, 20}, {0x1F00, 0x1D00}},
        {"0:04 in the fourth quarter", 3, 0x0400, {20, 20, 20}, {0x0300, 0x0100}},
        {"0:04 in the first quarter", 0, 0x0400, {24, 24, 24}, {}},
        {"0:04 in overtime", 4, 0x0400, {24, 24, 24}, {}},
    };
    // The count of seconds isn't put back between cases. It starts at 20 and only grows here, so
    // the short seconds of an early play can't mix with the lengths under test.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        match_test::reset_fakes();
        word(rdram, period_index) = test.period;
        match_test::fakes().restored_clock = test.from;
        // From 0:32 the changes fall on ticks 1, 25, 45, 65, 85 and 105. From 0:04 zero is reached
        // on tick 61 with seconds of 20 ticks and on tick 73 with 24, so 110 ticks cover every
        // case.
        const Run run = run_clock(110);
        ASSERT_GE(run.seconds.size(), 4u);
        EXPECT_EQ(run.seconds[0].clock, test.from - 0x100) << "the checkpoint's clock replaces the period's";
        const std::vector<uint32_t> stood = lengths(run);
        EXPECT_EQ(std::vector<uint32_t>(stood.begin(), stood.begin() + 3), test.lengths);
        std::vector<uint32_t> warned;
        for (const uint32_t tick : run.warnings) {
            // The index below is tick - 2 in unsigned arithmetic, so a warning on the first tick
            // would wrap round and read far outside the list.
            ASSERT_GE(tick, 2u);
            // The warning sounds on the tick that changes the second, so the second that ended is
            // in the sample before. A warning on tick 25 reads index 23, the clock after tick 24,
            // which is still 0:31.
            warned.push_back(run.clocks[tick - 2] & 0xFFFF00);
        }
        // Only the first two warnings are compared, because the run from 0:32 goes on long enough
        // for a third. The minimum keeps the end of the range valid when fewer were heard.
        EXPECT_EQ(std::vector<uint32_t>(warned.begin(), warned.begin() + std::min(warned.size(), size_t{2})),
                  test.warned);
        if (test.from == 0x0400) {
            EXPECT_EQ(run.clocks.back(), 0u);
            EXPECT_NE(run.ended_tick, 0u) << "the clock ends at zero";
        }
    }
}

TEST_F(GameClock, ItStandsWhileTheBallIsNotDownOrNoMatchIsOnButAsksTheCheckpointEveryTick) {
    for (const bool ball_down : {false, true}) {
        SCOPED_TRACE(ball_down);
        match_test::reset_fakes();
        // Exactly one of the two conditions fails in each pass: first the ball isn't down during a
        // match, then it is down with no match on. Either one alone must hold the clock.
        word(rdram, clock_word_b9cc) = ball_down ? 1 : 0;
        word(rdram, game_phase) = ball_down ? 0 : mode_playing;
        const Run run = run_clock(30);
        EXPECT_EQ(run.clocks.back(), 0x10000u);
        // Thirty ticks give thirty questions although the clock stands still, so the checkpoint is
        // asked before the conditions can stop the count.
        EXPECT_EQ(match_test::fakes().clock_counts.size(), 30u);
        EXPECT_EQ(match_test::fakes().clock_counts[0], 0x10000u) << "the running count in s0";
    }
}

TEST_F(GameClock, ACheckpointOfNoTimeLeftEndsTheClock) {
    match_test::fakes().restored_clock = 0;
    const Run run = run_clock(5);
    // Taking a tick from a clock of zero would borrow through the seconds into the minutes. The
    // clock has to notice the zero before it counts down.
    EXPECT_EQ(run.clocks[0], 0u) << "not wrapped round to 255 minutes";
    // A period without time ends on tick 1 instead, since it doesn't enter the countdown; here the
    // countdown has begun and its first wait must pass.
    EXPECT_EQ(run.ended_tick, 2u) << "it ends after its wait";
}

class ScoresDiffer : public match_test::CueTest {};

TEST_F(ScoresDiffer, OnlyDifferentScoresDiffer) {
    struct Case {
        int32_t side_0[7];
        int32_t side_1[7];
        uint32_t differ;
    };
    // The totals decide, not the single periods. Seven points in different periods are level, 10
    // against 7 differ, and the last row puts its three points in the seventh column to show that
    // the sum reaches that far.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0},
        {{7, 0, 0, 0, 0, 0, 0}, {0, 0, 7, 0, 0, 0, 0}, 0},
        {{7, 3, 0, 0, 0, 0, 0}, {0, 0, 7, 0, 0, 0, 0}, 1},
        {{7, 0, 0, 0, 0, 0, 3}, {0, 0, 7, 0, 0, 0, 0}, 1},
    };
    for (const Case& test : cases) {
        for (uint32_t period = 0; period < 7; ++period) {
            word(rdram, period_points + 4 * period) = static_cast<uint32_t>(test.side_0[period]);
            word(rdram, period_points + score_team_stride + 4 * period) = static_cast<uint32_t>(test.side_1[period]);
        }
        EXPECT_EQ(m.call(ovl_a_func_8030360C), test.differ);
    }
}

// The names of the loaded sound banks, in their list's order.
std::vector<std::string> loaded_banks(velmor_test::ConsoleView& ram) {
    std::vector<std::string> names;
    // The banks form a linked list that ends in a zero link, so an empty list gives no names.
    for (uint32_t node = word(ram.rdram(), main_segment::sound_banks); node != 0;
         node = word(ram.rdram(), node + main_segment::sound_bank::next))
        names.push_back(ram.read_string(node + main_segment::sound_bank::name));
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Stores a name in RAM and points the table's entry at it. Entries are 0x10 bytes apart, so a name
// has at most 15 characters before its terminator.
void write_name(velmor_test::ConsoleView& ram, uint32_t table, uint32_t index, const std::string& name) {
    // Bits 2 to 7 of the table's address pick one of 64 blocks of 0x100 bytes, each with room for
    // 16 names. Two tables that agree in those bits would overwrite each other's names, so a new
    // table must be checked against the others.
    const uint32_t at = strings + 0x100 * ((table >> 2) & 0x3F) + 0x10 * index;
    ram.write_string(at, name);
    word(ram.rdram(), table + 4 * index) = at;
}

// The words, names and tables a period's close and opening use.
void plant_periods(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    match_test::plant_slot_hud_data(ram);
    // The two commentaries and crowds a period draws from; the second
    // commentary's name is also the first period's closing bank.
    write_name(ram, main_segment::random_texts_a, 0, "TALK_A");
    write_name(ram, main_segment::random_texts_a, 1, "TALK_B");
    write_name(ram, main_segment::random_texts_b, 0, "FANS_A");
    write_name(ram, main_segment::random_texts_b, 1, "FANS_B");
    // Starts at 1 because entry 0 already has its name: it is the second commentary's, written
    // above.
    for (uint32_t period = 1; period < 7; ++period)
        write_name(ram, closing_bank_names, period, "BREAK" + std::to_string(period));
    for (uint32_t period = 0; period < period_music_count; ++period)
        write_name(ram, period_music_names, period, "MUSIC" + std::to_string(period));
    ram.write_string(commentary_bank, "TALK_A");
    ram.write_string(crowd_bank, "FANS_B");
    ram.write_string(final_sound_bank, "MUSIC0");
    // This name is in none of the tables, so finding it later can only mean that the planted bank
    // was left in place.
    ram.write_string(period_sound_bank, "BREAK9");
    ram.write_string(menu_bank_name, "MENU");
    word(rdram, game_phase) = mode_playing;
    // The close must use both numbers: it takes the break's bank by the index 1 that is ending and
    // leaves 2 behind.
    word(rdram, period_index) = 1;
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    word(rdram, last_ball_holder) = 2;
    // The period's end picks from one entry.
    ram.write_words(0x80285208, std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF});
    word(rdram, main_segment::match_abort) = 0;
    set_period_length(rdram, 0);
}

class Periods : public screen_test::ScreenTest {
protected:
    Periods() : ScreenTest({section()}) {}

    // The planting comes last, after the section is loaded, so that the load can't overwrite the
    // planted tables and names.
    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        match_test::reset_fakes();
        plant_periods(console);
    }

    // The argument is the address of the name in RAM, not the name itself, so the bank loaded
    // depends on what is planted there at the time of the call.
    void load_bank(uint32_t name) { console.call_on_console_thread(func_8027BF50, {name}); }
    uint32_t start(uint32_t id, uint32_t flashes) {
        const uint32_t sprite = make_sprite(screen_test::picture(1), 0, 0, 0, 0x999);
        // A MIPS call passes its first four arguments in registers and the following ones on the
        // stack from offset 0x10. The three words are written directly before the call, after the
        // sprite has been made.
        word(rdram(), boot_test::test_stack_top + 0x10) = flashes;
        word(rdram(), boot_test::test_stack_top + 0x14) = 4;
        word(rdram(), boot_test::test_stack_top + 0x18) = 0;
        return console.call_on_console_thread(func_802740D4, {0x806F0700, id, box_flash_entry, sprite});
    }
    // Freezing sets the top bit of the sleep halfword and leaves the record in the list, so a
    // frozen process is listed and suspended while a removed one isn't listed.
    bool suspended(uint32_t record) { return (half(rdram(), record + main_segment::process::sleep) & 0x8000) != 0; }
    bool listed(uint32_t record) {
        const std::vector<uint32_t> records = main_test::process_records(rdram());
        return std::find(records.begin(), records.end(), record) != records.end();
    }
};

TEST_F(Periods, AClosingPeriodShowsItsEndFreezesTheRestAndTakesItsDisplaysDown) {
    load_bank(commentary_bank);
    load_bank(crowd_bank);
    // The period's processes, one other and one of a group that stays.
    std::vector<uint32_t> period_records;
    for (const uint32_t id : {0xF80u, 0xF82u, 0x700u, 0x800u})
        period_records.push_back(start(id, 200));
    const uint32_t other = start(0x123, 200);
    const uint32_t kept = start(0x8123, 200);
    // Tag 0x705 is the control: it lies among the tags the close takes down and must survive.
    // Owner 7 plays the same part for the texts below.
    for (const uint32_t tag : {0x700u, 0x701u, 0x702u, 0x704u, 0x708u, 0x705u})
        make_sprite(screen_test::picture(2), 10, 10, 1, tag);
    console.ram().write_string(strings, "TEXT");
    for (const uint32_t owner : {6u, 5u, 4u, 7u}) {
        // The owner is chosen first and the text made after it, so the order of the two calls
        // decides whom the text belongs to.
        console.call_on_console_thread(func_80279748, {owner});
        console.call_on_console_thread(func_8027A374, {strings});
    }
    uint32_t display_shown = 0;
    bool call_started = false;
    // The display and the announcer's call come and go while the close is running, so they have to
    // be watched tick by tick; after the return there would be nothing to find.
    each_tick = [&](uint32_t) {
        display_shown += menu_test::sprites_tagged(rdram(), result_box_class).empty() ? 0 : 1;
        call_started = call_started || menu_test::started(rdram(), 0).entry == 0x80304448;
    };
    run_call(ovl_a_func_80302F80, {});
    EXPECT_TRUE(call_started) << "the announcer's call for the period's end";
    EXPECT_GT(display_shown, 0u);
    EXPECT_TRUE(menu_test::started(rdram(), period_end_display_id).arguments.empty())
        << "the display had ended before the close went on";
    EXPECT_EQ(word(rdram(), period_index), 2u);
    EXPECT_EQ(word(rdram(), game_phase), mode_break);
    for (const uint32_t record : period_records)
        EXPECT_FALSE(listed(record));
    EXPECT_TRUE(listed(other) && suspended(other)) << "every other process is frozen";
    EXPECT_TRUE(listed(kept) && !suspended(kept)) << "a process of the kept group is not";
    for (const uint32_t tag : {0x700u, 0x701u, 0x702u, 0x704u, 0x708u})
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), tag).empty()) << tag;
    EXPECT_EQ(menu_test::sprites_tagged(rdram(), 0x705).size(), 1u);
    for (const uint32_t owner : {6u, 5u, 4u})
        EXPECT_TRUE(menu_test::texts_of(rdram(), owner).empty()) << owner;
    EXPECT_EQ(menu_test::texts_of(rdram(), 7).size(), 1u);
    // The period's commentary and crowd give way to the break's bank of the
    // period that closed.
    const std::vector<std::string> banks = loaded_banks(console.ram());
    EXPECT_FALSE(has(banks, "TALK_A"));
    EXPECT_FALSE(has(banks, "FANS_B"));
    // The name follows the period that closed, index 1, although the index already reads 2 here.
    // BREAK2 would mean the index was advanced before the bank was chosen.
    EXPECT_TRUE(has(banks, "BREAK1"));
    EXPECT_EQ(console.ram().read_string(period_sound_bank), "BREAK1");
    EXPECT_EQ(word(rdram(), slot_hud_enabled), 0u);
}

TEST_F(Periods, TheCloseWaitsForTheDisplayAtMostTenWaitsOfTheTickRate) {
    // A big announcement up for long keeps the display waiting six waits
    // of the tick rate, then its button wait takes four more.
    start(big_message_id, 200);
    uint32_t changed_at = 0;
    uint32_t tick_seen = 0;
    each_tick = [&](uint32_t tick) {
        tick_seen = tick;
        // Only the first tick on which the new index is seen is kept. Zero stays if the close
        // finishes before another tick is sampled.
        if (changed_at == 0 && word(rdram(), period_index) == 2)
            changed_at = tick;
    };
    run_call(ovl_a_func_80302F80, {});
    uint32_t display = 0;
    for (const uint32_t record : main_test::process_records(rdram()))
        if (word(rdram(), record + main_segment::process::id) == period_end_display_id)
            display = record;
    // Stops the test here, because the next check would otherwise read the sleep halfword of a
    // record at address 0.
    ASSERT_NE(display, 0u) << "the display is still there";
    EXPECT_TRUE(suspended(display)) << "and frozen";
    EXPECT_EQ(word(rdram(), period_index), 2u);
    // Ten waits of the tick rate, each a tick, before the close goes on.
    EXPECT_TRUE(changed_at == 0 ? tick_seen >= 39 : changed_at >= 40) << changed_at << " " << tick_seen;
}

TEST_F(Periods, TheNextPeriodOpensWithItsMusicTheScoreboardAndTheClock) {
    struct Case {
        uint32_t period;
        const char* music;
    };
    // Periods 2 and 4 take the music of their own index. Periods 5 and 6 lie past it and share
    // entry 4.
    for (const Case& test : {Case{2, "MUSIC2"}, Case{4, "MUSIC4"}, Case{5, "MUSIC4"}, Case{6, "MUSIC4"}}) {
        SCOPED_TRACE(test.period);
        console.call_on_console_thread(func_80275058, {0, 0});
        load_bank(period_sound_bank);
        load_bank(final_sound_bank);
        word(rdram(), period_index) = test.period;
        // These words start out opposite to what the opening must leave, so that each check below
        // proves a write.
        word(rdram(), possession_changed_on_downs) = 1;
        word(rdram(), game_phase) = mode_break;
        word(rdram(), human_slots) = 0x5;
        word(rdram(), main_segment::menu_entry_word) = 0xF;
        word(rdram(), slot_hud_enabled) = 0;
        set_period_length(rdram(), 1);
        const uint32_t frozen = start(0x123, 200);
        console.call_on_console_thread(func_80275398, {0x123, 0xFFFFFFFF});
        const uint32_t seed = 0x4321;
        word(rdram(), boot::rand_state) = seed;
        // The generator starts from the seed planted in the console and repeats its draws, so the
        // expected names follow from the same sequence. The commentary is drawn before the crowd;
        // another draw ahead of them or a changed order would shift both.
        match_test::Generator generator{seed};
        const std::string talk = generator.draw(2) == 0 ? "TALK_A" : "TALK_B";
        const std::string fans = generator.draw(2) == 0 ? "FANS_A" : "FANS_B";
        uint32_t scoreboard_entry_seen = 0;
        each_tick = [&](uint32_t) {
            // Keeps the first entry seen under the scoreboard's id, so the later check doesn't
            // depend on the scoreboard still running when the opening returns.
            if (scoreboard_entry_seen == 0)
                scoreboard_entry_seen = menu_test::started(rdram(), scoreboard_process_id).entry;
        };
        const uint32_t ticks = run_call(ovl_a_func_80303120, {});
        EXPECT_GE(ticks, 25u + 1 + 2) << "it settles 25 ticks, starts the scoreboard, then the clock";
        EXPECT_EQ(word(rdram(), game_phase), mode_playing);
        EXPECT_EQ(word(rdram(), possession_changed_on_downs), 0u);
        EXPECT_EQ(console.ram().read_string(final_sound_bank), test.music);
        const std::vector<std::string> banks = loaded_banks(console.ram());
        EXPECT_FALSE(has(banks, "BREAK9"));
        EXPECT_FALSE(has(banks, "MUSIC0"));
        for (const std::string& name : {std::string(test.music), talk, fans})
            EXPECT_TRUE(has(banks, name)) << name;
        EXPECT_EQ(scoreboard_entry_seen, scoreboard_entry);
        EXPECT_EQ(menu_test::started(rdram(), game_clock_process_id).entry, game_clock_entry);
        // The planted 0xF has four bits set and the human slots are 0x5, so the bits 0x2 and 0x8
        // have to go.
        EXPECT_EQ(word(rdram(), main_segment::menu_entry_word), 0x5u) << "computer slots no longer play the period";
        EXPECT_EQ(word(rdram(), slot_hud_enabled), 1u);
        EXPECT_FALSE(suspended(frozen)) << "the frozen processes run again";
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

constexpr uint32_t blocks = 0x806EB000;

void plant_clock_scenario(main_test::MainConsole& console) { plant_clock(console.rdram(), 1); }

void plant_close_scenario(main_test::MainConsole& console) {
    console.console().load_section(section());
    plant_periods(console);
    // The first word is the address of the close, the same function the tests above call directly.
    console.ram().write_words(blocks, std::vector<uint32_t>{0x80302F80, 0, 0, 0, 0, 0});
}

void plant_open_scenario(main_test::MainConsole& console) {
    plant_close_scenario(console);
    // Everything but the called function is shared with the close. The block has to be written
    // after the shared planting, which would otherwise put the close's address back.
    console.ram().write_words(blocks, std::vector<uint32_t>{0x80303120, 0, 0, 0, 0, 0});
}

TEST(PeriodsResume, TheClockTheCloseAndTheOpeningResumeWhileTheyWait) {
    struct Case {
        const char* name;
        main_test::Scenario scenario;
        uint32_t snapshot_at;
        uint32_t restore_at;
    };
    // One minute from 1:00: 0:59 on the first tick, 0:58 fifteen ticks
    // later, 0:57 after 24 more, and five ticks of it at the last pass.
    const Case cases[] = {
        {"the clock", {plant_clock_scenario, {{clock_entry, blocks}}, no_input, nullptr, {game_clock, 0x3912}}, 20, 23},
        {"the close", {plant_close_scenario, {{0, blocks}}, no_input, nullptr, {period_index, 2}}, 8, 10},
        {"the opening", {plant_open_scenario, {{0, blocks}}, no_input, nullptr, {game_phase, mode_playing}}, 12, 14},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The snapshot at tick 20 falls inside 0:58, which stands from tick 16 to 39, so the clock
        // is saved in the middle of a wait. The close and the opening are likewise caught before
        // they are done.
        main_test::expect_resumed_run(test.scenario, test.snapshot_at, test.restore_at, 45, {ovl_a::section()});
    }
}

} // namespace
