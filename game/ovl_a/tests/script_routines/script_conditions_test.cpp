// The action scripts' state setters, conditions and reactions on crafted
// console RAM: the engagement's release, the play questions, the chance
// test's draws, the reaction scripts picked by a draw and the engaged
// player's reaction that plays once.
#include "script_console.hpp"

#include <functional>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::single;
using dideve::memory::word;

using ScriptConditions = ScriptConsole;

// The calls build on one arrangement without a reset. The first moves pos_y to -3, so the 0
// expected next must come from the second routine and not from the starting state.
TEST_F(ScriptConditions, StateSetters) {
    run(ovl_a_func_802F8CA8, 2);
    EXPECT_EQ(real_at(2, player::pos_y), -3.0f);
    run(ovl_a_func_802F9108, 2);
    EXPECT_EQ(real_at(2, player::pos_y), 0.0f);
    // A bit is set beforehand to show that the routine adds its own and keeps the rest: 0x10 | 0x2
    // = 0x12. A plain store of 0x2 would fail.
    at(2, player::anim_flags) = 0x10;
    run(ovl_a_func_802F8CBC, 2);
    EXPECT_EQ(at(2, player::anim_flags), 0x12u);
    run(ovl_a_func_802FA22C, 2, 0x1234);
    EXPECT_EQ(at(2, player::script_value), 0x1234u);
    // The whole word is compared here, so a change in the draw_flags that player 2 starts with can
    // alter this number too.
    EXPECT_EQ(at(2, player::draw_flags), 0x102u);
}

TEST_F(ScriptConditions, TheReleaseLetsBothGoAndStopsThemUnlessKept) {
    // arrange() runs again for each value of keep, so the second pass doesn't see the partner's
    // tick or the velocities left by the first.
    for (uint32_t keep : {0u, 1u}) {
        arrange();
        word(rdram, frame_counter) = 345;
        // The links hold record addresses, not player indices, and must point at each other for
        // the two to count as a pair.
        at(2, player::linked) = record(9);
        at(9, player::linked) = record(2);
        // Player 2 loses 0x00C00000 and keeps 0x1; player 9 loses 0x00400000 and keeps 0x01000000.
        // The extra bits in the starting words are there to show that the release clears its own
        // bits only.
        at(2, player::anim_flags) = 0x00C00001;
        at(9, player::anim_flags) = 0x01400000;
        for (uint32_t i : {2u, 9u})
            for (uint32_t axis : {player::vel_x, player::vel_y, player::vel_z})
                real_at(i, axis) = 1.5f;
        run(ovl_a_func_802F9578, 2, keep);
        EXPECT_EQ(at(2, player::linked), 0u);
        EXPECT_EQ(at(9, player::linked), 0u);
        EXPECT_EQ(at(9, player::linked_tick), 345u);
        EXPECT_EQ(at(2, player::linked_tick), 0u) << "only the partner's";
        EXPECT_EQ(at(2, player::anim_flags), 0x1u);
        EXPECT_EQ(at(9, player::anim_flags), 0x01000000u);
        // A keep of 0 zeroes all three velocity axes of both players; a keep of 1 leaves the 1.5
        // on both.
        const float speed = keep != 0 ? 1.5f : 0.0f;
        for (uint32_t i : {2u, 9u})
            for (uint32_t axis : {player::vel_x, player::vel_y, player::vel_z})
                EXPECT_EQ(real_at(i, axis), speed) << keep;
    }
    // With no link set and keep at 0, a release that went ahead would zero the velocity. The 1.5
    // surviving shows that the routine leaves before it touches the player.
    arrange();
    real_at(2, player::vel_x) = 1.5f;
    run(ovl_a_func_802F9578, 2, 0);
    EXPECT_EQ(real_at(2, player::vel_x), 1.5f) << "nobody engaged: nothing happens";
}

