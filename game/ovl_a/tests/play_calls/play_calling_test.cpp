// The computer's play calling on a table of situations with a seeded
// generator: the offence's category from the down, the ball, the score and
// the clock, its kicks and fakes, the smarter-calling hooks' say, and the
// defence's answer. Nothing is learned and no menu holds a play, so each
// weighted choice is the even draw from the table it was given.
#include "play_call_data.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_call_hooks.hpp>
#include <ovl_a/play_call_names.hpp>

#include <boot/console_library_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// What the hooks heard, and what they do: nothing unless a test says so.
struct HookScript {
    // Kept in order of arrival, so comparing the whole list checks which hooks ran, how often and
    // in what sequence.
    std::vector<std::string> calls;
    std::function<void(dideve_context*)> offense_call;
    std::function<void(dideve_context*, int)> punt_fake;
    uint32_t sides_heard = 0;
};
// The hooks are plain C functions with no argument for test state, so they share this one object.
// SetUp replaces it, or one test's script would leak into the next.
HookScript& hooks() {
    static HookScript script;
    return script;
}

} // namespace

extern "C" {
// The game's code finds the hooks by their C names, so they must stay outside the unnamed
// namespaces. On entry r17 holds the category and r18 the calling side.
void quarn_cpu_offense_call(uint8_t*, dideve_context* ctx) {
    // Logged before the script runs, so the entry shows the category the game chose, not the one a
    // test puts in its place.
    hooks().calls.push_back("call " + std::to_string(static_cast<uint32_t>(ctx->r17)));
    hooks().sides_heard = static_cast<uint32_t>(ctx->r18);
    if (hooks().offense_call)
        hooks().offense_call(ctx);
}
// The argument tells the two chances of a fake punt apart: 0 goes with the draw below 5 and 1 with
// the draw below 10.
void quarn_cpu_punt_fake(uint8_t*, dideve_context* ctx, int second) {
    hooks().calls.push_back("punt " + std::to_string(second));
    if (hooks().punt_fake)
        hooks().punt_fake(ctx, second);
}
void quarn_cpu_fg_fake(uint8_t*, dideve_context*) { hooks().calls.emplace_back("field goal"); }
void quarn_cpu_fourth_down_fake(uint8_t*, dideve_context*) { hooks().calls.emplace_back("fourth down"); }
}

namespace {

constexpr uint32_t not_picked = 0xFFFFFFFF;
// The stack pointer and the two register values below are marks that call() looks for again when
// the routine returns.
constexpr uint32_t stack_top = 0x80480000;
constexpr uint32_t caller_s1 = 0x1111;
constexpr uint32_t caller_s2 = 0x2222;

// Entry n of a play table, told apart from every other table's.
uint32_t entry_of(PlayTable table, uint32_t n) { return 0xA0000000 + (table.address & 0xFFFF) * 0x100 + n; }

// The first seed whose successive draws below each n satisfy each test.
struct Draw {
    uint32_t n;
    std::function<bool(uint32_t)> holds;
};
// Seeds are tried from 1 upwards until one meets the whole list. An empty list gives seed 1, and a
// test that no draw can meet, such as is(5) on a draw below 5, would keep this loop running
// forever. A failed test skips the seed's remaining draws, which is harmless because the seed is
// already rejected.
uint32_t seed_for(const std::vector<Draw>& draws) {
    for (uint32_t seed = 1;; ++seed) {
        Generator generator{seed};
        bool all = true;
        for (const Draw& d : draws)
            all = all && d.holds(generator.draw(d.n));
        if (all)
            return seed;
    }
}
std::function<bool(uint32_t)> is(uint32_t value) {
    return [value](uint32_t drawn) { return drawn == value; };
}
std::function<bool(uint32_t)> below(uint32_t value) {
    return [value](uint32_t drawn) { return drawn < value; };
}
std::function<bool(uint32_t)> at_least(uint32_t value) {
    return [value](uint32_t drawn) { return drawn >= value; };
}
// The offence's first draw decides the mirroring: 39 of 100 mirrors the play and 40 does not. That
// is why each offence case starts its list with one of these two.
const Draw mirror{100, below(40)};
const Draw no_mirror{100, at_least(40)};

class PlayCalling : public ::testing::Test {
protected:
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();

