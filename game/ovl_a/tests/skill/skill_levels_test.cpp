// The teams' skill levels before a play on crafted console RAM: a table of
// scores, periods, humans, codes and repeated play calls, each read back
// from the levels and the two flags.
#include "main_console.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// The last five play calls, one word each, newest first.
constexpr uint32_t history = 0x80364D48;
constexpr uint32_t offense_boost_code = 0x80282ED4;
constexpr uint32_t boost_code = 0x80282EDC;
constexpr uint32_t halved_margin_code = 0x80283BF0;
// One base level for each team, 100 bytes apart.
constexpr uint32_t base_levels = 0x802E9414;
// Rows of three words, starting with the row for level 3, so row r belongs to level 3 + r.
constexpr uint32_t limits = 0x80283E48;
constexpr uint32_t call = 0x80700000; // the human's play call

using Setter = std::function<void(uint8_t*)>;

// One situation and its four results. The points go into the first period's entry of each team,
// while period only says which one is being played.
struct Case {
    const char* name;
    int32_t points_0;
    int32_t points_1;
    int32_t period;
    // The human slots as bits: 1 makes team 0 human, 2 makes team 1 human, 3 both and 0 neither.
    uint32_t humans;
    // Runs after the defaults are written, so it can replace any of them.
    Setter set;
    int32_t level_0;
    int32_t level_1;
    uint32_t behind;
    uint32_t assist;
};

class SkillLevels : public testing::Test {
protected:
    void SetUp() override { console.console().load_section(ovl_a::section()); }
    // The difficulty's adjustment the game's settings give, asked of the
    // settings' own routines.
    int32_t adjustment() {
        const uint32_t slot = console.call(func_8025A26C);
        // The result is read as signed because the adjustment can lower the level as well as raise
        // it.
        return static_cast<int32_t>(console.call(func_8025F098, {slot, 0}));
    }
    // Writes everything the cases vary before each call, since the cases of a test share one
    // console and would otherwise inherit codes, scores and history from the case before.
    void run(const Case& test) {
        SCOPED_TRACE(test.name);
        // Zero here switches the codes off, gives team 0 the ball and clears both result flags, so
        // a flag found set was set by this call.
        for (uint32_t address : {offense_boost_code, boost_code, halved_margin_code, even_levels_code, strong_cpu_code,
                                 offense_team, human_behind, weak_assist})
            word(rdram, address) = 0;
        for (uint32_t team = 0; team < 2; ++team) {
            for (uint32_t period = 0; period < score_periods; ++period)
                word(rdram, period_points + score_team_stride * team + 4 * period) = 0;
            word(rdram, base_levels + 100 * team) = 5;
        }
        // Five different calls, none equal to the human's, so no repeat is counted unless the case
        // plants one.
        for (uint32_t i = 0; i < 5; ++i)
            word(rdram, history + 4 * i) = 0x80700100 + i;
        // Levels 3-11: a margin threshold of 0, a computer floor of 2 and a
        // human cap of 8.
        for (uint32_t row = 0; row < 9; ++row) {
            word(rdram, limits + 12 * row) = 0;
            word(rdram, limits + 12 * row + 4) = 2;
            word(rdram, limits + 12 * row + 8) = 8;
        }
        word(rdram, period_points) = static_cast<uint32_t>(test.points_0);
        word(rdram, period_points + score_team_stride) = static_cast<uint32_t>(test.points_1);
        word(rdram, period_index) = static_cast<uint32_t>(test.period);
        word(rdram, human_slots) = test.humans;
        word(rdram, side_play) = call;
        test.set(rdram);
        console.call(ovl_a_func_80324660);
        EXPECT_EQ(static_cast<int32_t>(word(rdram, team_skill)), test.level_0);
        EXPECT_EQ(static_cast<int32_t>(word(rdram, team_skill + 4)), test.level_1);
        EXPECT_EQ(word(rdram, human_behind), test.behind);
        EXPECT_EQ(word(rdram, weak_assist), test.assist);
    }

