// Bodies touching on crafted console RAM: which player is on the ball
// side, team-mates greeting, blockers and defenders handed on, and the push
// apart shared by the players' speeds toward each other.
#include "contact_fixture.hpp"
#include "main_console.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace ovl_a;
using contact_test::place;
using dideve::memory::word;
using game_code::read_double;
using game_code::read_float;
using game_code::write_double;
using game_code::write_float;

// SetUp writes the double 0.5 at this address before each test here, after the section has been
// loaded.
constexpr uint32_t standing_speed = 0x80338980;
// Player 0 of team 0 and player 7 of team 1, 4.0 apart on the x axis.
const uint32_t home = player_at(0);
// Player 7 plays for team 1, so the home and away pair is always a meeting of opponents and never
// takes the team-mates' path.
const uint32_t away = player_at(7);
// Player 1 shares team 0 with the home player; a pair of these two reaches the greeting or the
// plain push between team-mates.
const uint32_t mate = player_at(1);

using Setter = std::function<void(uint8_t*)>;

// Calls the routine for touching bodies directly, without the contact process around it. Positions
// and the distance matrix are therefore written by hand through apart, touch makes the call and x
// reads the outcome. gtest builds a new fixture for each TEST_F, so state carries over only
// between the cases looped over inside one test.
class BodyContact : public testing::Test {
protected:
    void SetUp() override {
        // The section goes in first, so nothing it puts in RAM can replace the values written
        // below.
        console.console().load_section(ovl_a::section());
        write_double(rdram, standing_speed, 0.5);
        word(rdram, player_count) = 14;
        word(rdram, play_state) = phase_live;
        // While nobody carries the ball, the team on offense decides the ball side: with team 0
        // here it is the home player, whichever of the two is passed first.
        word(rdram, offense_team) = 0;
        word(rdram, possession_next) = 0;
        // No player has this index, so neither of the pair counts as the holder until a test names
        // one.
        word(rdram, ball_carrier) = 0xFFFFFFFF;
        apart(home, 0.0f, away, 4.0f);
    }
    // Two players on the x axis and their distance in the matrix.
    void apart(uint32_t first, float first_x, uint32_t second, float second_x) {
        place(rdram, index(first), {first_x, 0.0f, 0.0f});
        place(rdram, index(second), {second_x, 0.0f, 0.0f});
        // The plain difference on x is the true distance only because both players were just
        // placed with y and z at zero. A test that raises a player afterwards leaves the stored
        // distance as it is.
        const float distance = second_x > first_x ? second_x - first_x : first_x - second_x;
        write_float(rdram, matrix_cell(player_distance, index(first), index(second)), distance);
        // Both cells of the pair are filled because the tests pass the two players in either
        // order.
        write_float(rdram, matrix_cell(player_distance, index(second), index(first)), distance);
    }
    // Turns a record's address back into the player's number, the reverse of player_at; the matrix
    // and place go by number, the game's routines by address.
    static uint32_t index(uint32_t record) { return (record - player_records) / player_size; }
    float x(uint32_t record) { return read_float(rdram, record + player::pos_x); }
    // Quadrant 2 is what the dispatcher reports when both players face the same way, that is, a
    // contact from behind.
    void touch(uint32_t first, uint32_t second, uint32_t quadrant = 2) {
        console.call(ovl_a_func_8031EFE4, {first, second, quadrant});
    }

    main_test::MainConsole console{{}, {ovl_a::section()}};
    // Must stay below console: members are initialized in the order of their declaration, and this
    // one asks console for its RAM.
    uint8_t* rdram = console.rdram();
};

