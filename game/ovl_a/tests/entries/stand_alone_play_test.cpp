// One play outside a match, run by a test process on the real process
// manager: the series set up for the side with the ball, the processes of
// the play started, the result applied with the match's handler and shown,
// or not shown when the play outlasts its time; and a save state taken
// while the play is live, put back passes later.
#include "main_console.hpp"
#include "match_fakes.hpp"
#include "match_run.hpp"
#include "menu_scene.hpp"
#include "presentation_data.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"
#include "slot_hud_data.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/result_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t own_play = match_test::run_play;
constexpr uint32_t other_play = match_test::defence_play;
constexpr uint32_t down_name_strings = 0x806F2100;
// The test's script keeps its count of live ticks in console RAM, so that a
// run put back from a save state goes on as the uninterrupted one did.
constexpr uint32_t live_ticks = 0x806F2200;
constexpr uint32_t ends_after_ticks = 3;
constexpr uint32_t no_end = 0xFFFFFFFF;
constexpr uint32_t handler = 0x802F8670; // a handler that leaves the spot
constexpr uint32_t column = 1;
constexpr float end_x = -112.0f; // yard 36 of side 0 once snapped

// The front end's phase, or the one that keeps side 1 off the field.
constexpr uint32_t front_end_phase = 0;

void plant(main_test::MainConsole& console, uint32_t ends_after, uint32_t phase = front_end_phase) {
    uint8_t* rdram = console.rdram();
    match_test::plant_match(console.ram(), rdram);
    match_test::plant_slot_hud_data(console.ram());
    match_test::plant_presentation_words(console);
    for (uint32_t format :
         {result_format::touchback, result_format::touchback_down, result_format::incomplete, result_format::no_gain,
          result_format::pass_gain, result_format::run_gain, result_format::loss, result_format::goal_to_go,
          result_format::down_and_distance, result_format::return_length})
        console.ram().write_string(format, "RESULT");
    for (uint32_t down = 0; down < 5; ++down) {
        console.ram().write_string(down_name_strings + 8 * down, "DOWN");
        word(rdram, down_names + 4 * down) = down_name_strings + 8 * down;
    }
    word(rdram, game_phase) = phase;
    word(rdram, boot::tick_rate) = 4;
    word(rdram, team_id) = 0;
    word(rdram, team_id + 4) = 1;
    word(rdram, scrimmage_yard) = 20;
    word(rdram, human_slots) = 1;
    word(rdram, four_player_mode) = 0;
    word(rdram, play_result_handlers + 4 * column) = handler;
    word(rdram, live_ticks) = ends_after;
}

// One tick of the play as its processes would run it: the play process
// makes the ball live, and after a few ticks the play ends at end_x.
void play_tick(uint8_t* rdram) {
    if (word(rdram, play_state) == phase_set_up) {
        word(rdram, play_state) = phase_live;
    } else if (word(rdram, play_state) == phase_live && word(rdram, live_ticks) != no_end) {
        word(rdram, live_ticks) -= 1;
        if (word(rdram, live_ticks) == 0) {
            word(rdram, ball_spot_x) = std::bit_cast<uint32_t>(end_x);
            word(rdram, end_reason) = 0;
            word(rdram, play_result_column) = column;
            word(rdram, play_state) = phase_over;
        }
    }
}

class StandAlonePlay : public screen_test::ScreenTest {
protected:
    StandAlonePlay() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        match_test::reset_fakes();
    }

    // Runs the play; notes the processes of the play with their priorities
    // after the first tick and whether the result was ever shown.
    void play(uint32_t ends_after, uint32_t phase = front_end_phase) {
        plant(console, ends_after, phase);
        each_tick = [this](uint32_t tick) {
            if (tick == 1) {
                for (uint32_t record : main_test::process_records(rdram()))
                    priorities[word(rdram(), record + main_segment::process::id)] =
                        word(rdram(), record + main_segment::process::priority);
            }
            if (!menu_test::texts_of(rdram(), result_text_owner).empty())
                result_shown = true;
            play_tick(rdram());
        };
        run_call(ovl_a_func_80332B90, {own_play, other_play, 0});
    }
    int32_t at(uint32_t address) { return static_cast<int32_t>(word(rdram(), address)); }

    std::map<uint32_t, uint32_t> priorities;
    bool result_shown = false;
};

TEST_F(StandAlonePlay, APlayWithinItsTimeIsAppliedAndShown) {
    play(ends_after_ticks);
    // The overlay's own camera process runs beside the play.
    EXPECT_TRUE(priorities.contains(0x1400)) << "camera process";
    const std::map<uint32_t, uint32_t> expected{{0x900, 40}, {0xA00, 35}, {0x502, 29}, {0x500, 15}, {0xF81, 30}};
    for (const auto& [id, priority] : expected) {
        ASSERT_TRUE(priorities.contains(id)) << std::hex << id;
        EXPECT_EQ(priorities[id], priority) << std::hex << id;
    }
    EXPECT_EQ(word(rdram(), controlled_player), 2u) << "the human takes the flagged player";
    EXPECT_EQ(word(rdram(), side_play), own_play);
    EXPECT_EQ(word(rdram(), side_play + 4), other_play);
    // Yard 36 is short of the line to gain of the 50: the next down.
    EXPECT_EQ(at(ball_spot), 36);
    EXPECT_EQ(at(down), 2);
    EXPECT_EQ(at(scrimmage_yard), 36);
    EXPECT_EQ(at(first_down_yard), 50);
    EXPECT_EQ(at(snap_yard), 20);
    EXPECT_EQ(word(rdram(), first_down_made), 0u);
    EXPECT_EQ(std::bit_cast<float>(word(rdram(), ball_spot_x)), -14.0f * 7.8f);
    EXPECT_EQ(word(rdram(), player_count), 14u);
    EXPECT_TRUE(result_shown);
    EXPECT_TRUE(menu_test::texts_of(rdram(), result_text_owner).empty()) << "and taken down";
}

TEST_F(StandAlonePlay, APlayOutOfTimeIsAppliedButNotShown) {
    play(no_end, mode_offence_only);
    // The ball stays at the snap's spot, -1170, which is yard -100 of side
    // 0, kept at 1: short of the line, the next down.
    EXPECT_EQ(at(ball_spot), 1);
    EXPECT_EQ(at(down), 2);
    EXPECT_EQ(at(scrimmage_yard), 1);
    EXPECT_FALSE(result_shown);
    EXPECT_EQ(std::bit_cast<float>(word(rdram(), player_at(7) + player::pos_x)), 6000.0f)
        << "side 1 kept off the field";
}

constexpr uint32_t routine_block = 0x806EB000;

const main_test::Scenario live_play{
    [](main_test::MainConsole& console) {
        plant(console, 8);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x80332B90, own_play, other_play, 0, 0, 0});
    },
    {{0, routine_block}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    [](uint8_t* rdram, uint32_t) { play_tick(rdram); },
    {scrimmage_yard, 36},
};

TEST(StandAlonePlayResume, ThePlayResumesWhileItIsLive) {
    main_test::expect_resumed_run(live_play, 14, 17, 100, {ovl_a::section()});
}

} // namespace
