// A hot team's effects on the real process manager: the rising effects on
// a moving human's player and at which joints, the bursts and their spacing
// until a new play goes live, the swell of the side without the ball; and
// save states taken while the bursts and the swell wait.
#include "resumed_runs.hpp"
#include "script_console.hpp"

#include <ovl_a/effect_names.hpp>

#include <main_segment/names.hpp>

#include <bit>
#include <utility>
#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::single;
using dideve::memory::word;

// Checks which effects a hot team's players start, and how the side without the ball changes size,
// by looking at the process records and player fields after each step. A started effect is a
// process that has not yet run, and its player and joint are read from its argument block. The
// fixture holds the count of rising effects at its limit, so that new ones end at their first run
// and are seen only once. The resume tests start that count at 0 instead, let the effects play out
// and pass through a save state on the way.
constexpr uint32_t rising_entry = 0x8033296C;
constexpr uint32_t rising_count = 0x80337494;
constexpr uint32_t most_rising = 49;
constexpr uint32_t scale_wave = 0x80333BE0;
constexpr uint32_t bodies = 0x80660000;

// A rising effect started: the player and the joint.
using Effect = std::pair<uint32_t, uint32_t>;

// The rising effects waiting for their first run, oldest first.
std::vector<Effect> waiting_effects(uint8_t* rdram) {
    // Goes through the process records, keeps those with the effect's entry and puts each at the
    // front, which turns the list round so that the oldest comes first. The tests compare the
    // joints in that order.
    std::vector<Effect> found;
    for (uint32_t process : main_test::process_records(rdram)) {
        if (word(rdram, process + main_segment::process::entry) != rising_entry)
            continue;
        EXPECT_EQ(word(rdram, process + main_segment::process::id), 0xF98u);
        // The stack word leads to the arguments only while the process has not run, so this has to
        // be called before the effects get their turn.
        const uint32_t block = word(rdram, process + main_segment::process::stack);
        found.insert(found.begin(), {word(rdram, block), word(rdram, block + 4)});
    }
    return found;
}

class HotTeamEffects : public ScriptConsole {
protected:
    // The effects end at their first run: as many are shown as may be.
    HotTeamEffects() { word(rdram, rising_count) = most_rising; }

    // The effects one tick started; they end before the next.
    std::vector<Effect> sparkle(uint32_t i) {
        // The list is read inside the same console run, straight after the call, since the effects
        // would be gone after their first turn. Ending all processes with id 0xF98 then keeps them
        // out of the next case.
        std::vector<Effect> started;
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_802F827C, {record(i)});
            started = waiting_effects(rdram);
            scheduler.call(func_80275058, {0xF98, 0xFFFFFFFF});
        });
        return started;
    }
};

