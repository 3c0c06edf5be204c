/*
 * Fills the console's RAM with the data the tournament screens read, and turns a list of input
 * events into input words for each tick. plant_screen_data puts the overlay data down first, then
 * the screens' strings, positions, grids, starting state and hub items over it. Script stands
 * apart from the RAM: its calls append events at rising ticks, and at() later finds the event of
 * one tick and shifts it into the port's bits.
 */
#include "screen_data.hpp"

#include <string>

namespace tournament_test {

namespace {

using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t strings = 0x806E8000;
// Two integer conversions come before every text, so "PLAYER %d" takes three integers, the last of
// them for its own %d.
const std::string lead = "\x1b%dc\x1b%dc";

void place(uint8_t* rdram, uint32_t address, float x, float y, float z) {
    single(rdram, address) = x;
    single(rdram, address + 4) = y;
    single(rdram, address + 8) = z;
}

} // namespace

void plant_screen_data(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    plant_overlay_data(ram);
    // A string must end before the next address used here or in texts. With the eight characters
    // of lead and a terminator, "COUNT ?" takes all 16 bytes from 0x802F4B0C to the start of "%d
    // IN".
    const std::map<uint32_t, std::string> formats{
        {0x802F497C, lead + "CUP SETUP"}, {0x802F4998, lead + "PLAYER %d"}, {0x802F49C4, lead + "NAME IT"},
        {0x802F49D8, lead + "PLEASE"},    {0x802F49FC, lead + "%s"},        {0x802F4A30, lead + "HOW MANY"},
        {0x802F4A44, lead + "PLAY"},      {0x802F4A54, lead + "%s"},        {0x802F4A90, lead + "SINGLE"},
        {0x802F4AA0, lead + "SERIES"},    {0x802F4AE8, lead + "RENAME"},    {0x802F4AFC, lead + "?"},
        {0x802F4B0C, lead + "COUNT ?"},   {0x802F4B1C, lead + "%d IN"},     {0x802F4B50, lead + "BRACKET"},
        {0x802F4B64, lead + "ROUND %d"},  {0x802F4B84, lead + "%s"},        {0x802F4B98, lead + "-"},
        {0x802F4BA8, lead + "%s"},        {0x802F4BC8, lead + "PLAYER %d"}, {0x802F4BF4, lead + "NONE"},
        {0x802F4C14, lead + "NONE"},      {0x802F4C30, lead + "--"},
    };
    for (const auto& [address, text] : formats)
        ram.write_string(address, text);
    const std::map<uint32_t, std::string> texts{
        {0x802F4970, "IDLE"}, {0x802F49B8, "HELP"}, {0x802F49E8, "RELOAD"}, {0x802F4B38, "CONFIRM"},
        {0x802F4B44, "BACK"}, {0x802F4B90, "BACK"}, {0x802F4BB4, "NEXT"},   {0x802F4BC0, "BACK"},
        {0x802F4BE8, "%.0f"}, {0x802F4C08, "%.0f"}, {0x802F4C28, "%.1f"},   {0x802F49F4, "......"},
    };
    for (const auto& [address, text] : texts)
        ram.write_string(address, text);

    // The tables from here to the name grid adjoin: three rows of 12 bytes end at 0x802F4390,
    // where the ready games begin, so a fourth row would run into them.
    for (uint32_t row = 0; row < 3; ++row)
        place(rdram, 0x802F436C + 12 * row, row_x, row_y(row), 50.0f);
    place(rdram, 0x802F43F0, 100.5f, 100.5f, 60.0f);
    for (uint32_t game = 0; game < 4; ++game)
        for (uint32_t side = 0; side < 2; ++side)
            place(rdram, 0x802F4390 + 24 * game + 12 * side, 150.0f, ready_y(game, side), 40.0f);
    for (uint32_t item = 0; item < 4; ++item)
        place(rdram, 0x802F44DC + 12 * item, 380.0f, item_y(item), 40.0f);
    for (uint32_t cell = 0; cell < 32; ++cell) {
        ram.write_byte(0x802F43FC + cell, static_cast<uint8_t>(cell < 26 ? 'A' + cell : '0' + (cell - 26)));
        word(rdram, 0x802F441C + 4 * cell) = name_grid_images + cell;
    }
    for (uint32_t index = 1; index <= 7; ++index) {
        // Index 1 gives '2' and index 7 gives '8'; index 0 is not written here.
        ram.write_byte(0x802F44CC + index, static_cast<uint8_t>('1' + index));
        word(rdram, 0x802F449C + 4 * index) = name_grid_images + index;
    }
    word(rdram, 0x802F44D8) = 0;
    // The hub's items: the second has two lines.
    const std::vector<std::string> lines{"RENAME", "RESEAT", "ENTRANTS", "SHUFFLE", "START"};
    for (uint32_t i = 0; i < lines.size(); ++i)
        ram.write_string(strings + 16 * i, lines[i]);
    // Two words make one item, and a zero stands for no second line: RESEAT and ENTRANTS share the
    // second item.
    const std::vector<uint32_t> items{strings, 0, strings + 16, strings + 32, strings + 48, 0, strings + 64, 0};
    ram.write_words(0x802F4518, items);
}

Script& Script::operator()(Input::Kind kind, uint32_t value, uint32_t times) {
    for (uint32_t i = 0; i < times; ++i) {
        events_[next_] = {kind, value};
        // Two directions and a button from a new script fall on ticks 10, 14 and 18, and end() is
        // then 58.
        next_ += kind == Input::button ? 40 : 4;
    }
    return *this;
}

std::pair<uint32_t, uint32_t> Script::at(uint32_t tick) const {
    const auto found = events_.find(tick);
    if (found == events_.end())
        return {0, 0};
    const Input& input = found->second;
    const uint32_t shift = 8 * port;
    switch (input.kind) {
    case Input::held:
        return {input.value << shift, 0};
    case Input::direction:
        return {0, input.value << shift};
    case Input::button:
        // Buttons sit four bits above the directions: on port 1, confirm becomes 0x1000, while the
        // direction up becomes 0x100.
        return {0, (input.value << 4) << shift};
    }
    return {0, 0};
}

} // namespace tournament_test
