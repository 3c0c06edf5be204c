// Punts and place kicks off the foot: the place kick's odds as the odds box
// receives them, where a roll against the odds aims the ball (read back
// from its velocity: it climbs at 45 degrees, crosses the goal plane at the
// aim's height and lateral place), and the punt's launch for the gauge and
// for the computer.
#include "main_console.hpp"
#include "seeded_draws.hpp"
#include "started_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/kick_names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using match_test::Generator;

constexpr uint32_t kicker = 0x802D1590 + 0xB98 * 2; // player 2, side 0
constexpr uint32_t seed = 0x2468ACE;
constexpr uint32_t skill = 1;

float get(uint8_t* rdram, uint32_t at) { return std::bit_cast<float>(word(rdram, at)); }
void put(uint8_t* rdram, uint32_t at, float value) { word(rdram, at) = std::bit_cast<uint32_t>(value); }

class Kicks : public testing::Test {
protected:
    Kicks() { fresh(); }

    // A console of its own for each case: the odds box it starts stays in
    // its process list.
    void fresh() {
        m.emplace();
        rdram = m->rdram();
        word(rdram, offense_team) = 0;
        word(rdram, kicker + player::team) = 0;
        word(rdram, four_player_mode) = 0;
        word(rdram, human_slots) = 0;
        word(rdram, kick_odds_slots) = 0;
        word(rdram, team_hot) = 0;
        word(rdram, team_skill) = skill;
        word(rdram, period_index) = 0;
        word(rdram, even_levels_code) = 0;
        word(rdram, weak_assist) = 0;
        word(rdram, kickoff_wait_ticks) = 10;
        word(rdram, boot::rand_state) = seed;
        for (uint32_t team = 0; team < 2; ++team)
            for (uint32_t period = 0; period < 7; ++period)
                word(rdram, period_points + score_team_stride * team + 4 * period) = 0;
    }

    void spot(int32_t yard, float z) {
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(yard);
        put(rdram, ball + ball_field::pos_x, 7.8f * static_cast<float>(yard) - 390.0f);
        put(rdram, ball + ball_field::pos_y, 0.0f);
        put(rdram, ball + ball_field::pos_z, z);
    }
    void bonus(int32_t value) { word(rdram, kick_skill_bonus + 4 * skill) = static_cast<uint32_t>(value); }

    // Kicks on the console with its process manager running (the odds box
    // is a process); the odds the box is started with, none when it is not.
    std::optional<int32_t> kick_and_read_odds() {
        std::optional<int32_t> odds;
        m->run([&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_80329C38, {kicker});
            const menu_test::StartedProcess box = menu_test::started(rdram, 0);
            if (box.entry == kick_odds_entry)
                odds = static_cast<int32_t>(box.arguments[0]);
        });
        return odds;
    }

    std::optional<main_test::MainConsole> m;
    uint8_t* rdram = nullptr;
};

