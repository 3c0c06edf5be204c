// Team select headless on the real process manager with its two team
// pickers: the humans' picks, the CPU's pick for a side without humans (a
// table of cases), the side drawn for the uniforms and the hooks' order.
#include "main_console.hpp"
#include "picker_scene.hpp"
#include "screen_fixture.hpp"
#include "selection_hooks_fake.hpp"

#include <ovl_b/functions.hpp>

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t select_busy = 0x802BD864;
constexpr uint32_t toss_side = 0x802EA474;
constexpr uint32_t cpu_random = 0x80367D80;
constexpr uint32_t cpu_level = 0x80367D84;
constexpr uint32_t port_flags = 0x80283C68;
constexpr uint32_t preference_rows = 0x802AB0E0;
// None of the results checked below can be 0x77, so finding it afterwards proves that team select
// did not write the word.
constexpr uint32_t untouched = 0x77;

// The value is returned signed so that a side without a team compares equal to -1.
int32_t side_team(uint8_t* rdram, uint32_t side) {
    return static_cast<int32_t>(word(rdram, side == 0 ? 0x802EA434 : 0x802EA438));
}

// The game's rand, then rand_mod; and a seed whose first draw below n is
// `value`.
uint32_t draw_from(uint32_t seed, uint32_t n) { return (((seed * 0x41C64E6Du + 0x303Au) >> 16) & 0x7FFF) % n; }
// The draw after that first one.
uint32_t second_draw(uint32_t seed, uint32_t n) { return draw_from(seed * 0x41C64E6Du + 0x3039u, n); }
// The search ends only for a value below n, since no draw reaches n. For n = 32, seed 1 draws 6
// and seed 2 draws 12, so asking for 12 returns 2.
uint32_t seed_drawing(uint32_t value, uint32_t n) {
    uint32_t seed = 1;
    while (draw_from(seed, n) != value)
        ++seed;
    return seed;
}

class TeamSelect : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        selection_test::reset_hooks();
        console.load_overlay(main_test::Overlay::front_end);
        selection_test::plant_team_select_scene(console);
        word(rdram(), main_segment::game_phase) = 1;
        word(rdram(), main_segment::game_mode) = 0;
        word(rdram(), cpu_random) = untouched;
        word(rdram(), cpu_level) = untouched;
        word(rdram(), toss_side) = untouched;
        // A -1 in its first word empties each row, so no preferred team is on offer unless a test
        // plants one.
        for (uint32_t row = 0; row < 9; ++row)
            word(rdram(), preference_rows + 20 * row) = 0xFFFFFFFF;
    }

    // Team select with the human ports confirming the team under their
    // highlight as soon as the guard allows.
    void run_team_select(uint32_t humans) {
        // The screen before has opened the transition, which the pickers
        // wait for.
        word(rdram(), main_segment::wipe_state) = 0;
        word(rdram(), main_segment::wipe_state_copy) = 0;
        word(rdram(), main_segment::human_slots) = humans;
        // In four-player mode a picker takes its port from these flags, so they have to name the
        // same ports as the humans.
        word(rdram(), port_flags) = humans;
        for (uint32_t port = 0; port < 4; ++port)
            set_switches(port, 0, (humans >> port & 1) != 0 ? 1 : 0);
        // The lambda captures nothing and the routine gets no arguments, so everything a run
        // depends on has to be in console RAM or in the hooks by now.
        run([](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, ovl_b_func_802F8594, {}); });
    }
};

TEST_F(TeamSelect, TwoHumansEachGetTheirTeamAndTheSideForTheUniformsIsDrawn) {
    std::vector<uint32_t> busy_when_crew_asked;
    // The hook notes the busy ports at each call and answers 0, which lets team select go on to
    // its end.
    selection_test::hooks().crew_wait = [&](uint8_t* rdram) {
        busy_when_crew_asked.push_back(half(rdram, select_busy));
        return 0;
    };
    word(rdram(), main_segment::four_player_mode) = 0;
    run_team_select(0b11);
    EXPECT_EQ(side_team(rdram(), 0), 0);
    EXPECT_EQ(side_team(rdram(), 1), 0);
    // Besides giving the range, this shows that a draw took place, because the 0x77 planted in
    // SetUp would fail it.
    EXPECT_LT(word(rdram(), toss_side), 2u) << "drawn with rand_mod(2)";
    EXPECT_EQ(word(rdram(), cpu_random), untouched) << "no CPU pick";
    EXPECT_EQ(word(rdram(), cpu_level), untouched);
    EXPECT_EQ(word(rdram(), boot::camera_function), 0x80248F00u) << "the front end's camera is back";
    // Without this check the loop below would pass when the hook was never called.
    ASSERT_FALSE(busy_when_crew_asked.empty());
    for (uint32_t busy : busy_when_crew_asked)
        EXPECT_EQ(busy, 0u) << "the crew page is asked only once the pickers are done";
    const std::vector<std::string>& calls = selection_test::hooks().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "opp reset");
    EXPECT_EQ(calls[1], "e32 team select");
    // Searching from the back finds the last wait. The second search covers just the calls made
    // after it and returns `last_crew` itself when no restore is among them.
    const auto last_crew = std::find(calls.rbegin(), calls.rend(), "crew wait");
    EXPECT_NE(std::find(calls.rbegin(), last_crew, "opp restore"), last_crew) << "the restore follows the last wait";
    EXPECT_TRUE(strings_of(1655).empty()) << "the screen's texts are gone";
}

