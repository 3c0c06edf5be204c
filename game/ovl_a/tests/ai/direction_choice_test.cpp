// The computer's sampled stick choice with a scoring function of the test
// that answers a planted cost for each stick code and notes where each
// candidate lies: ties, the bonuses of the direction and the stillness held
// last, and the step to each candidate.
#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include "figure_console.hpp"
#include "main_console.hpp"

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t costs_by_code = 0x80100000;  // an f32 a stick code
constexpr uint32_t points_by_code = 0x80101000; // x, z and the record a stick code
constexpr uint32_t stack_top = 0x80180000;
// Angles run 1024 units to the turn from +z, so i = 0 points along +z and i = 8, at 256 units,
// along +x.
constexpr uint32_t first_code = 50; // candidate i is stick code 50 + i, 32·i units round
constexpr uint32_t own = 3;

void put_float(uint8_t* rdram, uint32_t address, float value) { word(rdram, address) = std::bit_cast<uint32_t>(value); }
float float_at(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word(rdram, address)); }

// Stands in for the game's scoring functions and is called through its console address. The player
// arrives in r4, the point's x and z as raw float bits in r5 and r6, the stick code in r7. The
// bits are stored unconverted and read back as floats later; the cost goes back in f0.
void scorer(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t code = static_cast<uint32_t>(ctx->r7);
    word(rdram, points_by_code + 12 * code) = static_cast<uint32_t>(ctx->r5);
    word(rdram, points_by_code + 12 * code + 4) = static_cast<uint32_t>(ctx->r6);
    word(rdram, points_by_code + 12 * code + 8) = static_cast<uint32_t>(ctx->r4);
    ctx->f0.fl = float_at(rdram, costs_by_code + 4 * code);
}

// The defaults leave the planted costs as they are: multiplier 1 and both bonuses 0 change
// nothing, so a case names only the term it is about. The two steps differ so that a candidate's
// distance tells which one was used.
struct Choice {
    float step = 10.0f;
    float sector_step = 4.0f;
    float multiplier = 1.0f;
    float stay_bonus = 0.0f;
    float direction_bonus = 0.0f;
};

class DirectionChoice : public testing::Test {
protected:
    DirectionChoice() : console({scorer}) {
        figure_test::plant_sine_table(rdram());
        // The two tables are inverses here: the candidate list gives a code for each sampled
        // direction, and the zone table gives that code's angle back. Changing one without the
        // other would put the candidates at wrong angles.
        for (uint32_t i = 0; i < sampled_directions; ++i) {
            word(rdram(), dir_candidates + 4 * i) = first_code + i;
            word(rdram(), zone_direction + 4 * (first_code + i)) = 32 * i;
        }
        // Standing still is the extra candidate behind the sampled directions, and its angle of -1
        // marks it as having no direction.
        word(rdram(), dir_candidates + 4 * sampled_directions) = stick_centre;
        word(rdram(), zone_direction + 4 * stick_centre) = static_cast<uint32_t>(-1);
        word(rdram(), current_ai_record) = ai_record_at(own);
        // Unequal coordinates off the origin make a swapped x and z, or a step not added to the
        // player's place, show up in the noted points.
        put_float(rdram(), player_at(own) + player::pos_x, 10.0f);
        put_float(rdram(), player_at(own) + player::pos_z, 20.0f);
        word(rdram(), player_at(own) + player::stick_zone) = stick_centre;
        set_costs(5.0f, {});
    }

    uint8_t* rdram() { return console.rdram(); }
    // Every code below 100 gets the common cost first, standing still included, and the listed
    // ones overwrite it. The refill also wipes what an earlier case planted.
    void set_costs(float stay_and_rest, const std::map<uint32_t, float>& by_code) {
        for (uint32_t code = 0; code < 100; ++code)
            put_float(rdram(), costs_by_code + 4 * code, stay_and_rest);
        for (const auto& [code, value] : by_code)
            put_float(rdram(), costs_by_code + 4 * code, value);
    }
    // Runs one choice and returns the stick it wrote. Four arguments go in registers; both bonuses
    // and the scorer's address follow on the stack from 0x10, behind the space kept for the
    // register arguments. The held stick is written first because the bonuses depend on it.
    uint32_t choose(const Choice& choice, uint32_t held) {
        word(rdram(), ai_record_at(own) + ai::stick) = held;
        dideve_context ctx = velmor_test::make_call_context({player_at(own), std::bit_cast<uint32_t>(choice.step),
                                                             std::bit_cast<uint32_t>(choice.sector_step),
                                                             std::bit_cast<uint32_t>(choice.multiplier)},
                                                            stack_top);
        put_float(rdram(), stack_top + 0x10, choice.stay_bonus);
        put_float(rdram(), stack_top + 0x14, choice.direction_bonus);
        word(rdram(), stack_top + 0x18) = console.address_of(scorer);
        // The scorer is reached through a console address, so the call needs the console's own
        // thread and not a plain function call. The stack pointer must come back unchanged.
        const dideve_context after = console.console().run_on_console_thread(ovl_a_func_80316F28, ctx);
        EXPECT_EQ(static_cast<uint32_t>(after.r29), stack_top);
        return word(rdram(), ai_record_at(own) + ai::wanted_stick);
    }
    // Holds the point noted by the latest call of choose; a later call overwrites it.
    float candidate_x(uint32_t code) { return float_at(rdram(), points_by_code + 12 * code); }
    float candidate_z(uint32_t code) { return float_at(rdram(), points_by_code + 12 * code + 4); }

