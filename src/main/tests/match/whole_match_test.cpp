// The whole game headless, as the program starts it, on the test
// cartridge's own small game: from power-on through the start-up pages to
// the attract loop, driven by scripted controller words. Each run is a
// process of its own, as the runtime starts once per process.
#include "console_view.hpp"
#include "scenario.hpp"

#include "../test_rom.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

using namespace match_test;

constexpr uint16_t button_a = 0x8000;

// The flow's processes: the boot process and the front end's entry.
constexpr uint32_t boot_process = 0x8024939C;
constexpr uint32_t front_end_entry = 0x80249054;

Pads press_on_port_0(uint16_t buttons) {
    Pads pads{};
    pads[0].buttons = buttons;
    return pads;
}

std::vector<Step> start_up() {
    return {
        {"the boot process runs", [](uint8_t* rdram) { return runs(rdram, boot_process); }},
        {"the start-up shows its text pages",
         [](uint8_t* rdram) { return shows(rdram, "OSTREL QUARN TEST GAME") && shows(rdram, "PRESS A BUTTON"); }},
        // A button held from the start of the pages ends each of them once
        // its shortest time has passed.
        {"a button ends the pages and the front end starts the attract loop",
         [](uint8_t* rdram) { return runs(rdram, front_end_entry) && !shows(rdram, "OSTREL QUARN TEST GAME"); },
         [](uint8_t*, long) { return press_on_port_0(button_a); }, 600},
        {"the attract loop shows the title picture", [](uint8_t* rdram) { return image_in_use(rdram, "F00A4.WMS"); }},
    };
}

// Runs the steps in a process of its own and ends it with 0 when the game
// came to every step.
[[noreturn]] void run_steps(const char* name, std::vector<Step> steps) {
    Scenario scenario(std::move(steps));
    const auto folder = std::filesystem::temp_directory_path() / (std::string("velmor-") + name + "-" + std::to_string(::getpid()));
    run_headless(scenario, folder, quarn_test::make_test_rom());
    std::filesystem::remove_all(folder);
    if (!scenario.completed())
        std::fprintf(stderr, "[headless] stopped: %s", scenario.failure().c_str());
    std::fflush(stderr);
    std::_Exit(scenario.completed() ? 0 : 1);
}

TEST(WholeGame, StartsHeadlessAndComesThroughItsStartUpToTheAttractLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("start-up", start_up()), testing::ExitedWithCode(0), "the attract loop shows the title picture");
}

} // namespace