    void SetUp() override {
        // Cases within a test call SetUp again, so the log and any scripted hook behaviour start
        // out empty each time.
        hooks() = HookScript{};
        lay_out_play_lists(rdram);
        // The lists laid out above are blanked with 0xFF, so no play gets extra weight from being
        // on a team's menu and each choice stays an even draw.
        for (uint32_t team : {home_team, away_team}) {
            for (uint32_t k = 0; k < offense_list_size; ++k)
                byte(rdram, offense_lists + offense_list_size * team + k) = 0xFF;
            for (uint32_t i = 0; i < defense_list_stride; ++i)
                byte(rdram, defense_lists + defense_list_stride * team + i) = 0xFF;
        }
        // The four slots' own lists are blanked too. Each slot gets a profile in its own block of
        // memory, and the run of bytes is long enough for an offence list and a defence list end
        // to end.
        for (uint32_t slot = 0; slot < 4; ++slot) {
            const uint32_t profile_address = 0x80500000 + 0x2000 * slot;
            word(rdram, slot_profile + 4 * slot) = profile_address;
            for (uint32_t at = 0; at < offense_list_size + defense_list_stride; ++at)
                byte(rdram, profile_address + profile::offense_list + at) = 0xFF;
        }
        // Each table entry gets a value that names its table and index. A table whose address ends
        // in 0x1230 holds 0xA0123007 at index 7, so a wrong table and a wrong index both show in
        // the result.
        for (PlayTable table : {ordinary_offense, long_offense, short_defense, short_defense_own, long_defense,
                                long_defense_own, near_goal_defense})
            for (uint32_t n = 0; n < table.count; ++n)
                word(rdram, table.address + 4 * n) = entry_of(table, n);
        word(rdram, human_slots) = 0;
        word(rdram, offense_team) = 0;
        word(rdram, play_kind) = kind_scrimmage;
        // Both sides start with a value that no table holds, so a test can tell a side that was
        // left alone from one that was given a play.
        word(rdram, side_play) = not_picked;
        word(rdram, side_play + 4) = not_picked;
    }

    // The two totals are put in different periods, side 0's in the first and side 1's in the
    // second, so the score comes out right only if the periods are added up.
    void set_scores(int32_t offence_points, int32_t defence_points) {
        for (uint32_t side = 0; side < 2; ++side)
            for (uint32_t period = 0; period < score_periods; ++period)
                word(rdram, period_points + score_team_stride * side + 4 * period) = 0;
        word(rdram, period_points) = static_cast<uint32_t>(offence_points);
        word(rdram, period_points + score_team_stride + 4) = static_cast<uint32_t>(defence_points);
    }

    void call(uint32_t side) {
        dideve_context ctx = velmor_test::make_call_context({side}, stack_top);
        ctx.r17 = caller_s1;
        ctx.r18 = caller_s2;
        ovl_a_func_803300E8(rdram, &ctx);
        // The routine must hand back the stack pointer and the caller's r17 and r18. It uses both
        // registers itself and a hook may rewrite r17, so they have to be saved on entry and
        // restored on return.
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r17), caller_s1);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r18), caller_s2);
    }
};

struct Offence {
    const char* name;
    uint32_t kind;
    int32_t down;
    // Counted from 0, so 1 is the second quarter and 3 the last.
    int32_t period;
    // Seconds are in the second-lowest byte: 0x000700 is the 7 seconds of the case names.
    uint32_t clock;
    // Yards run from the offence's own goal at 0 to the other at 100, so 60 is their 40 and 93
    // their 7. The distance to go is first_down_yard less this: 30 and 35 make fourth and 5.
    int32_t yard;
    int32_t first_down_yard;
    int32_t trailing;
    // Every draw the call makes, in order, with the bound it is made below. A missing or extra
    // entry fails the generator check at the end of the case.
    std::vector<Draw> draws;
    uint32_t play;
    uint32_t mirrored;
    std::vector<std::string> hook_calls;
};

