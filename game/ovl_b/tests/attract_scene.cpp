/*
 * Builds the console memory the attract screen tests start from. plant_attract_data loads the
 * front-end overlay, resets the hooks and puts the fixture's small font behind the fonts the pages
 * need; AttractTest::SetUp runs it on top of ScreenTest's data, and text() then hands out strings
 * from one growing area.
 */
#include "attract_scene.hpp"

#include <main_segment/functions.hpp>

#include <game_code.hpp>

namespace attract_test {

namespace {

using dideve::memory::word;

// The font data the pages register fonts from, copied from the fixture's
// small font.
constexpr uint32_t font_data[] = {0x8028216C, 0x80282428};
constexpr uint32_t font_data_size = 0x88;

} // namespace

void plant_attract_data(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    console.load_overlay(main_test::Overlay::front_end);
    reset_attract_hooks();
    // The screen resets bring fonts 6 and 10 back beside the fixture's.
    const uint32_t small_font = word(rdram, main_segment::resource_lists_attract);
    // The attract list is overwritten too, so small_font has to be read from its first word before
    // this loop. The zero pair ends each list.
    for (uint32_t list : {main_segment::resource_lists_game, main_segment::resource_lists_attract})
        console.ram().write_words(list, std::vector<uint32_t>{small_font, 4, small_font, 3, small_font, 7, small_font,
                                                              6, small_font, 10, 0, 0});
    console.call_on_console_thread(func_80279100, {small_font, 6});
    console.call_on_console_thread(func_80279100, {small_font, 10});
    for (uint32_t data : font_data)
        game_code::copy_bytes(rdram, data, small_font, font_data_size);
}

void AttractTest::SetUp() {
    ScreenTest::SetUp();
    plant_attract_data(console);
    next_text_ = test_texts;
}

uint32_t AttractTest::text(const std::string& string) {
    const uint32_t address = next_text_;
    console.ram().write_string(address, string);
    // Rounds the length with its terminator up to a multiple of four: 3 characters advance by 4, 4
    // characters by 8.
    next_text_ += (static_cast<uint32_t>(string.size()) + 4) & ~3u;
    return address;
}

} // namespace attract_test
