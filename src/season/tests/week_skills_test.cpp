/*
 * Checks how quarn_s32_cpu_skill fills the 32 skill words in console memory from the teams'
 * skills, the checksum and the random picks that the shared test world supplies. The fixture
 * resets that world before and after each test, seeds it and lays a marker in the flip seed word.
 * Each test then sets the week byte, runs the routine and compares both memory and the recorded
 * calls.
 */
#include "hook_fakes.hpp"

#include <season/season32.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>
#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <gtest/gtest.h>

namespace {

using season_test::reset_world;
using season_test::world;

using main_segment::season_week;
using ovl_b::skill_flip_seed;
using ovl_b::week_cpu_skill;

class WeekSkills : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        for (size_t slot = 0; slot < 32; ++slot)
            world().skills[slot] = static_cast<uint32_t>(slot % 12);
        // One skill above the cap of 11: it stays 12 in weeks without a bonus and comes down to 11
        // from week 17.
        world().skills[9] = 12;
        world().checksum = 0x8000BEEF;
        ram.write_word(skill_flip_seed, 0x1234);
    }
    void TearDown() override { reset_world(); }

    int32_t skill(uint32_t slot) const { return static_cast<int32_t>(ram.read_word(week_cpu_skill + 4 * slot)); }

    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
};

TEST_F(WeekSkills, TheFirstWeekTakesTheTeamDataAsItIs) {
    ram.write_byte(season_week, 0);
    quarn_s32_cpu_skill(ram.rdram(), &ctx);
    for (uint32_t slot = 0; slot < 32; ++slot)
        EXPECT_EQ(skill(slot), static_cast<int32_t>(world().skills[slot])) << slot;
    EXPECT_TRUE(world().checksum_calls.empty());
    EXPECT_TRUE(world().srand_seeds.empty());
    EXPECT_EQ(ram.read_word(skill_flip_seed), 0x1234u);
}

// Picks 3, 35 (slot 3 again: it turns back), 7 and 31; from week 17 every
// team gains a point a round, never past 11.
TEST_F(WeekSkills, FourPicksTurnAroundAndThePlayoffsAddStrength) {
    struct Case {
        uint8_t week;
        int32_t bonus;
    };
    for (const Case c : {Case{5, 0}, Case{16, 0}, Case{17, 1}, Case{20, 4}}) {
        SCOPED_TRACE(int(c.week));
        world().checksum_calls.clear();
        world().srand_seeds.clear();
        world().rand_limits.clear();
        world().rand_answers = {3, 35, 7, 31};
        ram.write_byte(season_week, c.week);
        quarn_s32_cpu_skill(ram.rdram(), &ctx);
        EXPECT_EQ(world().checksum_calls, (std::vector<uint32_t>{ovl_b::skill_seed_bytes, 47}));
        EXPECT_EQ(ram.read_word(skill_flip_seed), 0x8000BEEFu);
        EXPECT_EQ(world().srand_seeds, (std::vector<uint32_t>{0x8000BEEF}));
        EXPECT_EQ(world().rand_limits, (std::vector<uint32_t>(4, 32)));
        for (uint32_t slot = 0; slot < 32; ++slot) {
            int32_t expected = static_cast<int32_t>(world().skills[slot]);
            // Turning is 13 less the skill: slot 7 goes from 7 to 6, and slot 31, which also
            // starts at 7, does the same. Slot 3 is turned twice, 3 to 10 to 3.
            if (slot == 7 || slot == 31)
                expected = 13 - expected;
            if (c.bonus > 0)
                expected = std::min(expected + c.bonus, 11);
            EXPECT_EQ(skill(slot), expected) << slot;
        }
    }
}

} // namespace