TEST_F(ScriptConditions, PlayQuestions) {
    struct Case {
        const char* name;
        dideve_func_t* routine;
        // Runs after arrange(), so the change isn't wiped. A case without a change still needs an
        // empty lambda, because calling an empty std::function throws.
        std::function<void()> set;
        uint32_t answer;
    };
    // Returns a closure and writes nothing itself, hence the second pair of parentheses where a
    // case calls it directly. The offset and value are captured by copy because they are gone once
    // this outer call returns.
    const auto ball_float = [this](uint32_t offset, float value) {
        return [this, offset, value] { single(rdram, ball + offset) = value; };
    };
    // Meets the conditions for a yes; the cases below then spoil one each: a holder, a vertical
    // speed of 0, a height of exactly 2.0, or the punt mode. Both number bounds are strict, so the
    // bound itself answers no.
    const auto kicked_ball_rising = [this] {
        single(rdram, ball + ball_field::pos_y) = 2.5f;
        single(rdram, ball + ball_field::vel_y) = 0.1f;
        word(rdram, ball_mode) = ball_kickoff;
    };
    // The [&] entries refer to the two lambdas above, which therefore have to outlive the loop.
    // The scramble count is one word per team: 9 in the second word doesn't help player 2, who
    // reads the first, and there 3 is enough while 2 is not.
    const Case cases[] = {
        {"live", ovl_a_func_802F9384, [] {}, yes},
        {"not live", ovl_a_func_802F9384, [this] { word(rdram, play_state) = phase_over; }, no},
        {"three scrambles", ovl_a_func_802F90E8, [this] { word(rdram, team_count_a) = 3; }, yes},
        {"two scrambles", ovl_a_func_802F90E8, [this] { word(rdram, team_count_a) = 2; }, no},
        {"the other team's scrambles", ovl_a_func_802F90E8, [this] { word(rdram, team_count_a + 4) = 9; }, no},
        {"target low", ovl_a_func_802F9110,
         [this] {
             at(2, player::target_index) = 9;
             real_at(9, player::pos_y) = 1.0f;
             // The height tested is the sum of position and lift: 1.0 + 1.24 = 2.24 is still low.
             real_at(9, player::draw_lift) = 1.24f;
         },
         yes},
        {"target at 2.25", ovl_a_func_802F9110,
         [this] {
             at(2, player::target_index) = 9;
             real_at(9, player::pos_y) = 1.0f;
             // 1.0 + 1.25 is exactly 2.25 in floating point, so this case pins the bound as strict
             // without rounding trouble.
             real_at(9, player::draw_lift) = 1.25f;
         },
         no},
        {"no target", ovl_a_func_802F9110, [this] { at(2, player::target_index) = none; }, no},
        {"a kicked ball rising", ovl_a_func_802F9398, kicked_ball_rising, yes},
        {"held", ovl_a_func_802F9398,
         [&] {
             kicked_ball_rising();
             give_ball(9);
         },
         no},
        {"falling", ovl_a_func_802F9398,
         [&] {
             kicked_ball_rising();
             ball_float(ball_field::vel_y, 0.0f)();
         },
         no},
        {"at 2.0", ovl_a_func_802F9398,
         [&] {
             kicked_ball_rising();
             ball_float(ball_field::pos_y, 2.0f)();
         },
         no},
        {"a punt", ovl_a_func_802F9398,
         [&] {
             kicked_ball_rising();
             word(rdram, ball_mode) = ball_punt;
         },
         no},
    };
    for (const Case& test : cases) {
        arrange();
        test.set();
        EXPECT_EQ(run(test.routine, 2), test.answer) << test.name;
    }
}

// The answer depends on the motion relative to the facing, not on the axis: facing 512 looks along
// -z, so moving along +z is backward there, while the same motion at facing 0 is forward. Standing
// still counts as not backward.
TEST_F(ScriptConditions, BackwardAgainstTheFacing) {
    struct Case {
        uint32_t facing;
        float vx, vz;
        uint32_t answer;
    };
    // Facing 0 looks along +z, 256 along +x.
    const Case cases[] = {
        {0, 0.0f, -1.0f, yes}, {0, 0.0f, 1.0f, no}, {256, -1.0f, 0.0f, yes},
        {256, 1.0f, 0.0f, no}, {0, 0.0f, 0.0f, no}, {512, 0.0f, 1.0f, yes},
    };
    for (const Case& test : cases) {
        arrange();
        at(2, player::facing) = test.facing;
        real_at(2, player::vel_x) = test.vx;
        real_at(2, player::vel_z) = test.vz;
        EXPECT_EQ(run(ovl_a_func_802F9454, 2), test.answer) << test.facing << " " << test.vx << " " << test.vz;
    }
}

