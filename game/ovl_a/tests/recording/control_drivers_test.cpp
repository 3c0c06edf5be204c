// The per-player control drivers on crafted console RAM: which players are
// steered, offered the lateral and the loose ball, the reaction each
// situation plays, and what a defender's switch or action request leads to;
// and a human's controller words steering his player through the per-tick
// update and the mode routines' table.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;
using match_test::Generator;

constexpr uint32_t none = 0xFFFFFFFF;
// Planted as the console's random state and given to a Generator in the tests, so that the entry a
// driver draws from a table can be predicted.
constexpr uint32_t seed = 0x13579BD;
constexpr uint32_t air_reactions = 0x80333858;
constexpr uint32_t close_reactions = 0x80333958;
constexpr uint32_t alternative_close_reactions = 0x80333964;
constexpr uint32_t stand_scripts = 0x8033384C;
constexpr uint32_t reach_script = 0x802707E3;
constexpr uint32_t turn_script = 0x8026B4AC;

// The constructor plants the tables and the seed. A test that loops over cases calls arrange() and
// plant() for each of them, because a draw advances the random state and a fresh Generator would
// otherwise no longer agree with it.
class ControlDrivers : public ControlConsole {
protected:
    ControlDrivers() { plant(); }
    void plant() {
        word(rdram, boot::rand_state) = seed;
        // The planted entries of the four tables start 0x100 apart, so a script address found in a
        // player's record tells which table it was drawn from.
        plant_table(air_reactions, 2, 0x80640000);
        plant_table(close_reactions, 3, 0x80640100);
        plant_table(alternative_close_reactions, 2, 0x80640200);
        plant_table(stand_scripts, 3, 0x80640300);
    }
    // Runs one step of the driver for player i. Players below 7 are on the offence in these tests
    // and those from 7 on are defenders.
    void drive(uint32_t i) { call(ovl_a_func_802F0E7C, i); }
    std::string of(uint32_t i) { return std::to_string(record(i)); }
    const std::vector<std::string>& calls() { return match_test::fakes().calls; }
};

TEST_F(ControlDrivers, AnOffencePlayerFollowsAHolderWhoRuns) {
    give_ball(0);
    // Mode 7 makes the holder a runner, in contrast to mode 5, a passer; player 1 has to take over
    // this mode from him.
    at(0, player::mode) = 7;
    at(1, player::mode) = 4;
    // The stick is pushed although it must have no effect, so that a speed of 0 proves the driver
    // skipped the steering.
    steer(1, 0x100);
    drive(1);
    EXPECT_EQ(at(1, player::mode), 7u);
    EXPECT_EQ(real_at(1, player::vel_x), 0.0f) << "not steered";
    EXPECT_TRUE(calls().empty()) << "not offered the loose ball either";
    EXPECT_EQ(at(1, player::turn_rate), 0x40u);
    EXPECT_EQ(at(1, player::turn_rate2), 0x30u);
}

TEST_F(ControlDrivers, ASpecialMoveIsNotSteeredButStillMeetsTheLooseBall) {
    // A pop-up long in the air falls at his feet.
    plant_field();
    at(1, player::anim_flags) = 0x2;
    // This request would normally start a reaction to the pop-up; during the special move it has
    // to be ignored, while the catch still happens.
    at(1, player::event_flags) = 0x10;
    word(rdram, ball_mode) = ball_pop_up;
    word(rdram, ball_ticks) = 40;
    dideve::memory::single(rdram, ball + ball_field::pos_x) = -10.0f;
    steer(1, 0x100);
    drive(1);
    EXPECT_EQ(real_at(1, player::vel_x), 0.0f);
    EXPECT_EQ(script_a(1), 0u) << "no reaction";
    EXPECT_EQ(word(rdram, ball_carrier), 1u) << "he caught it";
    EXPECT_EQ(calls(), std::vector<std::string>{"catch call " + of(1)});
}

