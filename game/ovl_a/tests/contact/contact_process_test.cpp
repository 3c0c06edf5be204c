// The player contact process and its dispatcher on crafted console RAM:
// the distance and bearing matrices, which pairs are tested for hits and
// for bodies touching, the direction a hit comes from, and the segment
// tests behind the hits.
#include "contact_fixture.hpp"
#include "main_console.hpp"
#include "resumed_runs.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace ovl_a;
using contact_test::arm;
using contact_test::Place;
using contact_test::place;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_float;

// One call of a handler, with players given by number. The defaulted comparison lets a whole list
// of contacts be checked at once, including its order and length.
struct Contact {
    uint32_t row; // 0 bodies, else the hit kind
    uint32_t attacker;
    uint32_t victim;
    uint32_t quadrant;
    uint32_t octant;
    bool operator==(const Contact&) const = default;
};

// The handlers are plain functions without a fixture to write to, so they share this list. It
// outlives each console, and prepare or the test has to clear it before a new case.
std::vector<Contact>& contacts() {
    static std::vector<Contact> noted;
    return noted;
}

// Registers are 64 bits wide and may hold an address with its sign extended; cutting it to 32 bits
// comes first, or the subtraction would give a wrong number.
uint32_t index_of(uint64_t record) { return (static_cast<uint32_t>(record) - player_records) / player_size; }

// The dispatcher hands its handler four arguments in r4 to r7: attacker, victim, quadrant and
// octant.
void note(uint32_t row, dideve_context* ctx) {
    contacts().push_back(
        {row, index_of(ctx->r4), index_of(ctx->r5), static_cast<uint32_t>(ctx->r6), static_cast<uint32_t>(ctx->r7)});
}

// Handlers of the test: each notes the contact and ends the work of the
// process after this tick (the match-start phase); a hit's handler clears
// both players' attacks as the game's plain hit does.
void bodies_handler(uint8_t* rdram, dideve_context* ctx) {
    note(0, ctx);
    word(rdram, play_state) = phase_match_start;
}
void hit_handler(uint8_t* rdram, dideve_context* ctx) {
    // The kind is read from the attacker before the next lines clear it. In the other order each
    // hit would be noted as row 0, the row of the bodies.
    note(word(rdram, static_cast<uint32_t>(ctx->r4) + player::hit_kind), ctx);
    word(rdram, static_cast<uint32_t>(ctx->r4) + player::hit_kind) = 0;
    // The victim's own attack goes too, so a pair in which both attack is answered once.
    word(rdram, static_cast<uint32_t>(ctx->r5) + player::hit_kind) = 0;
    word(rdram, play_state) = phase_match_start;
}

// Console RAM of a live play whose hit table names the test's handlers.
void prepare(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // Has to happen here because a case that builds its own console still writes to the shared
    // list.
    contacts().clear();
    console.console().load_section(ovl_a::section());
    word(rdram, play_state) = phase_live;
    word(rdram, play_result_column) = column_end_zone; // no debug report of the phase change
    // The table has one word per row: bodies at 0, hit kind 1 at 4, hit kind 2 at 8. Both kinds
    // use the same handler, which tells them apart by the attacker's hit_kind.
    word(rdram, hit_handlers) = console.address_of(bodies_handler);
    word(rdram, hit_handlers + 4) = console.address_of(hit_handler);
    word(rdram, hit_handlers + 8) = console.address_of(hit_handler);
}

// Runs the process or its dispatcher on a console that knows the two test handlers, so what the
// game decided can be read from contacts(), and the matrices straight from RAM.
class ContactProcess : public testing::Test {
protected:
    void SetUp() override { prepare(console); }
    float distance(uint32_t i, uint32_t j) { return read_float(rdram, matrix_cell(player_distance, i, j)); }
    uint32_t bearing(uint32_t i, uint32_t j) { return word(rdram, matrix_cell(player_bearing, i, j)); }

