// Keys pressed on the display reach the console's controller state: the X
// server delivers them to the program's window, the input mapping takes them
// in with SDL's events, and the runtime's controller shims read port 1
// through the program's input callbacks.
#include <quarn/game_entry.hpp>
#include <quarn/settings_services.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>
#include <divederirid/input.hpp>
#include <velmor_test/waits.hpp>
#include <velmor_test/console_ram.hpp>

#include "x_keys.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t pattern_address = dideve::memory::console_base + 0x100000;
constexpr uint32_t status_address = dideve::memory::console_base + 0x100010;
constexpr uint32_t pads_address = dideve::memory::console_base + 0x100040;
constexpr uint16_t button_a = 0x8000;

// Pumps SDL's events through the input mapping, as the UI tick does, until
// `done` holds; false when it never did within `limit`.
bool pump_until(const std::function<bool()>& done, std::chrono::seconds limit = velmor_test::patient_timeout) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        dideveinput::handle_events();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The port-1 buttons that the game's next controller read gets.
uint16_t read_port_1(velmor_test::ConsoleRam& ram) {
    dideve_context ctx{};
    osContStartReadData_dideve(ram.rdram(), &ctx);
    ctx.r4 = dideve::sign_extend(pads_address);
    osContGetReadData_dideve(ram.rdram(), &ctx);
    return ram.read_half(pads_address);
}

TEST(KeyboardInput, KeysOnTheDisplayReachTheConsolePad) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-keys-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    dideve::register_config_path(folder);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Velmor keys", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());

    // The program's own start-up steps for input.
    quarn::install_input_services();
    quarn::init_config();
    dideveinput::players::set_single_player_mode(true);
    divederirid::input::set_callbacks(quarn::input_callbacks());
    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
    ctx.r5 = dideve::sign_extend(pattern_address);
    ctx.r6 = dideve::sign_extend(status_address);
    osContInit_dideve(ram.rdram(), &ctx);
    EXPECT_EQ(ram.read_byte(pattern_address) & 1, 1) << "port 1 answers";
    EXPECT_EQ(read_port_1(ram), 0);

    // Other tests' windows share the display and may take the keyboard
    // between the focus and the key, so a press that did not arrive is made
    // again once the window has the keyboard back. A window that loses the
    // keyboard also forgets its keys, so a lost release still ends up. A
    // press is made again every two seconds without an answer, for as long
    // as the patient bound lasts.
    auto press = [&](bool down) {
        velmor_test::Watchdog patience;
        while (patience.moving()) {
            const bool focused = pump_until([&] {
                SDL_RaiseWindow(window);
                SDL_SetWindowInputFocus(window);
                return SDL_GetKeyboardFocus() == window;
            });
            if (!focused)
                return false;
            keys.space(down);
            if (pump_until([&] { return (SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_SPACE] != 0) == down; },
                           std::chrono::seconds(2)))
                return true;
        }
        return false;
    };

    // The space bar is the A button in the default keyboard bindings.
    ASSERT_TRUE(press(true)) << "the key never reached the window";
    EXPECT_EQ(read_port_1(ram), button_a);

    ASSERT_TRUE(press(false)) << "the release never reached the window";
    EXPECT_EQ(read_port_1(ram), 0);

    SDL_DestroyWindow(window);
    SDL_Quit();
    fs::remove_all(folder);
}

} // namespace