TEST_F(ControlDrivers, TheHolderIsOfferedTheLateral) {
    give_ball(0);
    at(0, player::mode) = 5;
    at(0, player::event_flags) = 0x20;
    // 7 is a marker that the lateral must overwrite with 1, the team-mate three yards away. Player
    // 1 gets the same marker below and has to keep it.
    at(0, player::target_index) = 7;
    apart(0, 1, 3.0f);
    steer(0, 0x100);
    drive(0);
    EXPECT_GT(real_at(0, player::vel_x), 0.0f);
    EXPECT_EQ(at(0, player::target_index), 1u) << "pitched to the team-mate beside him";
    EXPECT_TRUE(calls().empty());

    at(1, player::event_flags) = 0x20;
    at(1, player::target_index) = 7;
    drive(1);
    EXPECT_EQ(at(1, player::target_index), 7u) << "not the holder";
}

TEST_F(ControlDrivers, ReactionsToTheBall) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t controller;
        uint32_t ctl_flags;
        uint32_t mode;       // of the ball
        uint32_t ticks_left; // of its flight
        uint32_t script;     // 0: none; a table: its drawn entry
        uint32_t table_entries;
    };
    // Whole flights differ by what is left of them: at 10 ticks a pass draws no reaction, at 11 it
    // does. With the alternative set (0x40) a pass 5 ticks from landing still gets the turn
    // script. A computer's defender has one fixed script, where a human's draws from the table.
    const Case cases[] = {
        {"pop-up", 1, none, 0, ball_pop_up, 40, reach_script, 0},
        {"deflected pass", 8, none, 0, ball_deflected, 40, reach_script, 0},
        {"pass landing in 10 ticks", 1, none, 0, ball_pass, 10, 0, 0},
        {"pass landing in 11 ticks", 1, none, 0, ball_pass, 11, air_reactions, 2},
        {"computer defender", 8, none, 0, ball_pass, 40, 0x80270917, 0},
        {"human defender", 8, 1, 0, ball_pass, 40, air_reactions, 2},
        {"alternative set, pass", 1, none, 0x40, ball_pass, 5, turn_script, 0},
        {"alternative set, pop-up", 1, none, 0x40, ball_pop_up, 5, reach_script, 0},
    };
    for (const Case& test : cases) {
        arrange();
        plant();
        at(test.player, player::controller) = test.controller;
        at(test.player, player::ctl_flags) = test.ctl_flags;
        at(test.player, player::event_flags) = 0x10;
        word(rdram, ball_mode) = test.mode;
        word(rdram, ball_ticks) = 20;
        // The time left is the flight's length less the ticks already flown, so 20 flown and 31 in
        // all leave 11.
        word(rdram, ball_flight_ticks) = 20 + test.ticks_left;
        drive(test.player);
        Generator generator{seed};
        // Without table entries the case names the script itself; otherwise it names a table, and
        // the expected script is the word at the drawn index.
        const uint32_t expected =
            test.table_entries == 0 ? test.script : word(rdram, test.script + 4 * generator.draw(test.table_entries));
        EXPECT_EQ(script_a(test.player), expected) << test.name;
    }
}

TEST_F(ControlDrivers, TheAlternativeSetTurnsThePlayerToTheStick) {
    // The factor is 1024 / 2π, so a yaw in radians becomes units of which 1024 make a full turn.
    // The value works out at 32.5 and is cut to 32; the extra half keeps float rounding from
    // giving 31.
    single(rdram, camera_yaw) = 32.5f / 162.97466f; // 32 units
    // The stick is left centred, so this entry is the direction looked up for the offence player:
    // 0x55 + 32 is 0x75. The defender ignores it and turns from 0x100 to 0x120.
    word(rdram, zone_direction + 4 * zone_centred) = 0x55;
    for (uint32_t i : {1u, 8u}) {
        at(i, player::ctl_flags) = 0x40;
        at(i, player::event_flags) = 0x10;
        at(i, player::facing) = 0x100;
        at(i, player::facing_target) = 0x100;
        drive(i);
        EXPECT_EQ(script_a(i), turn_script);
    }
    EXPECT_EQ(at(1, player::facing), 0x55u + 32) << "the offence by the stick's zone";
    EXPECT_EQ(at(8, player::facing), 0x100u + 32) << "the defence keeps its facing, turned by the camera";
    EXPECT_EQ(at(8, player::facing_target), 0x100u + 32);
}

