// The play process on the real process manager: the match's set-up, then
// plays whose players' side is scripted (a kickoff return, runs, a first
// down, a touchdown and its try, a kickoff, the clock running out), each
// play's set-up checked against the words the previous play's result
// leaves by the rules of the bookkeeping. The processes it starts for each
// play are recording stand-ins that note their starts.
#include "match_fakes.hpp"
#include "match_run.hpp"
#include "started_processes.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace match_test;
using namespace ovl_a;

// Team 0 has the human: team 1 kicks the opening kickoff.
const std::vector<ScriptedPlay> first_quarter = {
    {column_carrier_down, 35, 0, 2},       // opening kickoff returned to the 35
    {column_carrier_down, 40, 0, 2},       // a run of 5
    {column_carrier_down, 70, 0, 2},       // a run past the line to gain
    {column_end_zone, 100, 0, 2},          // touchdown
    {column_end_zone, 100, 0, 2},          // two-point try
    {column_carrier_down, 25, 1, 9, 0, 0}, // kickoff returned to the 25; time runs out
};

TEST(PlayProcess, PlaysMoveDownDistanceScoreAndPossessionThroughAQuarter) {
    const MatchRun match = run_match(first_quarter, 900);
    ASSERT_EQ(match.states.size(), first_quarter.size() + 1) << "every play was set up, and the next one";
    // The game spots a ball dead on a whole yard line one yard short of it:
    // its factor from units to yards is a hair below 1/7.8 (the 35 is
    // 272.99999 units from the goal line, so the 34).
    const PlayState expected[] = {
        // kind, possession, down, scrimmage, to gain, period, points 0 and 1
        {kind_kickoff, 1, 1, 30, 100, 0, 0, 0},  // the opening kickoff from the 30
        {kind_scrimmage, 0, 1, 34, 64, 0, 0, 0}, // a new series where the return ended
        {kind_scrimmage, 0, 2, 39, 64, 0, 0, 0}, // second down after a gain of 5
        {kind_scrimmage, 0, 1, 69, 99, 0, 0, 0}, // first down
        {kind_try, 0, -1, 90, 100, 0, 6, 0},     // the touchdown's try
        {kind_kickoff, 1, -1, 40, 100, 0, 8, 0}, // team 0 kicks off from its 40 to team 1
        {kind_scrimmage, 1, 1, 24, 54, 1, 8, 0}, // after the quarter break team 1 keeps the ball
    };
    for (size_t play = 0; play < match.states.size(); ++play) {
        const PlayState& got = match.states[play];
        const PlayState& want = expected[play];
        EXPECT_EQ(got.kind, want.kind) << "play " << play;
        EXPECT_EQ(got.possession, want.possession) << "play " << play;
        EXPECT_EQ(got.down, want.down) << "play " << play;
        EXPECT_EQ(got.scrimmage, want.scrimmage) << "play " << play;
        EXPECT_EQ(got.to_gain, want.to_gain) << "play " << play;
        EXPECT_EQ(got.period, want.period) << "play " << play;
        EXPECT_EQ(got.points_0, want.points_0) << "play " << play;
        EXPECT_EQ(got.points_1, want.points_1) << "play " << play;
    }
    EXPECT_EQ(count("period break"), 1u);
    EXPECT_EQ(count("quarter show"), 1u);
    EXPECT_EQ(count("play resumes"), 1u);
    EXPECT_EQ(fakes().checkpoint_restores, 1u);
    EXPECT_EQ(fakes().checkpoint_saves, first_quarter.size() + 1) << "at the top of every play";
    EXPECT_EQ(fakes().hooks.size(), 2 * first_quarter.size());
    EXPECT_EQ(fakes().hooks.front(), "rules") << "the house rules before the play log";
    EXPECT_EQ(play_choices(), 5u) << "every scrimmage play and the try";
    for (const char* process : {"pass help process", "scoring process", "field process"})
        EXPECT_EQ(count(process), 1u) << process;
    std::vector<uint8_t> ram = match.run.last_ram;
    // The ball's process is the overlay's own, and it runs on.
    EXPECT_EQ(menu_test::started(ram.data(), 0x900).entry, 0x80326A30u) << "ball process";
    // The camera process is the overlay's own, and it runs on.
    EXPECT_EQ(menu_test::started(ram.data(), 0x1400).entry, 0x80319094u) << "camera process";
    EXPECT_EQ(dideve::memory::word(ram.data(), camera_ready), 1u);
    EXPECT_EQ(menu_test::started(ram.data(), 0x502).entry, 0x802FB6A8u) << "culling process";
    // The contact process is the overlay's own, and it runs on.
    EXPECT_EQ(menu_test::started(ram.data(), 0xA00).entry, 0x8031DFD0u) << "contact process";
    // The scoreboard's process is the overlay's own: its period text is
    // there, and it is shown.
    EXPECT_NE(dideve::memory::word(ram.data(), scoreboard_texts + 4 * scoreboard_text::period), 0u);
    EXPECT_EQ(dideve::memory::word(ram.data(), scoreboard_hidden), 0u);
    EXPECT_EQ(count("line process"), 4u) << "scrimmage plays only";
    EXPECT_EQ(count("presnap round process"), first_quarter.size() + 1);
}

// A restart asked during the pre-snap wait sets the play up again (the
// pre-snap round's processes anew) without a new play call, and the
// pre-snap count goes on from where it was.
TEST(PlayProcess, ARestartRequestRebuildsThePreSnapRoundWithoutANewPlayCall) {
    ScriptedPlay restarted{column_carrier_down, 40, 0, 2};
    restarted.restart = true;
    const MatchRun match = run_match({{column_carrier_down, 35, 0, 2}, restarted}, 400);
    ASSERT_EQ(match.states.size(), 3u);
    EXPECT_EQ(play_choices(), 2u) << "the restarted play and the next";
    EXPECT_EQ(count("presnap round process"), 4u) << "one round a play, and the restart's";
    EXPECT_EQ(match.states[2].scrimmage, 39) << "the restarted play ran";
}

} // namespace
