// The pursuit geometry on crafted console RAM: the meeting-time solvers on
// tables of runners and targets, and the pursuit and escort steering with a
// direction table of one entry every 32 angle units.
#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include "figure_console.hpp"

#include <game_code.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using game_code::write_double;

// Three words of a vector: x at 0 and z at 8. The height at 4 is left unwritten.
constexpr uint32_t velocity_block = 0x80100000;
constexpr uint32_t stack_top = 0x80180000;
constexpr uint32_t code_base = 100; // the stick code of direction entry j is 100 + j

void put_float(uint8_t* rdram, uint32_t address, float value) { word(rdram, address) = std::bit_cast<uint32_t>(value); }

// Serves for positions, for gaps between two players and for velocities alike.
struct Place {
    float x, z;
};

// The velocity is written even when left out, so a player who moved in one case stands still in
// the next.
void place(uint8_t* rdram, uint32_t index, Place at, Place velocity = {0.0f, 0.0f}) {
    put_float(rdram, player_at(index) + player::pos_x, at.x);
    put_float(rdram, player_at(index) + player::pos_y, 33.0f);
    put_float(rdram, player_at(index) + player::pos_z, at.z);
    put_float(rdram, player_at(index) + player::vel_x, velocity.x);
    put_float(rdram, player_at(index) + player::vel_z, velocity.z);
}

// The heights are 103 apart, yet the 3-4-5 triangle on the ground must give exactly 5.
TEST(PursuitGeometry, GroundDistanceIgnoresHeight) {
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    place(rdram, 0, {0.0f, 0.0f});
    place(rdram, 1, {3.0f, 4.0f});
    put_float(rdram, player_at(1) + player::pos_y, -70.0f);
    dideve_context ctx = velmor_test::make_call_context({player_at(0), player_at(1)});
    ovl_a_func_80316718(rdram, &ctx);
    EXPECT_EQ(ctx.f0.fl, 5.0f);
}

