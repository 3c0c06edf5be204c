// The game's top-level flow: the start handlers and their installation on
// crafted RAM, and the flow processes headless under the real dispatcher,
// with the screens they hand over to noted by the engine fakes.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::word;
namespace ms = main_segment;
namespace process = main_segment::process;
using Calls = std::vector<std::string>;

constexpr uint32_t pause_watcher = 0x802495BC;
constexpr uint32_t other_port_handler = 0x802496DC;
constexpr uint32_t empty_handler = 0x80249838;

// A game mode's process in the mode menu: notes the mode it previews and
// waits there.
void mode_entry(uint8_t* rdram, dideve_context* ctx) {
    note("mode " + std::to_string(word(rdram, ms::game_mode)));
    for (;;) {
        ctx->r4 = 1;
        process_sleep(rdram, ctx);
    }
}

class FlowProcesses : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        menu_test::reset_menu();
        // The front end is loaded; no transition is running.
        word(rdram(), ms::loaded_overlay) = 1;
        word(rdram(), ms::wipe_state_copy) = 0;
        console.ram().write_string(ms::main_menu_name, "MENU");
        console.ram().write_string(ms::pause_menu_name, "PAUSE");
        console.ram().write_string(ms::side_selection_name, "SIDES");
    }

    uint8_t* rdram() { return console.rdram(); }
    Calls& flow_calls() { return engine_test::engine().flow_calls; }
    std::array<uint32_t, 4> handlers() {
        std::array<uint32_t, 4> list{};
        for (uint32_t p = 0; p < 4; ++p)
            list[p] = word(rdram(), ms::system_handlers + 4 * p);
        return list;
    }
    // Processes of the list, as (entry, group, argument word 0, 1).
    struct Process {
        uint32_t entry, group, first, second, priority;
        bool operator==(const Process&) const = default;
    };
    std::vector<Process> processes() {
        std::vector<Process> list;
        for (uint32_t record : process_records(rdram())) {
            const uint32_t arguments = word(rdram(), record + process::stack);
            list.push_back({word(rdram(), record + process::entry), word(rdram(), record + process::id),
                            word(rdram(), arguments), word(rdram(), arguments + 4),
                            word(rdram(), record + process::priority)});
        }
        return list;
    }
    // Runs `entry` as a process with argument words (first, 0, 0, 0) for
    // `retraces` frames.
    void run_process(uint32_t entry, uint32_t first, uint32_t retraces,
                     std::function<void(Scheduler&)> between = nullptr) {
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {ms::front_end_entry_name, 0x77, entry, first}, {0, 0, 0});
            scheduler.retraces(retraces);
            if (between) {
                between(scheduler);
                scheduler.retraces(retraces);
            }
        });
    }
    uint32_t draw() { return console.call(rand_dideve); }
    void set_mask(uint32_t mask) { word(rdram(), ms::human_slots) = mask; }

    MainConsole console{{mode_entry}};
};

TEST_F(FlowProcesses, InstallationGivesPausingToActivePortsAndInSeasonPlayOnlyToTheHighest) {
    struct Case {
        uint32_t install;
        uint32_t type_word; // 2: season play
        uint32_t mode;
        std::array<uint32_t, 4> handlers;
    };
    const Case cases[] = {
        {1, 0, 2, {pause_watcher, other_port_handler, pause_watcher, other_port_handler}},
        {1, 1, 2, {pause_watcher, other_port_handler, pause_watcher, other_port_handler}},
        {1, 2, 2, {empty_handler, empty_handler, pause_watcher, empty_handler}},
        {0, 0, 1, {empty_handler, empty_handler, empty_handler, empty_handler}},
        {0, 2, 0, {other_port_handler, other_port_handler, other_port_handler, other_port_handler}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.install << " " << test.type_word << " " << test.mode);
        set_mask(0b0101);
        word(rdram(), ms::game_mode) = test.type_word;
        word(rdram(), ms::game_phase) = test.mode;
        for (uint32_t p = 0; p < 4; ++p)
            word(rdram(), ms::play_records + ms::play_record_size * p) = 0x55;
        console.call(func_80249840, {test.install});
        EXPECT_EQ(handlers(), test.handlers);
        EXPECT_EQ(word(rdram(), ms::pause_enabled), test.install);
        // The play records of the ports outside the mask are cleared.
        for (uint32_t p = 0; p < 4; ++p)
            EXPECT_EQ(word(rdram(), ms::play_records + ms::play_record_size * p), p % 2 == 0 ? 0x55u : 0u) << p;
    }
}

