// The per-tick lists of a live play on crafted formations: who chases the
// ball player and in what order, which blocker takes whom, how open each
// receiver is and which one the passer picks.
#include "behaviour_fixture.hpp"

#include <vector>

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;

class BlockingLists : public Formation {
protected:
    BlockingLists() {
        // The offence (side 0) has the ball with its passer, player 3.
        at(ball_carrier) = 3;
        player_word(3, player::mode) = role_passer;
        place(3, -156.0f, 0.0f);
    }
    int32_t list(uint32_t address, uint32_t i) { return static_cast<int32_t>(at(address + 4 * i)); }
    std::vector<int32_t> list(uint32_t address) {
        std::vector<int32_t> values;
        for (uint32_t i = 0; i < list_length; ++i)
            values.push_back(list(address, i));
        return values;
    }
    int32_t cell(uint32_t table, uint32_t row, uint32_t column) {
        return static_cast<int32_t>(at(table + block_row * row + 4 * column));
    }
};

TEST_F(BlockingLists, ChasersAreListedInIndexOrderAndSortedByTheTicksToTheBallPlayer) {
    // A standing ball player is reached after (distance - 8) / speed ticks.
    player_word(7, player::role) = behaviour_rush;
    place(7, -126.0f, 0.0f, 0.0f, 2.0f); // 30 away, running at 2: 11 ticks
    player_word(8, player::role) = behaviour_rush;
    place(8, -146.0f, 0.0f); // 10 away at 1.15: 1 tick
    player_word(9, player::role) = behaviour_idle;
    place(9, -150.0f, 0.0f);
    player_word(10, player::role) = behaviour_man;
    ai_word(10, ai::partner) = 3;            // covering the holder
    place(10, -136.0f, 0.0f);                // 20 away: 10 ticks
    player_word(11, player::controller) = 0; // a human short of 5 yards past the line
    place(11, -136.0f, 30.0f);               // yard 32, 36.06 away: 24 ticks
    player_word(12, player::role) = behaviour_rush;
    player_word(12, player::anim_flags) = 0x80; // out of the play
    player_word(13, player::controller) = 1;    // a human 5 yards past the line
    place(13, -116.0f, 0.0f);                   // yard 35
    measure();
    call(ovl_a_func_803155BC);
    EXPECT_EQ(at(chaser_count), 4u);
    EXPECT_EQ(list(chaser_list), (std::vector<int32_t>{7, 8, 10, 11, -1, -1, -1}));
    EXPECT_EQ(list(chase_time), (std::vector<int32_t>{11, 1, 10, 24, -1, -1, -1}));
    EXPECT_EQ(list(chaser_order), (std::vector<int32_t>{1, 2, 0, 3, -1, -1, -1}));
    EXPECT_EQ(list(blocker_list), (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, -1})) << "no blockers";
}

TEST_F(BlockingLists, AReceiverWithTheBallHasEveryDefenderChasing) {
    player_word(3, player::mode) = role_receiver;
    player_word(13, player::anim_flags) = 0x400000; // busy: skipped
    call(ovl_a_func_803155BC);
    EXPECT_EQ(list(chaser_list), (std::vector<int32_t>{7, 8, 9, 10, 11, 12, -1}));
}

TEST_F(BlockingLists, WithoutAHolderOrTargetThePassersSlotIsTheBallPlayer) {
    at(ball_carrier) = none;
    at(offense_team) = 1;
    player_word(10, player::mode) = role_receiver; // side 1's passer slot
    call(ovl_a_func_803155BC);
    EXPECT_EQ(at(chaser_count), 7u) << "every player of side 0 chases a receiver";
}

