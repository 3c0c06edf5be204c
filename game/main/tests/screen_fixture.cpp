/*
 * Plants the shared screen data, then runs a screen inside a game process and steps it one tick at
 * a time. The callable passes from run to screen_process through a function static, because a
 * process entry is a plain function that can capture nothing; so only one screen can run at a
 * time. run_entry and run_call wrap a game function in such a callable.
 */
#include "screen_fixture.hpp"

#include "engine_fakes.hpp"
#include "screen_hooks.hpp"

#include <boot/names.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <bit>
#include <utility>

namespace screen_test {

namespace {

using dideve::memory::word;

constexpr uint32_t small_font_descriptor = 0x806F2000;
constexpr uint32_t countdown_font = 7;
constexpr uint32_t test_process_id = 0x1234;

// The screen the test process runs, and whether it has returned.
ScreenCall& current_screen() {
    static ScreenCall screen;
    return screen;
}
bool& screen_returned() {
    static bool returned = false;
    return returned;
}

// Whether the test process still exists (a process entry may end it, or
// mark it to outlive the overlay loads).
bool test_process_alive(uint8_t* rdram) {
    // The id word may carry keep_group on top of 0x1234. Compared unmasked, a marked process would
    // look gone and run would stop early.
    for (uint32_t record : main_test::process_records(rdram))
        if ((word(rdram, record + main_segment::process::id) & ~main_segment::keep_group) == test_process_id)
            return true;
    return false;
}

// A screen that ends its own process may never reach the second statement, which is why run also
// looks for the process record.
void screen_process(uint8_t* rdram, dideve_context* ctx) {
    current_screen()(rdram, ctx);
    screen_returned() = true;
}

} // namespace

ScreenTest::ScreenTest(std::vector<game_code::Section> overlays) : console({screen_process}, std::move(overlays)) {}

void plant_screen_data(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    std::vector<menu_test::Picture> pictures;
    for (uint32_t n = 0; n < picture_count; ++n)
        pictures.push_back({picture(n), 16, 16});
    // Ids 0x0A000115 to 0x0A000117 are also pictures 20 to 22 above, so they are listed twice,
    // with the same size.
    for (uint32_t id : screen_pictures)
        pictures.push_back({id, 16, 16});
    menu_test::plant_menu_data(console, pictures);
    console.call_on_console_thread(func_80279100, {small_font_descriptor, countdown_font});
    // Every tile of the framed panels is the first picture.
    for (uint32_t set : {main_segment::panel_tiles_a, main_segment::panel_tiles_b, main_segment::panel_tiles_c})
        for (uint32_t tile = 0; tile < 9; ++tile)
            word(rdram, set + 4 * tile) = picture(0);
    // The fonts come back after every screen reset; the wipe shows the
    // first picture.
    for (uint32_t list : {main_segment::resource_lists_game, main_segment::resource_lists_attract})
        console.ram().write_words(list, std::vector<uint32_t>{small_font_descriptor, 4, small_font_descriptor, 3,
                                                              small_font_descriptor, countdown_font, 0, 0});
    console.ram().write_words(main_segment::wipe_pictures, std::vector<uint32_t>{picture(0), picture(0), picture(0)});
    // The code table's flag words: every code's the first word of the
    // block, until a test plants codes.
    for (uint32_t k = 0; k < 61; ++k)
        console.ram().write_words(0x80282F70 + 28 * k, std::vector<uint32_t>{0xFFF, 0, 0, 0x80282E64, 4, 0, 0});
    console.ram().write_string(test_process_name, "TEST");
    word(rdram, boot::ticks_per_frame) = 1;
    word(rdram, boot::tick_rate) = 4;
}

// quarn_adv is a global outside the hooks object, so reset_hooks does not clear it. Planting comes
// last because it already calls game code, which has to start from the reset state.
void ScreenTest::SetUp() {
    boot_test::reset_fakes();
    engine_test::reset_engine();
    reset_hooks();
    quarn_adv = 0;
    plant_screen_data(console);
}

uint32_t ScreenTest::run(ScreenCall screen, uint32_t limit) {
    current_screen() = std::move(screen);
    screen_returned() = false;
    uint32_t ticks = 0;
    console.run([&](main_test::Scheduler& scheduler) {
        scheduler.call(func_802740D4, {test_process_name, test_process_id, console.address_of(screen_process), 0},
                       {0, 0, 0});
        bool ended = false;
        while (!ended && ticks < limit) {
            ticks += 1;
            menu_test::frames(scheduler, 1);
            ended = screen_returned() || !test_process_alive(rdram());
            // The script is skipped on the tick in which the screen ends. If the screen returns
            // during tick 5, each_tick has seen 1 to 4 and run returns 5.
            if (each_tick && !ended)
                each_tick(ticks);
        }
        // Hitting the limit fails the test without stopping it, and run then returns the limit
        // itself.
        EXPECT_TRUE(ended) << "the screen did not end within " << limit << " ticks";
    });
    current_screen() = nullptr;
    return ticks;
}

uint32_t ScreenTest::run_entry(dideve_func_t* entry, uint32_t arguments, uint32_t limit) {
    return run([entry, arguments](uint8_t* memory,
                                  dideve_context* ctx) { main_test::call_game(memory, ctx, entry, {arguments}); },
               limit);
}

// The lambda can hold references to these locals because run drops it before returning. The result
// stays 0 if the process ends before the function returns.
uint32_t ScreenTest::run_call(dideve_func_t* function, std::vector<uint32_t> arguments,
                              std::vector<uint32_t> stack_words, uint32_t limit) {
    uint32_t result = 0;
    run([&](uint8_t* memory,
            dideve_context* ctx) { result = main_test::call_game(memory, ctx, function, arguments, stack_words); },
        limit);
    return result;
}

uint32_t ScreenTest::make_sprite(uint32_t id, float x, float y, float z, uint32_t tag) {
    // The fifth argument goes on the stack at 0x10, past the four words kept for a0 to a3, and has
    // to be there before the call. The floats travel as raw bits in integer registers, 1.0f as
    // 0x3F800000.
    word(rdram(), boot_test::test_stack_top + 0x10) = tag;
    return console.call_on_console_thread(
        func_8027785C, {id, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z)});
}

std::vector<std::string> ScreenTest::strings_of(uint32_t owner) {
    std::vector<std::string> strings;
    for (const menu_test::Text& text : menu_test::texts_of(rdram(), owner))
        strings.push_back(text.string);
    return strings;
}

} // namespace screen_test