TEST_F(FlowProcesses, AStartReleaseInAttractModeOnlyReseedsTheRandomNumbers) {
    word(rdram(), ms::retrace_count) = 1234;
    set_mask(0b0011);
    for (dideve_func_t* handler : {func_802496DC, func_802495BC}) {
        console.call(srand_dideve, {99});
        console.call(handler, {0, 2});
        const uint32_t drawn = draw();
        console.call(srand_dideve, {1234});
        EXPECT_EQ(drawn, draw()) << "seeded with the retrace count";
        EXPECT_TRUE(processes().empty());
        EXPECT_EQ(word(rdram(), ms::human_slots), 0b0011u);
    }
}

TEST_F(FlowProcesses, APressInAttractModeOpensTheMenusForThePlayerOfThatPort) {
    // Port p plays as player table[p]: the press of port 3 passes the
    // position of 3 in the table, 1; other event bits stand for port 0.
    const uint32_t table[] = {2, 3, 0, 1};
    for (uint32_t p = 0; p < 4; ++p)
        word(rdram(), boot::port_players + 4 * p) = table[p];
    struct Case {
        dideve_func_t* handler;
        uint32_t bit;
        uint32_t player;
    };
    const Case cases[] = {{func_802496DC, 3, 1}, {func_802496DC, 7, 2}, {func_802495BC, 3, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bit);
        set_mask(0b1111);
        word(rdram(), ms::menu_entry_word) = 5;
        word(rdram(), ms::start_entry_word) = 6;
        word(rdram(), ms::system_handlers + 4 * test.bit) = pause_watcher;
        const size_t before = processes().size();
        console.call(test.handler, {1, test.bit});
        const std::vector<Process> list = processes();
        ASSERT_EQ(list.size(), before + 1);
        EXPECT_EQ(list.front(), (Process{0x80249088, ms::main_menu_group, 0, test.player, 0}));
        EXPECT_EQ(console.ram().read_string(process_records(rdram()).front() + process::name), "MENU");
        for (uint32_t cleared : {ms::human_slots, ms::menu_entry_word, ms::start_entry_word})
            EXPECT_EQ(word(rdram(), cleared), 0u);
        if (test.handler == func_802495BC) {
            EXPECT_EQ(word(rdram(), ms::system_handlers + 4 * test.bit), other_port_handler)
                << "the watcher hands attract mode to the other ports' handler";
        }
    }
}

TEST_F(FlowProcesses, InAMatchAStartPressPausesOnceAndEveryOtherPressIsIgnoredMeanwhile) {
    word(rdram(), ms::game_phase) = 2;
    console.call(func_802495BC, {1, 2});
    const Process pause_menu{0x80262D90, ms::pause_group, 2, 0, ms::pause_priority};
    EXPECT_EQ(processes(), std::vector<Process>{pause_menu});
    EXPECT_EQ(console.ram().read_string(process_records(rdram()).front() + process::name), "PAUSE");
    console.call(func_802495BC, {0, 0});
    console.call(func_802495BC, {1, 1});
    console.call(func_802496DC, {1, 3});
    EXPECT_EQ(processes(), std::vector<Process>{pause_menu}) << "one pause menu or side selection at a time";
}

