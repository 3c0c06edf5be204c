// The snap on crafted console RAM, run from the scheduler's side of a
// headless dispatcher run: when the ball is snapped by the timer or the
// snap button, and what the snap sets.
#include "control_console.hpp"

#include <main_segment/names.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t quarterback = 3;
// A button request counts only when both stamps are more than 60 ticks old. At tick 1000, 939 is
// 61 back and passes, while 940 is exactly 60 back and blocks.
constexpr uint32_t snap_stamp_a = 0x802EA4B8;
constexpr uint32_t snap_stamp_b = 0x802EA4BC;
constexpr uint32_t pass_cooldown = 0x802EA52C;

class Snap : public ControlConsole {
protected:
    Snap() { ready(); }
    void ready() {
        at(quarterback, player::mode) = 6;
        word(rdram, frame_counter) = 1000;
        word(rdram, kickoff_wait_ticks) = 100;
        // 7, and the 5s below, are markers: a test can tell a word the snap wrote from one it left
        // alone.
        word(rdram, pass_cooldown) = 7;
        word(rdram, clock_word_b9cc) = 5;
        word(rdram, 0x802EA42C) = 5;
    }
    // The snap routine once; the ids of the processes there are after it.
    std::vector<uint32_t> snap_once() {
        std::vector<uint32_t> ids;
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_802F1240, {record(quarterback)});
            // Read in the same run, straight after the call and before a further frame, so the
            // processes just started are still in the list.
            for (uint32_t process : main_test::process_records(rdram))
                ids.push_back(word(rdram, process + main_segment::process::id));
        });
        return ids;
    }
    // The snap moves him from mode 6 to 5, the mode in which the quarterback's own tests start.
    bool snapped() { return at(quarterback, player::mode) == 5; }
};

TEST_F(Snap, WhenTheBallIsSnapped) {
    struct Case {
        const char* name;
        // The timer goes down by one per call, snap or not, and stops at 0. A request is taken
        // from 240 down; at 241 it is still too early.
        int32_t timer;
        uint32_t request;
        uint32_t stamp_a;
        uint32_t stamp_b;
        bool snapped;
        int32_t timer_after;
    };
    // The tick is 1000.
    const Case cases[] = {
        {"timer running", 100, 0, 0, 0, false, 99},
        {"timer runs out", 1, 0, 0, 0, true, 0},
        {"timer out long ago", 0, 0, 999, 999, true, 0},
        {"request late in the timer, old stamps", 240, 0x10, 939, 939, true, 239},
        {"request with the other button", 240, 0x20, 939, 939, true, 239},
        {"request too early in the timer", 241, 0x10, 0, 0, false, 240},
        {"request a second after one stamp only", 100, 0x10, 940, 0, false, 99},
        {"request a second after the other stamp only", 100, 0x10, 0, 940, false, 99},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, kickoff_wait_ticks) = static_cast<uint32_t>(test.timer);
        at(quarterback, player::event_flags) = test.request;
        word(rdram, snap_stamp_a) = test.stamp_a;
        word(rdram, snap_stamp_b) = test.stamp_b;
        snap_once();
        EXPECT_EQ(snapped(), test.snapped) << test.name;
        EXPECT_EQ(word(rdram, kickoff_wait_ticks), static_cast<uint32_t>(test.timer_after)) << test.name;
        // This is the flag the quarterback's tick clears when he catches the ball.
        EXPECT_EQ(word(rdram, play_flags) & 0x8000, test.snapped ? 0x8000u : 0u) << test.name;
    }
}

TEST_F(Snap, NothingDuringASpecialMoveOrAPlayChange) {
    at(quarterback, player::anim_flags) = 0x2;
    // With one tick left a free call would snap at once, so both an unchanged timer and no snap
    // show the block.
    word(rdram, kickoff_wait_ticks) = 1;
    snap_once();
    EXPECT_FALSE(snapped());
    EXPECT_EQ(word(rdram, kickoff_wait_ticks), 1u);
    EXPECT_TRUE(match_test::fakes().calls.empty()) << "the play change is not asked";

    at(quarterback, player::anim_flags) = 0;
    // An answer of 0 from the play change ends the tick before the timer is touched.
    match_test::control_fakes().play_change = 0;
    snap_once();
    EXPECT_FALSE(snapped());
    EXPECT_EQ(word(rdram, kickoff_wait_ticks), 1u) << "the timer waits for the changed play";
    EXPECT_EQ(match_test::fakes().calls,
              std::vector<std::string>{"play change " + std::to_string(record(quarterback)) + " 0"});
}

TEST_F(Snap, WhatTheSnapSets) {
    word(rdram, kickoff_wait_ticks) = 1;
    // Receivers 4-6 of team 0: wide on the far side, on the near side, just
    // within 2 units.
    single(rdram, ball_spot_z) = 10.0f;
    real_at(4, player::pos_z) = 7.9f;
    real_at(5, player::pos_z) = 12.1f;
    real_at(6, player::pos_z) = 8.0f;
    const std::vector<uint32_t> ids = snap_once();
    EXPECT_TRUE(snapped());
    // A snap by the timer sets the cooldown to 30, which delays the first pass. With time left the
    // old value stays, as the next test shows.
    EXPECT_EQ(word(rdram, pass_cooldown), 30u) << "snapped by the timer";
    EXPECT_EQ(word(rdram, clock_word_b9cc), 1u);
    EXPECT_EQ(word(rdram, 0x802EA42C), 0u);
    // The tick of the snap, taken from frame_counter.
    EXPECT_EQ(word(rdram, 0x802EA430), 1000u);
    EXPECT_EQ(script_a(1), 0x8026E322u) << "the centre snaps";
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0x590u), ids.end()) << "the snap button's window";
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0xF99u), ids.end()) << "the play's sounds";
    EXPECT_EQ(at(4, player::draw_flags) & 0x200, 0x200u);
    EXPECT_EQ(at(5, player::draw_flags) & 0x200, 0u);
    EXPECT_EQ(at(6, player::draw_flags) & 0x200, 0u);
}

TEST_F(Snap, ASnapByTheButtonAndOnATry) {
    word(rdram, kickoff_wait_ticks) = 100;
    at(10, player::event_flags) = 0x10;
    word(rdram, play_kind) = kind_try;
    word(rdram, offense_team) = 1;
    at(10, player::mode) = 6;
    single(rdram, ball_spot_z) = 10.0f;
    // For team 1 the sides swap: the receiver at 12.1 is marked and the one at 7.9 is not.
    real_at(11, player::pos_z) = 12.1f;
    real_at(12, player::pos_z) = 7.9f;
    // Called directly because snap_once() is tied to slot 3, and this passer is slot 10.
    console.run([&](main_test::Scheduler& scheduler) { scheduler.call(ovl_a_func_802F1240, {record(10)}); });
    EXPECT_EQ(at(10, player::mode), 5u);
    EXPECT_EQ(word(rdram, pass_cooldown), 7u) << "time left on the timer";
    EXPECT_EQ(word(rdram, clock_word_b9cc), 5u) << "a try leaves the clock words";
    EXPECT_EQ(script_a(8), 0x8026E322u) << "team 1's centre";
    EXPECT_EQ(at(11, player::draw_flags) & 0x200, 0x200u);
    EXPECT_EQ(at(12, player::draw_flags) & 0x200, 0u);
}

} // namespace
