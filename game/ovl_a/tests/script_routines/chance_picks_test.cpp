// The behaviour tables' chance routines on crafted console RAM: each
// reaction draws only once its conditions hold, the percentage draw first
// and then the script's; the once-a-play reactions mark the play; the
// chance tests and the bounded random number.
#include "script_console.hpp"

#include <functional>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::word;

// Sets up one position in which the conditions of the holder's and runner's reactions hold, and
// which the receiver's reaction shares once the ball is loose. Tests call `ready` again for each
// case, because a reaction leaves a script on its player and may leave the play marked.
class ChancePicks : public ScriptConsole {
protected:
    // Player 3 holds the ball, running, after the play; each table's
    // entry k is a script of its own.
    void ready() {
        // The general arrangement comes first, so that the particular values below are the ones
        // that stand.
        arrange();
        give_ball(3);
        at(3, player::mode) = 5;
        word(rdram, play_state) = phase_over;
        word(rdram, reaction_done) = 0;
        word(rdram, ball_target) = 9;
        word(rdram, ball_mode) = ball_pass;
        // Entry k of a table is its base plus 0x10 * k. The bases lie 0x100 apart, so a script's
        // address tells both the table and the entry it came from.
        plant_table(react_scripts_a, 3, 0x80620000);
        plant_table(react_scripts_b, 3, 0x80620100);
        plant_table(react_scripts_c, 3, 0x80620200);
        plant_table(react_scripts_d, 2, 0x80620300);
    }
};

struct Reaction {
    const char* name;
    dideve_func_t* routine;
    uint32_t player;
    // Percent: a draw below 100 succeeds when it is less than this, so with 30 a roll of 29 reacts
    // and 30 does not.
    uint32_t chance;
    uint32_t base;
    uint32_t scripts;
    // Whether a success sets `reaction_done`, which blocks further reactions of this kind in the
    // play.
    bool once;
};

const Reaction reactions[] = {
    {"the holder", ovl_a_func_802FD1F8, 3, 30, 0x80620000, 3, false},
    {"the holder outside a live play", ovl_a_func_802FD260, 3, 30, 0x80620100, 3, false},
    {"the runner after the play", ovl_a_func_802FD2D8, 3, 40, 0x80620200, 3, true},
    {"the receiver of a missed pass", ovl_a_func_802FD380, 9, 50, 0x80620300, 2, true},
};

TEST_F(ChancePicks, EachReactionDrawsItsChanceThenItsScript) {
    for (const Reaction& test : reactions) {
        for (bool success : {true, false}) {
            ready();
            // `ready` gives the ball to player 3, but the receiver reacts only to a pass nobody
            // holds.
            if (test.player == 9)
                give_ball(none);
            const uint32_t seed = seed_first_draw(100, [&](uint32_t r) { return (r < test.chance) == success; });
            run(test.routine, test.player);
            // A second generator from the same seed repeats the game's draws. Its first number is
            // the chance roll, skipped here, and the next picks the script.
            Generator generator{seed};
            generator.next();
            if (!success) {
                EXPECT_EQ(script_a(test.player), 0u) << test.name;
                // A failed roll must stop there: drawing a script number anyway would shift each
                // later draw in the game.
                EXPECT_EQ(draws_since(seed), 1u) << test.name;
                EXPECT_EQ(word(rdram, reaction_done), 0u) << test.name;
                continue;
            }
            // For example, a script draw of 2 from the table at 0x80620100 gives 0x80620120.
            EXPECT_EQ(script_a(test.player), test.base + 0x10 * generator.draw(test.scripts)) << test.name;
            EXPECT_EQ(draws_since(seed), 2u) << test.name;
            EXPECT_EQ(word(rdram, reaction_done), test.once ? 1u : 0u) << test.name;
        }
    }
}

TEST_F(ChancePicks, AFailedConditionDrawsNothing) {
    struct Case {
        const char* name;
        dideve_func_t* routine;
        uint32_t player;
        // Breaks one condition after `ready` has met the others. The caught pass needs no change,
        // since player 3 already holds the ball.
        std::function<void()> set;
    };
    const Case cases[] = {
        {"not the holder", ovl_a_func_802FD1F8, 3, [this] { give_ball(4); }},
        {"live play", ovl_a_func_802FD260, 3, [this] { word(rdram, play_state) = phase_live; }},
        {"not the holder after the play", ovl_a_func_802FD260, 3, [this] { give_ball(4); }},
        {"not running", ovl_a_func_802FD2D8, 3, [this] { at(3, player::mode) = 7; }},
        {"reacted already", ovl_a_func_802FD2D8, 3, [this] { word(rdram, reaction_done) = 1; }},
        {"play not over yet", ovl_a_func_802FD2D8, 3, [this] { word(rdram, play_state) = phase_set_up; }},
        {"the pass was caught", ovl_a_func_802FD380, 9, [] {}},
        {"not the receiver", ovl_a_func_802FD380, 8, [this] { give_ball(none); }},
        {"a punt", ovl_a_func_802FD380, 9,
         [this] {
             // The ball must be loose here, or the reaction would stop at the holder and the punt
             // would go untested.
             give_ball(none);
             word(rdram, ball_mode) = ball_punt;
         }},
        {"a receiver who reacted already", ovl_a_func_802FD380, 9,
         [this] {
             give_ball(none);
             word(rdram, reaction_done) = 1;
         }},
    };
    for (const Case& test : cases) {
        ready();
        test.set();
        // Each draw moves the generator's state on, so finding 99 again shows that no number was
        // taken.
        word(rdram, boot::rand_state) = 99;
        run(test.routine, test.player);
        EXPECT_EQ(script_a(test.player), 0u) << test.name;
        EXPECT_EQ(word(rdram, boot::rand_state), 99u) << test.name;
    }
}

