// The fumble and deflection decision on crafted console RAM: each chance
// pinned by seeding the game's random state so that its draw falls just
// inside or just outside it.
#include "contact_fakes.hpp"
#include "contact_fixture.hpp"
#include "main_console.hpp"
#include "seeded_draws.hpp"
#include "started_processes.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace ovl_a;
using contact_test::contact_fakes;
using contact_test::Handed;
using dideve::memory::word;
using game_code::write_float;

// Player 0 is on team 0 and player 7 on team 1, which is why the cases reach the tackler's side
// through index 1 of the per-team words.
const uint32_t holder = player_at(0);
const uint32_t tackler = player_at(7);

using Setter = std::function<void(uint8_t*)>;

// One console serves a whole test while many cases run on it, so each decision starts by
// rebuilding its words through base. A case that sets a word base does not write would leak into
// the cases after it; such a word has to be added to base first.
class FumbleDecision : public testing::Test {
protected:
    void SetUp() override { console.console().load_section(ovl_a::section()); }

    // A live play: player 0 of team 0, whose team has the human, holds the
    // ball at his 37 two ticks after the snap; a punt's ball mode, where no
    // deflection happens; every modifier off.
    void base(const Setter& set) {
        // The checks count the entries of loose, so calls recorded by the previous decision have
        // to go first.
        contact_test::reset_contact_fakes();
        contact_test::place(rdram, 0, {-100.0f, 0.0f, 0.0f});
        contact_test::place(rdram, 7, {-96.0f, 0.0f, 0.0f});
        // All ones marks a computer player; the cases hand a player to a human by writing 0 or 1
        // here.
        for (uint32_t record : {holder, tackler})
            word(rdram, record + player::controller) = 0xFFFFFFFF;
        word(rdram, ball_carrier) = 0;
        word(rdram, play_state) = phase_live;
        word(rdram, offense_team) = 0;
        word(rdram, ball_mode) = ball_punt;
        word(rdram, frame_counter) = 100;
        // Each tick since the snap costs the deflection chance one point, so the computer row's 30
        // is a 28 in the cases below.
        word(rdram, snap_tick) = 98;
        // The cases use bit 0 for a human on team 0 and bit 1 for one on team 1: 2 moves the human
        // to the tackler's side, 3 gives both sides one.
        word(rdram, human_slots) = 1;
        word(rdram, four_player_mode) = 0;
        // The three rows differ so that the resulting chance tells which one was read.
        word(rdram, 0x80335A20) = 10; // deflection base, human tackler
        word(rdram, 0x80335A50) = 20; // CPU tackler, his team with a human
        word(rdram, 0x80335A80) = 30; // CPU tackler and team
        // The cap stands above all three rows and shows only when a case pushes past it: 52 less 2
        // ticks, doubled by a hot defence, is 100 and is cut to 60. The catch-up assist and a
        // forced deflection still reach 100.
        word(rdram, 0x80335990) = 60; // cap
        word(rdram, 0x80335960) = 50; // downward threshold in hundredths
        for (uint32_t address :
             {weather_kind, even_levels_code, no_fumbles_option, strong_cpu_code, hot_team_flag, force_fumble,
              force_deflection, weak_assist, human_behind, play_flags, fumble_count, period_index})
            word(rdram, address) = 0;
        for (uint32_t team = 0; team < 2; ++team) {
            for (uint32_t address : {team_skill, team_hot, team_count_a})
                word(rdram, address + 4 * team) = 0;
            for (uint32_t offset : {stats::team_stat_a, stats::team_stat_b, stats::streak_player})
                word(rdram, team_stats_at(team) + offset) = 0;
            // Five lies past the first possessions, in which a human holder is spared fumbles; the
            // case that writes 3 expects a chance of 0.
            word(rdram, team_stats_at(team) + stats::possessions) = 5;
            for (uint32_t period = 0; period < score_periods; ++period)
                word(rdram, period_points + score_team_stride * team + 4 * period) = 0;
        }
        write_float(rdram, contact_victim_y, 0.0f);
        // The two velocities differ in size and sign, so swapped axes or a lost sign would show in
        // the arguments handed to the loose ball.
        write_float(rdram, contact_vel_x, 3.0f);
        write_float(rdram, contact_vel_z, -1.5f);
        set(rdram);
    }
    // The decision with the first draw below `modulus` equal to `value`,
    // and the second (when given) below 10000 equal to `second`.
    uint32_t decide(const Setter& set, int32_t c1, int32_t c2, uint32_t modulus, uint32_t value,
                    std::optional<uint32_t> second = std::nullopt) {
        base(set);
        // The predicate gets the first two numbers a seed yields, before any modulus, and takes
        // the remainder itself. The modulus must be the one the decision draws with, 10000 for a
        // fumble and 100 for a deflection, or the outcome is not steered.
        word(rdram, boot::rand_state) = match_test::seed_where([&](uint32_t first, uint32_t next) {
            return first % modulus == value && (!second || next % 10000 == *second);
        });
        // c1 is the tackle's deflection value in percent and c2 its fumble value in
        // ten-thousandths, so 5 and 400 stand for 5 and 4 percent.
        return console.call(ovl_a_func_80322028,
                            {holder, tackler, static_cast<uint32_t>(c1), static_cast<uint32_t>(c2)});
    }
    // The fumble chance is f: a draw of f - 1 fumbles, one of f does not.
    void expect_fumble_chance(const Setter& set, int32_t c2, int32_t f) {
        // A chance of 0 skips this half, as no draw lies below it, and is checked by the miss
        // below with a draw of 0.
        if (f > 0) {
            // The limit keeps the draw possible when f exceeds the modulus: the forced fumble's
            // 100000 is tried with 9999, the highest draw there is.
            const uint32_t inside = static_cast<uint32_t>(std::min(f, 10000) - 1);
            EXPECT_EQ(decide(set, 5, c2, 10000, inside), 1u) << "a draw of " << inside;
            // ASSERT leaves this helper before loose[0] would be read from an empty vector; the
            // caller still goes on to its next case.
            ASSERT_EQ(contact_fakes().loose.size(), 1u);
            // The decision returns 1 for a fumble and for a deflection alike, so the address of
            // the routine called is what tells them apart.
            EXPECT_EQ(contact_fakes().loose[0].routine, 0x802FD6C0u);
        }
        // From 10000 up no draw can miss, so there is no outside to check.
        if (f < 10000) {
            EXPECT_EQ(decide(set, 5, c2, 10000, static_cast<uint32_t>(std::max(f, 0))), 0u) << "a draw of " << f;
            EXPECT_TRUE(contact_fakes().loose.empty());
        }
    }
    // The deflection chance is k percent.
    void expect_deflection_chance(const Setter& set, int32_t c1, int32_t c2, int32_t k) {
        // For a chance of 28 the draw of 27 must deflect and the draw of 28 must not.
        if (k > 0) {
            EXPECT_EQ(decide(set, c1, c2, 100, static_cast<uint32_t>(std::min(k, 100) - 1)), 1u)
                << "a draw below " << k;
            ASSERT_EQ(contact_fakes().loose.size(), 1u);
            EXPECT_EQ(contact_fakes().loose[0].routine, 0x802FD494u);
        }
        if (k < 100) {
            EXPECT_EQ(decide(set, c1, c2, 100, static_cast<uint32_t>(std::max(k, 0))), 0u) << "a draw of " << k;
            EXPECT_TRUE(contact_fakes().loose.empty());
        }
    }

