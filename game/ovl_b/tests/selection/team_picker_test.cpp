// A side's team picker headless on the real process manager, driven by
// scripted controller words: the held direction's repeat, the guard before
// a confirmation, the roll, the end of team select, the ports of four-player
// mode and the registers the product's hooks read.
#include "main_console.hpp"
#include "picker_scene.hpp"
#include "screen_fixture.hpp"
#include "selection_hooks_fake.hpp"

#include <ovl_b/functions.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t block = 0x806EB000;
constexpr uint32_t confirmed_ports = 0x802E2180;
constexpr uint32_t select_busy = 0x802BD864;
constexpr uint32_t select_end = 0x802E291C;
constexpr uint32_t port_flags = 0x80283C68;
constexpr uint32_t up = 1, left = 4;
constexpr uint32_t confirm = 1, third = 4;

uint32_t side_team(uint8_t* rdram, uint32_t side) { return word(rdram, side == 0 ? 0x802EA434 : 0x802EA438); }

// The game's rand, then rand_mod.
uint32_t draw_from(uint32_t seed, uint32_t n) { return (((seed * 0x41C64E6Du + 0x303Au) >> 16) & 0x7FFF) % n; }

class TeamPicker : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        selection_test::reset_hooks();
        console.load_overlay(main_test::Overlay::front_end);
        selection_test::plant_picker_scene(console);
        word(rdram(), main_segment::game_phase) = 1;
        word(rdram(), main_segment::four_player_mode) = 0;
        word(rdram(), main_segment::human_slots) = 0b11;
        half(rdram(), select_end) = 0;
        half(rdram(), select_busy) = 0;
        half(rdram(), confirmed_ports) = 0;
    }

    // Runs side `side`'s picker driven by `port` (two-player mode), noting
    // the middle row's name at every tick it changes.
    uint32_t run_picker(uint32_t side, uint32_t port) {
        console.ram().write_words(block, std::vector<uint32_t>{side, port, 0, 0});
        const auto script = each_tick;
        each_tick = [&, side, script](uint32_t tick) {
            const std::string name = selection_test::middle_name(rdram(), side);
            if (!name.empty() && (names.empty() || names.back().second != name))
                names.emplace_back(tick, name);
            if (script)
                script(tick);
        };
        return run_entry(ovl_b_func_802F90B8, block);
    }

    // The tick a name first stood in the middle row, or 0.
    uint32_t tick_of(const std::string& name) const {
        for (const auto& [tick, shown] : names)
            if (shown == name)
                return tick;
        return 0;
    }

    std::vector<std::pair<uint32_t, std::string>> names;
};

TEST_F(TeamPicker, AHeldDirectionMovesAtOnceThenAfterThirtyTicksThenEveryFive) {
    set_switches(0, up, 0);
    each_tick = [&](uint32_t tick) {
        if (tick == 70)
            half(rdram(), select_end) = 1;
    };
    run_picker(0, 0);
    ASSERT_NE(tick_of("T30"), 0u) << "up from team 0 wraps to 30";
    EXPECT_EQ(tick_of("T29") - tick_of("T30"), 30u);
    EXPECT_EQ(tick_of("T28") - tick_of("T29"), 5u);
    EXPECT_EQ(tick_of("T27") - tick_of("T28"), 5u);
    // The end of team select hands over the team the list stands on.
    const std::string last = names.back().second;
    const uint32_t team = static_cast<uint32_t>(std::stoi(last.substr(1)));
    EXPECT_EQ(side_team(rdram(), 0), team);
    // The panel's information text: the shown player's number, tens and
    // ones apart once it has two digits, and name.
    const std::string number =
        team < 10 ? std::to_string(team) : std::to_string(team / 10) + "-" + std::to_string(team % 10);
    EXPECT_EQ(strings_of(0x66A), std::vector<std::string>{number + " CITY"});
    EXPECT_EQ(half(rdram(), select_busy), 0) << "the picker frees its port when it ends";
    EXPECT_EQ(half(rdram(), confirmed_ports), 0) << "the burst has ended";
}

