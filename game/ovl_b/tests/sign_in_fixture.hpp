// The player sign-in's screens headless on the process manager with an
// in-memory Controller Pak in port 0 and the controllers' thread up: the
// sign-in scene planted, a script of inputs for port 0 given one at a time
// as the screen gets ready for each, and what the screens leave read back.
#pragma once

#include "screen_fixture.hpp"
#include "sign_in_scene.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sign_in_test {

inline constexpr uint32_t port = 0;
inline constexpr uint8_t up = 1, down = 2, left = 4, right = 8;
inline constexpr uint8_t confirm = 0x10;

// One input: given for `ticks` ticks once `ready` has held for `settle`
// ticks after the input before it; the buttons and directions newly
// pressed, and the directions held, in the byte of the fixture's port.
struct Input {
    std::function<bool()> ready;
    uint8_t pressed = 0;
    uint8_t held = 0;
    uint32_t settle = 0;
    uint32_t ticks = 1; // how long it is given
};
inline bool always() { return true; }

class SignIn : public screen_test::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `body` as the test process with the controllers' thread up, the
    // script's inputs given as it goes; `observe` sees every tick first.
    void run_with_pak(std::function<void(uint8_t*, dideve_context*)> body, const std::vector<Input>& inputs,
                      uint32_t limit = 3000);
    void run_screen(uint32_t operation, const std::vector<Input>& inputs, uint32_t limit = 3000);
    uint32_t run_operation(dideve_func_t* operation, std::vector<uint32_t> arguments,
                           const std::vector<Input>& inputs = {}, std::vector<uint32_t> stack_words = {});

    std::string key_of(uint32_t address);
    std::string entry() { return key_of(entry_buffer(port)); }
    std::vector<uint8_t> entry_record() { return console.ram().read_bytes(entry_buffer(port), 60); }

    std::function<bool()> question();
    std::function<bool()> entering();
    std::function<bool()> pak_list();
    // After the question: "AAAAAA" and "1111" typed on the grids' first
    // cells, and the first pak of the list taken.
    std::vector<Input> first_cells();

    std::function<void(uint32_t tick)> observe;
    uint32_t input_port = port;
};

} // namespace sign_in_test