TEST_F(HotTeamEffects, OnlyAHotTeamsMovingHumanSparkles) {
    struct Case {
        const char* name;
        uint32_t hot;
        uint32_t controller;
        uint32_t draw_flags;
        float vx;
        float vz;
        uint32_t anim_flags;
        // Cases that are turned away must also leave the random state alone, because a draw too
        // many would shift every later draw of the match.
        bool drawn; // the tick's odds drawn
        bool shown;
    };
    const Case cases[] = {
        {"running across", 1, 0, 0, 1.0f, 0.0f, 0, true, true},
        {"running along", 1, 0, 0, 0.0f, -1.0f, 0, true, true},
        {"in the air", 1, 0, 0, 0.0f, 0.0f, 0x80, true, true},
        {"standing", 1, 0, 0, 0.0f, 0.0f, 0, false, false},
        {"held in a block", 1, 0, 0x100000, 1.0f, 0.0f, 0, false, false},
        {"the team is not hot", 0, 0, 0, 1.0f, 0.0f, 0, false, false},
        {"the computer's player", 1, none, 0, 1.0f, 0.0f, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        word(rdram, rising_count) = most_rising;
        word(rdram, team_hot) = c.hot;
        at(2, player::controller) = c.controller;
        at(2, player::draw_flags) = c.draw_flags;
        at(2, player::anim_flags) = c.anim_flags;
        real_at(2, player::vel_x) = c.vx;
        real_at(2, player::vel_z) = c.vz;
        word(rdram, frame_counter) = 12; // a multiple of every odds
        const uint32_t seed = 99;
        word(rdram, boot::rand_state) = seed;
        EXPECT_EQ(sparkle(2).size(), c.shown ? 1u : 0u);
        EXPECT_EQ(draws_since(seed), c.drawn ? 1u : 0u);
    }
}

// The draw of 0 to 3 lets through the ticks that are a multiple of one more.
TEST_F(HotTeamEffects, TheOddsOfATick) {
    // Goes through every draw against four ticks in a row. Draw 0 lets all of them through, 1 lets
    // 20 and 22, 2 only 21 and 3 only 20.
    for (uint32_t odds = 0; odds < 4; ++odds) {
        for (uint32_t at_tick = 20; at_tick < 24; ++at_tick) {
            SCOPED_TRACE(testing::Message() << "odds " << odds << " tick " << at_tick);
            arrange();
            word(rdram, rising_count) = most_rising;
            word(rdram, team_hot) = 1;
            at(2, player::controller) = 0;
            real_at(2, player::vel_x) = 1.0f;
            word(rdram, frame_counter) = at_tick;
            // Picks a seed whose first draw out of 4 is the wanted one, so the odds are fixed
            // rather than left to chance.
            seed_first_draw(4, [&](uint32_t drawn) { return drawn == odds; });
            EXPECT_EQ(sparkle(2).empty(), at_tick % (odds + 1) != 0);
        }
    }
}

// A defender gets three joints, while the passer gets one that depends on bit 0x1 of the draw
// flags: joint 7 with it and joint 4 without. The runner has the same bit set and still gets joint
// 4.
TEST_F(HotTeamEffects, TheJointsOfEachSide) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t mode;
        uint32_t draw_flags;
        std::vector<Effect> effects;
    };
    const Case cases[] = {
        {"a defender", 9, 9, 0x1, {{9, 14}, {9, 11}, {9, 0}}},
        {"the passer with the ball in his right hand", 3, 5, 0x1, {{3, 7}}},
        {"the passer with it in his left", 3, 5, 0, {{3, 4}}},
        {"a runner of the side with the ball", 4, 7, 0x1, {{4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        word(rdram, rising_count) = most_rising;
        // Seven players to a side, so player 9 marks team 1's word and players 3 and 4 mark team
        // 0's.
        word(rdram, team_hot + 4 * (c.player / 7)) = 1;
        // Zero is a multiple of every number, so the tick goes through whatever is drawn and no
        // seed is needed.
        word(rdram, frame_counter) = 0;
        at(c.player, player::controller) = 1;
        at(c.player, player::mode) = c.mode;
        at(c.player, player::draw_flags) = c.draw_flags;
        real_at(c.player, player::vel_x) = 1.0f;
        EXPECT_EQ(sparkle(c.player), c.effects);
    }
}

// The bursts of (player, count, ticks), pass by pass: which passes started
// effects, and the effects of each.
struct Bursts {
    // The two lists run side by side: effects[k] is what was started at passes[k].
    std::vector<uint32_t> passes;
    std::vector<std::vector<Effect>> effects;
    bool ended = false;
};

TEST_F(HotTeamEffects, BurstsComeATimeApartUntilANewPlayGoesLive) {
    const std::vector<Effect> six{{6, 7}, {6, 4}, {6, 14}, {6, 11}, {6, 5}, {6, 2}};
    for (uint32_t live_at : {0u, 40u}) {
        SCOPED_TRACE(live_at);
        arrange();
        word(rdram, rising_count) = most_rising;
        word(rdram, play_state) = phase_set_up;
        Bursts seen;
        // The arguments are player 6, five bursts and 25 ticks between them. Five times 25 is 125,
        // so 140 passes leave room for the process to end by itself.
        passes(0x802F8460, {6, 5, 25, 0}, 140, [&](uint32_t pass) {
            const std::vector<Effect> effects = waiting_effects(rdram);
            if (!effects.empty()) {
                seen.passes.push_back(pass);
                seen.effects.push_back(effects);
            }
            if (pass == live_at)
                word(rdram, play_state) = phase_live;
            if (!running(test_id) && !seen.ended)
                seen.ended = true;
        });
        EXPECT_TRUE(seen.ended);
        // The third burst would come 50 ticks after the first, later than pass 40, so a play that
        // goes live there leaves two.
        const size_t bursts = live_at == 0 ? 5 : 2;
        ASSERT_EQ(seen.passes.size(), bursts);
        for (size_t k = 0; k < bursts; ++k) {
            EXPECT_EQ(seen.effects[k], six) << k;
            if (k > 0) {
                EXPECT_EQ(seen.passes[k] - seen.passes[k - 1], 25u) << "the ticks between";
            }
        }
    }
}

TEST_F(HotTeamEffects, TheSideWithoutTheBallSwellsAndShrinks) {
    for (uint32_t side : {0u, 1u}) {
        SCOPED_TRACE(side);
        arrange();
        word(rdram, offense_team) = side;
        // The wave is 26 factors from 1.01 to 1.26, all different, so a skipped or repeated step
        // would show.
        for (uint32_t s = 0; s < 26; ++s)
            single(rdram, scale_wave + 4 * s) = 1.0f + 0.01f * static_cast<float>(s + 1);
        for (uint32_t i = 0; i < 14; ++i) {
            // Each player has a body size of his own, 0.90 to 1.03, so a scale taken from another
            // player's body would not match.
            single(rdram, bodies + 4 * i) = 0.9f + 0.01f * static_cast<float>(i);
            at(i, player::body_entry) = bodies + 4 * i;
            // No product of body and factor comes near 5, so a player still at 5 was never written
            // to.
            real_at(i, 0x30) = 5.0f;
        }
        std::vector<std::vector<float>> scales(14);
        bool ended = false;
        // Two ticks for each of 26 factors make 52, and the four passes left over show that the
        // last scale stays.
        passes(0x802F85CC, {0, 0, 0, 0}, 56, [&](uint32_t) {
            for (uint32_t i = 0; i < 14; ++i)
                scales[i].push_back(real_at(i, 0x30));
            ended = !running(test_id);
        });
        EXPECT_TRUE(ended);
        for (uint32_t i = 0; i < 14; ++i) {
            SCOPED_TRACE(i);
            const bool swells = (i / 7) != side;
            if (!swells) {
                EXPECT_EQ(scales[i], std::vector<float>(56, 5.0f));
                continue;
            }
            // Each factor held for two ticks, in order, the last one kept.
            std::vector<float> expected;
            for (uint32_t s = 0; s < 26; ++s) {
                // Multiplied in single precision from the same two floats as were planted, because
                // the lists are compared exactly. Player 0 starts at 0.9 * 1.01, about 0.909.
                const float scale = (0.9f + 0.01f * static_cast<float>(i)) * (1.0f + 0.01f * static_cast<float>(s + 1));
                expected.insert(expected.end(), 2, scale);
            }
            const std::vector<float> changing(scales[i].begin(), scales[i].begin() + 52);
            EXPECT_EQ(changing, expected);
            EXPECT_EQ(scales[i].back(), expected.back());
        }
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

constexpr uint32_t blocks = 0x806EB000;

// A burst of three, a few ticks apart, whose effects rise and end for real.
void plant_bursts(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // Kept in this phase throughout, so the bursts end by their count and not by a new play.
    word(rdram, play_state) = phase_set_up;
    // Starts at 0, unlike in the fixture, so the effects really rise; the scenario then looks for
    // 0 again once all have ended.
    word(rdram, rising_count) = 0;
    word(rdram, boot::rand_state) = 0x5151;
    word(rdram, player_at(6) + player::index) = 6;
    // The argument block: player 6, three bursts, six ticks apart.
    console.ram().write_words(blocks, std::vector<uint32_t>{6, 3, 6, 0});
}

TEST(HotTeamEffectsResume, TheBurstsResumeWhileTheyWait) {
    const main_test::Scenario scenario{plant_bursts, {{0x802F8460, blocks}}, no_input, nullptr, {rising_count, 0}};
    // The third burst comes twelve ticks after the first, so both snapshots are taken with bursts
    // still to come.
    for (uint32_t snapshot_at : {3u, 8u}) {
        SCOPED_TRACE(snapshot_at);
        main_test::expect_resumed_run(scenario, snapshot_at, snapshot_at + 4, 50, {ovl_a::section()});
    }
}

void plant_swell(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    word(rdram, offense_team) = 0;
    // The factors go from 1.00 to 1.50 and every body is 1.0, so a player's scale is the factor
    // itself.
    for (uint32_t s = 0; s < 26; ++s)
        single(rdram, scale_wave + 4 * s) = 1.0f + 0.02f * static_cast<float>(s);
    for (uint32_t i = 0; i < 14; ++i) {
        single(rdram, bodies + 4 * i) = 1.0f;
        word(rdram, player_at(i) + player::body_entry) = bodies + 4 * i;
    }
}

TEST(HotTeamEffectsResume, TheSwellResumesBetweenItsSteps) {
    // Worked out by the same steps as the planted factor for s = 25, so that its bits match.
    // Player 9 is on side 1, which swells because side 0 has the ball.
    const float last = 1.0f + 0.02f * 25.0f;
    const main_test::Scenario scenario{
        plant_swell, {{0x802F85CC, blocks}}, no_input, nullptr, {player_at(9) + 0x30, std::bit_cast<uint32_t>(last)}};
    // Pass 11 is well inside the 52 ticks of the swell, and 60 passes let it reach the last
    // factor.
    main_test::expect_resumed_run(scenario, 11, 14, 60, {ovl_a::section()});
}

} // namespace