TEST_F(ScriptConditions, TheChanceTestDrawsForTheDefenceOnly) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t target;
        uint32_t holder;
        bool roll_high;
        uint32_t answer;
        // Checked beside the answer because an extra or missing draw would shift the later random
        // results of the game even where the answer is right.
        uint32_t draws;
    };
    // Players 0 to 6 are team 0 and 7 to 13 team 1, so 2 is on offence and 9 on defence. The
    // defender draws when he has no target or when his target holds the ball; with another target
    // he gets yes without a draw.
    const Case cases[] = {
        {"offence", 2, none, none, false, yes, 0},
        {"defence without a target, high roll", 9, none, none, true, yes, 1},
        {"defence without a target, low roll", 9, none, none, false, no, 1},
        {"defence on the holder, low roll", 9, 3, 3, false, no, 1},
        {"defence on someone else", 9, 4, 3, false, yes, 0},
    };
    for (const Case& test : cases) {
        arrange();
        at(test.player, player::target_index) = test.target;
        give_ball(test.holder);
        // A roll above 64 answers yes and one of 64 or less no. The cases without a draw use the
        // low seed, so their yes can't be the result of a roll.
        const uint32_t seed = test.roll_high ? seed_first_draw(100, [](uint32_t r) { return r > 64; })
                                             : seed_first_draw(100, [](uint32_t r) { return r <= 64; });
        EXPECT_EQ(run(ovl_a_func_802F8CCC, test.player), test.answer) << test.name;
        EXPECT_EQ(draws_since(seed), test.draws) << test.name;
    }
}

TEST_F(ScriptConditions, RandomReactionsPickAnEntryOfTheirTable) {
    struct Case {
        dideve_func_t* routine;
        uint32_t table;
        // Serves both as the length of the planted table and as the bound of the expected draw, so
        // the two can't drift apart.
        uint32_t entries;
    };
    const Case cases[] = {
        {ovl_a_func_802F999C, 0x80333948, 4},
        {ovl_a_func_802F99DC, 0x80333938, 4},
        {ovl_a_func_802F9A1C, 0x8033392C, 3},
        {ovl_a_func_802F9A5C, 0x80333910, 7},
    };
    for (const Case& test : cases) {
        // Several seeds make it unlikely that a routine with a fixed choice would pass.
        for (uint32_t seed : {5u, 6u, 7u}) {
            arrange();
            // Entry n becomes the script address 0x80620000 + 0x10 * n, so the script found
            // afterwards tells the index: 0x80620020 means entry 2.
            plant_table(test.table, test.entries, 0x80620000);
            word(rdram, boot::rand_state) = seed;
            run(test.routine, 2);
            // A second generator with the same seed repeats the routine's draw. It matches only if
            // the pick is the first draw made.
            Generator generator{seed};
            EXPECT_EQ(script_a(2), 0x80620000 + 0x10 * generator.draw(test.entries)) << test.table << " " << seed;
        }
    }
}