    main_test::MainConsole console{{bodies_handler, hit_handler}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

TEST_F(ContactProcess, MatricesHoldEveryPairsDistanceAndBearing) {
    word(rdram, player_count) = 3;
    place(rdram, 0, {0.0f, 0.0f, 0.0f});
    place(rdram, 1, {30.0f, 0.0f, 40.0f});
    // The height counts: 60 across and 80 up give a distance of 100, where the ground distance
    // alone would be 60.
    place(rdram, 2, {-60.0f, 80.0f, 0.0f});
    word(rdram, player_at(2) + player::draw_flags) = draw_no_contact;
    // A stale value on the diagonal, so the zero expected below must have been written by the
    // process and not just found in empty RAM.
    write_float(rdram, matrix_cell(player_distance, 1, 1), 7.0f);
    contact_test::run_contact(console, 3);
    EXPECT_EQ(distance(0, 1), 50.0f);
    EXPECT_EQ(distance(1, 0), 50.0f);
    EXPECT_EQ(distance(0, 2), 100.0f) << "a player out of contact still has his distances";
    EXPECT_EQ(distance(1, 1), 0.0f);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bearing(i, i), 0u);
        for (uint32_t j = i + 1; j < 3; ++j) {
            EXPECT_EQ(bearing(i, j), console.call(func_8028092C, {player_at(i), player_at(j)}));
            // A full turn is 0x400, so the way back differs by half a turn, 0x200, and wraps:
            // 0x300 one way is 0x100 the other.
            EXPECT_EQ(bearing(j, i), (bearing(i, j) + 0x200) % 0x400);
        }
    }
    // The nearest pair is 50 apart, well outside the 24.0 for hits and the 10.0 for bodies.
    EXPECT_TRUE(contacts().empty());
}