TEST_F(BlockingLists, BlockersSwapToTheCheapestPairingWithTheNearestChaserWeighingMost) {
    player_word(8, player::role) = behaviour_rush;
    place(8, -146.0f, 0.0f); // 1 tick to the holder: first in order
    player_word(9, player::role) = behaviour_rush;
    place(9, -156.0f, 40.0f); // 27 ticks
    for (uint32_t blocker : {0u, 1u, 2u})
        player_word(blocker, player::role) = behaviour_block;
    player_word(2, player::anim_flags) = anim_action; // busy with an action: not a blocker
    place(0, -136.0f, 40.0f);                         // 28 ticks to 8, 10 to 9
    place(1, -150.0f, 5.0f);                          // already at 8, 23 ticks to 9
    ai_word(1, ai::partner) = 9;                      // his present man: 10 ticks off the cost
    measure();
    call(ovl_a_func_803155BC);
    EXPECT_EQ(list(blocker_list), (std::vector<int32_t>{0, 1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(cell(block_time, 0, 0), 28);
    EXPECT_EQ(cell(block_time, 0, 1), 0);
    EXPECT_EQ(cell(block_time, 1, 0), 10);
    EXPECT_EQ(cell(block_time, 1, 1), 23);
    EXPECT_EQ(cell(block_time, 2, 0), -1) << "rows past the chasers stay -1";
    // Place 0 weighs 9/3, place 1 8/3.
    EXPECT_EQ(cell(block_cost, 0, 0), 84);
    EXPECT_EQ(cell(block_cost, 0, 1), 0);
    EXPECT_EQ(cell(block_cost, 1, 0), 26);
    EXPECT_EQ(cell(block_cost, 1, 1), 34);
    // Dealt in order 0 -> 8, 1 -> 9, then swapped: 0 + 26 < 84 + 34.
    EXPECT_EQ(ai_word(0, ai::partner), 9u);
    EXPECT_EQ(ai_word(1, ai::partner), 8u);
}

TEST_F(BlockingLists, MoreBlockersThanChasersShareTheChaser) {
    player_word(9, player::role) = behaviour_rush;
    place(9, -146.0f, 0.0f);
    for (uint32_t blocker : {0u, 1u, 2u, 4u}) {
        player_word(blocker, player::role) = behaviour_block;
        place(blocker, -140.0f + static_cast<float>(blocker), 10.0f);
    }
    measure();
    call(ovl_a_func_803155BC);
    for (uint32_t blocker : {0u, 1u, 2u, 4u})
        EXPECT_EQ(ai_word(blocker, ai::partner), 9u) << blocker;
}

TEST_F(BlockingLists, ReceiverRoomIsTheNearestOpponentWeightedByBearing) {
    struct Case {
        const char* name;
        int32_t bearing;
        float distance;
        uint32_t expected;
    };
    // The receiver stands on yard 39: never more than 71.
    const Case cases[] = {
        {"bearing 0 weighs a half", 0, 80.0f, 5},      {"a quarter turn weighs 1.5", 256, 80.0f, 15},
        {"a negative bearing folds", -256, 70.0f, 13}, {"three quarters fold to one", 768, 80.0f, 15},
        {"half a turn weighs 2.5", 512, 20.0f, 6},     {"nobody near", 0, 5000.0f, 71},
    };
    place(1, -78.0f, 0.0f);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (uint32_t o = 7; o < 14; ++o) {
            set_distance(1, o, 5000.0f);
            set_bearing(1, o, 0);
        }
        set_distance(1, 9, test.distance);
        set_bearing(1, 9, test.bearing);
        EXPECT_EQ(call(ovl_a_func_80318AF0, {1}), test.expected);
    }
    EXPECT_EQ(call(ovl_a_func_80318AF0, {8}), 0u) << "a defender has no room to rate";
}

TEST_F(BlockingLists, ReceiversAreCoveredByDefendersThatReachTheCatchPointInTime) {
    struct Case {
        const char* name;
        bool hot;
        int32_t open_rating;
    };
    // Receiver 1 has defender 8 at his catch point; receiver 4 is open, his
    // nearest opponent 58.7 away at bearing 0 (3 yards); as the hot side's
    // streak player he gains 10 but is reached 10 ticks later.
    const Case cases[] = {{"a plain pass", false, 3}, {"the streak player of a hot side", true, 13}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        place(3, 0.0f, 0.0f);
        player_word(1, player::mode) = role_receiver;
        place(1, 57.0f, 0.0f);
        player_word(2, player::mode) = role_receiver;
        player_word(2, player::role) = behaviour_block;
        player_word(4, player::mode) = role_receiver;
        place(4, 0.0f, 114.0f);
        player_word(8, player::role) = behaviour_man;
        place(8, 78.25f, 0.0f);
        player_word(9, player::role) = behaviour_zone;
        place(9, 57.0f, 100.0f);
        player_word(10, player::controller) = 2;
        place(10, 300.0f, 0.0f);
        measure();
        at(team_hot) = test.hot ? 1 : 0;
        at(side_repeat_player) = 4;
        call(ovl_a_func_80316994);
        EXPECT_EQ(list(receiver_list), (std::vector<int32_t>{1, 4, -1, -1, -1, -1, -1}));
        EXPECT_EQ(list(cover_list), (std::vector<int32_t>{8, 9, 10, -1, -1, -1, -1}));
        EXPECT_EQ(at(receiver_count), 2u);
        EXPECT_EQ(at(cover_count), 3u);
        EXPECT_EQ(list(receiver_cover, 0), 1);
        EXPECT_EQ(list(receiver_rating, 0), 0);
        EXPECT_EQ(list(receiver_cover, 1), 0);
        EXPECT_EQ(list(receiver_rating, 1), test.open_rating);
    }
}

TEST_F(BlockingLists, AHumanOffenceOrAHolderWhoIsNoPasserLeavesNoReceivers) {
    player_word(1, player::mode) = role_receiver;
    at(receiver_count) = 5;
    at(human_slots) = 0x1;
    call(ovl_a_func_80316994);
    EXPECT_EQ(at(receiver_count), 0u);
    EXPECT_EQ(at(cover_count), 0u);
    at(human_slots) = 0x2;
    player_word(3, player::mode) = role_receiver;
    call(ovl_a_func_80316994);
    EXPECT_EQ(at(receiver_count), 0u) << "the holder is no passer";
}

TEST_F(BlockingLists, ThePasserTakesTheFirstReceiverThatPassesEveryTest) {
    // Receivers 1 and 4, yards 39 and 49 against the line at 30.
    at(receiver_count) = 2;
    at(receiver_list) = 1;
    at(receiver_list + 4) = 4;
    place(1, -78.0f, 0.0f);
    place(4, 0.0f, 0.0f);
    at(receiver_rating) = 5;     // value 14
    at(receiver_rating + 4) = 2; // value 21
    struct Case {
        const char* name;
        uint32_t cover_a, cover_b;
        float distance_a;
        int32_t most_cover, least;
        uint32_t expected;
    };
    const Case cases[] = {
        {"-1 refuses everyone", 0, 0, 50.0f, 9, -1, none},
        {"the first that passes", 0, 0, 50.0f, 0, 14, 0},
        {"too little value", 0, 0, 50.0f, 0, 15, 1},
        {"covered too much", 1, 0, 50.0f, 0, 0, 1},
        {"exactly 39 away is too close", 0, 0, 39.0f, 0, 0, 1},
        {"nobody passes", 2, 2, 50.0f, 1, 0, none},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(receiver_cover) = test.cover_a;
        at(receiver_cover + 4) = test.cover_b;
        set_distance(3, 1, test.distance_a);
        set_distance(3, 4, 60.0f);
        EXPECT_EQ(call(ovl_a_func_80317E70,
                       {player_at(3), static_cast<uint32_t>(test.most_cover), static_cast<uint32_t>(test.least)}),
                  test.expected);
    }
}

} // namespace