TEST_F(Kicks, AHumanKickersOddsFollowTheMeterTheDistanceTheScoreAndTheSkill) {
    struct Case {
        const char* name;
        int32_t yard;
        int32_t accuracy;
        int32_t countdown;
        int32_t period;
        int32_t margin; // the kicking side's points minus the other's
        uint32_t clock;
        int32_t expected;
    };
    const Case cases[] = {
        // 3 * 80 - 175 = 65, plus the skill bonus 4.
        {"too late", 80, 100, 0, 0, 0, 0, 69},
        // span 30: needs 53 of 35, 100 * (90 - 53) / 35 = 105, capped at 95.
        {"meter far", 70, -90, 5, 0, 0, 0, 99},
        // span 10: needs 26 of 55, 100 * (40 - 26) / 55 = 25.
        {"meter near", 90, 40, 5, 0, 0, 0, 29},
        // span at most 50: needs 80 of 15, 100 * (50 - 80) / 15 = -200.
        {"meter from deep", 20, 50, 5, 0, 0, 0, -196},
        // span at least 5: needs 20 of 60, 100 * (0 - 20) / 60 = -33.
        {"meter at the goal", 99, 0, 5, 0, 0, 0, -29},
        // The clock's minutes and seconds: 0x051D is 5:29.
        {"three down late", 60, 100, 0, 3, -3, 0x051D, 44},
        {"three down before the last quarter", 60, 100, 0, 2, -3, 0x001D, 9},
        {"level with 29 seconds left", 80, 100, 0, 3, 0, 0x001D, 39},
        {"level with 30 seconds left", 80, 100, 0, 3, 0, 0x001E, 69},
        {"two down late, a human kicks", 80, 100, 0, 3, -2, 0x0001, 69},
        {"four down late", 80, 100, 0, 3, -4, 0x0001, 69},
        // The cap comes after the late-game change.
        {"capped after the change", 95, 100, 0, 3, -3, 0x0001, 99},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fresh();
        bonus(4);
        word(rdram, human_slots) = 1;
        word(rdram, kick_odds_slots) = 1;
        word(rdram, weak_assist) = 1;
        word(rdram, fg_accuracy) = static_cast<uint32_t>(test.accuracy);
        word(rdram, kickoff_wait_ticks) = static_cast<uint32_t>(test.countdown);
        word(rdram, period_index) = static_cast<uint32_t>(test.period);
        word(rdram, game_clock) = test.clock << 8;
        word(rdram, period_points) = static_cast<uint32_t>(std::max(test.margin, 0));
        word(rdram, period_points + score_team_stride) = static_cast<uint32_t>(std::max(-test.margin, 0));
        spot(test.yard, 0.0f);
        EXPECT_EQ(kick_and_read_odds(), test.expected);
    }
}

TEST_F(Kicks, TheOddsBoxNeedsTheOptionForAHumanKickersSlot) {
    struct Case {
        uint32_t humans;
        uint32_t asked;
        bool shown;
    };
    for (const Case& test : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 3, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << test.humans << " " << test.asked);
        fresh();
        word(rdram, human_slots) = test.humans;
        word(rdram, kick_odds_slots) = test.asked;
        spot(70, 0.0f);
        EXPECT_EQ(kick_and_read_odds().has_value(), test.shown);
    }
}

// The aim read back from the flight: vx = vy = v with v = D / (5 sqrt(D - H)),
// so H = D - (D / 5v)^2; the ball reaches the goal plane after Q ticks, at
// z + vz * Q.
struct Aim {
    float height;
    float across;
};