    // Declared before rdram because members are initialised in the order of declaration, and rdram
    // asks the console for its memory.
    main_test::MainConsole console{{}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

// The points go into period 0 alone. base has cleared the other periods, so this is the team's
// whole score whatever period_index a case sets.
void score(uint8_t* rdram, uint32_t team, uint32_t points) {
    word(rdram, period_points + score_team_stride * team) = points;
}

TEST_F(FumbleDecision, TheFumbleChanceFollowsTheRules) {
    struct Case {
        const char* name;
        Setter set;
        int32_t f;
    };
    // These cases share a tackle value of 400, and all but the pop-ups keep base's punt mode,
    // where the deflection chance is 0 and the fumble is what gets drawn.
    const Case cases[] = {
        {"the tackle's value", [](uint8_t*) {}, 400},
        {"half as much again for a victim off the ground",
         [](uint8_t* ram) { write_float(ram, contact_victim_y, 0.5f); }, 600},
        {"rain", [](uint8_t* ram) { word(ram, weather_kind) = 2; }, 440},
        {"snow", [](uint8_t* ram) { word(ram, weather_kind) = 1; }, 480},
        {"a full-clock kickoff", [](uint8_t* ram) { word(ram, play_flags) = 0x40000; }, 8},
        {"not with an onside kickoff beside it",
         [](uint8_t* ram) {
             // This is the full-clock bit 0x40000 together with the onside bit 0x10000. The
             // full-clock bit alone cuts 400 to a fiftieth, 8; beside the onside bit it no longer
             // does.
             word(ram, play_flags) = 0x50000;
             word(ram, frame_counter) = 98 + 30; // the onside floor: 2 * 4000 / 2
         },
         4000},
        {"trailing", [](uint8_t* ram) { score(ram, 1, 7); }, 266},
        {"trailing after the half",
         [](uint8_t* ram) {
             // Trailing leaves two thirds of 400, cut to 266, and after the half a quarter of
             // that, cut to 66.
             score(ram, 1, 7);
             word(ram, period_index) = 2;
         },
         66},
        {"trailing by 11", [](uint8_t* ram) { score(ram, 1, 11); }, 0},
        {"trailing with even levels",
         [](uint8_t* ram) {
             // The same 11 points give a chance of 0 without the code, so 400 shows that the code
             // turns the score rule off.
             score(ram, 1, 11);
             word(ram, even_levels_code) = 1;
         },
         400},
        {"leading by 4 late, in the other half",
         [](uint8_t* ram) {
             // A lead of 4 adds a quarter, 400 to 500, only with the holder at a positive x; a
             // lead of 8 does so even at base's x of -100.
             score(ram, 0, 4);
             word(ram, period_index) = 3;
             write_float(ram, holder + player::pos_x, 10.0f);
         },
         500},
        {"leading by 4 late, in the own half",
         [](uint8_t* ram) {
             score(ram, 0, 4);
             word(ram, period_index) = 3;
         },
         400},
        {"leading by 8 late, in the own half",
         [](uint8_t* ram) {
             score(ram, 0, 8);
             word(ram, period_index) = 3;
         },
         500},
        {"two fumbles already", [](uint8_t* ram) { word(ram, team_stats_at(0) + stats::team_stat_b) = 2; }, 200},
        {"more fumbles than the tackler's side",
         [](uint8_t* ram) { word(ram, team_stats_at(0) + stats::team_stat_b) = 1; }, 200},
        {"as many as the tackler's side",
         [](uint8_t* ram) {
             // Equal counts leave 400 alone, while 1 against 0 halves it. In the case with 2
             // against 0 both halving rules apply and the result is still 200, so they do not
             // stack.
             word(ram, team_stats_at(0) + stats::team_stat_b) = 1;
             word(ram, team_stats_at(1) + stats::team_stat_b) = 1;
         },
         400},
        {"four turnovers between the sides",
         [](uint8_t* ram) {
             // Neither count is four by itself: the 2 of the holder's side and the 2 of the
             // tackler's side are added up.
             word(ram, team_stats_at(0) + stats::team_stat_b) = 2;
             word(ram, team_stats_at(1) + stats::team_stat_a) = 2;
         },
         2},
        {"the catch-up assist for a human team 0",
         [](uint8_t* ram) {
             // With the human on team 0 the assist makes 400 five times as large; with the human
             // on team 1, as in the next case, it leaves a twentieth, 20.
             word(ram, weak_assist) = 1;
             word(ram, human_behind) = 1;
         },
         2000},
        {"the catch-up assist without one",
         [](uint8_t* ram) {
             word(ram, weak_assist) = 1;
             word(ram, human_behind) = 1;
             word(ram, human_slots) = 2;
         },
         20},
        {"the no-fumbles option", [](uint8_t* ram) { word(ram, no_fumbles_option) = 1; }, 0},
        {"an onside kickoff", [](uint8_t* ram) { word(ram, play_flags) = 0x10000; }, 5000},
        {"an onside kickoff's third fumble",
         [](uint8_t* ram) {
             word(ram, play_flags) = 0x10000;
             word(ram, fumble_count) = 3;
         },
         2000},
        {"a hot team", [](uint8_t* ram) { word(ram, team_hot) = 1; }, 0},
        {"a streak with the hot-team flag",
         [](uint8_t* ram) {
             // The result is 5000 above the tackle's 400. With the human moved to the other team
             // the same two words change nothing.
             word(ram, team_count_a) = 3;
             word(ram, hot_team_flag) = 1;
         },
         5400},
        {"the same for a team without a human",
         [](uint8_t* ram) {
             word(ram, team_count_a) = 3;
             word(ram, hot_team_flag) = 1;
             word(ram, human_slots) = 2;
         },
         400},
        {"a human holder in his team's first possessions",
         [](uint8_t* ram) {
             word(ram, holder + player::controller) = 0;
             word(ram, team_stats_at(0) + stats::possessions) = 3;
         },
         0},
        {"a computer team with the strong-computer code",
         [](uint8_t* ram) {
             word(ram, strong_cpu_code) = 1;
             word(ram, human_slots) = 2;
         },
         0},
        {"a forced fumble", [](uint8_t* ram) { word(ram, force_fumble) = 1; }, 100000},
        // The deflection's chance is 28 here, and goes to the fumble.
        {"a pop-up's fumble below the deflection's weight", [](uint8_t* ram) { word(ram, ball_mode) = ball_pop_up; },
         2000},
        {"the same below a deflection chance of 20",
         [](uint8_t* ram) {
             // A pop-up's fumble takes its chance from the deflection, up to 20 percent: 28 is
             // held to 20 and gives 2000, while the human row's 10 - 2 = 8 gives 800.
             word(ram, ball_mode) = ball_pop_up;
             word(ram, tackler + player::controller) = 1;
         },
         800},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        expect_fumble_chance(test.set, 400, test.f);
    }
}

TEST_F(FumbleDecision, TheDeflectionChanceFollowsTheRules) {
    struct Case {
        const char* name;
        Setter set;
        int32_t c1;
        int32_t c2;
        int32_t k;
    };
    // Without this mode base's punt ball would hold the chance at 0, even for a tackle value of
    // 99.
    auto pass = [](uint8_t* ram) { word(ram, ball_mode) = ball_pass; };
    const Case cases[] = {
        {"a human tackler's row, two ticks after the snap",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, tackler + player::controller) = 1;
         },
         5, 0, 8},
        {"a computer tackler on a team with a human",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, human_slots) = 3;
         },
         5, 0, 18},
        {"a computer tackler and team", pass, 5, 0, 28},
        {"the tackle's value when higher", pass, 40, 0, 38},
        {"an onside kickoff",
         [=](uint8_t* ram) {
             // The row's 30 is raised to 60 before the two ticks come off. Doubling afterwards, as
             // a hot defence does, would give 56.
             pass(ram);
             word(ram, play_flags) = 0x10000;
         },
         5, 0, 58},
        {"17 ticks after the snap",
         [=](uint8_t* ram) {
             // Here 30 - 17 leaves 13. One tick later the chance does not shrink to 12 but drops
             // to 0, even with a tackle value of 99.
             pass(ram);
             word(ram, frame_counter) = 98 + 17;
         },
         5, 0, 13},
        {"18 ticks after the snap",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, frame_counter) = 98 + 18;
         },
         99, 0, 0},
        {"a hot defence",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, team_hot + 4) = 1;
         },
         5, 0, 56},
        {"a hot defence up to the cap",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, team_hot + 4) = 1;
         },
         52, 0, 60},
        {"a punt's ball", [](uint8_t*) {}, 99, 0, 0},
        {"a deferred fumble turned into a deflection",
         [=](uint8_t* ram) {
             // The fumble value of 5000 ten-thousandths becomes 50 percent and replaces the 28 the
             // row would give.
             pass(ram);
             word(ram, play_flags) = 0x2000;
         },
         5, 5000, 50},
        {"the catch-up assist for a human team 0",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, weak_assist) = 1;
             word(ram, human_behind) = 1;
         },
         5, 0, 100},
        {"the hot holder's own streak",
         [=](uint8_t* ram) {
             pass(ram);
             word(ram, team_hot) = 1;
         },
         5, 0, 0},
        {"a human holder in his team's first possessions still loses the ball",
         [=](uint8_t* ram) {
             // The early-possession rule cancels only the fumble: the 400 passed in is dropped,
             // while the deflection keeps its 28.
             pass(ram);
             word(ram, holder + player::controller) = 0;
             word(ram, team_stats_at(0) + stats::possessions) = 3;
         },
         5, 400, 28},
        {"a forced deflection", [=](uint8_t* ram) { word(ram, force_deflection) = 1; }, 5, 0, 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        expect_deflection_chance(test.set, test.c1, test.c2, test.k);
    }
}