TEST_F(FlowProcesses, InAMatchOtherPortsOpenTheSideSelectionOnlyOutsideSeasonPlayWithTheScreenUp) {
    word(rdram(), ms::game_phase) = 2;
    word(rdram(), ms::play_state) = ms::pause_refused_phase;
    console.call(func_802495BC, {1, 0});
    EXPECT_TRUE(processes().empty()) << "no pausing in the refused phase";

    word(rdram(), ms::game_mode) = 2;
    console.call(func_802496DC, {1, 1});
    word(rdram(), ms::game_mode) = 0;
    word(rdram(), ms::wipe_state_copy) = 1;
    console.call(func_802496DC, {1, 1});
    word(rdram(), ms::wipe_state_copy) = 0;
    word(rdram(), ms::game_phase) = 1;
    console.call(func_802496DC, {1, 1});
    console.call(func_802495BC, {1, 1});
    EXPECT_TRUE(processes().empty()) << "season play, a running transition and the menus open nothing";

    word(rdram(), ms::game_phase) = 2;
    console.call(func_802496DC, {1, 1});
    EXPECT_EQ(processes(), (std::vector<Process>{{0x8026646C, ms::pause_group, 0, 0, ms::pause_priority}}));
    EXPECT_EQ(console.ram().read_string(process_records(rdram()).front() + process::name), "SIDES");
}

TEST_F(FlowProcesses, TheFrontEndsEntryCallsTheOverlaysEntryWithItsArgumentsAndEnds) {
    run_process(0x80249054, 0x5A, 3);
    EXPECT_EQ(flow_calls(), Calls{"front-end entry routine 90"});
    EXPECT_TRUE(boot_test::fakes().code_dmas.empty()) << "the front end is there already";
    EXPECT_TRUE(processes().empty());
}

// A finished or quit match (game-mode word 4) and the menus backed out of
// (1) start the front end again: it starts in attract mode, as the
// overlay's entry runs the attract sequence only at 0.
TEST_F(FlowProcesses, TheFrontEndsEntryStartsTheFrontEndInAttractModeWhateverTheGameLeft) {
    for (const uint32_t left : {1u, 4u}) {
        SCOPED_TRACE(left);
        flow_calls().clear();
        word(rdram(), ms::game_phase) = left;
        run_process(0x80249054, 0, 3);
        EXPECT_EQ(word(rdram(), ms::game_phase), 0u);
        EXPECT_EQ(flow_calls(), Calls{"front-end entry routine 0"});
    }
}

// Start held on port 0 at power-on: the boot process runs the front end's
// Controller Pak manager, a process at its console address in the loaded
// front-end overlay, and starts the front end once that process has ended.
TEST_F(FlowProcesses, StartHeldAtPowerOnRunsTheFrontEndsPakManagerBeforeTheFrontEnd) {
    word(rdram(), boot::tv_type) = 1;
    // A controller in port 0 whose last read has start held.
    dideve::memory::byte(rdram(), boot::port_flags) = 1;
    dideve::memory::half(rdram(), boot::pad_records) = 0x1000;
    console.load_overlay(Overlay::front_end);
    run_process(0x8024939C, 0, 6);
    EXPECT_EQ(menu_test::calls_starting("overlay process"), Calls{"overlay process 0"});
    EXPECT_EQ(flow_calls(), (Calls{"front-end start", "front-end entry routine 0"}));
}

TEST_F(FlowProcesses, TheDemoMatchPlaysTwoDifferentRandomTeams) {
    word(rdram(), boot::tick_rate) = 60;
    // A seed whose first two draws give the same team: team B keeps it and
    // team A is drawn again until it differs.
    uint32_t seed = 0;
    uint32_t collided = 0;
    for (; seed < 100000; ++seed) {
        console.call(srand_dideve, {seed});
        const uint32_t a = draw() % 30;
        if (draw() % 30 == a) {
            collided = a;
            break;
        }
    }
    ASSERT_LT(seed, 100000u);
    uint32_t redrawn = collided;
    while (redrawn == collided)
        redrawn = draw() % 30;
    engine_test::engine().video_line = seed;
    // The match overlay is there already (its load reads the match's files).
    word(rdram(), ms::loaded_overlay) = 2;
    run_process(0x80249268, 0, 3);
    EXPECT_EQ(word(rdram(), ms::team_b), collided);
    EXPECT_EQ(word(rdram(), ms::team_id), redrawn);
    ASSERT_GE(flow_calls().size(), 2u);
    EXPECT_EQ(flow_calls().front(), "clash check");
    EXPECT_EQ(flow_calls().back(), "demo 60 2700") << "first and longest waits: a second and 45 seconds";
    EXPECT_TRUE(processes().empty());

    // Without a collision the two draws stand.
    console.call(srand_dideve, {seed + 1});
    const uint32_t a = draw() % 30;
    const uint32_t b = draw() % 30;
    ASSERT_NE(a, b);
    engine_test::engine().video_line = seed + 1;
    run_process(0x80249268, 0, 3);
    EXPECT_EQ(word(rdram(), ms::team_id), a);
    EXPECT_EQ(word(rdram(), ms::team_b), b);
}