    // The console must stay declared before rdram, whose initialiser reads it.
    main_test::MainConsole console{{}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

// Leaves the defaults of run() as they are.
const Setter none = [](uint8_t*) {};

TEST_F(SkillLevels, TwoHumansAndTwoComputers) {
    const Case cases[] = {
        {"a one-point game is even", 1, 0, 0, 3, none, 5, 5, 0, 0},
        {"21-0 in the fourth: the margin weighs 52", 21, 0, 3, 3, none, 0, 10, 0, 0},
        {"the trailer gains, the leader loses", 0, 6, 1, 3, none, 7, 3, 0, 0},
        {"the even-levels code", 21, 0, 3, 3, [](uint8_t* ram) { word(ram, even_levels_code) = 1; }, 5, 5, 0, 0},
        {"boosts: defence for team 1, everything for team 0, capped at 3", 0, 0, 0, 3,
         [](uint8_t* ram) {
             // Both teams start at 5. Team 0, which has the ball, gains the most allowed, 3, and
             // reaches 8, while team 1 gains 2 and reaches 7.
             word(ram, offense_boost_code) = 1;
             word(ram, boost_code) = 3;
         },
         8, 7, 0, 0},
        {"computers keep their base levels, unclamped", 30, 0, 3, 0,
         [](uint8_t* ram) {
             // With two computers neither the 30-0 score nor the limits count: 12 comes back
             // unchanged although the planted cap is 8.
             word(ram, 0x802E9414) = 7;
             word(ram, 0x802E9414 + 100) = 12;
         },
         7, 12, 0, 0},
    };
    for (const Case& test : cases)
        run(test);
}

TEST_F(SkillLevels, AHumanAgainstTheComputer) {
    // The computer's level before the score counts: its base level of 5 plus the settings'
    // adjustment.
    const int32_t e = 5 + adjustment();
    // The expected levels rely on e being 4 to 6: then e - 1 stays above the floor of 2 and e + 4
    // is at most 10.
    ASSERT_GE(e, 4);
    ASSERT_LE(e, 6);
    const Case cases[] = {
        {"a tie", 7, 7, 2, 1, none, 5, e, 0, 0},
        {"a tie with the halved margin", 0, 0, 0, 1, [](uint8_t* ram) { word(ram, halved_margin_code) = 1; }, 5, e + 1,
         0, 0},
        {"the human leads by 7 in the third: a margin of 14", 7, 0, 2, 1, none, 2, 4 + e, 0, 0},
        {"the human trails by 7", 0, 7, 0, 1, none, 7, std::max(2, e - 1), 1, 0},
        {"up to his cap", 0, 28, 0, 1, none, 8, 2, 1, 0},
        {"team 1's human trails", 10, 3, 0, 2, none, std::max(2, e - 1), 7, 1, 0},
        {"the strong-computer code", 20, 0, 0, 1, [](uint8_t* ram) { word(ram, strong_cpu_code) = 1; }, 5, 11, 0, 0},
        {"the human's boosts, not the computer's", 0, 0, 0, 1,
         [](uint8_t* ram) {
             word(ram, offense_boost_code) = 1;
             word(ram, boost_code) = 3;
         },
         8, e, 0, 0},
        {"an offence boost off the ball", 0, 0, 0, 1,
         [](uint8_t* ram) {
             word(ram, offense_boost_code) = 1;
             word(ram, offense_team) = 1;
         },
         5, e, 0, 0},
    };
    for (const Case& test : cases)
        run(test);
}

TEST_F(SkillLevels, TheComputersLowestAndHighestLevels) {
    const int32_t adjust = adjustment();
    const Case cases[] = {
        {"the lowest level helps a trailing human", 0, 7, 0, 1,
         [=](uint8_t* ram) { word(ram, 0x802E9414 + 100) = static_cast<uint32_t>(2 - adjust); }, 10, 0, 1, 1},
        {"not with the halved margin", 0, 7, 0, 1,
         [=](uint8_t* ram) {
             word(ram, 0x802E9414 + 100) = static_cast<uint32_t>(2 - adjust);
             word(ram, halved_margin_code) = 1;
         },
         8, 2, 1, 0},
        {"above 10 the computer is at 11", 0, 0, 0, 1,
         [=](uint8_t* ram) { word(ram, 0x802E9414 + 100) = static_cast<uint32_t>(12 - adjust); }, 5, 11, 0, 0},
        {"unless the margin is below the level's threshold", 0, 0, 0, 1,
         [=](uint8_t* ram) {
             // The adjusted level is 12, past the 10 above which the computer goes to 11.
             word(ram, 0x802E9414 + 100) = static_cast<uint32_t>(12 - adjust);
             // Row 8 is level 11's. With its threshold at 1, a tied game's margin of 0 falls short
             // and the computer stays at 10.
             word(ram, limits + 12 * 8) = 1;
         },
         5, 10, 0, 0},
    };
    for (const Case& test : cases)
        run(test);
}

TEST_F(SkillLevels, ARepeatedPlayCallCostsTheHuman) {
    const int32_t e = 5 + adjustment();
    run({"five times running", 0, 0, 0, 1,
         [](uint8_t* ram) {
             // Five matches cost the human two levels, 5 to 3, and give the computer three.
             for (uint32_t i = 0; i < 5; ++i)
                 word(ram, history + 4 * i) = call;
         },
         3, e + 3, 0, 0});
    run({"twice among the five", 0, 0, 0, 1,
         [](uint8_t* ram) {
             // Two matches cost the human one level and give the computer one. They sit at the
             // second and fourth places, so the shift of the history can be followed afterwards.
             word(ram, history + 4) = call;
             word(ram, history + 12) = call;
         },
         4, e + 1, 0, 0});
    // The call joins the history, newest first.
    EXPECT_EQ(word(rdram, history), call);
    // The five words were 0x80700100, call, 0x80700102, call, 0x80700104. The new call pushes each
    // one place back and the oldest drops out, so the old calls now stand at offsets 8 and 16.
    EXPECT_EQ(word(rdram, history + 4), 0x80700100u);
    EXPECT_EQ(word(rdram, history + 8), call);
    EXPECT_EQ(word(rdram, history + 16), call);
    // Off the ball nothing is counted or kept.
    run({"on defence", 0, 0, 0, 1,
         [](uint8_t* ram) {
             word(ram, offense_team) = 1;
             for (uint32_t i = 0; i < 5; ++i)
                 word(ram, history + 4 * i) = call;
         },
         5, e, 0, 0});
}

} // namespace