TEST_F(FumbleDecision, AFumbleStartsTheNoticeAndKnocksTheBallOut) {
    EXPECT_EQ(decide([](uint8_t*) {}, 5, 400, 10000, 0), 1u);
    EXPECT_EQ(menu_test::started(rdram, 0xF11).entry, 0x8030BFE8u);
    // Half of 3 and -1.5 is 1.5 and -0.75. They are compared as bit patterns because the fake
    // records its arguments as raw words.
    const float half = 0.5f;
    EXPECT_EQ(contact_fakes().loose, (std::vector<Handed>{{0x802FD6C0, holder, std::bit_cast<uint32_t>(half * 3.0f),
                                                           std::bit_cast<uint32_t>(half * -1.5f), 0}}));
    EXPECT_EQ(word(rdram, fumble_count), 1u);
}

TEST_F(FumbleDecision, ADeflectionGoesDownAboveTheThreshold) {
    // The bits of the float nearest to two thirds, so that the products below match the game's to
    // the last bit.
    const float two_thirds = std::bit_cast<float>(0x3F2AAAABu);
    auto pass = [](uint8_t* ram) { word(ram, ball_mode) = ball_pass; };
    // The threshold of 50 hundredths is 5000 on a draw below 10000. A draw equal to it keeps the
    // ball level; the next one sends it down.
    for (const auto& [draw, vertical] : {std::pair{5000u, 0.0f}, std::pair{5001u, -1.0f}}) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(decide(pass, 5, 0, 100, 0, draw), 1u);
        EXPECT_EQ(
            contact_fakes().loose,
            (std::vector<Handed>{{0x802FD494, holder, std::bit_cast<uint32_t>(two_thirds * 3.0f),
                                  std::bit_cast<uint32_t>(vertical), std::bit_cast<uint32_t>(two_thirds * -1.5f)}}));
        EXPECT_EQ(word(rdram, fumble_count), 0u);
    }
}

