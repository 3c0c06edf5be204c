// A ball nobody holds offered to a player on crafted console RAM: when he
// may touch it, what a kick, a snap or a pass comes to for the offence and
// the defence, the effects of a catch, a bat, a tip, a bobble and a miss,
// the refill of the pass buttons' receivers and the farthest human
// team-mate.
#include "contact_fakes.hpp"
#include "control_console.hpp"

#include <ovl_a/result_names.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

// Stands for nobody in several roles: the ball's holder or target, an empty receiver slot, and a
// row without a human in the last test.
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t defender = 8; // team 1, at x 10
constexpr uint32_t receiver = 5; // team 0, at x -10

using match_test::called;

// The tests read results from console RAM and from the notes of the contact fakes. A test that
// offers the ball more than once calls arrange() and then ready() in between, so that a catch or a
// cooldown left by one offer can't decide the next.
class LooseBall : public ControlConsole {
protected:
    LooseBall() { ready(); }
    // A ball nobody holds long in the air at the defender's feet; the chance
    // tables of skill 0 never bat, tip or catch off balance.
    void ready() {
        // The writes below come after plant_field(), so these values hold even where both touch
        // the same word.
        plant_field();
        contact_test::reset_contact_fakes();
        // A pop-up can't be touched at tick 30 but can at 31, so 40 leaves the default ball free
        // to be caught at once.
        word(rdram, ball_ticks) = 40;
        word(rdram, ball_flight_ticks) = 60;
        word(rdram, ball_thrower) = 3;
        word(rdram, ball_target) = none;
        word(rdram, ball_mode) = ball_pop_up;
        word(rdram, ball_flags) = 0;
        // Just the first word of each table is cleared. ADefendersHandsOnAPass later puts 100 into
        // two of them, 0x80335870 for a bat and 0x80335BD0 for a tip.
        for (uint32_t table : {0x80335AB0u, 0x80335870u, 0x80335BD0u, 0x80335BA0u})
            word(rdram, table) = 0;
        // The tests turn three of these switches back on: 0x80282E80 widens the reach, 0x80282EEC
        // is the offence's second mask, and the two assist words together make a defender miss.
        for (uint32_t address : {0x80282E80u, 0x80282E8Cu, 0x80282EECu, weak_assist, human_behind})
            word(rdram, address) = 0;
        word(rdram, game_phase) = 0;
        word(rdram, human_slots) = 0;
        word(rdram, down) = 1;
        word(rdram, screen_handshake) = 1;
        game_code::clear_bytes(rdram, team_stats, 2 * team_stats_size);
        ball_at(10.0f, 0.0f, 0.0f);
    }
    void ball_at(float x, float y, float z) {
        single(rdram, ball + ball_field::pos_x) = x;
        single(rdram, ball + ball_field::pos_y) = y;
        single(rdram, ball + ball_field::pos_z) = z;
    }
    // Runs the routine once for player i. It hands nothing back here; the outcome is read from the
    // carrier, the cooldown and the fakes' notes.
    void offer(uint32_t i) { call(ovl_a_func_802F4FF4, i); }
    // False covers a ball still loose as well as one held by somebody else.
    bool caught_by(uint32_t i) { return word(rdram, ball_carrier) == i; }
};

