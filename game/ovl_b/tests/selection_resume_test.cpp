// Save states taken while the selection's routines wait: the confirmation
// burst, the fade of a side's names and the timed button wait, put back
// passes later; from there on every pass sees the console RAM of a run that
// was never interrupted.
#include "main_console.hpp"
#include "resume_scenario.hpp"
#include "screen_fixture.hpp"
#include "selection_hooks_fake.hpp"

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

const screen_test::Scenario picker_effects{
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
    screen_test::expect_resumed_run(picker_effects, 10, 14, 40);
}

} // namespace
