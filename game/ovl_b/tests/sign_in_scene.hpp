// The player sign-in's scene in crafted console RAM: four panels side by
// side with their pictures, owners and entry buffers, the two character
// grids, the lines of the PIN, the texts of the screen, the pak choice
// list, the slot list and the record operations, and what the screen shows
// read back by owner.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace sign_in_test {

// The name grid: eight columns, four rows; cells 0-25 the letters, 26-29
// the digits 0-3, 30 delete, 31 end. The PIN grid: four columns, three
// rows; cells 0-8 the digits 1-9, 9 the digit 0, 10 '#', 11 delete.
inline constexpr uint32_t name_columns = 8;
inline constexpr uint32_t name_rows = 4;
inline const std::string name_cells = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123") + '\x7F' + '\x0D';
inline constexpr uint32_t pin_columns = 4;
inline constexpr uint32_t pin_rows = 3;
inline const std::string pin_cells = std::string("1234567890#") + '\x7F';
// What the entry line shows after 0 to 3 digits of the PIN.
inline const std::vector<std::string> pin_lines{"----", "*---", "**--", "***-"};

// The owners of a port's panel sprites, entry line, list texts, name line
// and messages.
inline constexpr uint32_t panel_owner(uint32_t port) { return 0x7200 + port; }
inline constexpr uint32_t entry_line_owner(uint32_t port) { return 0x7210 + port; }
inline constexpr uint32_t list_owner(uint32_t port) { return 0x7220 + port; }
inline constexpr uint32_t name_line_owner(uint32_t port) { return 0x7230 + port; }
inline constexpr uint32_t message_owner(uint32_t port) { return 0x7240 + port; }
inline float panel_x(uint32_t port) { return 64.0f + 128.0f * static_cast<float>(port); }
inline constexpr int32_t panel_y = 200;

// The panels' pictures: the question's, the name's and the PIN's plate, the
// entry frame, the answer marker's no and yes.
uint32_t question_plate(uint32_t port);
uint32_t name_plate(uint32_t port);
uint32_t pin_plate(uint32_t port);

// A port's entry buffer (60 bytes, a player record's size).
inline constexpr uint32_t entry_buffer(uint32_t port) { return 0x806E2000 + 60 * port; }

// The pak choice list's texts and owners: the choices read "P1" to "P4".
void plant_pak_list(main_test::MainConsole& console);
// Everything the screen, its panels and the record operations use, the
// pak choice list among it, the record cards' data (main segment) and the
// pak dialog's lines for every port; no key has a record index yet.
void plant_sign_in_scene(main_test::MainConsole& console);

// The key's record index for the main segment's look-up.
void give_record_index(main_test::MainConsole& console, const std::string& key, uint16_t index);

// A player record: the ten key characters, then bytes from a seed.
std::vector<uint8_t> player_record(const std::string& key, uint8_t seed);

// The pak choice list shows its lines for the port.
bool pak_list_open(uint8_t* rdram, uint32_t port);
// The panel sprites of a port showing a picture.
bool panel_shows(uint8_t* rdram, uint32_t port, uint32_t picture);

} // namespace sign_in_test
