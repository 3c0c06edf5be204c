/*
 * Checks the Advanced season's own hooks on console RAM: starting a season, working out each
 * team's weekly CPU skill, and the autosim switch. The season seed links the first two, as a new
 * season draws it and the weekly skill hook mixes it with the week to seed the generator. world()
 * supplies the base skills and the random answers and records the seeds passed to the generator,
 * which makes the picked slots predictable.
 */
#include "hook_fakes.hpp"

#include <season/adv_mode.hpp>
#include <season/adv_season.hpp>
#include <season/season32.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using season_test::reset_world;
using season_test::world;

using main_segment::season_week;
using ovl_b::last_team_averages;
using ovl_b::playoff_seeds;
using ovl_b::season_results;
using ovl_b::skill_flip_seed;
using ovl_b::week_cpu_skill;

class AdvancedSeason : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        // Slots get skills 0 to 12 in turn; 12 is above the playoff cap of 11, so slots 12 and 25
        // show that the cap also lowers.
        for (size_t slot = 0; slot < 32; ++slot)
            world().skills[slot] = static_cast<uint32_t>(slot % 13);
    }
    void TearDown() override {
        reset_world();
        quarn::adv_set_season_seed(0);
    }
    int32_t skill(uint32_t slot) const { return static_cast<int32_t>(ram.read_word(week_cpu_skill + 4 * slot)); }

    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
};

// Exactly the results, the 32nd team's block and the seeds change; the
// bytes beside them stay.
TEST_F(AdvancedSeason, ANewSeasonClearsItsRecordAndDrawsASeed) {
    // Paints a range reaching beyond the cleared blocks, so the bytes checked on either side show
    // an overrun.
    for (uint32_t address = 0x802EFA60; address < ovl_b::final_teams; ++address)
        ram.write_byte(address, 0x11);
    testing::internal::CaptureStderr();
    quarn_adv_new_season(ram.rdram());
    const std::string log = testing::internal::GetCapturedStderr();
    const unsigned long long first = quarn::adv_season_seed();
    char expected[64];
    // The drawn seed can't be known beforehand, so the expected line is made from the seed read
    // after the call.
    std::snprintf(expected, sizeof expected, "[adv] new season, seed %016llX\n", first);
    EXPECT_EQ(log, expected);

    EXPECT_EQ(ram.read_byte(season_results - 1), 0x11);
    EXPECT_EQ(ram.read_bytes(season_results, 704), std::vector<uint8_t>(704, 0xFF));
    EXPECT_EQ(ram.read_byte(season_results + 704), 0x11);
    EXPECT_EQ(ram.read_byte(last_team_averages - 1), 0x11);
    EXPECT_EQ(ram.read_bytes(last_team_averages, 28), std::vector<uint8_t>(28, 0));
    EXPECT_EQ(ram.read_byte(last_team_averages + 28), 0x11);
    EXPECT_EQ(ram.read_bytes(playoff_seeds, 14), std::vector<uint8_t>(14, 0xFF));
    EXPECT_EQ(ram.read_byte(playoff_seeds + 14), 0x11);

    testing::internal::CaptureStderr();
    quarn_adv_new_season(ram.rdram());
    testing::internal::GetCapturedStderr();
    EXPECT_NE(quarn::adv_season_seed(), first) << "each season draws its own seed";
}

TEST_F(AdvancedSeason, TheFirstWeekHasNoUpsets) {
    quarn::adv_set_season_seed(0x0123456789ABCDEF);
    // A marker that must stay: week 0 neither seeds the generator nor stores a seed.
    ram.write_word(skill_flip_seed, 0x77);
    ram.write_byte(season_week, 0);
    quarn_adv_cpu_skill(ram.rdram(), &ctx);
    for (uint32_t slot = 0; slot < 32; ++slot)
        EXPECT_EQ(skill(slot), static_cast<int32_t>(world().skills[slot])) << slot;
    EXPECT_TRUE(world().srand_seeds.empty());
    EXPECT_EQ(ram.read_word(skill_flip_seed), 0x77u);
}

// The week's seed is the season seed's two halves and the week times
// 0x9E3779B9, exclusive-or'ed: worked out for seed 0x0123456789ABCDEF.
// Picks 2, 34 (2 again) and 5 and 30 flip; the Wild Card round adds 1, the
// final 4, never past 11.
TEST_F(AdvancedSeason, UpsetsComeFromTheSeasonSeedAndThePlayoffsAddStrength) {
    struct Case {
        uint8_t week;
        uint32_t seed;
        int32_t bonus;
    };
    // For week 5 the halves 0x01234567 and 0x89ABCDEF give 0x88888888, five times 0x9E3779B9 keeps
    // 0x1715609D in 32 bits, and together they give 0x9F9DE815.
    const Case cases[] = {{5, 0x9F9DE815, 0}, {18, 0x976E078A, 1}, {21, 0x720474A5, 4}};
    quarn::adv_set_season_seed(0x0123456789ABCDEF);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.week));
        world().srand_seeds.clear();
        world().rand_answers = {2, 34, 5, 30};
        ram.write_byte(season_week, c.week);
        quarn_adv_cpu_skill(ram.rdram(), &ctx);
        EXPECT_EQ(world().srand_seeds, (std::vector<uint32_t>{c.seed}));
        EXPECT_EQ(ram.read_word(skill_flip_seed), c.seed);
        for (uint32_t slot = 0; slot < 32; ++slot) {
            int32_t expected = static_cast<int32_t>(world().skills[slot]);
            // Flips come before the bonus: slot 5 goes from 5 to 8, then to 9 in week 18, and to
            // 11 rather than 12 in week 21.
            if (slot == 5 || slot == 30)
                expected = 13 - expected;
            if (c.bonus > 0)
                expected = std::min(expected + c.bonus, 11);
            EXPECT_EQ(skill(slot), expected) << slot;
        }
    }
}

TEST_F(AdvancedSeason, TheAutosimSwitchAnswersOnlyInSeasonsOf32Teams) {
    ::setenv("QUARN_ADV_AUTOSIM", "1", 1);
    // The variable is set before the first call because it is read once; the mode flags are looked
    // at on each call.
    EXPECT_EQ(quarn_adv_autosim(), 0u) << "the classic 31-team Season";
    quarn_s32 = 1;
    EXPECT_EQ(quarn_adv_autosim(), 1u);
    quarn_s32 = 0;
    quarn_adv = 1;
    EXPECT_EQ(quarn_adv_autosim(), 1u);
    ::unsetenv("QUARN_ADV_AUTOSIM");
    EXPECT_EQ(quarn_adv_autosim(), 1u) << "read once";
}

} // namespace