TEST_F(ScriptConditions, TheTacklersReaction) {
    struct Case {
        const char* name;
        // The defence is the team without possession, whichever team the reacting player is on: in
        // the third case player 9 belongs to team 1, which has the ball, and team 0 being hot
        // still selects the hot defence's scripts.
        uint32_t possession;
        uint32_t hot_team; // none: nobody hot
        uint32_t controller;
        uint32_t roll_from, roll_to;
        uint32_t script;
    };
    // With a hot defence the roll picks the script in bands of 0 to 29, 30 to 69 and 70 to 99.
    // Otherwise the controller decides, with none standing for the computer, and the roll goes
    // unused.
    const Case cases[] = {
        {"hot defence, short", 0, 1, none, 0, 29, 0x8026BAD2},
        {"hot defence, middle", 0, 1, none, 30, 69, 0x8026BAE5},
        {"hot defence, long", 1, 0, 0, 70, 99, 0x8026BAF8},
        {"the offence hot only: computer", 0, 0, none, 0, 29, 0x8026E363},
        {"the offence hot only: human", 1, 1, 2, 0, 99, 0x8026E3B4},
    };
    for (const Case& test : cases) {
        arrange();
        word(rdram, offense_team) = test.possession;
        if (test.hot_team != none)
            word(rdram, team_hot + 4 * test.hot_team) = 1;
        at(9, player::controller) = test.controller;
        // The predicate gets raw draws, so it takes the remainder by 100 itself. The seed found is
        // only returned; the next statement has to store it.
        const uint32_t seed = seed_where(
            [&](uint32_t first, uint32_t) { return first % 100 >= test.roll_from && first % 100 <= test.roll_to; });
        word(rdram, boot::rand_state) = seed;
        run(ovl_a_func_802F98E4, 9);
        EXPECT_EQ(script_a(9), test.script) << test.name;
        EXPECT_EQ(draws_since(seed), 1u) << test.name << ": always one draw";
    }
}

TEST_F(ScriptConditions, TheSlotReaction) {
    struct Case {
        const char* name;
        uint32_t possession;
        uint32_t player;
        // With none the reaction script is set; with 5 the script stays 0, yet the quarterback
        // still keeps his flag bit.
        uint32_t b7c;
        uint32_t script;
        uint32_t slot_bit;
    };
    const Case cases[] = {
        {"team 0's quarterback", 0, 3, none, 0x8026AA9A, 0x1},
        {"team 1's quarterback", 1, 10, none, 0x8026AA9A, 0x1},
        {"another player", 0, 10, none, 0x8026B1A0, 0},
        {"a slot script already", 0, 3, 5, 0, 0x1},
    };
    // Which player is the quarterback follows possession: player 10 gets the quarterback's script
    // when team 1 has the ball and the other one when team 0 has.
    for (const Case& test : cases) {
        arrange();
        word(rdram, offense_team) = test.possession;
        at(test.player, player::b7c) = test.b7c;
        // Bit 0x1 is set beforehand, so a result of 0x1 means that it was left alone and 0 that
        // the routine cleared it.
        at(test.player, player::draw_flags) = 0x3;
        run(ovl_a_func_802F9304, test.player);
        EXPECT_EQ(script_a(test.player), test.script) << test.name;
        EXPECT_EQ(at(test.player, player::draw_flags) & 0x1, test.slot_bit) << test.name;
    }
}

// Each test calls ready(), then changes what its case is about, then calls react(), which stores
// the seed and runs the routine for player 9. The order matters because ready() would undo the
// changes.
class EngagedReaction : public ScriptConditions {
protected:
    // Defender 9 is engaged with player 3 of team 0, who carries the ball
    // on second down straight in front of him; the play allows the
    // reaction.
    void ready() {
        arrange();
        plant_table(engaged_reactions, 6, 0x80620000);
        word(rdram, reaction_done) = 0;
        word(rdram, play_flags) = 0x400;
        word(rdram, play_kind) = kind_scrimmage;
        word(rdram, down) = 2;
        word(rdram, first_down_yard) = 100;
        at(9, player::partner) = record(3);
        at(9, player::facing) = 0;
        // Bearing and facing are both 0, so the gap to the partner is 0. A case can put the
        // carrier behind by changing the facing alone.
        word(rdram, matrix_cell(player_bearing, 9, 3)) = 0;
        give_ball(3);
        // Without a ball target the reaction can only come from the partner carrying the ball, not
        // from a pass to him.
        word(rdram, ball_target) = none;
    }
    uint32_t react(uint32_t seed) {
        word(rdram, boot::rand_state) = seed;
        return run(ovl_a_func_802FA084, 9);
    }
};