TEST_F(ControlDrivers, ReactionsNearTheHolder) {
    struct Case {
        const char* name;
        uint32_t controller;
        uint32_t phase;
        uint32_t alternative;
        float yards;
        uint32_t table; // 0: none
        uint32_t entries;
    };
    // The distances lie 0.1 on either side of the limit of 5 yards. Once the play is over a
    // computer's player no longer reacts to a holder close by, but a human's still does.
    const Case cases[] = {
        {"close", none, phase_live, 0, 4.9f, close_reactions, 3},
        {"close, alternative set", none, phase_live, 1, 4.9f, alternative_close_reactions, 2},
        {"close after the play, computer", none, phase_over, 0, 4.9f, 0, 0},
        {"close after the play, human", 0, phase_over, 0, 4.9f, close_reactions, 3},
        {"far", none, phase_live, 0, 5.1f, turn_script, 0},
    };
    for (const Case& test : cases) {
        arrange();
        plant();
        give_ball(0);
        at(0, player::mode) = 5;
        at(0, player::draw_flags) = 0x1002;
        at(1, player::controller) = test.controller;
        at(1, player::event_flags) = 0x10;
        word(rdram, play_state) = test.phase;
        word(rdram, alt_reaction_set) = test.alternative;
        apart(1, 0, test.yards);
        drive(1);
        Generator generator{seed};
        // A case without entries gives the script directly, with 0 for no reaction at all.
        const uint32_t expected =
            test.entries == 0 ? test.table : word(rdram, test.table + 4 * generator.draw(test.entries));
        EXPECT_EQ(script_a(1), expected) << test.name;
    }
}

TEST_F(ControlDrivers, NoHolderAfterThePlayReactsToTheBallNotToARecordBeforeThePlayers) {
    word(rdram, play_state) = phase_over;
    word(rdram, ball_mode) = ball_pop_up;
    // The word where a holder of index -1 would keep its flags.
    word(rdram, player_at(0) - player_size + player::draw_flags) = 0x1000;
    at(1, player::event_flags) = 0x10;
    drive(1);
    EXPECT_EQ(script_a(1), reach_script);
}

TEST_F(ControlDrivers, ADefendersSwitchOrActionRequest) {
    // The checks tell these apart by two things: a stand starts one of the stand scripts, and a
    // burst sets 0x1000 in the pose flags and lets the running script go on.
    enum Outcome { nothing, stand, burst };
    struct Case {
        const char* name;
        uint32_t ctl_flags;
        uint32_t controller;
        uint32_t holder_mode; // 0: nobody holds the ball
        uint32_t line;
        bool running;
        uint32_t better;
        uint32_t ball_mode;
        uint32_t play_flags;
        std::vector<uint32_t> searches; // the a1 of each search
        Outcome outcome;
    };
    // The defender stands at yard 51; a line of 50 has him at it, 60 not.
    const std::vector<Case> cases = {
        {"computer without the set", 0, none, 7, 50, true, none, 0, 0, {}, nothing},
        {"human without the set", 0, 1, 7, 50, true, none, 0, 0, {1}, nothing},
        {"passer behind the line, standing", 0x40, none, 5, 50, false, none, 0, 0, {0}, stand},
        {"passer behind the line, better team-mate", 0x40, none, 5, 50, false, 9, 0, 0, {0, 1}, nothing},
        {"passer behind the line, running", 0x40, none, 5, 50, true, 9, 0, 0, {}, burst},
        {"passer, defender short of the line", 0x40, none, 5, 60, false, none, 0, 0, {0}, stand},
        {"runner, running", 0x40, none, 7, 50, true, none, 0, 0, {0}, burst},
        {"runner, better team-mate", 0x40, none, 7, 50, true, 9, 0, 0, {0, 1}, nothing},
        {"pass short of the line, standing", 0x40, none, 0, 50, false, 9, ball_pass, 0, {}, stand},
        {"pass short of the line, running", 0x40, none, 0, 50, true, 9, ball_pass, 0, {}, burst},
        {"punt in the air, better team-mate", 0x40, none, 0, 50, true, 9, ball_punt, 0, {0, 1}, nothing},
        {"snap pending, better team-mate", 0x40, none, 0, 50, true, 9, ball_punt, 0x8000, {0}, burst},
    };
    for (const Case& test : cases) {
        arrange();
        plant();
        if (test.holder_mode != 0) {
            give_ball(0);
            at(0, player::mode) = test.holder_mode;
        }
        word(rdram, scrimmage_yard) = test.line;
        word(rdram, ball_mode) = test.ball_mode;
        word(rdram, play_flags) = test.play_flags;
        // The faked search answers with this player: 9 is a team-mate of defender 8, none means
        // that nobody is better placed.
        match_test::control_fakes().better_teammate = test.better;
        at(8, player::ctl_flags) = test.ctl_flags;
        at(8, player::controller) = test.controller;
        at(8, player::event_flags) = 0x20;
        if (test.running)
            steer(8, 0x300);
        drive(8);

        // The switch buttons are looked at first in every case, even where the request then leads
        // to nothing.
        std::vector<std::string> expected{"switch buttons " + of(8)};
        for (uint32_t a1 : test.searches)
            expected.push_back("search " + of(8) + " " + std::to_string(a1));
        EXPECT_EQ(calls(), expected) << test.name;
        Generator generator{seed};
        // A running defender keeps the run script that the steering gave him, so a burst cannot be
        // seen in the script and needs the check of the pose flags below.
        EXPECT_EQ(script_a(8), test.outcome == stand ? 0x80640300 + 0x10 * generator.draw(3)
                                                     : (test.running ? match_test::run_script(0) : 0u))
            << test.name;
        EXPECT_EQ(at(8, player::pose_flags) & 0x1000, test.outcome == burst ? 0x1000u : 0u) << test.name;
    }
}

