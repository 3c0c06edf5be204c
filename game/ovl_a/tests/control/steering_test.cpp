// A player's steering on crafted console RAM: the heading from the stick and
// the camera, the run speed and run script of each steering case, the
// holder's special moves, the other players' bursts and rush, and the stand
// on a centred stick.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <boot/names.hpp>

#include <string>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;
using match_test::Generator;
using match_test::run_move;
using match_test::run_script;
using match_test::table_speed;

constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t seed = 0x2468ACE;

class Steering : public ControlConsole {
protected:
    // One call stands for one tick. Without a steer() before it the stick counts as centred,
    // because arrange() leaves the zone of both this tick and the last one centred.
    void steer_once(uint32_t i) { call(ovl_a_func_802F67C0, i); }
};

// Each row checks speed and run script separately, since they don't always move together. For the
// plain runner and the holder the table index is 42 plus the run class, so a holder on turbo is
// class 3 and entry 45. The human defender ahead of the ball breaks that pattern: he takes entry
// 44 but still shows class 0.
TEST_F(Steering, RunSpeedAndRunScriptOfEachCase) {
    struct Case {
        const char* name;
        uint32_t player;
        // The player with the ball, or none for a loose ball; an off-screen defender's factor
        // depends on it, 2.5 against 1.5.
        uint32_t holder;
        uint32_t mode;
        uint32_t controller;
        uint32_t draw_flags;
        // Entry of the run speed table that arrange() fills from table_speed().
        uint32_t speed_index;
        float factor;
        uint32_t run_class;
    };
    // Player 0 runs for the offence, player 8 for the defence; a human plays
    // port 0 or 1; draw flags 0x2 on screen, 0x8 turbo.
    const Case cases[] = {
        {"offence runner", 0, none, 7, none, 0x2, 42, 1.0f, 0},
        {"holder", 0, 0, 7, none, 0x2, 44, 1.0f, 2},
        {"holder on turbo", 0, 0, 7, none, 0xA, 45, 1.0f, 3},
        {"runner on turbo", 0, none, 7, none, 0xA, 43, 1.0f, 1},
        {"defender off screen, ball held", 8, 0, 7, none, 0x0, 42, 2.5f, 0},
        {"defender off screen, ball loose", 8, none, 7, none, 0x0, 42, 1.5f, 0},
        {"rushing defender", 8, none, 3, none, 0x2, 18, 1.0f, 6},
        {"rushing defender on turbo", 8, none, 3, none, 0xA, 19, 1.0f, 7},
        {"human defender ahead of the ball", 8, 0, 7, 1, 0x2, 44, 1.0f, 0},
        {"slowed runner", 0, none, 7, none, 0x100002, 42, 0.85f, 0},
        {"human before the snap of a kickoff", 0, none, 6, 0, 0x2, 42, 1.0f, 0},
        {"human helping a holder who runs", 1, 0, 7, 0, 0x2, 56, 1.0f, 0},
    };
    // Every row starts from a fresh arrangement, so the holder, flags and velocity of the row
    // before can't leak into it.
    for (const Case& test : cases) {
        arrange();
        // Mode 6 is the state before the snap, and the one row that uses it is the kickoff row.
        word(rdram, play_kind) = test.mode == 6 ? kind_kickoff : kind_scrimmage;
        give_ball(test.holder);
        at(test.player, player::mode) = test.mode;
        at(test.player, player::controller) = test.controller;
        at(test.player, player::draw_flags) = test.draw_flags;
        // Direction 0x100 with the camera at 0 runs straight along x. The sine table holds exactly
        // 1 there, so the whole speed lands in vel_x and vel_z can be compared with 0 exactly.
        steer(test.player, 0x100);
        steer_once(test.player);
        // The expected value is worked out in single precision as one product, which lets the
        // comparison below be exact instead of near.
        const float speed = table_speed(test.speed_index) * test.factor;
        EXPECT_EQ(real_at(test.player, player::vel_x), speed) << test.name;
        EXPECT_EQ(real_at(test.player, player::vel_z), 0.0f) << test.name;
        EXPECT_EQ(at(test.player, player::facing_target), 0x100u) << test.name;
        EXPECT_EQ(script_a(test.player), run_script(test.run_class)) << test.name;
    }
}