TEST_F(FumbleDecision, OverridesAreUsedOnce) {
    // Both set: the fumble weighs as much as the deflection, which is taken.
    EXPECT_EQ(decide(
                  [](uint8_t* ram) {
                      // In punt mode with a fumble value of 0 neither chance would be above 0
                      // without the overrides. The draw of 99 deflects only at the full 100
                      // percent.
                      word(ram, force_fumble) = 1;
                      word(ram, force_deflection) = 1;
                  },
                  5, 0, 100, 99),
              1u);
    EXPECT_EQ(contact_fakes().loose.at(0).routine, 0x802FD494u);
    // Both words are cleared, although only the deflection was carried out.
    EXPECT_EQ(word(rdram, force_fumble), 0u);
    EXPECT_EQ(word(rdram, force_deflection), 0u);
}

TEST_F(FumbleDecision, OnlyTheHolderInLivePlayCanLoseTheBall) {
    for (const Setter& set : {Setter{[](uint8_t* ram) { word(ram, ball_carrier) = 1; }},
                              Setter{[](uint8_t* ram) { word(ram, play_state) = phase_over; }}}) {
        const uint32_t seed = 77;
        base(set);
        // Written after base, which clears the override.
        word(rdram, force_fumble) = 1;
        // An unchanged state proves that nothing was drawn; a stray draw would shift every random
        // outcome after it.
        word(rdram, boot::rand_state) = seed;
        EXPECT_EQ(console.call(ovl_a_func_80322028, {holder, tackler, 5, 400}), 0u);
        EXPECT_EQ(word(rdram, boot::rand_state), seed) << "no draw";
        EXPECT_EQ(word(rdram, force_fumble), 1u) << "the override waits";
        EXPECT_TRUE(contact_fakes().loose.empty());
    }
}

} // namespace
