/*
 * Writes into console RAM the tables, texts, pictures and owners that the sign-in screen reads,
 * and finds out what the screen shows from the sprites and texts tagged with those owners. Each
 * port gets its own owner numbers and plate pictures, which is what lets panel_shows and
 * pak_list_open tell the panels and their stages apart. plant_sign_in_scene has to run before
 * give_record_index, because it empties the table that the latter fills.
 */
#include "sign_in_scene.hpp"

#include "menu_scene.hpp"
#include "pak_dialog_pages.hpp"
#include "play_editor_scene.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>

#include <utility>

namespace sign_in_test {

using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

namespace {

// The tables lie back to back: 4 ports of 32 words take 0x200 bytes and end where pin_pictures
// begins. A larger grid would need these addresses moved.
constexpr uint32_t name_pictures = 0x806E8000; // 32 a port
constexpr uint32_t pin_pictures = 0x806E8200;  // 12 a port
constexpr uint32_t pin_line_texts = 0x806E8400;
// 41 rows of 12 bytes: ten key characters, then the record index as a halfword at offset 10. A row
// whose first word is zero counts as free.
constexpr uint32_t key_values = 0x80282C6C;

} // namespace

// Picture numbers must stay distinct between uses, since a stage is recognised by its plate alone:
// 0-11 are the plates, 12-23 the frames and answer markers, 24-51 the grid cells, 52 and 53 the
// animations.
uint32_t question_plate(uint32_t port) { return picture(port); }
uint32_t name_plate(uint32_t port) { return picture(4 + port); }
uint32_t pin_plate(uint32_t port) { return picture(8 + port); }

void plant_pak_list(main_test::MainConsole& console) {
    const std::pair<uint32_t, const char*> lines[] = {
        {0x80338DF4, "PAK"}, {0x80338D2C, "PLEASE"}, {0x80338E28, "CHOOSE"}, {0x80338E38, "P1"},
        {0x80338E44, "P2"},  {0x80338E50, "P3"},     {0x80338E5C, "P4"}};
    for (const auto& [address, text] : lines)
        console.ram().write_string(address, text);
    for (uint32_t port = 0; port < 4; ++port)
        word(console.rdram(), 0x8032DAD0 + 4 * port) = list_owner(port);
}

void plant_sign_in_scene(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    screen_test::plant_record_cards(console);
    // The cards' player A stays a saved record; no port has signed in.
    ram.write_bytes(screen_test::port_buffers, std::vector<uint8_t>(4 * 60, 0));
    plant_pak_list(console);
    const std::pair<uint32_t, const char*> lines[] = {
        {0x80338C70, "SIGN IN"}, {0x80338D18, "WORKING"}, {0x80338D40, "WT"},      {0x80338D4C, "TAKEN"},
        {0x80338D5C, "NAME"},    {0x80338D6C, "GONE"},    {0x80338D7C, "SAVING"},  {0x80338D90, "SAVED"},
        {0x80338DA0, "DONE"},    {0x80338DB4, "WELCOME"}, {0x80338DC4, "NO USER"}, {0x80338DD8, "TRY"},
        {0x80338DE4, "AGAIN"},   {0x80338E04, "SLOTS"},   {0x80338E18, "EMPTY"}};
    for (const auto& [address, text] : lines)
        ram.write_string(address, text);
    ram.write_string(0x80338CB4, "\x1b%dc\x1b%dc%s");
    // The format string before it takes 11 bytes with its terminator, 0x80338CB4 to 0x80338CBE, so
    // this word does not touch it. The height is stored as an integer, while the panels' x
    // positions are floats.
    word(rdram, 0x80338CC0) = static_cast<uint32_t>(panel_y);

    ram.write_words(0x8032DAE8, std::vector<uint32_t>{name_columns, name_rows, pin_columns, pin_rows});
    // Written as bytes without a terminator, because the tables adjoin: 32 name cells end at
    // 0x8032DB20, where the PIN cells start, and those 12 end at 0x8032DB2C, where the line
    // pointers start.
    ram.write_bytes(0x8032DB00, std::vector<uint8_t>(name_cells.begin(), name_cells.end()));
    ram.write_bytes(0x8032DB20, std::vector<uint8_t>(pin_cells.begin(), pin_cells.end()));
    // Four characters and a terminator fit the 8-byte step; the game's table gets only the
    // pointers, indexed by the number of digits typed.
    for (uint32_t k = 0; k < pin_lines.size(); ++k) {
        ram.write_string(pin_line_texts + 8 * k, pin_lines[k]);
        word(rdram, 0x8032DB2C + 4 * k) = pin_line_texts + 8 * k;
    }

    word(rdram, 0x8032DE60) = 0x8032DB80;
    word(rdram, 0x8032DE64) = name_pictures;
    word(rdram, 0x8032DE68) = pin_pictures;
    for (uint32_t port = 0; port < 4; ++port) {
        single(rdram, main_segment::port_text_x + 4 * port) = panel_x(port);
        word(rdram, 0x8032DB50 + 4 * port) = question_plate(port);
        word(rdram, 0x8032DB60 + 4 * port) = name_plate(port);
        word(rdram, 0x8032DB70 + 4 * port) = pin_plate(port);
        word(rdram, 0x8032DAB0 + 4 * port) = picture(12 + port);
        // Two words a port, hence the step of 8: port 3 gets pictures 22 and 23, the last before
        // the grid cells' pictures.
        word(rdram, 0x8032DB80 + 8 * port) = picture(16 + 2 * port);
        word(rdram, 0x8032DB80 + 8 * port + 4) = picture(17 + 2 * port);
        // Cells 16 apart share a picture, and so do all four ports: cells 0 and 16 both show
        // picture 24. A cell's picture therefore does not identify its letter.
        for (uint32_t cell = 0; cell < 32; ++cell)
            word(rdram, name_pictures + 4 * (32 * port + cell)) = picture(24 + cell % 16);
        for (uint32_t cell = 0; cell < 12; ++cell)
            word(rdram, pin_pictures + 4 * (12 * port + cell)) = picture(40 + cell);
        word(rdram, 0x8032DE6C + 4 * port) = panel_owner(port);
        word(rdram, 0x8032DAC0 + 4 * port) = entry_line_owner(port);
        word(rdram, main_segment::port_name_owners + 4 * port) = name_line_owner(port);
        word(rdram, main_segment::port_text_owners + 4 * port) = message_owner(port);
        word(rdram, main_segment::slot_status + 4 * port) = entry_buffer(port);
        word(rdram, main_segment::slot_play_stats + 4 * port) = 0x806E8600 + 0x80 * port;
        // Eight bytes a port: port 3's text starts at 0x80338CAC and its slot ends at 0x80338CB4,
        // where the format string begins, so a text may have seven characters at most.
        ram.write_string(0x80338C94 + 8 * port, "PANEL");
        pak_dialog_test::plant(ram, port);
    }
    // The answer's animations and the typed cell's burst.
    for (uint32_t k = 0; k < 88; ++k)
        word(rdram, 0x802841B8 + 4 * k) = picture(52);
    for (uint32_t k = 0; k < 8; ++k)
        word(rdram, main_segment::burst_frames + 4 * k) = picture(53);
    // Zeroing marks every row free for give_record_index.
    ram.write_bytes(key_values, std::vector<uint8_t>(41 * 12, 0));
}

// Takes the first free row without looking for the key, so the same key given twice fills two
// rows; once all 41 are taken nothing is written. The key must be ten characters, as the index
// goes right behind it: "DAN   7701" with index 9 fills bytes 0-9 and puts 9 at offset 10.
void give_record_index(main_test::MainConsole& console, const std::string& key, uint16_t index) {
    for (uint32_t row = 0; row < 41; ++row) {
        const uint32_t at = key_values + 12 * row;
        if (word(console.rdram(), at) != 0)
            continue;
        console.ram().write_bytes(at, std::vector<uint8_t>(key.begin(), key.end()));
        dideve::memory::half(console.rdram(), at + 10) = index;
        return;
    }
}

// The key replaces the first ten bytes of the pattern, so the seed shows only from offset 10 on;
// the key must not be longer than the 60-byte record.
std::vector<uint8_t> player_record(const std::string& key, uint8_t seed) {
    std::vector<uint8_t> record = play_editor_test::byte_pattern(60, seed);
    std::copy(key.begin(), key.end(), record.begin());
    return record;
}

// Looks for the first choice's own text, so another text under the same owner does not count as an
// open list.
bool pak_list_open(uint8_t* rdram, uint32_t port) {
    for (const menu_test::Text& text : menu_test::texts_of(rdram, list_owner(port)))
        if (text.string == "P1")
            return true;
    return false;
}

// True as soon as one of the port's panel sprites shows the picture, whatever else the panel
// draws.
bool panel_shows(uint8_t* rdram, uint32_t port, uint32_t picture_id) {
    for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram, panel_owner(port)))
        if (play_editor_test::shown_picture(rdram, sprite) == picture_id)
            return true;
    return false;
}

} // namespace sign_in_test