// Factors that come from the ball's place, the human teams and the boost word. They don't simply
// multiply: turbo of a human team gives 1.1 and the boost 1.3, yet both together give 1.3 and not
// 1.43.
TEST_F(Steering, SpeedFactorsOfTheMatchsWords) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t holder;
        uint32_t draw_flags;
        // One bit for each team with a human on it; 0x1 is team 0, which has the ball after
        // arrange().
        uint32_t humans;
        uint32_t boost;
        float factor;
        uint32_t speed_index;
    };
    // The ball lies ahead of the defender (yard 62 against his 51).
    const Case cases[] = {
        {"human defender behind the ball", 8, 0, 0x2, 0, 0, 1.2f, 44},
        {"computer defender behind the ball against a human offence", 8, 0, 0x2, 0x1, 0, 1.25f, 42},
        {"computer defender behind the ball against the computer", 8, 0, 0x2, 0x0, 0, 1.0f, 42},
        {"speed boost", 0, none, 0x2, 0, 1, 1.3f, 42},
        {"human team on turbo", 0, none, 0xA, 0x1, 0, 1.1f, 43},
        {"human team on turbo with the speed boost", 0, none, 0xA, 0x1, 1, 1.3f, 43},
    };
    for (const Case& test : cases) {
        arrange();
        give_ball(test.holder);
        // Yards come from x as (x + 390) / 7.8, cut to a whole number: 490 / 7.8 is 62.8 for the
        // ball and 400 / 7.8 is 51.3 for the defender at x 10.
        single(rdram, ball + ball_field::pos_x) = 100.0f;
        // The row's name decides who is human, so a row renamed to or from this prefix changes its
        // set-up as well as its message.
        if (std::string(test.name).starts_with("human defender"))
            at(test.player, player::controller) = 1;
        word(rdram, human_mask_c) = test.humans;
        word(rdram, speed_boost) = test.boost;
        at(test.player, player::draw_flags) = test.draw_flags;
        steer(test.player, 0x100);
        steer_once(test.player);
        EXPECT_EQ(real_at(test.player, player::vel_x), table_speed(test.speed_index) * test.factor) << test.name;
    }
}

// The run script depends on the speed reached as well as on the turbo flag: at 1.45 the holder
// shows class 3, just below it class 2. His velocity is the planted speed in both cases.
TEST_F(Steering, TheTurboRunShowsFromOnePointFourFive) {
    const std::pair<float, uint32_t> cases[] = {{1.45f, 3}, {1.449f, 2}};
    for (const auto& [speed, shown] : cases) {
        arrange();
        give_ball(0);
        at(0, player::draw_flags) = 0xA;
        // This is entry 45 of the run speed table, the holder on turbo. It has to be planted after
        // arrange(), which writes the whole table anew.
        single(rdram, 0x80333A18 + 4 * 45) = speed;
        steer(0, 0x100);
        steer_once(0);
        EXPECT_EQ(script_a(0), run_script(shown)) << speed;
        EXPECT_EQ(real_at(0, player::vel_x), speed);
    }
}

// The turbo bit 0x8 is set, yet the holder gets entry 44 and class 2, the same as without turbo.
TEST_F(Steering, OnsideKickDropsTheTurboClass) {
    word(rdram, play_flags) = flag_onside_kickoff;
    word(rdram, play_state) = phase_onside;
    give_ball(0);
    at(0, player::draw_flags) = 0xA;
    steer(0, 0x100);
    steer_once(0);
    EXPECT_EQ(real_at(0, player::vel_x), table_speed(44));
    EXPECT_EQ(script_a(0), run_script(2));
}