TEST_F(ChancePicks, OnlyOneRunnerReactsAPlay) {
    ready();
    seed_first_draw(100, [](uint32_t r) { return r < 40; });
    run(ovl_a_func_802FD2D8, 3);
    ASSERT_NE(script_a(3), 0u);
    give_ball(4);
    at(4, player::mode) = 5;
    // This roll would succeed too, so the missing script comes from the play's mark and not from
    // chance. `ready` is not called in between, as it would clear that mark.
    seed_first_draw(100, [](uint32_t r) { return r < 40; });
    run(ovl_a_func_802FD2D8, 4);
    EXPECT_EQ(script_a(4), 0u);
}

TEST_F(ChancePicks, TheMarkedPlayerTest) {
    struct Case {
        const char* name;
        uint32_t phase;
        bool marked;
        uint32_t holder;
        // Where no draw is expected, the roll is set against the answer: a low one where the
        // answer is no, a high one where it is yes. A routine that rolled anyway would answer
        // wrongly.
        bool low_roll;
        uint32_t answer;
        uint32_t draws;
    };
    const Case cases[] = {
        {"marked, not holding", phase_over, true, 4, false, yes, 0},
        {"marked in a live play", phase_live, true, 3, true, no, 0},
        {"not marked, not holding", phase_over, false, 4, true, no, 0},
        {"holder, low roll", phase_over, false, 3, true, yes, 1},
        {"holder, high roll", phase_over, false, 3, false, no, 1},
    };
    for (const Case& test : cases) {
        ready();
        word(rdram, play_state) = test.phase;
        at(3, player::draw_flags) = test.marked ? 0x800000 : 0;
        give_ball(test.holder);
        // The holder's chance is 70 in 100, so rolls 0 to 69 count as low.
        const uint32_t seed = seed_first_draw(100, [&](uint32_t r) { return (r < 70) == test.low_roll; });
        EXPECT_EQ(run(ovl_a_func_802FD430, 3), test.answer) << test.name;
        EXPECT_EQ(draws_since(seed), test.draws) << test.name;
    }
}

TEST_F(ChancePicks, ThePercentTest) {
    struct Case {
        uint32_t percent;
        uint32_t roll;
        uint32_t answer;
    };
    // The answer is yes when the roll is below the percentage: 49 passes 50 and 50 does not. The
    // percentage is signed, so -5 refuses even a roll of 0, and 250 accepts the highest roll, 99.
    const Case cases[] = {
        {0, 0, no},     {static_cast<uint32_t>(-5), 0, no}, {1, 0, yes}, {50, 49, yes}, {50, 50, no}, {100, 99, yes},
        {250, 99, yes},
    };
    for (const Case& test : cases) {
        ready();
        seed_first_draw(100, [&](uint32_t r) { return r == test.roll; });
        EXPECT_EQ(run(ovl_a_func_802FD1CC, 3, test.percent), test.answer) << test.percent << " " << test.roll;
    }
}

TEST_F(ChancePicks, TheBoundedNumber) {
    for (uint32_t n : {1u, 7u, 1000u, 40000u, static_cast<uint32_t>(-7), static_cast<uint32_t>(-1), 0u}) {
        ready();
        word(rdram, boot::rand_state) = 1234;
        Generator generator{1234};
        // The number is taken as signed before the division, so it may be negative.
        const int32_t number = static_cast<int32_t>(generator.next());
        const int32_t divisor = static_cast<int32_t>(n);
        // A remainder with the number's sign; nothing to divide by gives 0.
        const int32_t expected = divisor == 0 ? 0 : number % divisor;
        EXPECT_EQ(static_cast<int32_t>(run(ovl_a_func_802FD17C, 3, n)), expected) << divisor;
        // One number is drawn for each divisor, 0 included, so the generator moves on even when
        // the result is fixed.
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

TEST_F(ChancePicks, TheEmptyRoutinesChangeNothing) {
    ready();
    // The state is read after `ready`, so the comparison covers the two calls alone.
    const uint32_t state = word(rdram, boot::rand_state);
    run(ovl_a_func_802FCF34, 3);
    run(ovl_a_func_802FD174, 3);
    EXPECT_EQ(word(rdram, boot::rand_state), state);
    EXPECT_EQ(script_a(3), 0u);
}

} // namespace