TEST(PursuitGeometry, MeetingTimeWithReach) {
    struct Case {
        const char* name;
        Place gap; // runner minus target
        Place velocity;
        float speed, reach;
        uint32_t second_root;
        float expected;
    };
    // The time t solves distance to the target = speed · t + reach. Standing 10 away with reach 2
    // and speed 2 gives (10 - 2) / 2 = 4. A faster target coming closer is met twice: 10 - 2t = t
    // gives 10/3, and 2t - 10 = t gives 10 once he has passed. The results from 100000 up are not
    // times but tell the different failures apart.
    const Case cases[] = {
        {"standing target, reach 2", {-10.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 2.0f, 0, 4.0f},
        {"standing target, no reach", {-10.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 0.0f, 0, 5.0f},
        {"already within reach", {0.5f, 0.0f}, {0.0f, 0.0f}, 2.0f, 1.0f, 0, 0.0f},
        {"no meeting even within reach", {0.0f, 0.02f}, {2.0f, 0.0f}, 1.0f, 0.0f, 0, 100000.0f},
        {"nobody moves", {10.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 0.0f, 0, 200000.0f},
        {"as fast, coming closer", {-10.0f, 0.0f}, {-1.0f, 0.0f}, 1.0f, 0.0f, 0, 5.0f},
        {"as fast, going away", {-10.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 2.0f, 0, 400000.0f},
        {"faster, going away", {-10.0f, 0.0f}, {2.0f, 0.0f}, 1.0f, 0.0f, 0, 300000.0f},
        {"faster, passing by: first meeting", {-10.0f, 0.0f}, {-2.0f, 0.0f}, 1.0f, 0.0f, 0, 20.0f / 6.0f},
        {"faster, passing by: second meeting", {-10.0f, 0.0f}, {-2.0f, 0.0f}, 1.0f, 0.0f, 1, 10.0f},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    // The solver reads this threshold from the overlay's data, which the crafted RAM does not have
    // until it is planted. The whole-tick solver has its own at another address.
    write_double(rdram, 0x803387A0, 1.0e-6);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Both players are shifted by the same (50, -20), so a result that depended on more than
        // the gap would differ.
        place(rdram, 0, {test.gap.x + 50.0f, test.gap.z - 20.0f});
        place(rdram, 1, {50.0f, -20.0f});
        put_float(rdram, velocity_block, test.velocity.x);
        put_float(rdram, velocity_block + 8, test.velocity.z);
        // Reach and the choice of root are the fifth and sixth arguments and so go on the stack.
        put_float(rdram, stack_top + 0x10, test.reach);
        word(rdram, stack_top + 0x14) = test.second_root;
        dideve_context ctx = velmor_test::make_call_context(
            {player_at(0), std::bit_cast<uint32_t>(test.speed), player_at(1), velocity_block}, stack_top);
        ovl_a_func_80314718(rdram, &ctx);
        EXPECT_FLOAT_EQ(ctx.f0.fl, test.expected);
    }
}

TEST(PursuitGeometry, MeetingTimeInWholeTicksWithinArmsLength) {
    struct Case {
        const char* name;
        Place gap;
        Place velocity;
        float speed;
        int32_t expected;
    };
    // The times fit a gap shortened by 7.8 and cut to whole ticks: 12.2 / 2 = 6.1 gives 6, and
    // closing at 3 a tick 12.2 / 3 = 4.07 gives 4. 1000 stands both for no meeting and for one too
    // far off, as with 5000 units closing at 2 a tick.
    const Case cases[] = {
        {"same spot", {0.005f, 0.0f}, {0.0f, 0.0f}, 2.0f, 1},
        {"within arm's length", {5.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 0},
        {"standing target 20 away", {-20.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 6},
        {"as fast, going away", {-20.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 1000},
        {"as fast, coming closer", {-20.0f, 0.0f}, {-1.0f, 0.0f}, 1.0f, 6},
        {"as fast, coming closer from far", {-5000.0f, 0.0f}, {-1.0f, 0.0f}, 1.0f, 1000},
        {"faster, going away", {-20.0f, 0.0f}, {2.0f, 0.0f}, 1.0f, 1000},
        {"faster, passing by", {-20.0f, 0.0f}, {-2.0f, 0.0f}, 1.0f, 4},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    write_double(rdram, 0x803387C8, 1.0e-6);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        place(rdram, 9, {test.gap.x, test.gap.z});
        place(rdram, 2, {0.0f, 0.0f}, test.velocity);
        // This solver takes player indices and reads the velocity from the target's record, where
        // the other takes addresses and a separate velocity block. Its result is an integer in r2.
        dideve_context ctx = velmor_test::make_call_context({9, 2, std::bit_cast<uint32_t>(test.speed)});
        ovl_a_func_803164E0(rdram, &ctx);
        EXPECT_EQ(static_cast<int32_t>(ctx.r2), test.expected);
    }
}

class PursuitSteering : public testing::Test {
protected:
    PursuitSteering() {
        figure_test::plant_sine_table(rdram);
        write_double(rdram, 0x803387C8, 1.0e-6);
        // Each entry is a pair of angle and stick code. Entry 0 points along +z, entry 4 at 45
        // degrees and entry 8 along +x.
        for (uint32_t j = 0; j < direction_entries; ++j) {
            word(rdram, direction_table + 8 * j) = 32 * j;
            word(rdram, direction_table + 8 * j + 4) = code_base + j;
        }
        word(rdram, current_ai_record) = ai_record_at(own);
        // Marker values: a call that steers overwrites the stick and clears the buttons, and one
        // that gives up leaves both as they are.
        word(rdram, ai_record_at(own) + ai::wanted_stick) = 77;
        word(rdram, ai_record_at(own) + ai::wanted_buttons) = 0x40;
    }

    uint32_t wanted_stick() { return word(rdram, ai_record_at(own) + ai::wanted_stick); }
    uint32_t wanted_buttons() { return word(rdram, ai_record_at(own) + ai::wanted_buttons); }
    void call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        dideve_context ctx = velmor_test::make_call_context(arguments, stack_top);
        function(rdram, &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
    }
    // Sets the planted distance from a to b only, not from b to a; a row holds 14 players of 4
    // bytes. It is separate from the positions, so a test must keep the two in agreement.
    void set_apart(uint32_t a, uint32_t b, float distance) {
        put_float(rdram, player_distance + 56 * a + 4 * b, distance);
    }

    static constexpr uint32_t own = 4;
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
};

// For the crossing target 92.2 / √(1.35883² - 1) is about 100 ticks, after which he is at (100,
// 100), 45 degrees off: 128 units, entry 4. The turned camera takes 64 from the 256 units of +x,
// which leaves 192, entry 6.
TEST_F(PursuitSteering, PursuitAimsWhereTheRunnerMeetsTheTarget) {
    struct Case {
        const char* name;
        Place target;
        Place velocity;
        float speed;
        float yaw;
        uint32_t expected;
    };
    // 1.35883 makes the meeting 100 ticks ahead of a target crossing at 1
    // a tick, 100 units away: the runner aims 45 degrees off.
    const Case cases[] = {
        {"standing target along +x", {100.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 0.0f, code_base + 8},
        {"crossing target, led by 100 ticks", {0.0f, 100.0f}, {1.0f, 0.0f}, 1.35883f, 0.0f, code_base + 4},
        {"target never caught: its present place", {100.0f, 0.0f}, {2.0f, 0.0f}, 2.0f, 0.0f, code_base + 8},
        {"camera turned by 64 units", {100.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 64.5f / 162.97466f, code_base + 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        put_float(rdram, camera_yaw, test.yaw);
        place(rdram, own, {0.0f, 0.0f});
        place(rdram, 10, test.target, test.velocity);
        call(ovl_a_func_80316344, {own, 10, std::bit_cast<uint32_t>(test.speed)});
        EXPECT_EQ(wanted_stick(), test.expected);
        EXPECT_EQ(wanted_buttons(), 0u);
    }
}

// Each of the three players is missing in turn. The markers must survive every call, so no reset
// is needed between them.
TEST_F(PursuitSteering, EscortWithoutAPlayerLeavesTheStick) {
    for (const auto& players :
         {std::array<uint32_t, 3>{0xFFFFFFFF, 1, 2}, {own, 0xFFFFFFFF, 2}, {own, 1, 0xFFFFFFFF}}) {
        call(ovl_a_func_8031607C, {players[0], players[1], players[2], std::bit_cast<uint32_t>(2.0f)});
        EXPECT_EQ(wanted_stick(), 77u);
        EXPECT_EQ(wanted_buttons(), 0x40u);
    }
}

TEST_F(PursuitSteering, EscortPursuesWhenTheOthersAreCloseTogether) {
    // 80 apart: a scrimmage down's escort keeps 54.6 from the reference
    // player, a kickoff's 85.8 is more, so it pursues the other player.
    place(rdram, 2, {0.0f, 0.0f});
    place(rdram, 1, {0.0f, 80.0f});
    set_apart(1, 2, 80.0f);
    place(rdram, own, {-80.0f, 0.0f});
    word(rdram, play_kind) = kind_kickoff;
    // The arguments are the escort, the player he may pursue, the reference player and the speed.
    // On a kickoff 80 is less than 85.8, so he heads straight for player 1.
    call(ovl_a_func_8031607C, {own, 1, 2, std::bit_cast<uint32_t>(2.0f)});
    EXPECT_EQ(wanted_stick(), code_base + 4); // toward player 1, 45 degrees off +z: 128 units
    word(rdram, play_kind) = kind_scrimmage;
    call(ovl_a_func_8031607C, {own, 1, 2, std::bit_cast<uint32_t>(2.0f)});
    // 158 units lie between entries 4 (128) and 5 (160), and the nearer one is taken, not the one
    // below.
    EXPECT_EQ(wanted_stick(), code_base + 5); // toward (0, 54.6), 55.7 degrees off: 158 units
}

TEST_F(PursuitSteering, EscortStandsNearItsPoint) {
    struct Case {
        float left; // units to the escort point along +x
        uint32_t stick;
        uint32_t expected;
    };
    // Stopping and starting have different limits, so an escort near his point does not flicker
    // between the two. At 5 units a moving one keeps going and a standing one stays; at 2 both
    // stand, and at 10 both move.
    const Case cases[] = {
        {2.0f, 5, stick_centre},
        {2.0f, stick_centre, stick_centre},
        {5.0f, 5, code_base + 8},
        {5.0f, stick_centre, stick_centre},
        {10.0f, stick_centre, code_base + 8},
        {40.0f, 5, code_base + 8},
    };
    // The point lies 54.6 from player 2 toward player 1.
    place(rdram, 2, {0.0f, 0.0f});
    place(rdram, 1, {80.0f, 0.0f});
    set_apart(1, 2, 80.0f);
    word(rdram, play_kind) = kind_scrimmage;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.left << " left, stick " << test.stick);
        // He stands on the x axis short of the point, so a wanted move is along +x, entry 8.
        place(rdram, own, {54.6f - test.left, 0.0f});
        word(rdram, player_at(own) + player::stick_zone) = test.stick;
        call(ovl_a_func_8031607C, {own, 1, 2, std::bit_cast<uint32_t>(2.0f)});
        EXPECT_EQ(wanted_stick(), test.expected);
        EXPECT_EQ(wanted_buttons(), 0u);
    }
}

} // namespace