// The home player has the ball's side and the away player pushes into him.
TEST_F(BodyContact, ThePushIsSharedByTheSpeedsTowardEachOther) {
    struct Case {
        const char* name;
        std::function<void(uint8_t*)> set;
        float home_x;
        float away_x;
    };
    // The pair starts 4.0 apart and ends 10.0 apart, so 6.0 units are shared out in each case. An
    // even split gives -3 and 7; a player who keeps still leaves all 6.0 to the other, giving -6
    // and 4 or 0 and 10. The raised shares are 5.25 against 0.75. These values are exact in
    // binary, so EXPECT_EQ needs no tolerance.
    const Case cases[] = {
        {"two standing players share it", [](uint8_t*) {}, -3.0f, 7.0f},
        {"the faster gives way", [](uint8_t* ram) { write_float(ram, away + player::vel_x, -2.0f); }, 0.0f, 10.0f},
        {"only the speed along the line counts", [](uint8_t* ram) { write_float(ram, away + player::vel_z, 3.0f); },
         -3.0f, 7.0f},
        {"a busy player keeps still", [](uint8_t* ram) { word(ram, away + player::anim_flags) = 0x800000; }, -6.0f,
         4.0f},
        {"a busy ball side keeps still", [](uint8_t* ram) { word(ram, home + player::anim_flags) = 0x400000; }, 0.0f,
         10.0f},
        {"a ball side in the air gives way alone",
         [](uint8_t* ram) {
             // Flag and height go together here: a team-mate carrying 0x80 at height zero still
             // gets an even push in TeamMatesAreOnlyPushedOtherwise.
             word(ram, home + player::anim_flags) = 0x80;
             write_float(ram, home + player::pos_y, 7.0f);
         },
         -6.0f, 4.0f},
        {"not once a tackle is made",
         [](uint8_t* ram) {
             word(ram, home + player::anim_flags) = 0x80;
             write_float(ram, home + player::pos_y, 7.0f);
             // This word belongs to the play and not to a player, so the loop below resets it on
             // its own line.
             word(ram, play_flags) = 0x400;
         },
         -3.0f, 7.0f},
        {"both busy: the later rule keeps the player off the ball still",
         [](uint8_t* ram) {
             word(ram, home + player::anim_flags) = 0x400000;
             word(ram, away + player::anim_flags) = 0x400000;
         },
         -6.0f, 4.0f},
        {"the player off the ball in the air gives way alone",
         [](uint8_t* ram) {
             word(ram, away + player::anim_flags) = 0x80;
             write_float(ram, away + player::pos_y, 6.6f);
         },
         0.0f, 10.0f},
        {"a held player off the ball overrides a busy ball side",
         [](uint8_t* ram) {
             word(ram, home + player::anim_flags) = 0x400000;
             word(ram, away + player::mode) = 2;
         },
         -6.0f, 4.0f},
        {"a special move adds to the other's share", [](uint8_t* ram) { word(ram, away + player::anim_flags) = 0x2; },
         -5.25f, 4.75f},
        {"a pushed ball side adds to the other's share", [](uint8_t* ram) { word(ram, home + player::mode) = 7; },
         -0.75f, 9.25f},
        {"but not a pushed blocker",
         [](uint8_t* ram) {
             word(ram, home + player::mode) = 7;
             // Role 3 takes the extra share away again, so the same mode 7 as in the case before
             // gives an even split.
             word(ram, home + player::role) = 3;
         },
         -3.0f, 7.0f},
        {"a held ball side keeps still", [](uint8_t* ram) { word(ram, home + player::mode) = 2; }, 0.0f, 10.0f},
        {"a held player off the ball overrides it",
         [](uint8_t* ram) {
             word(ram, home + player::mode) = 2;
             word(ram, away + player::mode) = 2;
         },
         -6.0f, 4.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (uint32_t record : {home, away}) {
            // The cases write these fields, and a value left over would change the next case's
            // split. A raised pos_y is not listed because apart puts it back to zero.
            for (uint32_t field : {player::vel_x, player::vel_z, player::anim_flags, player::mode, player::role})
                word(rdram, record + field) = 0;
        }
        word(rdram, play_flags) = 0;
        apart(home, 0.0f, away, 4.0f);
        word(rdram, ball_carrier) = 0; // the home player holds the ball
        // Runs after the resets and after apart, which would otherwise wipe out the flags and
        // heights the case sets.
        test.set(rdram);
        // The order of the pair does not matter.
        touch(away, home);
        EXPECT_EQ(x(home), test.home_x);
        EXPECT_EQ(x(away), test.away_x);
    }
}

// A distance of zero gives no direction to push along. The expected answer is the x axis, with the
// full 10.0 units split evenly: 2 + 5 = 7 for the ball side and 2 - 5 = -3 for the other.
TEST_F(BodyContact, PlayersOnOneSpotArePushedAlongX) {
    apart(home, 2.0f, away, 2.0f);
    // Written after apart, which places both at z zero. Both get the same z, so the zero in the
    // matrix still holds.
    write_float(rdram, home + player::pos_z, 1.0f);
    write_float(rdram, away + player::pos_z, 1.0f);
    touch(home, away);
    EXPECT_EQ(x(home), 7.0f) << "the ball side";
    EXPECT_EQ(x(away), -3.0f);
    EXPECT_EQ(read_float(rdram, home + player::pos_z), 1.0f);
}

// A blocker or a defender on the ball holder may take the meeting; when
// he does not, the two are pushed apart. The routines that decide are the
// match's own, on a grade table of one grade whose outcome is plain.
TEST_F(BodyContact, TheMeetingGoesToWhoeverTakesIt) {
    struct Case {
        const char* name;
        Setter set;
        // Counted on the away player's record; it tells a meeting taken by a blocker from one
        // taken by a defender, which leaves it at zero.
        uint32_t blocks_met;
        bool pushed;
    };
    const Case cases[] = {
        {"a blocker meets a standing defender", [](uint8_t* ram) { word(ram, home + player::role) = 3; }, 1, false},
        {"a blocker lets a defender running away pass",
         [](uint8_t* ram) {
             word(ram, home + player::role) = 3;
             // The away player stands at x 4 and the home player at 0, so a positive speed on x
             // leads away from the blocker.
             write_float(ram, away + player::vel_x, 1.0f);
         },
         0, true},
        {"a player off the ball who is no blocker", [](uint8_t*) {}, 0, true},
        {"a defender meets a catchable holder",
         [](uint8_t* ram) {
             word(ram, ball_carrier) = 0;
             word(ram, home + player::draw_flags) = 0x1000;
         },
         0, false},
        {"a defender in a special move does not",
         [](uint8_t* ram) {
             word(ram, ball_carrier) = 0;
             word(ram, home + player::draw_flags) = 0x1000;
             word(ram, away + player::anim_flags) = 0x2;
         },
         0, true},
        {"a diving defender does not",
         [](uint8_t* ram) {
             word(ram, ball_carrier) = 0;
             word(ram, home + player::draw_flags) = 0x1000;
             word(ram, away + player::anim_move) = 0x4C;
         },
         0, true},
        {"after the whistle any ball side is met",
         [](uint8_t* ram) {
             word(ram, play_state) = phase_over;
             // With the play over, the ball side follows possession_next. Team 1 makes it the away
             // player, which is why the 0x1000 flag goes on him in this case.
             word(ram, possession_next) = 1;
             word(ram, away + player::draw_flags) = 0x1000;
         },
         0, false},
    };
    // One grade whose outcome starts no script.
    word(rdram, 0x80335388) = 1;
    // Points to the five words written on the next line.
    word(rdram, 0x80335370) = 0x80610000;
    console.ram().write_words(0x80610000, std::vector<uint32_t>{1, 0, 0, 0, 0});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (uint32_t record : {home, away}) {
            // The first case leaves a count of 1 in block_count; without this reset the later
            // cases would not read the 0 they expect.
            for (uint32_t field : {player::role, player::anim_move, player::anim_flags, player::draw_flags,
                                   player::vel_x, player::block_count, player::controller})
                word(rdram, record + field) = 0;
            word(rdram, record + player::controller) = 0xFFFFFFFF;
            write_float(rdram, record + player::draw_lift, 5.0f);
        }
        word(rdram, ball_carrier) = 0xFFFFFFFF;
        word(rdram, play_state) = phase_live;
        word(rdram, possession_next) = 0;
        apart(home, 0.0f, away, 4.0f);
        test.set(rdram);
        touch(away, home, 1);
        EXPECT_EQ(word(rdram, away + player::block_count), test.blocks_met);
        // Either player may take the whole push, so a change in one of the two positions is
        // enough.
        EXPECT_EQ(x(home) != 0.0f || x(away) != 4.0f, test.pushed);
    }
}