TEST_F(Kicks, TheRollAgainstTheOddsAimsTheBall) {
    struct Case {
        const char* name;
        bool hot;
        int32_t margin; // odds minus the roll
        int32_t yard;
        Aim (*expected)(Generator& after_roll, int32_t margin);
    };
    const Case cases[] = {
        {"hot team", true, -60, 70,
         [](Generator& g, int32_t) {
             return Aim{120.0f, g.draw(2) ? -0.0f : 0.0f};
         }},
        {"good by 10", false, 10, 70,
         [](Generator& g, int32_t) {
             return Aim{50.0f, (g.draw(2) ? -1.0f : 1.0f) * 30.0f * 0.55f};
         }},
        {"good by 45", false, 45, 70,
         [](Generator& g, int32_t) {
             return Aim{120.0f, g.draw(2) ? -0.0f : 0.0f};
         }},
        // Near miss from close in: the roll of 30 reaches the 70.
        {"near miss close in", false, -5, 40,
         [](Generator& g, int32_t) {
             g.draw(30);
             return Aim{27.0f, (g.draw(2) ? -1.0f : 1.0f) * 1430.0f / 20.0f};
         }},
        // Near miss from far: hooked to the side the meter went (22 for
        // accuracy below 1).
        {"near miss from far", false, -5, 95,
         [](Generator& g, int32_t) {
             const uint32_t reach = g.draw(30);
             EXPECT_LT(reach + 30, 95u);
             return Aim{static_cast<float>(static_cast<int32_t>(g.draw(20)) - 10 + 50) + 30.0f, 22.0f};
         }},
        {"bad miss close in", false, -40, 40,
         [](Generator& g, int32_t) {
             g.draw(30);
             return Aim{90.0f, (g.draw(2) ? -1.0f : 1.0f) * 1430.0f / -15.0f};
         }},
        {"bad miss from far", false, -70, 95,
         [](Generator& g, int32_t) {
             g.draw(30);
             const float height = static_cast<float>(g.draw(31)) + 30.0f;
             return Aim{height, (static_cast<float>(g.draw(11)) * 0.1f + 1.2f) * 22.0f};
         }},
        // On the line between the two misses the swing is the next roll's
        // (-1430), never a division by zero.
        {"miss by exactly 25", false, -25, 40,
         [](Generator& g, int32_t) {
             g.draw(30);
             return Aim{75.0f, (g.draw(2) ? -1.0f : 1.0f) * -1430.0f};
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, team_hot) = test.hot ? 1 : 0;
        word(rdram, boot::rand_state) = seed;
        word(rdram, fg_accuracy) = 0;
        Generator generator{seed};
        const int32_t roll = static_cast<int32_t>(generator.draw(100));
        // The computer kicks: its odds 3 * yard - 125 (at most 95) plus
        // the bonus, which sets the margin.
        bonus(test.margin + roll - std::min(3 * test.yard - 125, 95));
        const float z = 3.0f;
        spot(test.yard, z);
        m->call_on_console_thread(ovl_a_func_80329C38, {kicker});
        const Aim expected = test.expected(generator, test.margin);

        const float x = get(rdram, ball + ball_field::pos_x);
        const float distance = 461.0f - x;
        const float v = get(rdram, ball + ball_field::vel_x);
        EXPECT_EQ(get(rdram, ball + ball_field::vel_y), v);
        ASSERT_TRUE(std::isfinite(v));
        const float root = distance / (5.0f * v);
        EXPECT_NEAR(distance - root * root, expected.height, 0.01f);
        const int32_t ticks = static_cast<int32_t>(word(rdram, ball + ball_field::planned_ticks));
        EXPECT_EQ(ticks, static_cast<int32_t>(distance / v));
        EXPECT_EQ(word(rdram, ball + ball_field::ticks_in_flight), 0u);
        const float vz = get(rdram, ball + ball_field::vel_z);
        ASSERT_TRUE(std::isfinite(vz));
        EXPECT_NEAR(z + vz * static_cast<float>(ticks), expected.across, 0.01f);
        EXPECT_EQ(get(rdram, ball + ball_field::launch_x), x);
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state) << "every draw, in order";
    }
}

TEST_F(Kicks, TheSecondSidesKickGoesTheOtherWayAndTurnsTheMeter) {
    word(rdram, offense_team) = 1;
    word(rdram, kicker + player::team) = 1;
    word(rdram, team_hot + 4) = 1;
    word(rdram, fg_accuracy) = 30;
    spot(70, 0.0f); // from team 1's side the field runs the other way; only the sign matters here
    m->call_on_console_thread(ovl_a_func_80329C38, {kicker});
    EXPECT_LT(get(rdram, ball + ball_field::vel_x), 0.0f);
    EXPECT_GT(get(rdram, ball + ball_field::vel_y), 0.0f);
    EXPECT_EQ(static_cast<int32_t>(word(rdram, fg_accuracy)), -30);
}

constexpr uint32_t right_foot = kicker + 0x768 + 12 * 11;
constexpr uint32_t left_foot = kicker + 0x768 + 12 * 14;

