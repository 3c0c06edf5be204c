// A human passer's receiver on crafted console RAM: the stick's zone picks
// the left, middle or right receiver ahead, behind or of all; a held pass
// button forces one; and the lateral key the receivers are sorted by.
#include "control_console.hpp"

#include <main_segment/names.hpp>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t none = 0xFFFFFFFF;

class ReceiverChoice : public ControlConsole {
protected:
    // Possession `team`; its quarterback (slot 3) at x -10 (mirrored for
    // team 1), z 0, played on controller 0.
    void line_up(uint32_t team) {
        word(rdram, offense_team) = team;
        passer = 7 * team + 3;
        for (uint32_t slot = 0; slot < 7; ++slot)
            real_at(7 * team + slot, player::pos_x) = team == 0 ? -10.0f : 10.0f;
        at(passer, player::controller) = 0;
        at(passer, player::mode) = 5;
    }
    // Receiver `slot` of the team with the ball at (x, z) seen from its own
    // side: mirrored on the field for team 1.
    void place(uint32_t slot, float x, float z) {
        const float sign = word(rdram, offense_team) == 0 ? 1.0f : -1.0f;
        const uint32_t i = 7 * word(rdram, offense_team) + slot;
        real_at(i, player::pos_x) = sign * x;
        real_at(i, player::pos_z) = sign * z;
    }
    void stick(uint32_t zone, uint32_t controller = 0) {
        word(rdram, main_segment::raw_switch_bytes) = zone << (8 * controller);
    }
    uint32_t choose() { return call(ovl_a_func_802FBED0, passer); }
    // The answer as a slot of the team with the ball.
    uint32_t chosen_slot() {
        const uint32_t index = choose();
        return index == none ? none : index - 7 * word(rdram, offense_team);
    }

    uint32_t passer = 3;
};

TEST_F(ReceiverChoice, TheStickPicksAmongThreeReceivers) {
    // Slot 4 ahead on the left, slot 5 ahead on the right and nearer across
    // the field, slot 6 behind on the right. Sorted across the field: 4, 6,
    // 5 of all; 4, 5 (and 5 again, the nearer) ahead; 6 behind.
    struct Case {
        uint32_t zone;
        uint32_t slot;
    };
    const Case cases[] = {
        {0, 4},  // up-left: the leftmost ahead
        {3, 5},  // up: the middle ahead, the nearer of two
        {6, 5},  // up-right: the rightmost ahead
        {14, 4}, // left: the leftmost of all
        {24, 6}, // centred: the middle of all
        {20, 5}, // right: the rightmost of all
        {42, 4}, // down-left: nobody behind on the left, the leftmost of all
        {45, 6}, // down: the only one behind
        {48, 6}, // down-right: the rightmost behind
        {49, 6}, // beyond the grid: the second of all
        {0xFF, 6},
    };
    for (uint32_t team : {0u, 1u}) {
        for (const Case& test : cases) {
            arrange();
            line_up(team);
            place(4, 0.0f, -5.0f);
            place(5, 0.0f, 3.0f);
            place(6, -20.0f, 1.0f);
            stick(test.zone);
            EXPECT_EQ(chosen_slot(), test.slot) << "team " << team << " zone " << test.zone;
        }
    }
}

TEST_F(ReceiverChoice, WhoIsEligible) {
    line_up(0);
    for (uint32_t slot : {4u, 5u, 6u})
        at(slot, player::mode) = 6;
    stick(24);
    EXPECT_EQ(choose(), none) << "nobody running a pass route";

    at(5, player::mode) = 7;
    for (uint32_t zone : {0u, 24u, 48u}) {
        stick(zone);
        EXPECT_EQ(choose(), 5u) << "the one receiver whatever the stick";
    }

    at(5, player::role) = 3;
    EXPECT_EQ(choose(), none) << "role 3 left to the computer";
    at(5, player::controller) = 1;
    EXPECT_EQ(choose(), 5u) << "role 3 played by a human";

    // The passer among the slots is never his own receiver; slots 0-2 never
    // receive.
    at(5, player::mode) = 6;
    at(passer, player::mode) = 7;
    at(0, player::mode) = 7;
    EXPECT_EQ(choose(), none);
}