TEST_F(Steering, MinimumSpeedAndKickoffReturn) {
    // Bit 0x8000 goes with the floor in min_run_speed; 0x2 keeps the player on screen so that no
    // off-screen factor mixes in.
    at(0, player::draw_flags) = 0x8002;
    real_at(0, player::min_run_speed) = 20.0f;
    steer(0, 0x100);
    steer_once(0);
    EXPECT_EQ(real_at(0, player::vel_x), 20.0f) << "a computer player's floor";

    // Writing the whole word drops 0x8000 while min_run_speed still holds 20.0. The stick
    // direction set above also carries over, as there is no arrange() in between.
    at(0, player::draw_flags) = 0x2;
    word(rdram, play_kind) = kind_kickoff;
    word(rdram, ball_mode) = ball_kickoff;
    steer_once(0);
    EXPECT_EQ(real_at(0, player::vel_x), table_speed(42) * 1.38f) << "running under a kickoff";
}

TEST_F(Steering, ABackpedallingComputerPlayerKeepsFacingHisMan) {
    at(1, player::draw_flags) = 0x802;
    at(1, player::face_target) = 9;
    // The man bears 0x300 and the run heads 0x100, half a turn apart, so the player moves directly
    // away from him.
    apart(1, 9, 30.0f, 0x300);
    steer(1, 0x100);
    steer_once(1);
    // Class 4 follows the same rule as the plain runs: 42 plus the class, entry 46.
    EXPECT_EQ(real_at(1, player::vel_x), table_speed(4 + 42));
    EXPECT_EQ(script_a(1), run_script(4));
    EXPECT_EQ(at(1, player::facing_target), 0x300u) << "facing his man, not his way";

    arrange();
    at(1, player::draw_flags) = 0x802;
    at(1, player::face_target) = 9;
    // The bearing is now 0x201 - 0x100 = 0x101 from the heading, one unit past a quarter turn, and
    // the flag 0x800 alone no longer makes him backpedal.
    apart(1, 9, 30.0f, 0x201);
    steer(1, 0x100);
    steer_once(1);
    EXPECT_EQ(script_a(1), run_script(0)) << "0x101 away he runs forward";
    EXPECT_EQ(at(1, player::facing_target), 0x100u);
}

// The camera's yaw is in radians and headings are in units of 0x400 to a full turn, so the factor
// 162.97466 is 1024 / (2 * pi).
TEST_F(Steering, HeadingFromTheStickAndTheCamera) {
    // 32.5 units of camera turn truncate to 32.
    single(rdram, camera_yaw) = 32.5f / 162.97466f;
    // 0x3F0 is 1008; with the camera's 32 it makes 1040, and less a full turn of 1024 that leaves
    // 16, or 0x010.
    steer(0, 0x3F0);
    steer_once(0);
    EXPECT_EQ(at(0, player::facing_target), 0x010u) << "wraps past a full turn";

    // Were the -5 added as it stands the heading would be 27; the expected 32 is the camera's turn
    // alone.
    steer(0, static_cast<uint32_t>(-5));
    steer_once(0);
    EXPECT_EQ(at(0, player::facing_target), 32u) << "a negative direction counts as 0";
}

