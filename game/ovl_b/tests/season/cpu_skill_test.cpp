// The week's CPU skills: the team records' skills in week 0, four teams
// turned around (13 - skill) from a seed of week 0's results from week 1 on,
// and every team raised by each playoff round up to 11; the Advanced and
// 32-team seasons set them by their own hooks.
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"

#include <boot/console_libraries.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>

extern "C" int32_t quarn_adv;

namespace {

using namespace season_test;
using namespace ovl_b;
using dideve::memory::word;

constexpr uint32_t rand_seed_before = 0x1234567;

int32_t record_skill(uint32_t team) { return static_cast<int32_t>((team * 5) % 12); }

void plant_skills(Season& season) {
    for (uint32_t team = 0; team < 32; ++team)
        word(season.rdram(), main_segment::team_records + 100 * team + 0xC) = static_cast<uint32_t>(record_skill(team));
    // Week 0's results, which the seed is taken from.
    season.set_result(0, 0, 21, 14);
    season.set_result(0, 3, 7, 35);
    season.set_result(0, 14, 10, 13);
}

std::vector<int32_t> skills(Season& season) {
    std::vector<int32_t> table;
    for (uint32_t team = 0; team < 31; ++team)
        table.push_back(static_cast<int32_t>(word(season.rdram(), week_cpu_skill + 4 * team)));
    return table;
}

TEST(CpuSkill, FollowsTheWeekFromTheRecordsThroughTheFlipsToThePlayoffRaise) {
    for (uint32_t week : {0u, 1u, 9u, 16u, 17u, 20u, 0xFFu}) {
        SCOPED_TRACE(week);
        Season season;
        plant_skills(season);
        season.set_week(static_cast<uint8_t>(week));
        word(season.rdram(), boot::rand_state) = rand_seed_before;
        const uint32_t seed = season.console().call(func_8027B400, {skill_seed_bytes, 47});
        season.call(ovl_b_func_802FBAAC, {});

        std::vector<int32_t> expected;
        for (uint32_t team = 0; team < 31; ++team)
            expected.push_back(record_skill(team));
        uint32_t rand_state = rand_seed_before;
        if (week != 0) {
            EXPECT_EQ(word(season.rdram(), skill_flip_seed), seed);
            ReferenceRandom random(seed);
            for (int flip = 0; flip < 4; ++flip) {
                const uint32_t team = random.rand_mod(31);
                expected[team] = 13 - expected[team];
            }
            // The generator's state after the four draws, as the games of the
            // week start from it.
            ReferenceRandom replay(seed);
            for (int flip = 0; flip < 4; ++flip)
                replay.rand();
            rand_state = replay.state();
        }
        if (week >= 17)
            for (int32_t& skill : expected)
                skill = std::min(skill + static_cast<int32_t>(week) - 16, 11);
        EXPECT_EQ(skills(season), expected);
        EXPECT_EQ(word(season.rdram(), boot::rand_state), rand_state);
    }
}

TEST(CpuSkill, TheSeedComesFromWeekZerosResultsOnly) {
    std::vector<std::vector<int32_t>> tables;
    for (uint32_t week : {3u, 12u}) {
        Season season;
        plant_skills(season);
        season.set_result(week - 1, 2, 30, 0); // a later week's result changes nothing
        season.set_week(static_cast<uint8_t>(week));
        season.call(ovl_b_func_802FBAAC, {});
        tables.push_back(skills(season));
    }
    EXPECT_EQ(tables[0], tables[1]);
}

TEST(CpuSkill, TheAdvancedAndThirtyTwoTeamSeasonsSetTheTableThemselves) {
    struct Case {
        int32_t advanced;
        int32_t thirty_two;
        const char* hook;
    };
    for (const Case& test : {Case{1, 0, "advanced skill"}, Case{1, 1, "advanced skill"}, Case{0, 1, "32-team skill"}}) {
        Season season;
        plant_skills(season);
        quarn_adv = test.advanced;
        quarn_s32 = test.thirty_two;
        season.call(ovl_b_func_802FBAAC, {});
        quarn_adv = 0;
        EXPECT_EQ(season_hooks_test::season_hooks().calls, std::vector<std::string>{test.hook});
        EXPECT_EQ(skills(season), std::vector<int32_t>(31, 0)) << "the game's own rule does not run";
    }
}

TEST(CpuSkill, ReadsOneTeamsSkillBack) {
    Season season;
    word(season.rdram(), week_cpu_skill + 4 * 7) = 9;
    EXPECT_EQ(season.call(ovl_b_func_802FBBD0, {7}), 9u);
}

} // namespace