// The first row is a catch, and each refusal after it changes one condition. The reach ends
// between 11.9 and 12.0, and with the wide switch on between 14.3 and 14.5.
TEST_F(LooseBall, WhenAPlayerMayTouchTheBall) {
    struct Case {
        const char* name;
        float ball_x;
        float ball_z;
        uint32_t wide;
        uint32_t ticks;
        uint32_t holder;
        uint32_t phase;
        uint32_t anim_flags;
        uint32_t cooldown;
        bool caught;
    };
    const Case cases[] = {
        {"at his feet", 10.0f, 0.0f, 0, 40, none, 2, 0, 0, true},
        {"just within reach", 10.0f, 11.9f, 0, 40, none, 2, 0, 0, true},
        {"out of reach", 10.0f, 12.0f, 0, 40, none, 2, 0, 0, false},
        {"within the wide reach", 10.0f, 14.3f, 1, 40, none, 2, 0, 0, true},
        {"beyond the wide reach", 10.0f, 14.5f, 1, 40, none, 2, 0, 0, false},
        {"someone holds it", 10.0f, 0.0f, 0, 40, 3, 2, 0, 0, false},
        {"the play is over", 10.0f, 0.0f, 0, 40, none, 3, 0, 0, false},
        {"busy", 10.0f, 0.0f, 0, 40, none, 2, 0x400000, 0, false},
        {"touched it a moment ago", 10.0f, 0.0f, 0, 40, none, 2, 0, 1, false},
        {"a pop-up in its first 31 ticks", 10.0f, 0.0f, 0, 30, none, 2, 0, 0, false},
        {"a pop-up at tick 31", 10.0f, 0.0f, 0, 31, none, 2, 0, 0, true},
        {"out of bounds", 10.0f, 0.0f, 0, 40, none, 2, 0, 0, false},
    };
    for (const Case& test : cases) {
        // The case's own values must follow ready(), which would otherwise overwrite the ball's
        // position, its ticks and the wide switch.
        arrange();
        ready();
        ball_at(test.ball_x, 0.0f, test.ball_z);
        word(rdram, 0x80282E80) = test.wide;
        word(rdram, ball_ticks) = test.ticks;
        give_ball(test.holder);
        word(rdram, play_state) = test.phase;
        at(defender, player::anim_flags) = test.anim_flags;
        at(defender, player::ball_cooldown) = test.cooldown;
        // The table has no column for the player's position, so this row is found by its name and
        // the two strings must stay equal. Player and ball both move to z 181, which keeps the
        // ball at his feet and leaves the sideline as the reason for the refusal.
        if (std::string(test.name) == "out of bounds") {
            real_at(defender, player::pos_z) = 181.0f;
            ball_at(10.0f, 0.0f, 181.0f);
        }
        offer(defender);
        EXPECT_EQ(caught_by(defender), test.caught) << test.name;
    }
}

// The feet are not the only thing that can reach the ball: at a height of 20 it is farther from
// them than the 12 where the ordinary reach ended, and the hand makes the catch.
TEST_F(LooseBall, AHandCloseToTheBall) {
    // The ball 20 above his feet, 4.9 from his right hand.
    ball_at(10.0f, 20.0f, 0.0f);
    single(rdram, bone_at(record(defender), 4) + 0) = 10.0f;
    single(rdram, bone_at(record(defender), 4) + 4) = 15.1f;
    offer(defender);
    EXPECT_TRUE(caught_by(defender));
}

// Two waits apply together. At tick 11 the thrower has served his own wait but is still refused,
// because the target is player 5 and anyone else has to wait until tick 16. The target himself may
// catch at tick 1.
TEST_F(LooseBall, WhoMayTouchAThrowEarly) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t target;
        uint32_t ticks;
        bool caught;
    };
    // A pitch (mode 6) to the offence: the thrower waits 11 ticks, others
    // than the target 16.
    const Case cases[] = {
        {"the thrower at tick 10", 3, 5, 10, false},
        {"the thrower at tick 11", 3, 5, 11, false}, // not the target either
        {"the target at tick 1", 5, 5, 1, true},
        {"another at tick 15", 4, 5, 15, false},
        {"another at tick 16", 4, 5, 16, true},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // ready() left the thrower at 3, so the rows with player 3 are the thrower's; the mode
        // replaces the pop-up that ready() set.
        word(rdram, ball_mode) = ball_snap_or_pitch;
        word(rdram, ball_target) = test.target;
        word(rdram, ball_ticks) = test.ticks;
        // The players of these rows are all on the offence, so the ball moves to that side's x;
        // distance must not be what refuses them.
        ball_at(-10.0f, 0.0f, 0.0f);
        offer(test.player);
        EXPECT_EQ(caught_by(test.player), test.caught) << test.name;
    }
}