// Before the snap a heading is pulled to one of two ways along the line: 0x180 to 0x280 becomes
// 0x200, toward lower z, and 0x380 round through 0 to 0x80 becomes 0, toward higher z. Both ends
// are included, and anything else cancels the move. So does moving outward when already beyond a
// limit that the rows bracket between 59.5 and 60.5 from the ball.
TEST_F(Steering, PreSnapShuffleAlongTheLine) {
    struct Case {
        uint32_t direction;
        float z;
        int32_t heading; // -1: the move is cancelled
    };
    // The ball is spotted at z 0.
    const Case cases[] = {
        {0x100, 0.0f, -1},      {0x180, 0.0f, 0x200}, {0x280, 0.0f, 0x200}, {0x281, 0.0f, -1},
        {0x80, 0.0f, 0},        {0x380, 0.0f, 0},     {0x37F, 0.0f, -1},    {0x200, -60.5f, -1},
        {0x200, -59.5f, 0x200}, {0x0, 60.5f, -1},     {0x0, 59.5f, 0},
    };
    for (const Case& test : cases) {
        arrange();
        at(0, player::mode) = 6;
        real_at(0, player::pos_z) = test.z;
        steer(0, test.direction);
        steer_once(0);
        const std::string name = std::to_string(test.direction) + " at z " + std::to_string(test.z);
        // A cancelled move also writes the zone back to centred, though steer() had set another
        // one. The facing of 0 is the value arrange() left.
        if (test.heading < 0) {
            EXPECT_EQ(at(0, player::stick_zone), zone_centred) << name;
            EXPECT_EQ(real_at(0, player::vel_x), 0.0f) << name;
            EXPECT_EQ(at(0, player::facing_target), 0u) << name;
        } else {
            EXPECT_EQ(at(0, player::facing_target), static_cast<uint32_t>(test.heading)) << name;
            EXPECT_NE(at(0, player::stick_zone), zone_centred) << name;
        }
    }
}

// A released stick sets the velocity to zero and starts a standing script that depends on who the
// player is and on the phase. Being on a hot team changes a defender's stand before the snap only;
// in the live play he gets the common one.
TEST_F(Steering, ACentredStickStopsThePlayerAndPicksHisStand) {
    constexpr uint32_t dead_ball_stands = 0x803338B8;
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t controller;
        uint32_t phase;
        uint32_t hot_defence;
        uint32_t script;
    };
    const Case cases[] = {
        {"computer runner", 1, none, phase_live, 0, 0x8026CFCA},
        {"human runner", 1, 0, phase_live, 0, 0x8026E3B4},
        {"computer defender", 8, none, phase_live, 0, 0x8026CFCA},
        {"defender of a hot team before the snap", 8, none, phase_set_up, 1, 0x8026BAD2},
        {"defender of a hot team in the play", 8, none, phase_live, 1, 0x8026CFCA},
    };
    for (const Case& test : cases) {
        arrange();
        at(test.player, player::controller) = test.controller;
        word(rdram, play_state) = test.phase;
        // The words are per team, so + 4 is team 1, the defence while team 0 has the ball.
        word(rdram, team_hot + 4) = test.hot_defence;
        // Any zone but the centred one will do: with this tick's zone centred it makes the stick
        // count as just released. Without it no stand would start.
        at(test.player, player::stick_zone_prev) = 10;
        // A velocity other than 0 is planted so that the check below shows it was really stopped.
        real_at(test.player, player::vel_x) = 3.0f;
        steer_once(test.player);
        EXPECT_EQ(real_at(test.player, player::vel_x), 0.0f) << test.name;
        EXPECT_EQ(script_a(test.player), test.script) << test.name;
    }

    arrange();
    give_ball(1);
    at(1, player::stick_zone_prev) = 10;
    steer_once(1);
    EXPECT_EQ(script_a(1), 0x8026D41Bu) << "the holder";

    arrange();
    // The ten stands are planted 0x10 apart, so the script's address tells which entry was drawn.
    plant_table(dead_ball_stands, 10, 0x80620000);
    word(rdram, play_state) = phase_over;
    word(rdram, boot::rand_state) = seed;
    at(1, player::stick_zone_prev) = 10;
    steer_once(1);
    // The generator starts from the seed planted in RAM and repeats the draw. This holds only
    // while picking the stand is the first draw that steering makes in this tick.
    Generator generator{seed};
    EXPECT_EQ(script_a(1), 0x80620000 + 0x10 * generator.draw(10)) << "after the play";
}

