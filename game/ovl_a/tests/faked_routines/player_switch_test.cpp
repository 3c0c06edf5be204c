// Switching the human's player on crafted console RAM: the switch and its
// pull out of a block, the team-mate best placed to reach the ball with the
// attack's weighting, the one nearest the ball, and the receiver-switch
// buttons, two switches in one tick included.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/switch_functions.hpp>

#include <boot/console_library_names.hpp>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

// The same value stands for no player in a slot, no controller on a player and the answer of a
// search that found nobody.
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t port = 0;
constexpr uint32_t human = 9; // a defender: team 1 is without the ball
// A table of words indexed by the team's skill; the test of the block plants entry 2 and sets the
// skill to 2.
constexpr uint32_t unblock_chance = 0x80335DE0;

class PlayerSwitch : public ControlConsole {
protected:
    PlayerSwitch() { prepare(); }

    // Puts back the whole starting position. Tests that loop over cases call it again for each
    // one, because a switch changes the links and flags of two or more players.
    void prepare() {
        arrange();
        word(rdram, offense_team) = 0;
        word(rdram, controlled_player + 4 * port) = human;
        word(rdram, controlled_player + 4 * 1) = none;
        at(human, player::controller) = port;
        // All fourteen are made busy first and the human is freed after it; the other way round
        // the loop would make him busy again. A test frees just the players it wants considered.
        for (uint32_t i = 0; i < 14; ++i)
            at(i, player::anim_flags) = 0x2; // busy: none free unless a test frees it
        at(human, player::anim_flags) = 0;
    }

    void place(uint32_t i, float x, float z) {
        real_at(i, player::pos_x) = x;
        real_at(i, player::pos_z) = z;
    }
    void free_player(uint32_t i) { at(i, player::anim_flags) = 0; }
    uint32_t driven() { return word(rdram, controlled_player + 4 * port); }

    // The link between port and player is kept on both sides, in the port's entry and in the
    // player's controller, and a switch must change both. A new player also gets flag 0x20, which
    // he keeps when he is switched away from later.
    void expect_driven(uint32_t index) {
        EXPECT_EQ(driven(), index);
        EXPECT_EQ(at(index, player::controller), port);
        if (index != human) {
            EXPECT_EQ(at(human, player::controller), none) << "the old player goes to the computer";
            EXPECT_EQ(at(index, player::ctl_flags) & 0x20, 0x20u);
        }
    }
};

TEST_F(PlayerSwitch, AnEngagedTeamMateIsPulledOutByTheChanceButAlwaysHandedOver) {
    struct Case {
        const char* name;
        uint32_t mode;
        uint32_t move;
        uint32_t chance;
        bool released;
    };
    // Moves 0x5A, 0x60 and 0x64 count as engaged and 0x65 doesn't. The chance matters only in mode
    // 3: mode 7 lets go at chance 0, and with move 0x65 even chance 100 changes nothing.
    const Case cases[] = {
        {"blocking, chance 0: kept engaged", 3, 0x5A, 0, false},
        {"blocking, chance 100: pulled out", 3, 0x64, 100, true},
        {"engaged in another mode: always pulled out", 7, 0x60, 0, true},
        {"not engaged: nothing to pull", 3, 0x65, 100, false},
    };
    constexpr uint32_t mate = 11;
    constexpr uint32_t partner = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        word(rdram, team_skill) = 2;
        word(rdram, unblock_chance + 4 * 2) = c.chance;
        at(mate, player::mode) = c.mode;
        at(mate, player::anim_move) = c.move;
        at(mate, player::anim_flags) = 0xC00000;
        // The two players point at each other, so letting go has to clear both links. Clearing one
        // would leave the other player tied to a partner who has moved on.
        at(mate, player::linked) = record(partner);
        at(partner, player::linked) = record(mate);
        at(partner, player::anim_flags) = 0xC00000;
        // The first argument is the address of the old player's record, the second the index of
        // the new one.
        console.call_on_console_thread(ovl_a_func_802FAF88, {record(human), mate});
        expect_driven(mate);
        EXPECT_EQ(at(mate, player::anim_flags) & 0xC00000, c.released ? 0u : 0xC00000u);
        EXPECT_EQ(at(mate, player::linked), c.released ? 0u : record(partner));
        EXPECT_EQ(at(partner, player::linked), c.released ? 0u : record(mate));
        EXPECT_EQ(script_a(partner) == 0x8026BE1D, c.released) << "the partner lets go";
    }
}

