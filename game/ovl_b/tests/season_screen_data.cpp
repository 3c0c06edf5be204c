/*
 * Fills the tables and format strings that the season's notices and closing screens read, with one
 * shared text in nearly every place. The plain variant expects the front-end overlay to be loaded
 * already; the other loads it first and resets the hooks.
 */
#include "season_screen_data.hpp"

#include "screen_fixture.hpp"
#include "season_product_hooks.hpp"

#include <main_segment/names.hpp>

#include <vector>

namespace season_test {

namespace {

using dideve::memory::single;
using dideve::memory::word;
using main_test::MainConsole;
using main_test::Overlay;

constexpr uint32_t texts = notice_texts;
constexpr uint32_t small_font = 0x806F2000;

} // namespace

void plant_season_screens(MainConsole& console) {
    console.load_overlay(Overlay::front_end);
    season_hooks_test::reset_season_hooks();
    plant_season_screen_data(console);
}

void plant_season_screen_data(MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    ram.write_string(texts, "NOTICE");
    ram.write_string(0x80339BF8, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x80339C04, "\x1b%dc\x1b%dcPRESS");
    ram.write_string(0x80339C14, "\x1b%dc\x1b%dcTO GO ON");
    ram.write_string(0x80339FC4, "\x1b%dc%.1f");
    ram.write_string(0x80339BE8, "SAD");
    ram.write_string(0x80339BF0, "PLAIN");
    ram.write_string(0x80339FD8, "FANFARE");
    for (uint32_t message = 0; message < 11; ++message) {
        word(rdram, 0x8032EA10 + 4 * message) = texts;
        for (uint32_t line = 0; line < 5; ++line)
            word(rdram, 0x8032EA3C + 20 * message + 4 * line) = line % 2 == 0 ? texts : 0;
    }
    // Every third word is null, beginning with the one at index 2.
    for (uint32_t text = 0; text < 16 + 40; ++text)
        word(rdram, 0x8032EB28 + 4 * text) = text % 3 == 2 ? 0 : texts;
    for (uint32_t background = 0; background < 4; ++background)
        word(rdram, 0x8032EB18 + 4 * background) = screen_test::picture(30 + background);
    single(rdram, 0x8002B674) = 512.0f;
    // Both lists name the same font three times, with the numbers 4, 6 and 9, and end with a pair
    // of zeros.
    for (uint32_t list : {main_segment::resource_lists_game, main_segment::resource_lists_attract})
        ram.write_words(list, std::vector<uint32_t>{small_font, 4, small_font, 6, small_font, 9, 0, 0});
}

} // namespace season_test
