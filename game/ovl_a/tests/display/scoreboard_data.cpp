/*
 * Fills console RAM with what the scoreboard reads when it draws, taking the places and texts from
 * the header's constants. Places go in as raw float bits, the period names as a table of pointers
 * to strings, and everything else as strings at their own addresses. It has to run before the
 * scoreboard's process starts.
 */
#include "scoreboard_data.hpp"

#include <ovl_a/display_names.hpp>

#include <bit>

namespace match_test {

namespace {

using dideve::memory::word;

constexpr uint32_t period_strings = 0x806F0600;

void plant_place(uint8_t* rdram, uint32_t address, Place place) {
    word(rdram, address) = std::bit_cast<uint32_t>(place.x);
    word(rdram, address + 4) = std::bit_cast<uint32_t>(place.y);
}

} // namespace

void plant_scoreboard_data(main_test::MainConsole& console) {
    using namespace ovl_a;
    uint8_t* rdram = console.rdram();
    plant_place(rdram, scoreboard_box_place, box_place);
    plant_place(rdram, side_0_name_place, side_0_name_at);
    plant_place(rdram, side_0_score_place, side_0_score_at);
    plant_place(rdram, side_1_name_place, side_1_name_at);
    plant_place(rdram, side_1_score_place, side_1_score_at);
    plant_place(rdram, period_place, period_at);
    plant_place(rdram, clock_place, clock_at);
    for (uint32_t period = 0; period < 7; ++period) {
        console.ram().write_string(period_strings + 8 * period, period_texts[period]);
        // The strings stand 8 bytes apart, enough for three letters and a terminator. Period 2
        // puts "3RD" at 0x806F0610 and that address at period_names + 8.
        word(rdram, period_names + 4 * period) = period_strings + 8 * period;
    }
    // Mode and colour as escapes, then the values.
    console.ram().write_string(name_format, "\x1b%dc\x1b%dc%s");
    console.ram().write_string(score_format, "\x1b%dc\x1b%dc%d");
    console.ram().write_string(clock_format, "\x1b%dc\x1b%dc%d%s%d");
    // This separator carries the leading zero, since %d prints none: 12:09 is made of 12, ":0" and
    // 9.
    console.ram().write_string(short_seconds_separator, ":0");
    console.ram().write_string(seconds_separator, ":");
    for (uint32_t side = 0; side < 2; ++side)
        console.ram().write_string(team_names + team_names_size * side + short_team_name, side_texts[side]);
}

} // namespace match_test