// The same punt is offered to both sides. A touch by the kicking side ends the play where the ball
// lies, without a catch, while a catch by the other side turns the offence over and play goes on.
TEST_F(LooseBall, ThePuntTouchedByEitherSide) {
    word(rdram, ball_mode) = ball_punt;
    ball_at(-10.0f, 0.0f, 0.0f);
    offer(receiver);
    EXPECT_EQ(word(rdram, play_state), phase_over) << "the kicking side touched it";
    EXPECT_EQ(word(rdram, play_result_column), column_ball_dead_in_air);
    EXPECT_EQ(single(rdram, ball_spot_x), -10.0f);
    // Comparing with the whole mask demands both bits; a check for nonzero would pass with one of
    // them.
    EXPECT_EQ(word(rdram, play_flags) & 0x408, 0x408u);
    // The same 20 ticks follow a miss, a bat and a tip in the tests below, while a clean catch of
    // a pass leaves the cooldown at 0.
    EXPECT_EQ(at(receiver, player::ball_cooldown), 20u);
    EXPECT_FALSE(caught_by(receiver));

    // The receiving side catches it: the teams swap.
    arrange();
    ready();
    word(rdram, ball_mode) = ball_punt;
    offer(defender);
    EXPECT_TRUE(caught_by(defender));
    EXPECT_EQ(word(rdram, offense_team), 1u);
    // Players 0 to 6 are team 0, which has just lost the ball and takes mode 9; players 7 to 13
    // now attack and take mode 7.
    for (uint32_t i = 0; i < 14; ++i)
        EXPECT_EQ(at(i, player::mode), i < 7 ? 9u : 7u) << i;
    // All four meters are full again after the change of possession, whichever side a slot plays
    // for.
    for (uint32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(single(rdram, turbo_meters + turbo_meter_stride * slot), 100.0f);
    // For team 1, x 10 is yard 48.
    EXPECT_EQ(word(rdram, catch_yard), 48u);
    EXPECT_EQ(word(rdram, snap_yard), 48u);
    EXPECT_EQ(at(defender, player::b54), 500u);
    // The fakes note calls as text with the player's record address in decimal, so the expected
    // string is built with to_string.
    EXPECT_TRUE(called("catch call " + std::to_string(record(defender))));
}

// Neither side can catch a place kick, and both get the same cooldown. The "sent off" note is what
// tells the defender's bobble from the kicker's plain miss.
TEST_F(LooseBall, APlaceKickIsMissedByTheKickersAndBobbledByTheDefence) {
    word(rdram, ball_mode) = ball_place_kick;
    ball_at(-10.0f, 0.0f, 0.0f);
    offer(receiver);
    EXPECT_EQ(at(receiver, player::ball_cooldown), 20u);
    EXPECT_FALSE(called("sent off " + std::to_string(record(receiver))));

    arrange();
    ready();
    word(rdram, ball_mode) = ball_place_kick;
    offer(defender);
    EXPECT_FALSE(caught_by(defender));
    EXPECT_EQ(at(defender, player::ball_cooldown), 20u);
    EXPECT_TRUE(called("sent off " + std::to_string(record(defender))));
}

// A catch shows in the carrier, a bat or a tip in the list of balls handed on, and a miss in
// neither. Bat and tip go to the same routine and differ in the fourth value, 0 against
// 0xC0000000.
TEST_F(LooseBall, ADefendersHandsOnAPass) {
    struct Case {
        const char* name;
        uint32_t bat_chance;
        uint32_t tip_chance;
        // One column feeds both assist words, so the row covers them set together and says nothing
        // about either alone.
        uint32_t assist;
        uint32_t humans_b;
        uint32_t touched; // 0 miss, 1 bat, 2 tip, 3 catch
    };
    // The chances are 0 or 100, so that luck doesn't decide a row.
    const Case cases[] = {
        {"the computer bats it", 100, 0, 0, 0, 1},
        {"the computer catches it", 0, 0, 0, 0, 3},
        {"the computer tips it", 0, 100, 0, 0, 2},
        {"both assist words: he misses", 0, 0, 1, 0, 0},
        {"the offence's second mask: a tip", 0, 0, 0, 0x1, 2},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, ball_mode) = ball_pass;
        word(rdram, 0x80335870) = test.bat_chance;
        word(rdram, 0x80335BD0) = test.tip_chance;
        word(rdram, weak_assist) = test.assist;
        word(rdram, human_behind) = test.assist;
        word(rdram, 0x80282EEC) = test.humans_b;
        offer(defender);
        SCOPED_TRACE(test.name);
        // ready() reset the fakes, so the list holds what this offer alone handed on.
        const std::vector<contact_test::Handed>& loose = contact_test::contact_fakes().loose;
        EXPECT_EQ(caught_by(defender), test.touched == 3);
        if (test.touched == 1)
            EXPECT_EQ(loose, (std::vector<contact_test::Handed>{{0x802FD494, record(defender), 0, 0, 0}}));
        else if (test.touched == 2)
            EXPECT_EQ(loose, (std::vector<contact_test::Handed>{{0x802FD494, record(defender), 0, 0xC0000000, 0}}));
        else
            EXPECT_TRUE(loose.empty());
        EXPECT_EQ(at(defender, player::ball_cooldown), test.touched == 3 ? 0u : 20u);
    }
}