TEST_F(TeamPicker, AButtonConfirmsOnlyOnceTheFortyTickGuardHasRunOut) {
    set_switches(1, 0, confirm);
    // The loop's first tick is the first that calls the uniform picker.
    uint32_t loop_tick = 0, confirmed_tick = 0;
    each_tick = [&](uint32_t tick) {
        if (loop_tick == 0 && !selection_test::calls_starting("uniform picker").empty())
            loop_tick = tick;
        if (confirmed_tick == 0 && (half(rdram(), confirmed_ports) & 0b10) != 0)
            confirmed_tick = tick;
    };
    run_picker(1, 1);
    ASSERT_NE(loop_tick, 0u);
    // Forty ticks of the guard; the tick that confirms still sleeps its
    // tick before the hand-over.
    EXPECT_EQ(confirmed_tick - loop_tick, 41u);
    EXPECT_EQ(side_team(rdram(), 1), 0u);
}

TEST_F(TeamPicker, ARollRunsBackThroughTheTeamsAndEndsWhereItStops) {
    for (uint32_t seed : {0x5EEDu, 0x1234567u}) {
        SCOPED_TRACE(seed);
        names.clear();
        word(rdram(), boot::rand_state) = seed;
        set_switches(1, left, third);
        run_picker(1, 1);
        // Left steps back once as it is pressed; the roll then steps back
        // once a tick for its count.
        const uint32_t count = draw_from(seed, 31) + 62;
        const uint32_t expected = (30 + 31 * 4 - count) % 31;
        EXPECT_EQ(side_team(rdram(), 1), expected) << count << " steps";
        // The roll reads no input: the button held all along confirms nothing
        // before it ends.
        EXPECT_GE(names.size(), count);
    }
}

TEST_F(TeamPicker, InFourPlayerModeThePickerWaitsForItsSidesHumanAndTakesTheFlaggedPort) {
    word(rdram(), main_segment::four_player_mode) = 1;
    word(rdram(), main_segment::human_slots) = 0b0001;
    word(rdram(), port_flags) = 0b1000;
    bool busy_while_waiting = false;
    each_tick = [&](uint32_t tick) {
        if (tick < 10 && half(rdram(), select_busy) != 0)
            busy_while_waiting = true;
        if (tick == 10)
            word(rdram(), main_segment::human_slots) = 0b1001;
        if (tick == 30)
            half(rdram(), select_end) = 1;
    };
    run_picker(1, 0);
    EXPECT_FALSE(busy_while_waiting) << "no port is busy before a human is on the side";
    EXPECT_EQ(side_team(rdram(), 1), 0u);
    EXPECT_EQ(selection_test::calls_starting("opp setup"), std::vector<std::string>{"opp setup 1 port 3 team 0"});
    const std::vector<std::string> picker_calls = selection_test::calls_starting("uniform picker");
    ASSERT_FALSE(picker_calls.empty());
    EXPECT_EQ(picker_calls.front(), "uniform picker 1 team 0 port 3") << "s5 side, s6 team, s7 port";
    EXPECT_EQ(selection_test::calls_starting("opp label off"), std::vector<std::string>{"opp label off 1"});
}

TEST_F(TeamPicker, TheOpponentChooserWakesASideWithoutHumans) {
    word(rdram(), main_segment::four_player_mode) = 1;
    word(rdram(), main_segment::human_slots) = 0b0001;
    word(rdram(), port_flags) = 0b0001;
    selection_test::hooks().wake_side = 1;
    each_tick = [&](uint32_t tick) {
        if (tick == 5)
            half(rdram(), select_end) = 1;
    };
    run_picker(1, 0);
    EXPECT_EQ(side_team(rdram(), 1), 0u);
    EXPECT_EQ(selection_test::calls_starting("opp setup"), std::vector<std::string>{"opp setup 1 port 0 team 0"});
}

} // namespace
