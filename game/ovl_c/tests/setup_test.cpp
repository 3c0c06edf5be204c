// The tournament's set-up headless on the process manager with scripted
// input: a tournament named, given its entrant count and series option and
// started from the hub; backing out of each screen; and a snapshot taken
// while a screen waits resumes into the same set-up.
#include "resumed_runs.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_c/functions.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace tournament_test;
using dideve::memory::word;

// The name entry's moves from cell 0 to type C, U, P and end (cell 31).
Script& type_cup(Script& script) {
    return script(Input::held, right, 2)(Input::button, confirm)              // C
        (Input::held, down, 4)(Input::held, right, 2)(Input::button, confirm) // U, cell 20
        (Input::held, up, 2)(Input::held, right, 3)(Input::button, confirm)   // P, cell 15
        (Input::held, down, 4)(Input::button, confirm);                       // end, cell 31
}

class TournamentSetUp : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.load_overlay(main_test::Overlay::tournament);
        plant_screen_data(console); // the overlay's image brings its data
        word(rdram(), arguments) = port;
    }
    // Runs the set-up to its end with the script's input.
    void set_up(const Script& script) {
        each_tick = [&](uint32_t tick) {
            const auto [held, pressed] = script.at(tick);
            hold(held);
            word(rdram(), main_segment::player_presses) = pressed;
            if (word(rdram(), 0x802F44D8) == 4 && hub_lines.empty())
                hub_lines = strings_of(0x1045);
        };
        run_entry(ovl_c_func_802EFE70, arguments, script.end() + 400);
    }
    std::vector<std::string> hub_lines;
};

TEST_F(TournamentSetUp, AFourEntrantSeriesIsNamedCountedAndStarted) {
    Script script;
    type_cup(script)(Input::direction, right, 2)(Input::button, confirm) // four entrants
        (Input::direction, right)(Input::button, confirm)                // series
        (Input::direction, down, 3)(Input::button, confirm);             // start
    set_up(script);
    EXPECT_EQ(console.ram().read_string(record).substr(0, 6), "CUP   ");
    EXPECT_EQ(console.ram().read_half(record + 6), 4u);
    EXPECT_EQ(console.ram().read_byte(record + 8), 1u);
    EXPECT_EQ(console.ram().read_word(state_word), 0x8000u);
    EXPECT_EQ(occupants(console.ram()), seeding_row(4));
    EXPECT_EQ(read_node(console.ram(), 3).first, -1) << "the four-entrant bracket";
    EXPECT_EQ(read_node(console.ram(), 2).first, 5);
    EXPECT_EQ(hub_lines, (std::vector<std::string>{"RENAME", "RESEAT", "ENTRANTS", "SHUFFLE", "START"}));
    for (uint32_t owner : {0x68Cu, 0x1040u, 0x1041u, 0x1042u, 0x1044u, 0x1045u})
        EXPECT_TRUE(strings_of(owner).empty()) << std::hex << owner;
    EXPECT_EQ(word(rdram(), main_segment::option_running), 0u);
    bool reload = false;
    for (uint32_t process : main_test::process_records(rdram()))
        reload = reload || (word(rdram(), process + main_segment::process::id) & 0xFFFF) == 0xC00;
    EXPECT_TRUE(reload) << "the front end is reloaded";
}

// Eight entrants: the first slot's entrant (7, on leaf 7) trades with
// entrant 0 (leaf 14) in the hub before the start.
TEST_F(TournamentSetUp, AnEightEntrantTournamentIsReseatedAndStarted) {
    Script script;
    type_cup(script)(Input::direction, right, 6)(Input::button, confirm)          // eight entrants
        (Input::button, confirm)                                                  // single games
        (Input::direction, down)(Input::button, confirm)                          // reseat
        (Input::button, confirm)(Input::direction, down)(Input::button, confirm)  // slot 7 takes entrant 0
        (Input::button, back)(Input::direction, down, 2)(Input::button, confirm); // start
    set_up(script);
    EXPECT_EQ(console.ram().read_half(record + 6), 8u);
    EXPECT_EQ(console.ram().read_word(state_word), 0x8000u);
    std::array<int8_t, 15> expected = seeding_row(8);
    expected[7] = 0;
    expected[14] = 7;
    EXPECT_EQ(occupants(console.ram()), expected);
    for (uint32_t k = 0; k < 15; ++k)
        EXPECT_EQ(read_node(console.ram(), k).first, k < 7 ? static_cast<int8_t>(2 * k + 1) : -1) << k;
}

