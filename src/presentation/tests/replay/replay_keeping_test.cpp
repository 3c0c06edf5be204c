/*
 * Checks the rules for what the ring keeps and how its frames become a replay. Memory or the
 * environment picks a tier, and Keeping.step turns one set of inputs into capture, ring, mark and
 * interval decisions. The frame list tests then read a made-up ring through a callback and look up
 * frames by playhead. Times are passed in by hand, so no test waits, but Keeping remembers earlier
 * steps and the order of calls in a test matters.
 */
#include <presentation/replay.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace quarn::replay;
using std::chrono::seconds;

TEST(ReplayTiers, MemoryChoosesTheTierUnlessTheEnvironmentNamesOne) {
    struct Case {
        int ram_mb;
        const char* environment;
        int tier;
    };
    // The steps are at 2500 and 5000 MB, while a reading of 0 gives tier 1, not the lowest. The
    // environment wins over memory and is clamped to 0-3, so "9" gives 3 and "-2" gives 0. Memory
    // alone stops at tier 2, even with 64000 MB.
    const Case cases[] = {
        {0, nullptr, 1},    {1, nullptr, 0},    {2499, nullptr, 0},  {2500, nullptr, 1},
        {4999, nullptr, 1}, {5000, nullptr, 2}, {64000, nullptr, 2}, {1000, "3", 3},
        {64000, "0", 0},    {1000, "9", 3},     {1000, "-2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ram_mb);
        EXPECT_EQ(choose_tier(c.ram_mb, c.environment), c.tier);
    }
    const Tier& large = tier(2);
    EXPECT_STREQ(large.name, "large");
    EXPECT_EQ(large.width, 640);
    EXPECT_EQ(large.height, 360);
    EXPECT_EQ(large.frames, 250);
    EXPECT_EQ(large.interval_ms, 40);
}

class Keeping_ : public ::testing::Test {
protected:
    // Starts at 50 ms between frames and takes readings under 26 frames per second as slow: 25.9
    // counts below and 30 doesn't.
    Keeping keeping{50, 26};
    // Kept between steps, so a changed field stays changed until a test sets it back.
    KeepingInput input;

    void SetUp() override {
        input.ram_mb = 4000;
        input.phase = match_phase;
        input.now_ms = 100000;
        input.steady_now = std::chrono::steady_clock::time_point(seconds(1000));
    }

    // Moves the millisecond clock alone; steady_now, which times the frame-rate readings, stands
    // still.
    KeepingOutput at(uint32_t ms) {
        input.now_ms = ms;
        return keeping.step(input);
    }
};

TEST_F(Keeping_, FramesAreCapturedWhileAPlayIsLiveAndForTwoSecondsAfter) {
    EXPECT_FALSE(at(100000).capture_on) << "no play yet";
    input.play_live = true;
    EXPECT_TRUE(at(100050).capture_on);
    input.play_live = false;
    // The play was last live at 100050, so capture runs up to 102049 and is off at 102050, exactly
    // two seconds later.
    EXPECT_TRUE(at(102049).capture_on);
    EXPECT_FALSE(at(102050).capture_on);

    struct Case {
        const char* name;
        void (*change)(KeepingInput&);
    };
    const Case refusals[] = {
        {"play select on screen", [](KeepingInput& i) { i.play_select_on_screen = true; }},
        {"pause menu up", [](KeepingInput& i) { i.pause_menu = true; }},
        {"replay screen up", [](KeepingInput& i) { i.screen_closed = false; }},
        {"option off", [](KeepingInput& i) { i.option_on = false; }},
        {"799 MB of RAM", [](KeepingInput& i) { i.ram_mb = 799; }},
        {"after the match", [](KeepingInput& i) { i.phase = after_match_phase; }},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        // Each case changes a copy, so one refusal can't hide the next. The play is live in all of
        // them, which leaves the changed field as the one reason to refuse.
        KeepingInput live = input;
        live.play_live = true;
        c.change(live);
        live.now_ms = 110000;
        EXPECT_FALSE(keeping.step(live).capture_on);
    }
    // The lowest amount accepted, one above the 799 refused in the table. It also shows that the
    // refusals didn't switch capture off for good.
    input.ram_mb = 800;
    input.play_live = true;
    EXPECT_TRUE(at(120000).capture_on);
}

TEST_F(Keeping_, TheRingLivesUntilFiveSecondsAfterTheMatch) {
    EXPECT_TRUE(at(100000).enabled);
    input.phase = after_match_phase;
    EXPECT_TRUE(at(107000).enabled) << "phase 3 counts as the match";
    // Neither match phase, so the five seconds run from the last step that saw one: 107000 + 5000
    // = 112000, the first time the ring is off.
    input.phase = 7;
    EXPECT_TRUE(at(111999).enabled);
    EXPECT_FALSE(at(112000).enabled);
    input.phase = match_phase;
    input.option_on = false;
    EXPECT_FALSE(at(113000).enabled);

    Keeping fresh{50, 26};
    input.option_on = true;
    input.phase = 0;
    // Under five seconds from zero on purpose: a last match time that merely starts at 0 must not
    // pass for a recent match.
    input.now_ms = 1000;
    EXPECT_FALSE(fresh.step(input).enabled) << "no match seen yet";
}

TEST_F(Keeping_, EachNewPlayMarksTheNextFrameOnce) {
    EXPECT_FALSE(at(100000).mark_next);
    // The mark follows a change in this count, so a second step with the same value gives none.
    input.snaps = 1;
    EXPECT_TRUE(at(100050).mark_next);
    EXPECT_FALSE(at(100100).mark_next);
    input.snaps = 2;
    EXPECT_TRUE(at(100150).mark_next);
}

// Readings every 5 s after the first 30 s of capture; three slow ones in a
// row step down.
TEST_F(Keeping_, SlowFrameRatesFirstHalveTheCaptureRateThenTurnItOff) {
    input.play_live = true;
    input.fps = 20;
    // Both clocks move together here, since capture goes by one and the frame-rate readings by the
    // other.
    auto step_at = [&](int second) {
        input.steady_now = std::chrono::steady_clock::time_point(seconds(1000 + second));
        input.now_ms = 100000 + static_cast<uint32_t>(second) * 1000;
        return keeping.step(input);
    };
    EXPECT_EQ(step_at(0).interval_ms, 50);
    EXPECT_EQ(step_at(30).interval_ms, 50);
    EXPECT_EQ(step_at(35).interval_ms, 50);
    input.fps = 0;
    EXPECT_EQ(step_at(40).interval_ms, 50) << "no reading is skipped";
    // The readings at 30 and 35 were slow and the one at 40 didn't count either way, so this third
    // slow one doubles the interval from 50 to 100 ms.
    input.fps = 25.9F;
    const KeepingOutput stepped = step_at(45);
    EXPECT_EQ(stepped.interval_ms, 100);
    EXPECT_TRUE(stepped.enabled);
    EXPECT_EQ(keeping.too_slow_steps(), 1);

    input.fps = 20;
    step_at(60);
    EXPECT_EQ(keeping.too_slow_steps(), 1) << "30 s pause after a step";
    // The pause after the step at 45 ends here, and this reading is the first slow one of a new
    // count.
    step_at(75);
    input.fps = 30;
    step_at(80);
    input.fps = 20;
    // The count starts over after the fast reading at 80, so 85, 90 and 95 make the three. Without
    // that restart, 75, 85 and 90 would step down too early.
    step_at(85);
    step_at(90);
    EXPECT_EQ(keeping.too_slow_steps(), 1) << "a fast reading starts the count again";
    step_at(95);
    EXPECT_EQ(keeping.too_slow_steps(), 2);
    input.fps = 60;
    const KeepingOutput off = step_at(96);
    EXPECT_FALSE(off.enabled);
    EXPECT_FALSE(off.capture_on);
    EXPECT_FALSE(step_at(500).enabled) << "off for the rest of the run";
}

// A ring of (ring ms, mark) pairs, read as the renderer's ring answers.
std::vector<std::pair<int32_t, bool>> ring;
// How many frames read_ring will answer for. Set below the ring's size, it makes reads fail
// partway.
size_t readable = 0;

bool read_ring(int32_t index, float& aspect, int32_t& ring_ms, bool& mark) {
    // The cast turns a negative index into a huge one, so this one test refuses both ends.
    if (static_cast<size_t>(index) >= readable)
        return false;
    aspect = 1.5F;
    ring_ms = ring[static_cast<size_t>(index)].first;
    mark = ring[static_cast<size_t>(index)].second;
    return true;
}

FrameList list_of(std::vector<std::pair<int32_t, bool>> frames) {
    // Replaces the shared ring and its readable count, so nothing from an earlier list remains.
    ring = std::move(frames);
    readable = ring.size();
    return build_frame_list(static_cast<int32_t>(ring.size()), read_ring);
}

// Frames every 100 ms, marked where asked.
std::vector<std::pair<int32_t, bool>> every_100_ms(int count, std::vector<int> marks) {
    std::vector<std::pair<int32_t, bool>> frames;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(5000 + 100 * i, std::find(marks.begin(), marks.end(), i) != marks.end());
    return frames;
}

TEST(ReplayFrameList, GapsShrinkAndTheReplayStartsAtTheNewestPlayWithFootage) {
    // Two plays 5 s apart are shown 200 ms apart.
    std::vector<std::pair<int32_t, bool>> frames{{7000, true}, {7040, false}};
    for (int i = 0; i <= 16; ++i)
        frames.emplace_back(12040 + 100 * i, i == 0);
    // The 5000 ms gap becomes 200, so frame 2 lands at 40 + 200 = 240, while the 100 ms steps
    // after it stay as they are and end at 1840.
    const FrameList gap = list_of(frames);
    EXPECT_EQ(gap.frames[1].ms, 40);
    EXPECT_EQ(gap.frames[2].ms, 240);
    EXPECT_EQ(gap.frames.back().ms, 1840);
    EXPECT_EQ(gap.marks, std::vector<int32_t>{2}) << "a mark on frame 0 is not listed";
    EXPECT_TRUE(gap.frames[0].mark);
    EXPECT_EQ(gap.play_from, 2) << "1600 ms of the last play";

    struct Case {
        const char* name;
        std::vector<int> marks;
        int32_t play_from;
    };
    // With 25 frames the last is at 2400 ms. A mark at 10 leaves 1400 ms, too little, so the play
    // before is used; a mark at 9 leaves exactly 1500, which is enough. With no earlier mark to
    // fall back on, the replay starts at frame 0.
    const Case cases[] = {
        {"last play 1400 ms: the one before", {1, 10}, 1},
        {"last play exactly 1500 ms", {1, 9}, 9},
        {"a short play and no earlier mark", {20}, 0},
        {"no mark", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list_of(every_100_ms(25, c.marks)).play_from, c.play_from);
    }

    // Four frames are asked for and two can be read; the mark found before the failure must stay
    // in the list.
    ring = every_100_ms(4, {1});
    readable = 2;
    const FrameList cut_short = build_frame_list(4, read_ring);
    EXPECT_EQ(cut_short.frames.size(), 2U) << "a failed read ends the list";
    EXPECT_EQ(cut_short.marks, std::vector<int32_t>{1});
}

TEST(ReplayFrameList, TheFrameAtAPlayheadIsTheLastNotAfterIt) {
    const FrameList list = list_of({{0, false}, {40, false}, {80, false}});
    struct Case {
        double playhead;
        int32_t frame;
    };
    // Playheads before the first frame or after the last are held to the ends. A frame's own time
    // already belongs to it: 39.9 gives 0 and 40 gives 1.
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{39.9, 0}, Case{40, 1}, Case{79, 1}, Case{80, 2}, Case{999, 2}})
        EXPECT_EQ(frame_at(list.frames, c.playhead), c.frame) << c.playhead;
    EXPECT_EQ(frame_at({FrameInfo{1, 500, false}}, 900), 0);
}

} // namespace