TEST_F(Steering, AStandStartsOnlyWhenTheStickWasJustReleasedOrAMoveEnded) {
    // Both zones are centred after arrange(), so there is no release, and the script stays at its
    // cleared value of 0.
    steer_once(1);
    EXPECT_EQ(script_a(1), 0u) << "centred the tick before too";

    // Bit 0x2 starts a stand although the stick was centred before as well. It is cleared in the
    // same tick, so it acts once.
    at(1, player::anim_flags) = 0x2;
    steer_once(1);
    EXPECT_EQ(script_a(1), 0x8026CFCAu) << "a special move ended";
    EXPECT_EQ(at(1, player::anim_flags) & 0x2, 0u) << "no move started this tick";
}

TEST_F(Steering, ACentredStickBeforeTheSnapPutsThePlayerBackOnHisSpot) {
    // These must match the addresses that arrange() writes into the two play records, or the
    // planted offsets would not be found.
    constexpr uint32_t formation_lists[2] = {0x80610200, 0x80610300};
    word(rdram, scrimmage_yard) = 30;
    // Entries are 20 bytes long, so this is the first word of slot 2: the distance from the line.
    for (uint32_t team = 0; team < 2; ++team)
        single(rdram, formation_lists[team] + 20 * 2) = 12.5f;
    // Players 2 and 9 are both slot 2 of their team, as a team has seven players. Both are
    // expected to face 0x100, since the facing follows the team with the ball and not the player's
    // own.
    for (uint32_t i : {2u, 9u}) {
        at(i, player::mode) = 6;
        at(i, player::formation_slot) = 2;
        at(i, player::stick_zone_prev) = 10;
        steer_once(i);
        EXPECT_EQ(script_a(i), 0x8026E2D6u);
        EXPECT_EQ(at(i, player::facing_target), 0x100u) << "team 0 has the ball";
    }
    // The line lies at x = 30 * 7.8 - 390 = -156.
    EXPECT_EQ(real_at(2, player::pos_x), -156.0f + 12.5f);
    // The offset is mirrored for team 1: the same 12.5 gives -143.5 for player 2 and -168.5 for
    // player 9.
    EXPECT_EQ(real_at(9, player::pos_x), -156.0f - 12.5f);

    word(rdram, offense_team) = 1;
    at(9, player::stick_zone_prev) = 10;
    steer_once(9);
    EXPECT_EQ(at(9, player::facing_target), 0x300u);
    // With team 1 on offence the yard line counts from the other end: 70 * 7.8 - 390 = 156, and
    // player 9's offset takes him to 143.5.
    EXPECT_EQ(real_at(9, player::pos_x), (100 - 30) * 7.8f - 390.0f - 12.5f);
}

// Bit 0x40000 asks for the stored facing and is used up: the flags go from 0x40002 to 0x2.
TEST_F(Steering, ARestoredFacingOnACentredStick) {
    at(1, player::draw_flags) = 0x40002;
    at(1, player::restore_facing) = 0x123;
    steer_once(1);
    EXPECT_EQ(at(1, player::facing_target), 0x123u);
    EXPECT_EQ(at(1, player::draw_flags), 0x2u);

    arrange();
    give_ball(1);
    // This adds 0x100000, the slowed flag, to the restore request. For the holder it wins over the
    // centred stick, which would otherwise have set his velocity to 0.
    at(1, player::draw_flags) = 0x140002;
    real_at(1, player::vel_x) = 3.0f;
    steer_once(1);
    EXPECT_EQ(real_at(1, player::vel_x), 3.0f) << "a slowed holder is left alone";
    EXPECT_EQ(at(1, player::facing_target), 0u);
}

