/*
 * Writes the tables, texts and picture numbers the path screens read into crafted console RAM,
 * then drives their input words. plant_path_data comes first: it rewinds the string cursor, puts
 * each text at the next free place and stores its address in a table, and ends with the sticks
 * centred and no button down. After that a run is fed by the function stick_held returns, which
 * sets the stick alone, or by script_input, which sets stick and buttons. Both rewrite whole words
 * through hold_stick, so no direction lingers from an earlier tick.
 */
#include "path_scene.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace path_test {

using dideve::memory::single;
using dideve::memory::word;

namespace {

constexpr uint32_t strings = 0x806E3000;
// Shared by all plant_lines calls. The fifty texts planted take at most 32 bytes each, 1600 in
// all, so they end before the pointer pairs at 0x806E3800; added texts must stay within those 2048
// bytes.
uint32_t next_string = strings;

uint32_t text(main_test::MainConsole& console, const std::string& value) {
    const uint32_t at = next_string;
    console.ram().write_string(at, value);
    // Rounding size + 16 down to a multiple of 8 leaves at least nine bytes past the text, enough
    // for its terminator, and keeps the next one aligned: 13 characters take 24 bytes.
    next_string += static_cast<uint32_t>(value.size() + 16) & ~7u;
    return at;
}

void plant_lines(main_test::MainConsole& console, uint32_t table, const std::vector<std::string>& lines) {
    std::vector<uint32_t> words;
    // An empty line becomes a null word, not the address of an empty text: {"KIND 0", ""} gives
    // one address and a 0.
    for (const std::string& line : lines)
        words.push_back(line.empty() ? 0 : text(console, line));
    console.ram().write_words(table, words);
}

} // namespace

// The three picture ranges, 0 to 8, 10 to 18 and 20 to 23, don't overlap, so a number tells which
// kind of picture was drawn.
uint32_t row_icon(uint32_t entry) { return screen_test::picture(entry); }
uint32_t greyed_icon(uint32_t entry) { return screen_test::picture(10 + entry); }
uint32_t digit_picture(uint32_t uses_left) { return screen_test::picture(20 + uses_left); }

void plant_path_data(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    next_string = strings;
    // A quarter wave with both ends, hence 257 values from 0 to 1. A full turn is 1024 steps of
    // it, so in the table below stick code 6 becomes 256, a quarter turn.
    for (uint32_t k = 0; k <= 256; ++k)
        single(rdram, main_segment::sine_table + 4 * k) =
            static_cast<float>(std::sin(k / 256.0 * std::numbers::pi / 2));
    // Code d points at d twenty-fourths of a turn.
    for (uint32_t d = 0; d < 24; ++d)
        word(rdram, 0x80283C6C + 4 * d) = d * 1024 / 24;
    for (uint32_t a = 0; a < 9; ++a)
        word(rdram, ovl_b::point_action_flags + 4 * a) = action_flags[a];
    const int32_t spiral[] = {1, 0, 0, 1, -1, 0, 0, -1};
    for (uint32_t i = 0; i < 8; ++i)
        word(rdram, 0x8033B234 + 4 * i) = static_cast<uint32_t>(spiral[i]);
    console.ram().write_string(ovl_b::single_item_format, "\x1b%dc\x1b%dc%s");
    plant_lines(console, 0x8032F904, {first_help_line, "WITH THE STICK", "SELECT FIXES", "BACK LEAVES"});
    plant_lines(console, 0x8032F918, {second_help_line, "ONE AT A TIME", "SELECT ACTS", "BACK UNDOES"});
    plant_lines(console, 0x8032F92C, {action_help_line, "FOR THE POINT", "UP AND DOWN", "SELECT KEEPS"});
    plant_lines(console, 0x8032F998, {"PLACE THE START", ""});
    plant_lines(console, 0x8032F9A0, {"MOVE THE POINT", "SELECT FOR ACTIONS"});
    plant_lines(console, 0x8032F9B8, {"ERASE THE PATH?", ""});
    for (uint32_t entry = 0; entry < 9; ++entry) {
        const uint32_t pair = 0x806E3800 + 8 * entry;
        plant_lines(console, pair, {"ACTION " + std::to_string(entry), ""});
        word(rdram, 0x8032F620 + 4 * entry) = pair;
        word(rdram, 0x8032EDA0 + 8 * entry) = row_icon(entry);
        word(rdram, 0x8032EDA0 + 8 * entry + 4) = greyed_icon(entry);
    }
    for (uint32_t line = 0; line < 3; ++line) {
        word(rdram, 0x8032F524 + 4 * line) = both_axes_kinds[line];
        word(rdram, 0x8032F530 + 4 * line) = across_kinds[line];
        const uint32_t pair = 0x806E3880 + 8 * line;
        plant_lines(console, pair, {"KIND " + std::to_string(line), ""});
        word(rdram, 0x8032F644 + 4 * line) = pair;
        word(rdram, 0x8032F650 + 4 * line) = pair;
    }
    for (uint32_t table : {0x8032F940u, 0x8032F968u})
        plant_lines(console, table, {start_help_line, "WITH THE STICK", "SELECT KEEPS", "THE PLACE"});
    for (uint32_t table : {0x8032F954u, 0x8032F97Cu})
        plant_lines(console, table, {kind_help_line, "OF THE PATH", "UP AND DOWN", "SELECT KEEPS"});
    plant_lines(console, 0x8032F9A8, {"MOVE THE PLAYER", "ANYWHERE"});
    plant_lines(console, 0x8032F9B0, {"MOVE THE PLAYER", ""});
    // The route-end picker: action a is bit a.
    for (uint32_t a = 0; a <= 10; ++a)
        word(rdram, 0x8032F53C + 4 * a) = 1u << a;
    plant_lines(console, 0x8032F5F8, {"ROUTE END", ""});
    plant_lines(console, 0x8032F990, {"UP AND DOWN", "TO CHOOSE"});
    for (uint32_t r = 0; r <= 3; ++r)
        word(rdram, 0x8032F8E8 + 4 * r) = digit_picture(r);
    word(rdram, ovl_b::user_port) = port;
    word(rdram, main_segment::raw_switch_bytes) = centred * 0x01010101u;
    word(rdram, main_segment::player_presses) = 0;
}

namespace {

// Replaces only this port's byte of a word that has all four ports centred: code 6 on port 0 gives
// 0x18181806.
void hold_stick(uint8_t* rdram, uint32_t code) {
    word(rdram, main_segment::raw_switch_bytes) = (centred * 0x01010101u & ~(0xFFu << (8 * port))) | code << (8 * port);
}

} // namespace

std::function<void(uint8_t* rdram, uint32_t pass)> stick_held(uint32_t code, uint32_t from, uint32_t to) {
    // The captures are copies, since the function outlives this call. Both ends count: from 10 to
    // 14 holds five passes.
    return [code, from, to](uint8_t* rdram, uint32_t pass) {
        hold_stick(rdram, pass >= from && pass <= to ? code : centred);
    };
}

void script_input(uint8_t* rdram, const std::map<uint32_t, uint32_t>& presses,
                  const std::map<uint32_t, uint32_t>& sticks, uint32_t tick) {
    // A tick without an entry reads as no press, so a button lasts one tick; a stick held longer
    // needs an entry for each tick.
    const auto pressed = presses.find(tick);
    word(rdram, main_segment::player_presses) = pressed == presses.end() ? 0 : pressed->second << (8 * port);
    const auto stick = sticks.find(tick);
    hold_stick(rdram, stick == sticks.end() ? centred : stick->second);
}

} // namespace path_test
