/*
 * Runs a whole screen or a single game function as the test process and feeds it scripted inputs
 * by writing the press and hold words in console memory from a per-tick hook. Both kinds of run go
 * through run_with_pak, which gives an input only once its condition has held long enough. Those
 * conditions read back what the panel shows, so a script follows the screen's state and not fixed
 * tick numbers.
 */
#include "sign_in_fixture.hpp"

#include "save_file_pak.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

namespace sign_in_test {

using dideve::memory::byte;
using dideve::memory::word;

void SignIn::SetUp() {
    ScreenTest::SetUp();
    console.load_overlay(main_test::Overlay::front_end);
    // Planted after the overlay is loaded, so that the load cannot write over the scene.
    plant_sign_in_scene(console);
    pak_test::prepare(console);
    for (uint32_t p = 0; p < 4; ++p)
        byte(rdram(), boot::pak_usable + p) = 1;
}

void SignIn::TearDown() { pak_test::finish(); }

void SignIn::run_with_pak(std::function<void(uint8_t*, dideve_context*)> body, const std::vector<Input>& inputs,
                          uint32_t limit) {
    size_t next = 0;
    uint32_t giving = 0;
    bool given_last = false;
    uint32_t ready_for = 0;
    // A one-tick input given at tick T is cleared at T+1 and the next one is considered from T+2,
    // so two equal presses in a row have an empty tick between them.
    each_tick = [&](uint32_t tick) {
        if (observe)
            observe(tick);
        // An input stays for its ticks; the tick after it gives nothing.
        if (giving > 0 && --giving > 0)
            return;
        word(rdram(), main_segment::player_presses) = 0;
        word(rdram(), main_segment::player_current) = 0xFFFFFFFF;
        if (given_last) {
            given_last = false;
            return;
        }
        if (next >= inputs.size())
            return;
        // A tick that is not ready restarts the count; with a settle of 2 the input goes out on
        // the third ready tick in a row.
        ready_for = inputs[next].ready() ? ready_for + 1 : 0;
        if (ready_for <= inputs[next].settle)
            return;
        ready_for = 0;
        const uint32_t shift = 8 * input_port;
        word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(inputs[next].pressed) << shift;
        // Held directions are stored inverted, a byte per port: down (2) on port 1 gives
        // 0xFFFFFDFF.
        word(rdram(), main_segment::player_current) = ~(static_cast<uint32_t>(inputs[next].held) << shift);
        giving = inputs[next].ticks;
        given_last = true;
        ++next;
    };
    run(
        [&](uint8_t* memory, dideve_context* ctx) {
            pak_test::start_controllers(memory, ctx);
            body(memory, ctx);
            pak_test::stop_controllers(memory, ctx);
        },
        limit);
    // The hook refers to locals of this call, so it must not outlive it.
    each_tick = nullptr;
    // The next run starts with nothing pressed or held.
    word(rdram(), main_segment::player_presses) = 0;
    word(rdram(), main_segment::player_current) = 0xFFFFFFFF;
    EXPECT_EQ(next, inputs.size()) << "every input was taken";
}

void SignIn::run_screen(uint32_t operation, const std::vector<Input>& inputs, uint32_t limit) {
    run_with_pak([&](uint8_t* memory,
                     dideve_context* ctx) { main_test::call_game(memory, ctx, ovl_b_func_802F59A0, {operation}); },
                 inputs, limit);
}

uint32_t SignIn::run_operation(dideve_func_t* operation, std::vector<uint32_t> arguments,
                               const std::vector<Input>& inputs, std::vector<uint32_t> stack_words) {
    uint32_t result = 0;
    run_with_pak(
        [&](uint8_t* memory, dideve_context* ctx) {
            result = main_test::call_game(memory, ctx, operation, arguments, stack_words);
        },
        inputs);
    return result;
}

// Built from the byte range, so zero bytes are kept: a cleared buffer reads as ten '\0'
// characters, not as an empty string.
std::string SignIn::key_of(uint32_t address) {
    const std::vector<uint8_t> bytes = console.ram().read_bytes(address, 10);
    return std::string(bytes.begin(), bytes.end());
}

std::function<bool()> SignIn::question() {
    return [this] { return panel_shows(rdram(), port, question_plate(port)); };
}
std::function<bool()> SignIn::entering() {
    return
        [this] { return panel_shows(rdram(), port, name_plate(port)) || panel_shows(rdram(), port, pin_plate(port)); };
}
std::function<bool()> SignIn::pak_list() {
    return [this] { return pak_list_open(rdram(), port); };
}

// Each cell is a confirm and then an input that presses nothing, which waits out the flash. While
// the grid stays ready, confirms fall 15 ticks apart.
std::vector<Input> SignIn::first_cells() {
    std::vector<Input> inputs;
    for (int i = 0; i < 10; ++i)
        inputs.insert(inputs.end(), {{entering(), confirm, 0, 2}, {always, 0, 0, 9}});
    inputs.push_back({pak_list(), confirm, 0, 1});
    return inputs;
}

} // namespace sign_in_test