TEST_F(ControlDrivers, ABurstAlreadyAskedForStopsTheRequest) {
    // Both requests at once, 0x20 and 0x10, with the burst flag already in the pose. A human's
    // request would otherwise go on to a search, so a log with the switch buttons alone shows that
    // it stopped there.
    at(8, player::event_flags) = 0x30;
    at(8, player::controller) = 1;
    at(8, player::pose_flags) = 0x1000;
    drive(8);
    EXPECT_EQ(calls(), (std::vector<std::string>{"switch buttons " + of(8)}));
}

TEST_F(ControlDrivers, ControllerWordsSteerAHumanThroughThePlayerUpdate) {
    constexpr uint32_t mode_routines = 0x80333970;
    // Mode 7 is pointed at the same routine that drive() calls directly, so here it is reached
    // through the table by the player update.
    word(rdram, mode_routines + 4 * 7) = 0x802F0E7C;
    // With a count of 1 the update handles player 0 alone, and no other player needs a mode
    // routine.
    word(rdram, player_count) = 1;
    word(rdram, ball_target) = none; // nobody waits for a pass
    game_code::write_double(rdram, 0x80337570, 180.0);
    game_code::write_double(rdram, 0x80337578, 470.0);
    // The pad words are inverted, a held button being a 0 bit, so all ones means that nothing is
    // pressed.
    word(rdram, main_segment::system_current) = 0xFFFFFFFF;
    word(rdram, main_segment::poll_marker) = 0xFFFFFFFF;
    word(rdram, main_segment::player_current) = 0xFFFFFFFF;
    at(0, player::controller) = 0;
    // Links the two ends of the path: the raw stick byte 10 becomes the stick zone, and this entry
    // turns the zone into the facing 0x100.
    word(rdram, zone_direction + 4 * 10) = 0x100;
    word(rdram, main_segment::raw_switch_bytes) = 10; // port 0's stick in zone 10
    const float x = real_at(0, player::pos_x);
    console.call(ovl_a_func_802EFFF4);
    EXPECT_EQ(at(0, player::stick_zone), 10u);
    EXPECT_EQ(at(0, player::facing_target), 0x100u);
    EXPECT_EQ(script_a(0), match_test::run_script(0));
    EXPECT_GT(real_at(0, player::pos_x), x) << "he ran along the field";
    EXPECT_TRUE(calls().empty());

    // The second tick goes on from the first without a new arrangement, since the point is a
    // player already running whose stick is let go.
    word(rdram, main_segment::raw_switch_bytes) = zone_centred;
    console.call(ovl_a_func_802EFFF4);
    EXPECT_EQ(real_at(0, player::vel_x), 0.0f);
    EXPECT_EQ(script_a(0), 0x8026E3B4u) << "a human's stand once he lets go";
}

} // namespace