// Special moves run on channel b, so these tests mostly read script_b, while the run or stand
// stays on channel a. A test that calls arrange() must give the ball again, since arrange() sets
// the carrier to none.
class HolderMoves : public Steering {
protected:
    HolderMoves() {
        give_ball(0);
        word(rdram, boot::rand_state) = seed;
        for (uint32_t script :
             {0x8026AF24u, 0x8026B0E1u, 0x8026B070u, 0x8026AFFFu, 0x8026AD8Cu, 0x8026D03Fu, 0x8026AFC9u, 0x8026AF82u})
            allow_on_channel_b(script);
    }
    // The holder runs ahead on his run, two defenders close and facing him.
    void juke_set_up(uint32_t defenders) {
        at(0, player::ctl_flags) = 0x40;
        at(0, player::anim_move) = run_move(2);
        at(0, player::facing) = 0x100;
        // A chance of 100 in 100 takes luck out of the juke, so only the defenders decide it.
        word(rdram, 0x80335B10) = 100; // the juke chance of skill 0
        // A starting value other than 0 makes both outcomes visible: a juke sets the word to 0,
        // and without one it stays 7.
        word(rdram, 0x80367D9C) = 7;
        // Defender 8 bears exactly the holder's facing, 0x100, and defender 9 bears 0x13F, the
        // last unit that still counts as ahead.
        for (uint32_t j = 8; j < 8 + defenders; ++j)
            apart(0, j, 5.0f, 0x100 + 0x3F * (j - 8));
        steer(0, 0x100);
    }
};

TEST_F(HolderMoves, TwoDefendersAheadInOneTickMakeTheHolderJuke) {
    juke_set_up(2);
    steer_once(0);
    EXPECT_EQ(script_b(0), 0x8026AF24u);
    EXPECT_EQ(word(rdram, 0x80367D9C), 0u);
    // The juke starts exactly one fork for the holder's record, even though two defenders
    // triggered it.
    EXPECT_EQ(match_test::count("fork " + std::to_string(record(0))), 1u);

    arrange();
    give_ball(0);
    juke_set_up(1);
    steer_once(0);
    EXPECT_EQ(script_b(0), 0u) << "a single defender never triggers it";
    EXPECT_EQ(word(rdram, 0x80367D9C), 7u);
}

TEST_F(HolderMoves, ADefenderTurnedAwayOrFarDoesNotCount) {
    juke_set_up(2);
    apart(0, 9, 5.0f, 0x140); // 0x40 from the holder's facing
    steer_once(0);
    EXPECT_EQ(script_b(0), 0u);

    // The set-up puts defender 9 back at 5 yards and bearing 0x13F, so the next line leaves
    // distance as the only reason for no juke.
    juke_set_up(2);
    apart(0, 9, 8.1f, 0x100);
    steer_once(0);
    EXPECT_EQ(script_b(0), 0u) << "beyond 8 yards";
}

// With the meter at 5 the move is fixed and needs no draw. Bit 0x2 is set beforehand because a
// tick without a special move would clear it.
TEST_F(HolderMoves, ASpinRequestOfATiredHolder) {
    at(0, player::pose_flags) = 0x400;
    at(0, player::anim_flags) = 0x2;
    single(rdram, turbo_meter_at(0)) = 5.0f;
    steer(0, 0x100);
    steer_once(0);
    EXPECT_EQ(script_b(0), 0x8026B0E1u);
    EXPECT_EQ(at(0, player::anim_flags) & 0x2, 0x2u) << "a special move started";
}

// With the meter at 50 a draw below 50 in 100 gives the same spin as for a tired holder, and the
// rest give the other move. Four seeds are tried, and both scripts are allowed each time so that
// either can start.
TEST_F(HolderMoves, ASpinRequestOfARestedHolderDrawsItsMove) {
    for (uint32_t attempt = 0; attempt < 4; ++attempt) {
        arrange();
        give_ball(0);
        allow_on_channel_b(0x8026B0E1);
        allow_on_channel_b(0x8026B070);
        word(rdram, boot::rand_state) = seed + attempt;
        at(0, player::pose_flags) = 0x400;
        single(rdram, turbo_meter_at(0)) = 50.0f;
        steer(0, 0x100);
        steer_once(0);
        Generator generator{seed + attempt};
        EXPECT_EQ(script_b(0), generator.draw(100) < 50 ? 0x8026B0E1u : 0x8026B070u) << attempt;
    }
}