// One tick's contacts between players 0 and 1, each case set up apart.
TEST_F(ContactProcess, PairsAreTestedForHitsAndBodiesByTheirDistanceAndFlags) {
    struct Case {
        const char* name;
        Place second;
        uint32_t first_anim = 0;
        uint32_t second_anim = 0;
        uint32_t first_draw = 0;
        uint32_t second_draw = 0;
        bool first_attacks = false;  // a hit segment reaching 22 units ahead
        bool second_attacks = false; // the same toward player 0
        std::vector<Contact> expected;
    };
    // Both players keep facing zero in these cases, and equal facings give quadrant 2 and octant 4
    // whoever attacks.
    const Contact bodies{0, 0, 1, 2, 4};
    const Contact first_hit{1, 0, 1, 2, 4};
    const Contact second_hit{2, 1, 0, 2, 4};
    // The two limits differ at their edge: bodies must be less than 10.0 apart, and 6 and 8 on the
    // two axes give exactly 10, while a hit at exactly 24.0 still counts. At 24.01 the attack
    // would still reach, with 22 units and 5 around it making 27, so it is the distance check that
    // drops the pair.
    const Case cases[] = {
        {"bodies 9.99 apart touch", {9.99f, 0.0f, 0.0f}, 0, 0, 0, 0, false, false, {bodies}},
        {"bodies exactly 10.0 apart do not", {6.0f, 0.0f, 8.0f}, 0, 0, 0, 0, false, false, {}},
        {"no body contact for a player flagged 0x200", {5.0f, 0.0f, 0.0f}, 0, 0x200, 0, 0, false, false, {}},
        {"the second of a pair out of contact", {5.0f, 0.0f, 0.0f}, 0, 0, 0, draw_no_contact, false, false, {}},
        {"the first of a pair out of contact", {5.0f, 0.0f, 0.0f}, 0, 0, draw_no_contact, 0, true, false, {}},
        {"a hit exactly 24.0 away", {24.0f, 0.0f, 0.0f}, 0, 0, 0, 0, true, false, {first_hit}},
        {"no test beyond 24.0", {24.01f, 0.0f, 0.0f}, 0, 0, 0, 0, true, false, {}},
        {"the hit, then the bodies", {9.0f, 0.0f, 0.0f}, 0, 0, 0, 0, true, false, {first_hit, bodies}},
        {"the second's hit when the first has none", {20.0f, 0.0f, 0.0f}, 0, 0, 0, 0, false, true, {second_hit}},
        {"a handler clearing both attacks answers the pair once",
         {20.0f, 0.0f, 0.0f},
         0,
         0,
         0,
         0,
         true,
         true,
         {first_hit}},
        {"no hits while one is busy", {20.0f, 0.0f, 0.0f}, 0x800000, 0, 0, 0, true, false, {}},
        {"hits while busy and engaged", {20.0f, 0.0f, 0.0f}, 0x400000, 0, 0, draw_engaged, true, false, {first_hit}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh console for each case, because a handler moves the play to another phase and the
        // hit clears attacks; neither may reach the next case.
        main_test::MainConsole run_console{{bodies_handler, hit_handler}, {ovl_a::section()}};
        prepare(run_console);
        uint8_t* ram = run_console.rdram();
        word(ram, player_count) = 2;
        place(ram, 0, {0.0f, 0.0f, 0.0f});
        place(ram, 1, test.second);
        word(ram, player_at(0) + player::anim_flags) = test.first_anim;
        word(ram, player_at(1) + player::anim_flags) = test.second_anim;
        word(ram, player_at(0) + player::draw_flags) = test.first_draw;
        word(ram, player_at(1) + player::draw_flags) = test.second_draw;
        // Segments 1 unit long at chest height, lengthened by 21 toward the
        // other player: they reach 22 units, and 5 more around.
        if (test.first_attacks)
            arm(ram, 0, 1, {0.0f, 8.0f, 0.0f}, {1.0f, 8.0f, 0.0f}, 21.0f);
        // Mirrors the first player's segment: it starts at player 1 and points down the x axis
        // toward player 0.
        if (test.second_attacks)
            arm(ram, 1, 2, {test.second.x, 8.0f, 0.0f}, {test.second.x - 1.0f, 8.0f, 0.0f}, 21.0f);
        // The segments and flags must be in place by now, as the process makes its checks during
        // this run.
        contact_test::run_contact(run_console, 3);
        EXPECT_EQ(contacts(), test.expected);
    }
}

TEST_F(ContactProcess, DispatchTellsHowTheAttackerComesAtTheVictim) {
    struct Case {
        uint32_t attacker_facing;
        uint32_t victim_facing;
        uint32_t quadrant;
        uint32_t octant;
    };
    // The same facing: from behind; opposite facings: face to face.
    const Case cases[] = {
        {0x000, 0x000, 2, 4}, {0x200, 0x000, 0, 0}, {0x100, 0x000, 3, 6},
        {0x000, 0x100, 1, 2}, {0x3A0, 0x000, 2, 3}, {0x1B0, 0x000, 0, 7},
    };
    place(rdram, 0, {0.0f, 0.0f, 0.0f});
    place(rdram, 1, {4.0f, 1.5f, 0.0f});
    // Different speeds on each axis, so that the noted contact speed can only be their average: (1
    // - 2) / 2 = -0.5 on x and (0.5 + 0.25) / 2 = 0.375 on z.
    write_float(rdram, player_at(0) + player::vel_x, 1.0f);
    write_float(rdram, player_at(1) + player::vel_x, -2.0f);
    write_float(rdram, player_at(0) + player::vel_z, 0.5f);
    write_float(rdram, player_at(1) + player::vel_z, 0.25f);
    word(rdram, player_at(1) + player::anim_move) = 0x37;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attacker_facing);
        contacts().clear();
        word(rdram, player_at(0) + player::facing) = test.attacker_facing;
        word(rdram, player_at(1) + player::facing) = test.victim_facing;
        // Set anew for each case because hit_handler clears it, and the noted row is read from it.
        word(rdram, player_at(0) + player::hit_kind) = 1;
        console.call(ovl_a_func_8031EE20, {player_at(0), player_at(1), 1});
        ASSERT_EQ(contacts(), (std::vector<Contact>{{1, 0, 1, test.quadrant, test.octant}}));
    }
    // The dispatcher links the two both ways, whoever attacked.
    EXPECT_EQ(word(rdram, player_at(0) + player::partner), player_at(1));
    EXPECT_EQ(word(rdram, player_at(1) + player::partner), player_at(0));
    EXPECT_EQ(word(rdram, contact_victim_move), 0x37u);
    EXPECT_EQ(read_float(rdram, contact_victim_y), 1.5f);
    EXPECT_EQ(read_float(rdram, contact_vel_x), -0.5f);
    EXPECT_EQ(read_float(rdram, contact_vel_z), 0.375f);
}