TEST_F(PlayerSwitch, TheBestPlacedTeamMateWeighsHisBearingFromTheHolder) {
    // The holder (offence, player 2) at the origin; the attack runs toward
    // bearing 0x100. Team-mates 10 and 11 stand 10 and 13 away.
    struct Case {
        const char* name;
        uint32_t bearing_10;
        uint32_t expected; // -1: the human himself is best
    };
    // Team-mate 11 stands on the attack's bearing and counts his plain 13. Team-mate 10 counts 10
    // at 0x80 off, 15 at 0x100 off and 25 at 0x200 off, so he wins only the first case.
    const Case cases[] = {
        {"within 0x80 of the attack: plain", 0x180, 10},
        {"0x100 off counts 1.5 times (15 > 13)", 0x200, 11},
        {"0x200 off counts 2.5 times", 0x300, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        give_ball(2);
        place(2, 0.0f, 0.0f);
        place(human, 100.0f, 0.0f);
        place(10, 10.0f, 0.0f);
        place(11, 0.0f, 13.0f);
        free_player(10);
        free_player(11);
        // The bearings are planted in the matrix and not worked out from the positions, so the
        // angle can change between cases while the distance stays 10.
        word(rdram, matrix_cell(player_bearing, 2, 10)) = c.bearing_10;
        word(rdram, matrix_cell(player_bearing, 2, 11)) = 0x100;
        EXPECT_EQ(call(ovl_a_func_802FB0E0, human), 0u) << "asked only";
        EXPECT_EQ(driven(), human);
        // A second argument of 1 carries the switch out; the answer is 0 in both forms when
        // somebody better was found.
        EXPECT_EQ(console.call_on_console_thread(ovl_a_func_802FB0E0, {record(human), 1}), 0u);
        expect_driven(c.expected);
    }
}

TEST_F(PlayerSwitch, TheBestPlacedSearchAnswersMinusOneWhenNobodyIsBetter) {
    give_ball(2);
    place(2, 0.0f, 0.0f);
    place(human, 1.0f, 0.0f);
    place(10, 10.0f, 0.0f);
    free_player(10);
    EXPECT_EQ(call(ovl_a_func_802FB0E0, human), none) << "the human is nearest";
    at(human, player::controller) = none;
    EXPECT_EQ(call(ovl_a_func_802FB0E0, human), none) << "a computer's player";
    // The controller is given back first, so the last answer can't come from the case before it.
    at(human, player::controller) = port;
    word(rdram, ball_carrier) = none;
    word(rdram, play_state) = phase_over;
    at(human, player::draw_flags) = 0x2;
    EXPECT_EQ(call(ovl_a_func_802FB0E0, human), none) << "a dead ball with nobody holding it";
}

TEST_F(PlayerSwitch, TheNearestToTheBallTakesOverUnlessTheMomentForbidsIt) {
    struct Case {
        const char* name;
        uint32_t holder;
        uint32_t flags;
        uint32_t mode_of_ball;
        uint32_t target;
        uint32_t result;
    };
    // Only the first case switches. The ball lands at 50, so the human is 50 away and player 12
    // only 5; the other three keep these places and change the moment, which shows that distance
    // alone isn't enough.
    const Case cases[] = {
        {"a ball in the air: the nearest to where it lands", none, 0, ball_punt, none, 1},
        {"the snap still to come", none, 0x8000, ball_punt, none, 0},
        {"the receiver of the pass", none, 0, ball_pass, human, 0},
        {"the holder himself", human, 0, 0, none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        word(rdram, ball_carrier) = c.holder;
        word(rdram, play_flags) = c.flags;
        word(rdram, ball_mode) = c.mode_of_ball;
        word(rdram, ball_target) = c.target;
        single(rdram, ball + ball_field::land_x) = 50.0f;
        single(rdram, ball + ball_field::land_z) = 0.0f;
        place(human, 0.0f, 0.0f);
        place(12, 45.0f, 0.0f);
        free_player(12);
        // Bit 0x2000 is the one the switch must clear, and bit 0x2 is there to show that the rest
        // of the word survives.
        at(12, player::draw_flags) = 0x2002;
        EXPECT_EQ(call(ovl_a_func_802FB41C, human), c.result);
        expect_driven(c.result == 1 ? 12 : human);
        if (c.result == 1) {
            EXPECT_EQ(at(12, player::draw_flags), 0x2u) << "its start burst cleared";
        }
    }
}

TEST_F(PlayerSwitch, ReceiverButtonsSwitchToTheNearestDefenderSlotZeroFirst) {
    // Receivers 3 and 4 in slots 0 and 1; defender 10 is nearest receiver
    // 3, defender 12 nearest receiver 4.
    word(rdram, receiver_slots) = 3;
    word(rdram, receiver_slots + 4) = 4;
    word(rdram, receiver_slots + 8) = none;
    for (uint32_t j = 7; j < 14; ++j) {
        // A row of the matrix belongs to a receiver and a column to a defender. With one near
        // defender in each row, the player driven at the end tells which slot was served last.
        single(rdram, matrix_cell(player_distance, 3, j)) = j == 10 ? 5.5f : 40.0f;
        single(rdram, matrix_cell(player_distance, 4, j)) = j == 12 ? 6.0f : 40.0f;
    }
    free_player(10);
    free_player(12);
    // Held without slot buttons: only the mask.
    at(human, player::ctl_flags) = 0x1u << 16;
    console.call_on_console_thread(ovl_a_func_802FE8D8, {record(human)});
    EXPECT_EQ(word(rdram, switch_button_mask) & 1u, 1u);
    EXPECT_EQ(driven(), human);

    // Slot 0 and slot 1 together: two switches, slot 0's first; the empty
    // slot 2 switches nobody.
    at(human, player::ctl_flags) = (0x1u | 0x2u | 0x4u | 0x8u) << 16;
    console.call_on_console_thread(ovl_a_func_802FE8D8, {record(human)});
    // Slot 0 hands the port to player 10 and slot 1 takes it on to player 12. In the other order
    // player 10 would be the one left driven.
    EXPECT_EQ(driven(), 12u);
    EXPECT_EQ(at(10, player::controller), none);
    EXPECT_EQ(at(10, player::ctl_flags) & 0x20, 0x20u) << "slot 0's switch came first";

    // Released: the port's bit goes.
    at(12, player::ctl_flags) = 0;
    // The call now goes to player 12, who holds the port after the two switches.
    console.call_on_console_thread(ovl_a_func_802FE8D8, {record(12)});
    EXPECT_EQ(word(rdram, switch_button_mask) & 1u, 0u);
}

TEST_F(PlayerSwitch, ALaterDefenderWinsOnlyBelowTheWholeBestDistance) {
    word(rdram, receiver_slots) = 3;
    for (uint32_t j = 7; j < 14; ++j)
        single(rdram, matrix_cell(player_distance, 3, j)) = 40.0f;
    single(rdram, matrix_cell(player_distance, 3, 10)) = 5.9f; // kept as 5
    single(rdram, matrix_cell(player_distance, 3, 11)) = 5.5f; // not below 5
    free_player(10);
    free_player(11);
    // The best distance is kept as a whole number. Player 10's 5.9 becomes 5, and player 11's 5.5
    // isn't below 5, so player 10 stays chosen although player 11 is nearer.
    console.call_on_console_thread(ovl_a_func_802FE774, {record(human), 0});
    EXPECT_EQ(driven(), 10u);
}

} // namespace