TEST_F(EngagedReaction, ReactsToTheCarrierByTheDefencesHeat) {
    struct Case {
        bool hot;
        uint32_t roll_from, roll_to;
        bool reacts;
    };
    // The first roll must be below 45 normally and below 70 when the defence is hot. The band from
    // 45 to 69 reacts only with heat, which tells the two limits apart.
    const Case cases[] = {{false, 0, 44, true}, {false, 45, 99, false}, {true, 45, 69, true}, {true, 70, 99, false}};
    for (const Case& test : cases) {
        ready();
        // The second word belongs to team 1, the defence here and player 9's own team.
        word(rdram, team_hot + 4) = test.hot ? 1 : 0;
        const uint32_t seed = seed_where(
            [&](uint32_t first, uint32_t) { return first % 100 >= test.roll_from && first % 100 <= test.roll_to; });
        EXPECT_EQ(react(seed), test.reacts ? yes : no) << test.hot << " " << test.roll_from;
        EXPECT_EQ(word(rdram, reaction_done), test.reacts ? 1u : 0u);
        Generator generator{seed};
        // The first draw was spent on whether to react, so it is skipped here; the choice among
        // the six scripts is the second.
        generator.next();
        const uint32_t expected = test.reacts ? 0x80620000 + 0x10 * generator.draw(6) : 0;
        EXPECT_EQ(script_a(9), expected);
    }
}

TEST_F(EngagedReaction, OnlyOnceAndNeverOnFirstDown) {
    // A roll below 45 reacts even without heat, so each no below comes from the condition that the
    // case breaks and not from the chance.
    const uint32_t seed = seed_where([](uint32_t first, uint32_t) { return first % 100 < 45; });
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"reacted already", [this] { word(rdram, reaction_done) = 1; }},
        {"first down", [this] { word(rdram, down) = 1; }},
        {"no partner", [this] { at(9, player::partner) = 0; }},
        {"not allowed this play", [this] { word(rdram, play_flags) = 0; }},
        {"a kickoff", [this] { word(rdram, play_kind) = kind_kickoff; }},
        {"partner on defence", [this] { at(9, player::partner) = record(10); }},
        {"the carrier behind him", [this] { at(9, player::facing) = 257; }},
        {"a loose ball not thrown to the partner", [this] { give_ball(none); }},
        {"thrown to the partner but no forward pass",
         [this] {
             // ready() sets only 0x400 in the play flags, so the forward pass bit 0x80 is missing
             // although the ball target is the partner.
             give_ball(none);
             word(rdram, ball_target) = 3;
         }},
    };
    for (const Case& test : cases) {
        ready();
        test.set();
        EXPECT_EQ(react(seed), no) << test.name;
        EXPECT_EQ(script_a(9), 0u) << test.name;
        // An unchanged generator state shows that the conditions are tested before the roll.
        EXPECT_EQ(word(rdram, boot::rand_state), seed) << test.name << ": no draw";
    }
    // The control run: the same seed with nothing broken does react, which gives the refusals
    // above their meaning.
    ready();
    EXPECT_EQ(react(seed), yes);
    EXPECT_EQ(word(rdram, reaction_done), 1u);
}

TEST_F(EngagedReaction, ReactsToAForwardPassForThePartner) {
    for (bool low_roll : {true, false}) {
        ready();
        give_ball(none);
        word(rdram, ball_target) = 3;
        // 0x400 has to be written again because the store replaces the whole word; without it the
        // play wouldn't allow the reaction at all.
        word(rdram, play_flags) = 0x400 | 0x80;
        // For a pass the limit is 60, between the 45 and 70 used against a carrier.
        const uint32_t seed = seed_where([&](uint32_t first, uint32_t) { return (first % 100 < 60) == low_roll; });
        EXPECT_EQ(react(seed), low_roll ? yes : no);
        EXPECT_EQ(script_a(9) != 0, low_roll);
    }
}

} // namespace