// The segment tests on points in console RAM.
class ContactGeometry : public testing::Test {
protected:
    static constexpr uint32_t points = 0x80500000;
    static constexpr uint32_t stack = 0x80600000;
    // Each point takes 12 bytes, so the four points a test uses at most end at 0x30, well below
    // the results kept from 0x100 on.
    uint32_t point(uint32_t n, Place at) {
        const uint32_t address = points + 12 * n;
        write_float(rdram, address, at.x);
        write_float(rdram, address + 4, at.y);
        write_float(rdram, address + 8, at.z);
        return address;
    }
    Place read(uint32_t address) {
        return {read_float(rdram, address), read_float(rdram, address + 4), read_float(rdram, address + 8)};
    }
    float call_float(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<uint32_t> stack_words = {}) {
        // The first four words travel in registers and the rest on the stack, hence the separate
        // list for a fifth argument and beyond.
        main_test::call_game(rdram, &ctx, function, std::move(arguments), std::move(stack_words));
        return ctx.f0.fl;
    }

    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx = velmor_test::make_call_context({}, stack);
};

bool same(Place a, Place b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TEST_F(ContactGeometry, ASegmentIsLengthenedAlongItsDirection) {
    const uint32_t start = points + 0x100;
    const uint32_t end = points + 0x10C;
    // Floats go in as their bit patterns because these argument slots are integer words. The
    // segment is 2.0 long and grows by 1.0 behind and 3.0 ahead, from -1 to 5; scaling by the raw
    // difference instead of a unit direction would give -2 and 8.
    main_test::call_game(rdram, &ctx, ovl_a_func_8031ED14,
                         {point(0, {0.0f, 0.0f, 0.0f}), point(1, {0.0f, 0.0f, 2.0f}), std::bit_cast<uint32_t>(1.0f),
                          std::bit_cast<uint32_t>(3.0f)},
                         {start, end});
    EXPECT_TRUE(same(read(start), {0.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(same(read(end), {0.0f, 0.0f, 5.0f}));
    // Equal bones have no direction: the segment stays a point.
    main_test::call_game(rdram, &ctx, ovl_a_func_8031ED14,
                         {point(0, {1.0f, 2.0f, 3.0f}), point(1, {1.0f, 2.0f, 3.0f}), std::bit_cast<uint32_t>(1.0f),
                          std::bit_cast<uint32_t>(3.0f)},
                         {start, end});
    EXPECT_TRUE(same(read(start), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(same(read(end), {1.0f, 2.0f, 3.0f}));
}

TEST_F(ContactGeometry, AProjectionParameterRunsFromZeroToOneAlongTheLine) {
    // The dot product with the line divided by its squared length: 3 * 2 / 4 = 1.5, and -1 * 2 / 4
    // = -0.5 below. The value is not limited to the segment, and the offset across the line plays
    // no part.
    EXPECT_EQ(call_float(ovl_a_func_8031EC7C, {point(0, {0, 0, 0}), point(1, {2, 0, 0}), point(2, {3, 5, 0})}), 1.5f);
    EXPECT_EQ(call_float(ovl_a_func_8031EC7C, {point(0, {0, 0, 0}), point(1, {2, 0, 0}), point(2, {-1, 5, 7})}), -0.5f);
    EXPECT_EQ(call_float(ovl_a_func_8031EC7C, {point(0, {1, 1, 1}), point(1, {1, 1, 1}), point(2, {3, 5, 0})}), 0.0f)
        << "a line of one point";
}

TEST_F(ContactGeometry, SegmentsMeetWhenTheirNearestPointsAreWithinReach) {
    struct Case {
        const char* name;
        Place s1, e1, s2, e2;
        float reach;
        float expected;
    };
    // Each pair of cases brackets the limit: a reach equal to the distance still meets, as with
    // 4.0 and 3.0. For the clamped cases the distance is the root of 5, about 2.236, between 2.2
    // and 2.3. The parallel segments are really more than 10 apart, yet a reach of 3.0 is enough.
    const Case cases[] = {
        // Crossing 4 apart.
        {"crossing within reach", {-5, 0, 0}, {5, 0, 0}, {0, 4, -5}, {0, 4, 5}, 4.0f, 1.0f},
        {"crossing beyond reach", {-5, 0, 0}, {5, 0, 0}, {0, 4, -5}, {0, 4, 5}, 3.9f, 0.0f},
        // Parallel: only the first start's distance to the second line counts.
        {"parallel, far apart along the line", {0, 0, 0}, {10, 0, 0}, {20, 3, 0}, {30, 3, 0}, 3.0f, 1.0f},
        {"parallel beyond reach", {0, 0, 0}, {10, 0, 0}, {20, 3, 0}, {30, 3, 0}, 2.9f, 0.0f},
        // The first ends short of the crossing: its end against the second,
        // squared distance 5.
        {"first clamped, within", {-10, 0, 0}, {-2, 0, 0}, {0, -5, 1}, {0, 5, 1}, 2.3f, 1.0f},
        {"first clamped, beyond", {-10, 0, 0}, {-2, 0, 0}, {0, -5, 1}, {0, 5, 1}, 2.2f, 0.0f},
        {"second clamped, within", {0, -5, 1}, {0, 5, 1}, {-10, 0, 0}, {-2, 0, 0}, 2.3f, 1.0f},
        // Both end short: squared distance 9 between the ends.
        {"both clamped, within", {-10, 0, 0}, {-2, 0, 0}, {0, 2, 1}, {0, 10, 1}, 3.0f, 1.0f},
        {"both clamped, beyond", {-10, 0, 0}, {-2, 0, 0}, {0, 2, 1}, {0, 10, 1}, 2.9f, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(call_float(ovl_a_func_8031E5EC,
                             {point(0, test.s1), point(1, test.e1), point(2, test.s2), point(3, test.e2)},
                             {std::bit_cast<uint32_t>(test.reach)}),
                  test.expected);
    }
}

// A save state taken while the contact process waits for its next tick
// resumes to the same pushes: two team-mates walk into each other and are
// pushed apart every tick.
TEST(ContactResume, TheContactProcessResumesBetweenTicks) {
    constexpr uint32_t block = 0x806F8200;
    // The parts are the RAM set-up, the process with its block, and the step between passes.
    const main_test::Scenario bumping{
        [](main_test::MainConsole& console) {
            uint8_t* rdram = console.rdram();
            word(rdram, play_state) = phase_live;
            word(rdram, player_count) = 3;
            // Row 0 gets the game's own routine, the one body_contact_test.cpp calls directly, so
            // the run covers the real push and not a noting handler.
            word(rdram, hit_handlers) = 0x8031EFE4; // bodies that touch
            game_code::write_double(rdram, 0x80338980, 0.5);
            place(rdram, 0, {0.0f, 0.0f, 0.0f});
            // Begins just out of touch: 12 and 1 make about 12.04. Walking in, the pair is still
            // about 10.05 apart at x 10 and first touches at x 9, about 9.06. Player 2 at 40 stays
            // out of reach of both.
            place(rdram, 1, {12.0f, 0.0f, 1.0f});
            place(rdram, 2, {40.0f, 0.0f, 0.0f});
            console.ram().write_words(block, std::vector<uint32_t>{0, 0, 0, 0});
        },
        {{0x8031DFD0, block}},
        [](uint32_t) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        },
        // Player 1 walks on toward player 0 a unit a pass.
        [](uint8_t* rdram, uint32_t) {
            // Steps from wherever the last push left him, so the two come together again instead
            // of resting 10.0 apart.
            write_float(rdram, player_at(1) + player::pos_x, read_float(rdram, player_at(1) + player::pos_x) - 1.0f);
        },
        {player_at(0) + player::partner, player_at(1)},
    };
    main_test::expect_resumed_run(bumping, 6, 9, 16, {ovl_a::section()});
}

} // namespace