TEST_F(LooseBall, AnOffenceCatchBehindTheLineMakesAPasserAgain) {
    struct Case {
        const char* name;
        float x;
        uint32_t mode;
    };
    // The line of scrimmage is yard 50: x -20 is yard 47, x 5 yard 50.
    const Case cases[] = {{"behind the line", -20.0f, 5}, {"at the line", 5.0f, 7}};
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, human_slots) = 0x1;
        word(rdram, ball_mode) = ball_pass;
        word(rdram, ball_target) = receiver;
        real_at(receiver, player::pos_x) = test.x;
        ball_at(test.x, 0.0f, 0.0f);
        // The receiver holds the first button and the other two are empty, so a refill shows in
        // the first word.
        word(rdram, receiver_slots) = receiver;
        word(rdram, receiver_slots + 4) = none;
        word(rdram, receiver_slots + 8) = none;
        // With players 0 to 4 in mode 3, the refill passes over them and finds player 6. Behind
        // the line the first button therefore goes from 5 to 6; at the line it stays with 5.
        for (uint32_t i = 0; i < 5; ++i)
            at(i, player::mode) = 3;
        offer(receiver);
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(caught_by(receiver));
        EXPECT_EQ(at(receiver, player::mode), test.mode);
        // A catch by the offence leaves possession alone, unlike the defender's catch of the punt.
        EXPECT_EQ(word(rdram, offense_team), 0u);
        EXPECT_EQ(single(rdram, spot_x), test.x);
        // A passer again gives up his button to the next receiver in his
        // route.
        EXPECT_EQ(word(rdram, receiver_slots), test.mode == 5 ? 6u : receiver);
    }
}

// Player 1 asks. Of two equal distances the first found stays, so a later team-mate must be
// strictly farther to replace him, and without a human the answer is the asking player himself.
TEST_F(LooseBall, TheFarthestHumanTeamMate) {
    struct Case {
        const char* name;
        uint32_t humans[2];
        float distances[2];
        uint32_t answer;
    };
    const Case cases[] = {
        {"the farther of two", {2, 4}, {10.0f, 20.0f}, 4},
        {"the first of equals", {2, 4}, {20.0f, 20.0f}, 2},
        {"no human", {none, none}, {10.0f, 20.0f}, 1},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        for (uint32_t k = 0; k < 2; ++k) {
            if (test.humans[k] == none)
                continue;
            at(test.humans[k], player::controller) = k;
            // The row is the asking player and the column the team-mate, so the distances are
            // those seen from player 1.
            single(rdram, matrix_cell(player_distance, 1, test.humans[k])) = test.distances[k];
        }
        single(rdram, matrix_cell(player_distance, 1, 1)) = 0.0f;
        EXPECT_EQ(call(ovl_a_func_802FDB8C, 1), test.answer) << test.name;
    }
}

} // namespace
