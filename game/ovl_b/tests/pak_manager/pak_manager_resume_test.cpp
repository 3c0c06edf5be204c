// A save state taken while the Controller Pak manager's shell and port
// picker wait, put back passes later: from there on every pass sees the
// console RAM of a run that was never interrupted, and Back still ends the
// screen. No port holds a pak, so no pak request is under way.
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "resumed_runs.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t arguments = 0x806EB000;
constexpr uint32_t screen_flags = 0x8032E000;

// Port 0 holds right over passes 10 to 14 and presses Back (the button
// value 2, in bits 4 to 6 of its byte) from pass 60 on.
std::pair<uint32_t, uint32_t> right_then_back(uint32_t pass) {
    return {pass >= 10 && pass < 15 ? 8u : 0u, pass >= 60 ? 2u << 4 : 0u};
}

const main_test::Scenario manager{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::front_end);
        std::vector<menu_test::Picture> pictures;
        for (uint32_t port = 0; port < 4; ++port) {
            pictures.push_back({0x0A000400 + port, 32, 32});
            console.ram().write_word(0x8032DFB0 + 4 * port, 0x0A000400 + port);
            console.ram().write_word(0x8032DFC0 + 4 * port, 0x0A000400 + port);
            dideve::memory::single(console.rdram(), 0x8032DFD0 + 12 * port) =
                100.0f + 100.0f * static_cast<float>(port);
            dideve::memory::single(console.rdram(), 0x8032DFD4 + 12 * port) = 240.0f;
            dideve::memory::single(console.rdram(), 0x8032DFD8 + 12 * port) = 90.0f;
            console.ram().write_byte(boot::port_flags + port, 0);
        }
        menu_test::plant_menu_data(console, pictures);
        for (uint32_t format : {0x803391C8u, 0x803391E4u, 0x80339204u, 0x80339304u, 0x803392B0u})
            console.ram().write_string(format, "%d");
        console.ram().write_word(screen_flags, 0);
        console.ram().write_word(0x8032E004, 0xFFFFFFFF);
        console.ram().write_words(arguments, std::vector<uint32_t>{0, 0, 0, 0});
    },
    {{0x802FA6C0, arguments}},
    right_then_back,
    nullptr,
    {screen_flags, 0},
};

TEST(PakManagerResume, TheShellAndThePickerResumeWhileTheyWait) { main_test::expect_resumed_run(manager, 20, 24, 90); }

} // namespace