    main_test::MainConsole console;
};

TEST_F(DirectionChoice, CheapestCandidateWithTheBonusesOfTheStickHeldLast) {
    // Comparisons with a not-a-number are false. It is planted at code 50, the first candidate,
    // where it would block all later ones if it were taken as the lowest cost so far.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float rest;
        std::map<uint32_t, float> costs;
        Choice choice;
        uint32_t held;
        uint32_t expected;
    };
    // Ties show the order of preference: with equal costs the centre wins, and between 54 and 57
    // the lower code, sampled first. Codes 59 and 61 both come to 2.02 beside a held 60, so 59 is
    // expected. A stay cost of 5 under a direction bonus of 6 keeps the stick centred even though
    // 53 costs 1.
    const Case cases[] = {
        {"all equal: standing still wins", 5.0f, {}, {}, 77, stick_centre},
        {"one direction cheaper", 5.0f, {{53, 1.0f}}, {}, 77, 53},
        {"a tie: the first sampled", 5.0f, {{57, 1.0f}, {54, 1.0f}}, {}, 77, 54},
        {"a direction bonus above the stay cost keeps still",
         5.0f,
         {{53, 1.0f}},
         {.direction_bonus = 6.0f},
         77,
         stick_centre},
        // 0.5 · 5 − 1 = 1.5 for the held direction, (1 − 0.5 · 0.66) · 5 − 0.66 = 2.69 beside it.
        {"the held direction favoured", 5.0f, {}, {.multiplier = 0.5f, .direction_bonus = 1.0f}, 60, 60},
        // 0.5 · 9 − 1 = 3.5 for the held one, 0.67 · 4 − 0.66 = 2.02 on either side.
        {"the held direction's neighbours favoured",
         4.0f,
         {{60, 9.0f}},
         {.multiplier = 0.5f, .direction_bonus = 1.0f},
         60,
         59},
        // Still held: 0.5 · 5 − 1 = 1.5 beats 2.
        {"stillness held: its cost lowered",
         5.0f,
         {{53, 2.0f}},
         {.multiplier = 0.5f, .stay_bonus = 1.0f},
         stick_centre,
         stick_centre},
        {"stillness not held: no lowering", 5.0f, {{53, 2.0f}}, {.multiplier = 0.5f, .stay_bonus = 1.0f}, 77, 53},
        // 1 − 0.6 = 0.4 stays below the bonus 0.6 itself.
        {"stillness held and cheap keeps still", 1.0f, {{53, 0.1f}}, {.stay_bonus = 0.6f}, stick_centre, stick_centre},
        {"a not-a-number never wins", 5.0f, {{50, nan}}, {}, 77, stick_centre},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        set_costs(test.rest, test.costs);
        EXPECT_EQ(choose(test.choice, test.held), test.expected);
    }
}

TEST_F(DirectionChoice, CandidatesLieOneStepAwayAroundThePlayer) {
    struct Case {
        const char* name;
        uint32_t own_stick;
        uint32_t team;
        float yaw_units;
        uint32_t code;
        float x, z;
    };
    // The own stick's angle plus the side's half turn and three quarters
    // of a turn falls between 339 and 691 for the shorter step.
    const Case cases[] = {
        {"centred stick, toward +z", stick_centre, 0, 0.0f, first_code, 10.0f, 30.0f},
        {"centred stick, toward +x", stick_centre, 0, 0.0f, first_code + 8, 20.0f, 20.0f},
        {"stick at 640 units: the sector step", first_code + 20, 0, 0.0f, first_code + 8, 14.0f, 20.0f},
        {"the other side's stick at 640 units", first_code + 20, 1, 0.0f, first_code + 8, 20.0f, 20.0f},
        {"camera turned by 64 units", stick_centre, 0, 64.5f, first_code + 6, 20.0f, 20.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // For the stick at 640 units, 640 + 768 = 1408, which is 384 after a whole turn and inside
        // the range, so the step is 4 and x = 14. The other side's half turn makes it 896, outside
        // the range, so the step is 10 and x = 20.
        word(rdram(), player_at(own) + player::stick_zone) = test.own_stick;
        word(rdram(), player_at(own) + player::team) = test.team;
        // The yaw is stored in radians, 162.97466 units to each. The extra half unit keeps the
        // conversion back to whole units clear of rounding down to 63. Candidate 6 then lies at
        // 192 + 64 = 256 units, along +x.
        put_float(rdram(), camera_yaw, test.yaw_units / 162.97466f);
        // The chosen stick does not matter here, only the points the scorer noted on the way.
        choose({}, 77);
        EXPECT_NEAR(candidate_x(test.code), test.x, 1e-4);
        EXPECT_NEAR(candidate_z(test.code), test.z, 1e-4);
        EXPECT_EQ(word(rdram(), points_by_code + 12 * test.code + 8), player_at(own));
    }
    // The centre is scored at the player's own place, without a step. These values come from the
    // last case's call.
    EXPECT_EQ(float_at(rdram(), points_by_code + 12 * stick_centre), 10.0f);
    EXPECT_EQ(float_at(rdram(), points_by_code + 12 * stick_centre + 4), 20.0f);
}

} // namespace