TEST_F(HolderMoves, NearTheGoalTheHolderCelebratesUnlessCrowded) {
    constexpr uint32_t end_zone_scripts = 0x8033383C;
    plant_table(end_zone_scripts, 4, 0x80630000);
    // 640 / 7.8 is 82.05, past the yard 81 where celebrating begins; the 240 used further down
    // gives 80.8, which is cut to 80.
    real_at(0, player::pos_x) = 250.0f; // yard 82
    steer(0, 0x100);
    steer_once(0);
    Generator generator{seed};
    EXPECT_EQ(script_a(0), 0x80630000 + 0x10 * generator.draw(4));

    word(rdram, boot::rand_state) = seed;
    apart(0, 12, 5.9f);
    steer_once(0);
    EXPECT_EQ(script_a(0), 0x8026D2A7u) << "an opponent within 6 yards";

    // Move 0xC6 is taken as a celebration already under way. Bit 0x2 is planted to show that this
    // tick clears it, since no new special move starts.
    at(0, player::anim_move) = 0xC6;
    at(0, player::anim_flags) = 0x2;
    steer_once(0);
    EXPECT_EQ(at(0, player::anim_flags) & 0x2, 0u) << "a celebration goes on";

    real_at(0, player::pos_x) = 240.0f; // yard 80
    steer_once(0);
    EXPECT_EQ(script_a(0), run_script(2)) << "short of yard 81 he runs";
}

TEST_F(HolderMoves, OtherPlayersBurstAndRush) {
    at(1, player::pose_flags) = 0x1000;
    at(1, player::anim_move) = run_move(0); // running already: no new run script
    at(1, player::anim_flags) = 0x2;
    steer(1, 0x100);
    steer_once(1);
    EXPECT_EQ(script_b(1), 0x8026AD8Cu) << "a burst asked for";
    EXPECT_EQ(at(1, player::anim_flags) & 0x2, 0x2u);

    // Bit 0x2000 is a request that is used up when the burst starts. The stick's direction picks
    // the script: 0x0 here, 0x100 for player 3 below.
    at(2, player::draw_flags) = 0x2002;
    steer(2, 0x0);
    steer_once(2);
    EXPECT_EQ(script_b(2), 0x8026AF82u) << "a start burst down the field";
    EXPECT_EQ(at(2, player::draw_flags) & 0x2000, 0u);

    at(3, player::draw_flags) = 0x2002;
    steer(3, 0x100);
    steer_once(3);
    EXPECT_EQ(script_b(3), 0x8026AFC9u) << "a start burst across";

    // 0x80610100 is the play record that arrange() gives to team 1, and its flags are the second
    // word.
    word(rdram, 0x80610100 + 4) = 0x1; // the defence's play flags: a rush cue
    word(rdram, scrimmage_yard) = 60;
    at(8, player::mode) = 3;
    // Player 3 is the quarterback of team 0. The distances of 7.9 here and 8.1 for player 9
    // bracket the limit of 8 yards.
    apart(8, 3, 7.9f);
    steer(8, 0x300);
    steer_once(8);
    EXPECT_EQ(script_b(8), 0x8026D03Fu) << "rushing the quarterback";

    at(9, player::mode) = 3;
    apart(9, 3, 8.1f);
    steer(9, 0x300);
    steer_once(9);
    EXPECT_EQ(script_b(9), 0u) << "too far from the quarterback";
    EXPECT_EQ(script_a(9), run_script(6));
}

} // namespace