// A case sets the state at the moment of the CPU's pick, not at the start of team select: the side
// teams and the draw are put in place by the crew hook, after the pickers are done.
struct CpuCase {
    const char* name;
    uint32_t four_players;
    uint32_t humans;
    // What the side teams hold just before the CPU's pick.
    int32_t left_before;
    int32_t right_before;
    // The draw has to be below 32, because the seed for it is searched with that bound.
    uint32_t draw;                 // the random draw the pick gets
    std::vector<uint32_t> records; // records in use (their first byte)
    int32_t left;
    int32_t right;
    uint32_t random; // cpu_team_random afterwards
    uint32_t level;
};

TEST_F(TeamSelect, TheCpuPicksForASideWithoutHumans) {
    // Ports 0 and 1 belong to the left side and ports 2 and 3 to the right, so humans 0b1100 leave
    // the left to the CPU. A side looks at its own pair of records; with neither in use its team
    // is the random draw.
    constexpr uint32_t left_pair[] = {0x802CA790, 0x802EB2A0};
    constexpr uint32_t right_pair[] = {0x802BE440, 0x802E03F8};
    // A random team equal to the other side's moves down by one, 5 to 4, except that 0 becomes 1.
    // With no humans the left is drawn first: seed 2 gives it 12, the next draw gives the right 1,
    // and as the two differ no step is needed. When a record is in use the pick comes from the
    // preference rows instead, `random` is 0 and the level is 6.
    const CpuCase cases[] = {
        {"left at random", 1, 0b1100, -1, 9, 17, {}, 17, 9, 1, 0},
        {"a draw of the other side's slot 0 becomes 1", 1, 0b1100, -1, 0, 0, {}, 1, 0, 1, 0},
        {"a draw of the other side's slot 5 becomes 4", 1, 0b0100, -1, 5, 5, {}, 4, 5, 1, 0},
        {"right at random", 1, 0b0010, 3, -1, 30, {}, 3, 30, 1, 0},
        {"left from the left pair's records", 1, 0b1000, -1, 2, 0, {left_pair[1]}, 9, 2, 0, 6},
        {"right from the right pair's records", 1, 0b0001, 4, -1, 0, {right_pair[0]}, 4, 9, 0, 6},
        {"a record of the other pair does not count", 1, 0b1000, -1, 2, 12, {right_pair[0]}, 12, 2, 1, 0},
        {"no CPU pick in two-player mode", 0, 0b00, -1, -1, 0, {}, -1, -1, untouched, untouched},
        {"four humans: no CPU pick", 1, 0b1111, 7, 8, 0, {}, 7, 8, untouched, untouched},
        {"no humans: both sides at random, the right avoiding the left",
         1,
         0b0000,
         -1,
         -1,
         12,
         {},
         12,
         static_cast<int32_t>(second_draw(seed_drawing(12, 32), 32) == 12 ? 11 : second_draw(seed_drawing(12, 32), 32)),
         1,
         0},
    };
    for (const CpuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This also drops the crew hook of the case before, which refers to that case's data.
        selection_test::reset_hooks();
        word(rdram(), cpu_random) = untouched;
        word(rdram(), cpu_level) = untouched;
        word(rdram(), main_segment::four_player_mode) = c.four_players;
        // All four records are set up alike and marked unused by a zero first byte, so that one
        // left in use by an earlier case cannot affect this one. The two records that the cases
        // put in use hold -2 at +0x0E, and the level expected from them is 6.
        for (uint32_t record : {left_pair[0], left_pair[1], right_pair[0], right_pair[1]}) {
            byte(rdram(), record) = 0;
            byte(rdram(), record + 0x0E) = record == left_pair[0] || record == right_pair[1] ? 6 : 0xFE; // 6 and -2
            word(rdram(), record + 0x14) = 1u << 3;
        }
        for (uint32_t record : c.records)
            byte(rdram(), record) = 'A';
        // The first row offers team 3, which every record has beaten, and 9.
        word(rdram(), preference_rows) = 3;
        word(rdram(), preference_rows + 4) = 9;
        // With team 3 ruled out by the word at +0x14 of the records, 9 is the one team left in the
        // row, so the result does not depend on the draw.
        word(rdram(), preference_rows + 8) = 0xFFFFFFFF;
        // Just before the pick: the sides as the case has them, and the
        // generator at a seed whose next draw is the case's.
        selection_test::hooks().crew_wait = [&](uint8_t* rdram) {
            // These writes replace what the pickers handed over, since a human confirming at once
            // would leave team 0. The seed is written here as well because draws made earlier in
            // team select would have moved the generator on.
            word(rdram, main_segment::team_id) = static_cast<uint32_t>(c.left_before);
            word(rdram, main_segment::team_b) = static_cast<uint32_t>(c.right_before);
            word(rdram, boot::rand_state) = seed_drawing(c.draw, 32);
            return 0;
        };
        run_team_select(c.humans);
        EXPECT_EQ(side_team(rdram(), 0), c.left);
        EXPECT_EQ(side_team(rdram(), 1), c.right);
        EXPECT_EQ(word(rdram(), cpu_random), c.random);
        EXPECT_EQ(word(rdram(), cpu_level), c.level);
    }
}