TEST_F(FlowProcesses, TheMatchStartChecksUniformsEntersTheMatchAndEndsItsProcess) {
    word(rdram(), ms::loaded_overlay) = 2;
    run_process(0x8024922C, 0, 3);
    EXPECT_EQ(flow_calls(), (Calls{"clash check", "match entry"}));
    EXPECT_TRUE(processes().empty());
}

// The main-menu process under the dispatcher, with the screen already down:
// both waiting sound stops hold the dispatcher and let it go again, the
// process sleeps 20 ticks, starts the menu greeting and runs the mode menu
// for the player it was given.
TEST_F(FlowProcesses, TheMainMenuProcessStopsTheSoundsSleepsAndRunsTheModeMenuForItsPlayer) {
    constexpr uint32_t player = 3;
    word(rdram(), ms::wipe_state_copy) = 2;
    for (uint32_t cleared : {ms::period_index, ms::attract_row, ms::human_slots, ms::menu_entry_word})
        word(rdram(), cleared) = 7;
    menu_test::plant_menu_data(console);
    for (uint32_t i = 0; i < 4; ++i) {
        console.ram().write_string(0x806F0200 + 0x10 * i, "MODE");
        word(rdram(), ms::mode_names + 4 * i) = 0x806F0200 + 0x10 * i;
        word(rdram(), ms::mode_processes + 4 * i) = console.address_of(mode_entry);
        word(rdram(), ms::mode_process_ids + 4 * i) = 0x6A00 + i;
    }
    console.ram().write_string(ms::mode_title_format, "\x1b%dc\x1b%dcGAME MODE");
    console.ram().write_string(ms::mode_player_format, "\x1b%dc\x1b%dcPLAYER %d");
    console.ram().write_string(ms::mode_warning_format, "\x1b%dc\x1b%dcNO PAK");
    console.ram().write_string(ms::legend::select_caption, "SELECT");
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {ms::main_menu_name, ms::main_menu_group, 0x80249088, 0}, {player, 0, 0});
        scheduler.retraces(20);
        EXPECT_TRUE(journal().events.empty()) << "asleep for 20 ticks";
        scheduler.retraces(5);
        EXPECT_EQ(journal().events.size(), 1u) << "the mode menu runs";
    });
    const uint32_t dispatcher = boot::dispatcher_thread_record;
    const Calls& calls = boot_test::fakes().calls;
    EXPECT_GE(std::ranges::count(calls, "stop " + std::to_string(dispatcher)), 2) << "two waiting stops";
    EXPECT_EQ(std::ranges::count(calls, "stop " + std::to_string(dispatcher)),
              std::ranges::count(calls, "start " + std::to_string(dispatcher)));
    EXPECT_EQ(word(rdram(), ms::menu_player), player);
    EXPECT_EQ(word(rdram(), ms::game_phase), 1u);
    for (uint32_t cleared : {ms::period_index, ms::attract_row, ms::human_slots, ms::menu_entry_word})
        EXPECT_EQ(word(rdram(), cleared), 0u);
    const std::vector<Process> list = processes();
    EXPECT_NE(std::ranges::find(list, Process{0x8024A024, ms::greeting_group, 0, 0, 0}), list.end())
        << "the menu greeting";
    EXPECT_NE(std::ranges::find(list, Process{0x80249088, ms::main_menu_group, 0, player, 0}), list.end())
        << "still in the mode menu";
}

} // namespace
