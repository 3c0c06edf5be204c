// Save states taken while the selection's routines wait: the confirmation
// burst, the fade of a side's names and the timed button wait, put back
// passes later; from there on every pass sees the console RAM of a run that
// was never interrupted.
#include "main_console.hpp"
#include "picker_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"
#include "selection_hooks_fake.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t blocks = 0x806EB000;
constexpr uint32_t confirmed_ports = 0x802E2180;

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

void load_front_end(main_test::MainConsole& console) {
    selection_test::reset_hooks();
    console.load_overlay(main_test::Overlay::front_end);
}

const main_test::Scenario picker_effects{
    [](main_test::MainConsole& console) {
        load_front_end(console);
        uint8_t* rdram = console.rdram();
        for (uint32_t i = 0; i < 9; ++i)
            word(rdram, 0x80283BF8 + 4 * i) = screen_test::picture(1 + i);
        half(rdram, confirmed_ports) = 0b1000;
        console.ram().write_words(blocks, std::vector<uint32_t>{200, 80, 0x4E36, 3});
        console.ram().write_words(blocks + 0x20, std::vector<uint32_t>{1, 0, 0, 0});
        // The wait: 12 fixed ticks, then up to 30 a button cuts short.
        console.ram().write_words(blocks + 0x40, std::vector<uint32_t>{0x802F56C4, 0, 12, 30, 0, 0});
    },
    {{0x802F5740, blocks}, {0x802F83C0, blocks + 0x20}, {0, blocks + 0x40}},
    no_input,
    nullptr,
    {confirmed_ports, 0},
};

TEST(SelectionResume, TheBurstFadeAndWaitResumeWhileTheySleep) {
    main_test::expect_resumed_run(picker_effects, 10, 14, 40);
}

// Port 0 holds up from pass 5 to pass 50; team select ends at pass 70.
std::pair<uint32_t, uint32_t> up_for_a_while(uint32_t pass) { return {pass >= 5 && pass < 50 ? 1u : 0u, 0}; }
void end_at_seventy(uint8_t* rdram, uint32_t pass) { half(rdram, 0x802E291C) = pass >= 70 ? 1 : 0; }

const main_test::Scenario team_picker{
    [](main_test::MainConsole& console) {
        load_front_end(console);
        selection_test::plant_picker_scene(console);
        uint8_t* rdram = console.rdram();
        word(rdram, main_segment::game_phase) = 1;
        word(rdram, main_segment::four_player_mode) = 0;
        word(rdram, main_segment::human_slots) = 0b01;
        console.ram().write_words(blocks, std::vector<uint32_t>{0, 0, 0, 0});
    },
    {{0x802F90B8, blocks}},
    up_for_a_while,
    end_at_seventy,
    {0x802BD864, 0}, // the picker has freed its port
};

TEST(SelectionResume, ATeamPickerResumesWhileItsHighlightMoves) {
    main_test::expect_resumed_run(team_picker, 40, 44, 180);
}

TEST(SelectionResume, ATeamPickerResumesWhileItWaitsForItsBurst) {
    main_test::expect_resumed_run(team_picker, 85, 88, 180);
}

// Port 0 confirms from pass 50 on.
std::pair<uint32_t, uint32_t> confirm_late(uint32_t pass) { return {0, pass >= 50 ? 0x10u : 0u}; }

const main_test::Scenario team_select{
    [](main_test::MainConsole& console) {
        load_front_end(console);
        selection_test::plant_team_select_scene(console);
        uint8_t* rdram = console.rdram();
        word(rdram, main_segment::game_phase) = 1;
        word(rdram, main_segment::four_player_mode) = 0;
        word(rdram, main_segment::human_slots) = 0b01;
        word(rdram, main_segment::team_id) = 0x55;
        console.ram().write_words(blocks, std::vector<uint32_t>{0x802F8594, 0, 0, 0, 0, 0});
    },
    {{0, blocks}},
    confirm_late,
    nullptr,
    {main_segment::team_id, 0},
};

TEST(SelectionResume, TeamSelectResumesWhileItWaitsForItsPickers) {
    main_test::expect_resumed_run(team_select, 30, 34, 230);
}

const main_test::Scenario rumble_notice{
    [](main_test::MainConsole& console) {
        load_front_end(console);
        selection_test::plant_picker_scene(console);
        console.ram().write_string(0x80339100, "%s");
        console.ram().write_string(0x8033910C, "RUMBLE");
        for (uint32_t k = 0; k < 15; ++k)
            word(console.rdram(), 0x80283EB4 + 4 * k) = 0xFF000000 + k;
        console.ram().write_words(blocks, std::vector<uint32_t>{0x802F8D24, 0, 0, 0, 0, 0});
    },
    {{0, blocks}},
    no_input,
    nullptr,
    {main_segment::text_list, 0}, // the notice has deleted its texts
};

TEST(SelectionResume, TheRumbleNoticeResumesWhileItIsShown) {
    main_test::expect_resumed_run(rumble_notice, 100, 104, 320);
}

} // namespace