TEST_F(TournamentSetUp, BackFromTheNameAbandonsTheSetUpWithAFreshRecord) {
    console.ram().write_word(state_word, 0x8000);
    Script script;
    script(Input::held, right)(Input::button, back);
    set_up(script);
    EXPECT_EQ(console.ram().read_word(state_word), 0u);
    EXPECT_EQ(console.ram().read_half(record + 6), 0u);
    EXPECT_EQ(console.ram().read_bytes(record, 6), std::vector<uint8_t>(6, 0)) << "no name typed";
    EXPECT_EQ(console.ram().read_string(participant(7)), "P8");
}

// A set-up state the overlay's image gives that is none of the screens'
// starts at the name rather than spinning without a wait.
TEST_F(TournamentSetUp, AnUnknownStartingStateStartsAtTheName) {
    word(rdram(), 0x802F44D8) = 3;
    Script script;
    script(Input::button, back);
    set_up(script);
    EXPECT_EQ(word(rdram(), 0x802F44D8), 0u);
    EXPECT_EQ(console.ram().read_word(state_word), 0u);
}

// Back from the count returns to the name entry with the name stored; back
// from the hub returns to the series option, and a second visit seeds the
// bracket afresh.
TEST_F(TournamentSetUp, BackLeadsToTheScreenBefore) {
    Script script;
    type_cup(script)(Input::button, back); // back from the count: the name again
    script(Input::button, back);           // and back from the name
    set_up(script);
    EXPECT_EQ(console.ram().read_string(record).substr(0, 6), "CUP   ");
    EXPECT_EQ(console.ram().read_half(record + 6), 0u);
    EXPECT_EQ(console.ram().read_word(state_word), 0u);

    Script twice;
    type_cup(twice)(Input::button, confirm)(Input::button, confirm) // two entrants, single games
        (Input::button, back)(Input::button, confirm)               // back to the series, single again
        (Input::direction, down, 3)(Input::button, confirm);
    set_up(twice);
    EXPECT_EQ(console.ram().read_half(record + 6), 2u);
    EXPECT_EQ(console.ram().read_byte(record + 8), 0u);
    EXPECT_EQ(occupants(console.ram()), seeding_row(2));
    EXPECT_EQ(console.ram().read_word(state_word), 0x8000u);
}

TEST_F(TournamentSetUp, TheSummaryShowsNoCountUntilOneIsChosen) {
    std::vector<std::string> while_naming;
    std::vector<std::string> in_hub;
    Script script;
    type_cup(script)(Input::direction, right)(Input::button, confirm)(Input::button, confirm)(Input::button, back)(
        Input::button, back)(Input::button, back)(Input::button, back);
    each_tick = [&](uint32_t tick) {
        const auto [held, pressed] = script.at(tick);
        hold(held);
        word(rdram(), main_segment::player_presses) = pressed;
        if (tick == 5)
            while_naming = strings_of(0x1041);
        if (word(rdram(), 0x802F44D8) == 4 && in_hub.empty())
            in_hub = strings_of(0x1041);
    };
    run_entry(ovl_c_func_802EFE70, arguments, script.end() + 400);
    EXPECT_EQ(while_naming, std::vector<std::string>{"COUNT ?"});
    EXPECT_EQ(in_hub, std::vector<std::string>{"3 IN"});
}

// Named, two entrants and single games, then down to the hub's last item.
const main_test::Scenario set_up_scenario{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::tournament);
        plant_screen_data(console);
        console.ram().write_word(arguments, port);
    },
    {{0x802EFE70, arguments}},
    [](uint32_t pass) {
        static const Script script = [] {
            Script s;
            type_cup(s)(Input::button, confirm)(Input::button, confirm)(Input::direction, down, 3);
            return s;
        }();
        return script.at(pass);
    },
    nullptr,
    // In the hub, which the run leaves waiting: "CUP   " and two entrants.
    {record + 4, 0x20200002},
};

// Snapshots while the name entry, the count screen, the
// series option and the hub wait.
TEST(TournamentSetUpResume, ASnapshotWhileAScreenWaitsResumes) {
    for (uint32_t snapshot : {30u, 250u, 290u, 440u})
        main_test::expect_resumed_run(set_up_scenario, snapshot, snapshot + 4, 600, {});
}

} // namespace