TEST_F(BodyContact, TheBallSideIsNotedForTheHandlers) {
    // The away player gets a different move, so the check fails if the values are taken from the
    // first of the pair instead of the ball side.
    word(rdram, away + player::anim_move) = 0x21;
    word(rdram, home + player::anim_move) = 0x37;
    write_float(rdram, home + player::pos_y, 2.5f);
    touch(away, home);
    EXPECT_EQ(word(rdram, contact_victim_move), 0x37u);
    EXPECT_EQ(read_float(rdram, contact_victim_y), 2.5f);
}

TEST_F(BodyContact, TeamMatesGreetWhenTheBallSideIsCatchable) {
    apart(home, 0.0f, mate, 4.0f);
    word(rdram, home + player::draw_flags) = 0x1000;
    word(rdram, offense_team) = 1;
    word(rdram, possession_next) = 0;
    touch(home, mate);
    EXPECT_EQ(word(rdram, home + player::linked), mate);
    EXPECT_EQ(word(rdram, mate + player::linked), home);
    // The first of the pair is on the ball side, and gets its script.
    EXPECT_EQ(word(rdram, home + player::anim_script), 0x80270F04u);
    EXPECT_EQ(word(rdram, mate + player::anim_script), 0x80270EBEu);
    EXPECT_EQ(x(mate), 4.0f) << "no push";
    // Linked, they touch no more.
    touch(home, mate);
    // The two still stand 4.0 apart, close enough for a push; only the link set by the first touch
    // holds it back.
    EXPECT_EQ(x(mate), 4.0f);
}

TEST_F(BodyContact, TeamMatesAreOnlyPushedOtherwise) {
    // Two ways to miss the greeting: the ball side is not catchable, or he is and the team-mate
    // carries 0x80. Both end in the even push of 3.0 units and no link.
    for (const auto& [draw, anim] : {std::pair{0u, 0u}, std::pair{0x1000u, 0x80u}}) {
        apart(home, 0.0f, mate, 4.0f);
        word(rdram, home + player::draw_flags) = draw;
        word(rdram, mate + player::anim_flags) = anim;
        touch(home, mate);
        EXPECT_EQ(x(home), -3.0f);
        EXPECT_EQ(word(rdram, home + player::linked), 0u);
    }
}

TEST_F(BodyContact, PlayersFarApartInHeightNeverMeet) {
    // A height difference of exactly 30.0 still counts as touching, while 30.5 does not. apart
    // sets the height back to zero, so it has to come before the new height is written.
    for (const auto& [height, moved] : {std::pair{30.0f, true}, std::pair{30.5f, false}}) {
        apart(home, 0.0f, away, 4.0f);
        write_float(rdram, home + player::pos_y, height);
        touch(away, home);
        EXPECT_EQ(x(home) != 0.0f, moved) << height;
    }
}

} // namespace