TEST_F(TeamSelect, WithoutItsScreenNoPanelsOrTextsStandButThePickersRun) {
    word(rdram(), main_segment::game_phase) = 7;
    word(rdram(), main_segment::four_player_mode) = 0;
    bool screen_seen = false, panels_seen = false;
    // Texts and panels are looked for at every tick, because by the end of the run they would be
    // gone even if they had stood for a while.
    each_tick = [&](uint32_t) {
        if (!strings_of(1655).empty())
            screen_seen = true;
        for (uint32_t record : main_test::process_records(rdram())) {
            // The keep-group bits are masked off so that a process carrying them is still
            // recognised by its number.
            const uint32_t id = word(rdram(), record + main_segment::process::id) & ~main_segment::keep_group;
            if (id == 201 || id == 207)
                panels_seen = true;
        }
    };
    run_team_select(0b01);
    EXPECT_FALSE(screen_seen) << "no lines of text";
    EXPECT_FALSE(panels_seen) << "no side panels";
    // The side's human still gets the team under the highlight, and the side for the uniforms is
    // still drawn.
    EXPECT_EQ(side_team(rdram(), 0), 0);
    EXPECT_LT(word(rdram(), toss_side), 2u);
}

TEST_F(TeamSelect, ASidePanelStandsUntilItsSideHasAHuman) {
    constexpr uint32_t panel_block = 0x806EB000;
    // In `human_at` and `match_until` a 0 means that the human is there, or that no match runs,
    // before the first tick. The panel ends one tick after its condition is met: a human at tick
    // 10 gives 11 ticks, and a match until tick 20 gives 21 although the human was there
    // throughout. The chooser's hook ends it after one tick, long before the human due at tick 50.
    const struct {
        const char* name;
        uint32_t port;
        uint32_t human_at;    // the tick the port's human arrives
        uint32_t match_until; // game phase 3 until this tick
        bool panel_off;
        uint32_t ticks;
    } cases[] = {
        {"a human arrives", 3, 10, 0, false, 11},
        {"a human is there from the start", 0, 0, 0, false, 1},
        {"the opponent chooser hides it", 3, 50, 0, true, 1},
        {"it stands while a match runs", 0, 0, 20, false, 21},
    };
    word(rdram(), main_segment::four_player_mode) = 0;
    for (const auto& c : cases) {
        selection_test::reset_hooks();
        selection_test::hooks().panel_off = c.panel_off;
        // Both words are written for every case, since the run before leaves its human in place.
        word(rdram(), main_segment::human_slots) = c.human_at == 0 ? 1u << c.port : 0;
        word(rdram(), main_segment::game_phase) = c.match_until != 0 ? 3 : 1;
        console.ram().write_words(panel_block, std::vector<uint32_t>{c.port, 20022, 0, 0});
        // The script is replaced for each case and refers to `c`, so it is valid for the run that
        // follows in the same pass of the loop.
        each_tick = [&](uint32_t tick) {
            if (tick == c.human_at)
                word(rdram(), main_segment::human_slots) = 1u << c.port;
            if (tick == c.match_until)
                word(rdram(), main_segment::game_phase) = 1;
        };
        EXPECT_EQ(run_entry(ovl_b_func_802F5868, panel_block), c.ticks) << c.name;
    }
}

} // namespace