TEST_F(Kicks, AGaugePuntTakesThePowerAndTheAim) {
    struct Case {
        const char* name;
        uint32_t humans;
        uint32_t four_players;
        uint32_t side;
        bool hot;
        int32_t yard;
        float power;
    };
    const Case cases[] = {
        {"slot 0", 1, 0, 0, false, 30, 0.8f},
        // The gauge decides for bit 2S or 2S + 1 whatever the layout.
        {"slot 3 for side 1", 8, 0, 1, false, 60, 0.4f},
        {"no power at all", 1, 1, 0, false, 10, 0.0f},
        {"hot team", 2, 1, 0, true, 35, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, human_slots) = test.humans;
        word(rdram, four_player_mode) = test.four_players;
        word(rdram, offense_team) = test.side;
        word(rdram, team_hot + 4 * test.side) = test.hot ? 1 : 0;
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(test.yard);
        word(rdram, kicker + player::draw_flags) = 0;
        put(rdram, right_foot, 12.0f);
        put(rdram, right_foot + 4, 1.5f);
        put(rdram, right_foot + 8, -4.0f);
        put(rdram, punt_power, test.power);
        put(rdram, punt_aim, 0.25f);
        word(rdram, ball + ball_field::flags) = 0xFFFF;
        word(rdram, boot::rand_state) = seed;
        Generator generator{seed};
        m->call_on_console_thread(ovl_a_func_803297B4, {kicker});

        const float power = (static_cast<float>(generator.draw(1000)) * 0.001f + test.power) * 0.5f;
        EXPECT_EQ(get(rdram, punt_power), power);
        const float length = static_cast<float>(test.yard < 46 ? 85 - test.yard : 45);
        float vy = (power * length + 25.0f) * 7.7999997f * 0.011111111f;
        if (test.hot) {
            // Yards 30-39: at least 85 + a draw of 11 past the line.
            const int32_t reach = 85 + static_cast<int32_t>(generator.draw(11)) - test.yard;
            const float least =
                reach < 25 ? 195.0f
                           : static_cast<float>(85 + static_cast<int32_t>(generator.draw(11)) - test.yard) * 7.7999997f;
            vy = std::max(vy, least * 0.011111111f);
        }
        EXPECT_GE(vy, 2.16f);
        const float sign = test.side == 1 ? -1.0f : 1.0f;
        EXPECT_EQ(get(rdram, ball + ball_field::vel_x), sign * 3.6f);
        EXPECT_EQ(get(rdram, ball + ball_field::vel_y), vy);
        EXPECT_EQ(get(rdram, ball + ball_field::vel_z), sign * 0.25f);
        const int32_t ticks = static_cast<int32_t>(vy * 25.0f);
        EXPECT_EQ(static_cast<int32_t>(word(rdram, ball + ball_field::planned_ticks)), ticks);
        EXPECT_EQ(get(rdram, ball + ball_field::land_x), 12.0f + sign * 3.6f * static_cast<float>(ticks));
        EXPECT_EQ(get(rdram, ball + ball_field::land_y), 0.0f);
        EXPECT_EQ(get(rdram, ball + ball_field::land_z), -4.0f + sign * 0.25f * static_cast<float>(ticks));
        EXPECT_EQ(get(rdram, ball + ball_field::launch_x), 12.0f);
        EXPECT_EQ(get(rdram, ball + ball_field::pos_y), 1.5f);
        EXPECT_EQ(word(rdram, ball + ball_field::flags), 0xFFFFu & ~0x3002u);
        EXPECT_EQ(static_cast<int32_t>(word(rdram, ball + 0x1DC)), -45);
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

TEST_F(Kicks, AComputerPuntIsNeverFasterThanThreePointSixAndLeavesTheOtherFoot) {
    for (const int32_t yard : {5, 40, 60, 90}) {
        SCOPED_TRACE(yard);
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(yard);
        word(rdram, kicker + player::draw_flags) = 1;
        put(rdram, left_foot, -7.0f);
        put(rdram, left_foot + 8, 2.0f);
        word(rdram, boot::rand_state) = seed;
        Generator generator{seed};
        m->call_on_console_thread(ovl_a_func_803297B4, {kicker});
        const float vy = 5.0f + static_cast<float>(generator.draw(101)) * 0.01f;
        const float speed = std::min(static_cast<float>(100 - yard) * 7.7999997f / 137.5f, 3.6f);
        const float vz = static_cast<float>(generator.draw(2001)) * 0.001f - 1.0f;
        EXPECT_EQ(get(rdram, ball + ball_field::vel_x), speed);
        EXPECT_LE(get(rdram, ball + ball_field::vel_x), 3.6f);
        EXPECT_EQ(get(rdram, ball + ball_field::vel_y), vy);
        EXPECT_EQ(get(rdram, ball + ball_field::vel_z), vz);
        EXPECT_EQ(get(rdram, ball + ball_field::launch_x), -7.0f);
    }
}

} // namespace