TEST_F(ReceiverChoice, TheControllersZoneByte) {
    line_up(0);
    place(4, 0.0f, -5.0f);
    place(5, 0.0f, 3.0f);
    place(6, -20.0f, 1.0f);
    at(passer, player::controller) = 2;
    stick(0, 2);
    EXPECT_EQ(choose(), 4u);
    stick(20, 2);
    EXPECT_EQ(choose(), 5u);
    word(rdram, main_segment::raw_switch_bytes) = 0x00000014; // controller 0's byte: not this passer's
    EXPECT_EQ(choose(), 4u) << "zone 0 on controller 2";
}

TEST_F(ReceiverChoice, TwoReceiversAheadTheMiddleIsTheNearer) {
    line_up(0);
    at(6, player::mode) = 6;
    stick(3);
    struct Case {
        float z4;
        float z5;
        uint32_t slot;
    };
    const Case cases[] = {
        {-5.0f, 3.0f, 5},
        {-2.0f, 3.0f, 4},
        {-3.0f, 3.0f, 5}, // a tie: the second
        {5.0f, -8.0f, 4},
    };
    for (const Case& test : cases) {
        place(4, 0.0f, test.z4);
        place(5, 0.0f, test.z5);
        EXPECT_EQ(choose(), test.slot) << test.z4 << " " << test.z5;
    }
}

TEST_F(ReceiverChoice, AHeldPassButtonForcesTheReceiver) {
    line_up(0);
    place(4, 0.0f, -5.0f);
    place(5, 0.0f, 3.0f);
    place(6, -20.0f, 1.0f);
    stick(0);
    struct Case {
        uint32_t on;
        uint32_t forced;
        uint32_t chosen;
    };
    const Case cases[] = {{1, 6, 6}, {1, none, 4}, {0, 6, 4}, {1, 12, 12}};
    for (const Case& test : cases) {
        word(rdram, forced_pass_on) = test.on;
        word(rdram, forced_pass) = test.forced;
        EXPECT_EQ(choose(), test.chosen) << test.on << " " << test.forced;
    }
}

TEST_F(ReceiverChoice, TheLateralKeyCountsTenthsTowardTheAttacksLeft) {
    struct Case {
        float sort_direction;
        float first_z;
        float second_z;
        int32_t key;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.5f, 5},    {-1.0f, 1.0f, 0.5f, -5},  {1.0f, 0.55f, 0.51f, 0},
        {1.0f, -0.55f, 0.0f, -5}, {1.0f, -0.09f, 0.09f, 0},
    };
    constexpr uint32_t indices = 0x80600000;
    for (const Case& test : cases) {
        single(rdram, sort_dir) = test.sort_direction;
        real_at(4, player::pos_z) = test.first_z;
        real_at(9, player::pos_z) = test.second_z;
        word(rdram, indices) = 4;
        word(rdram, indices + 4) = 9;
        EXPECT_EQ(static_cast<int32_t>(console.call(ovl_a_func_802FC5E4, {indices, indices + 4})), test.key)
            << test.first_z << " " << test.second_z;
    }
}

TEST_F(ReceiverChoice, ReceiversWithinOneTenthKeepTheirOrder) {
    // Slots 4 and 6 ahead within the same tenth, slot 5 ahead far right: the
    // up-left stick takes the first of the tied pair in index order.
    line_up(0);
    place(4, 0.0f, -5.02f);
    place(5, 0.0f, 6.0f);
    place(6, 0.0f, -5.08f);
    stick(0);
    EXPECT_EQ(choose(), 4u);
    EXPECT_EQ(single(rdram, sort_dir), 1.0f);
}

} // namespace