// The number after "call" is the category: 0 punts, 1 kicks a field goal, 2 draws from the
// ordinary table and 3 from the long one. The fake hooks come after that choice and can change the
// play. On fourth and 3 in the third quarter, entry 0 of the ordinary table is drawn first, and
// then a 1 of 2 turns it into a fake punt.
TEST_F(PlayCalling, TheOffenceCallsByDownBallScoreAndClock) {
    // Many cases come in pairs on either side of a limit. Trailing by 4, a draw of 16 fakes the
    // field goal and 15 kicks it. Trailing by 29 in the first quarter, the own 40 punts and the
    // own 41 goes for it. At the end and down by 10, their 7 uses the ordinary table and their 8
    // the long one. For punts, 10 yards to go brings both fake draws, 20 only the one below 10,
    // and 30 neither.
    const Offence cases[] = {
        {"a conversion going for two",
         kind_try,
         1,
         0,
         0x050000,
         97,
         100,
         0,
         {mirror, {25, is(7)}},
         entry_of(ordinary_offense, 7),
         1,
         {"call 2"}},
        {"fourth down in the second quarter at midfield",
         0,
         4,
         1,
         0x050000,
         50,
         60,
         0,
         {mirror, {100, is(50)}},
         field_goal_play,
         0,
         {"call 1", "field goal"}},
        {"the same trailing by 4 and a draw of 16",
         0,
         4,
         1,
         0x050000,
         50,
         60,
         4,
         {mirror, {100, is(16)}},
         fake_field_goal_play,
         0,
         {"call 1", "field goal"}},
        {"the same with a draw of 15",
         0,
         4,
         1,
         0x050000,
         50,
         60,
         4,
         {no_mirror, {100, is(15)}},
         field_goal_play,
         0,
         {"call 1", "field goal"}},
        {"fourth and 30 in the second quarter on the own 49",
         0,
         4,
         1,
         0x050000,
         49,
         79,
         0,
         {mirror},
         punt_play,
         1,
         {"call 0"}},
        {"fourth and 5 on the own 30, a draw of 0 of 5",
         0,
         4,
         1,
         0x050000,
         30,
         35,
         0,
         {no_mirror, {5, is(0)}},
         fake_punt_play,
         0,
         {"call 0", "punt 0"}},
        {"fourth on the own 40 trailing by 29 with the clock running",
         0,
         4,
         0,
         0x010000,
         40,
         50,
         29,
         {mirror, {5, is(3)}, {10, is(4)}},
         punt_play,
         1,
         {"punt 0", "punt 1"}},
        {"the same on the own 41",
         0,
         4,
         0,
         0x010000,
         41,
         51,
         29,
         {mirror, {26, is(3)}},
         entry_of(long_offense, 3),
         1,
         {"call 3"}},
        {"fourth on the own 40 trailing by 28",
         0,
         4,
         0,
         0x010000,
         40,
         60,
         28,
         {mirror, {10, is(0)}},
         fake_punt_play,
         1,
         {"call 0", "punt 1"}},
        {"fourth and 3 in the third quarter trailing by 4",
         0,
         4,
         2,
         0x050000,
         30,
         33,
         4,
         {no_mirror, {25, is(0)}, {2, is(1)}},
         fake_punt_play,
         0,
         {"call 2", "fourth down"}},
        {"the same with a draw of 0 of 2",
         0,
         4,
         2,
         0x050000,
         30,
         33,
         4,
         {no_mirror, {25, is(9)}, {2, is(0)}},
         entry_of(ordinary_offense, 9),
         0,
         {"call 2", "fourth down"}},
        {"fourth in the last quarter on their 40 trailing by 3",
         0,
         4,
         3,
         0x050000,
         60,
         80,
         3,
         {mirror},
         field_goal_play,
         0,
         {"call 1"}},
        {"the same trailing by 4 with 11 to go",
         0,
         4,
         3,
         0x050000,
         60,
         71,
         4,
         {mirror, {26, is(25)}},
         entry_of(long_offense, 25),
         1,
         {"call 3"}},
        {"fourth in the last quarter in the own half, level",
         0,
         4,
         3,
         0x050000,
         30,
         50,
         0,
         {mirror, {10, is(0)}},
         fake_punt_play,
         1,
         {"call 0", "punt 1"}},
        {"second down, 7 seconds before the half, in field goal range",
         0,
         2,
         1,
         0x000700,
         70,
         80,
         3,
         {mirror, {100, is(10)}},
         field_goal_play,
         0,
         {"call 1", "field goal"}},
        {"second down at the end, on their 7, trailing by 10",
         0,
         2,
         3,
         0x000700,
         93,
         100,
         10,
         {mirror, {25, is(4)}},
         entry_of(ordinary_offense, 4),
         1,
         {"call 2"}},
        {"the same on their 8",
         0,
         2,
         3,
         0x000700,
         92,
         100,
         10,
         {mirror, {26, is(4)}},
         entry_of(long_offense, 4),
         1,
         {"call 3"}},
        {"first down",
         0,
         1,
         0,
         0x050000,
         30,
         40,
         0,
         {no_mirror, {25, is(24)}},
         entry_of(ordinary_offense, 24),
         0,
         {"call 2"}},
        {"no down counted",
         0,
         0,
         0,
         0x050000,
         30,
         40,
         0,
         {no_mirror, {26, is(1)}},
         entry_of(long_offense, 1),
         0,
         {"call 3"}},
    };
    for (const Offence& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        word(rdram, play_kind) = test.kind;
        word(rdram, down) = static_cast<uint32_t>(test.down);
        word(rdram, period_index) = static_cast<uint32_t>(test.period);
        word(rdram, game_clock) = test.clock;
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(test.yard);
        word(rdram, first_down_yard) = static_cast<uint32_t>(test.first_down_yard);
        // Side 0 has 10 points and side 1 has 10 plus the deficit, so trailing by 4 is 10 to 14.
        set_scores(10, 10 + test.trailing);
        const uint32_t seed = seed_for(test.draws);
        word(rdram, boot::rand_state) = seed;
        call(0);
        EXPECT_EQ(word(rdram, side_play), test.play);
        // Calling for one side must leave the other side's play alone.
        EXPECT_EQ(word(rdram, side_play + 4), not_picked);
        // Field goals and their fakes expect 0 even where the first draw says to mirror; punts and
        // table plays keep what was drawn.
        EXPECT_EQ(word(rdram, play_mirrored), test.mirrored);
        EXPECT_EQ(hooks().calls, test.hook_calls);
        // The calls drew exactly the draws listed.
        Generator generator{seed};
        // The bound of a draw does not matter here, since the aim is to step the generator once
        // for each listed draw.
        for (size_t i = 0; i < test.draws.size(); ++i)
            generator.next();
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

TEST_F(PlayCalling, TheSmarterCallingHooksHaveTheirSay) {
    word(rdram, down) = 1;
    word(rdram, scrimmage_yard) = 30;
    word(rdram, first_down_yard) = 40;
    word(rdram, game_clock) = 0x050000;
    set_scores(0, 0);
    // Side 1 has the ball here, so the play lands in the second word and the hook must hear side
    // 1.
    word(rdram, offense_team) = 1;
    struct Case {
        const char* name;
        uint32_t category;
        uint32_t play;
        uint32_t mirrored;
    };
    const Case cases[] = {
        {"a field goal", 1, field_goal_play, 0},
        {"the conversion kick", 4, try_kick_play, 1},
        {"no category of the game's", 7, not_picked, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // This loop does not run SetUp again, so the script and the words the call changes are
        // reset by hand.
        hooks() = HookScript{};
        // The category is read back from r17 after the hook returns, so writing the register
        // replaces the game's choice. The lambda holds the case by reference, which is fine
        // because it is called within this iteration.
        hooks().offense_call = [&](dideve_context* ctx) { ctx->r17 = test.category; };
        word(rdram, side_play + 4) = not_picked;
        word(rdram, pat_kick_chosen) = 0;
        // A nonzero start makes the clearing visible: the conversion kick sets pat_kick_chosen and
        // zeroes this halfword, while the other categories leave both alone.
        half(rdram, play_select_active) = 3;
        word(rdram, boot::rand_state) = seed_for({mirror});
        call(1);
        EXPECT_EQ(hooks().sides_heard, 1u);
        // An unknown category stores no play, so the word keeps its starting value, although the
        // mirroring has already been drawn and stored.
        EXPECT_EQ(word(rdram, side_play + 4), test.play);
        EXPECT_EQ(word(rdram, play_mirrored), test.mirrored);
        EXPECT_EQ(word(rdram, pat_kick_chosen), test.category == 4 ? 1u : 0u);
        EXPECT_EQ(half(rdram, play_select_active), test.category == 4 ? 0u : 3u);
    }
}

TEST_F(PlayCalling, APuntFakeHookCancelsTheFake) {
    word(rdram, down) = 4;
    word(rdram, period_index) = 1;
    word(rdram, scrimmage_yard) = 30;
    word(rdram, first_down_yard) = 35;
    set_scores(0, 0);
    // A 1 left in r2 by the hook calls off the fake that was about to happen.
    hooks().punt_fake = [](dideve_context* ctx, int) { ctx->r2 = 1; };
    // Both fake draws are 0, which would fake the punt each time. Cancelling the first does not
    // end the matter: the second chance is drawn as well, and its hook has to cancel again before
    // the real punt stands.
    word(rdram, boot::rand_state) = seed_for({mirror, {5, is(0)}, {10, is(0)}});
    call(0);
    EXPECT_EQ(word(rdram, side_play), punt_play);
    EXPECT_EQ(hooks().calls, (std::vector<std::string>{"call 0", "punt 0", "punt 1"}));
}

TEST_F(PlayCalling, TheDefenceAnswersTheOffencesPlay) {
    struct Case {
        const char* name;
        uint32_t offence_play;
        int32_t down;
        int32_t yard;
        int32_t first_down_yard;
        std::vector<Draw> draws;
        uint32_t play;
    };
    // Near the goal a draw below 100 comes first: on their 5, 80 and up takes the near-goal table,
    // and on their 15, 75 and up. Below that, their 5 splits evenly between the short table and
    // the goal-line play. Elsewhere the distance decides: first and 39 is short and 40 long, third
    // and 19 is short and 20 long. A custom play on offence switches to the tables with "own" in
    // their names, which have more entries: 7 against 5 and 9 against 7.
    const Case cases[] = {
        {"a punt", punt_play, 4, 95, 100, {}, punt_answer},
        {"a field goal", field_goal_play, 4, 30, 40, {}, field_goal_answer},
        {"on their 5, a draw of 80",
         not_picked,
         1,
         95,
         100,
         {{100, is(80)}, {4, is(3)}},
         entry_of(near_goal_defense, 3)},
        {"on their 5, a draw of 79 then 0",
         not_picked,
         1,
         95,
         100,
         {{100, is(79)}, {2, is(0)}, {5, is(4)}},
         entry_of(short_defense, 4)},
        {"on their 5, a draw of 79 then 1", not_picked, 1, 95, 100, {{100, is(79)}, {2, is(1)}}, goal_line_defense},
        {"on their 15, a draw of 75",
         0x80290000,
         1,
         85,
         95,
         {{100, is(75)}, {4, is(0)}},
         entry_of(near_goal_defense, 0)},
        {"on their 15, a draw of 74",
         own_play_records,
         1,
         85,
         95,
         {{100, is(74)}, {7, is(6)}},
         entry_of(short_defense_own, 6)},
        {"on their 11 with 39 to gain on first down",
         not_picked,
         1,
         89,
         128,
         {{100, is(0)}, {5, is(2)}},
         entry_of(short_defense, 2)},
        {"first and 39", not_picked, 1, 30, 69, {{5, is(1)}}, entry_of(short_defense, 1)},
        {"first and 40", not_picked, 1, 30, 70, {{7, is(6)}}, entry_of(long_defense, 6)},
        {"third and 19 against a custom play",
         own_play_records,
         3,
         30,
         49,
         {{7, is(3)}},
         entry_of(short_defense_own, 3)},
        {"third and 20 against a custom play",
         own_play_records,
         3,
         30,
         50,
         {{9, is(8)}},
         entry_of(long_defense_own, 8)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        // Side 1 has the ball and side 0 is called, which makes this a call for the defence.
        word(rdram, offense_team) = 1;
        word(rdram, side_play + 4) = test.offence_play;
        word(rdram, down) = static_cast<uint32_t>(test.down);
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(test.yard);
        word(rdram, first_down_yard) = static_cast<uint32_t>(test.first_down_yard);
        // The value 5 is neither of the two the offence stores, so any write by the defence would
        // show.
        word(rdram, play_mirrored) = 5;
        const uint32_t seed = seed_for(test.draws);
        word(rdram, boot::rand_state) = seed;
        call(0);
        EXPECT_EQ(word(rdram, side_play), test.play);
        EXPECT_EQ(word(rdram, side_play + 4), test.offence_play);
        EXPECT_EQ(word(rdram, play_mirrored), 5u) << "the defence leaves the mirroring";
        // The hooks belong to the offence's calling, so a defence call must log nothing.
        EXPECT_TRUE(hooks().calls.empty());
        Generator generator{seed};
        for (size_t i = 0; i < test.draws.size(); ++i)
            generator.next();
        // For the punt and field goal answers the list is empty, so the state must still be the
        // seed: those answers are fixed and use no draw.
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

} // namespace
