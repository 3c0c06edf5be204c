// The words of console RAM that the player sign-in and the player record
// operations share, beyond those the resident segments name (the ports'
// entry buffers, name-line owners and record indices, the loaded records).
// The tables in the overlay's data come from its image at every load.
#pragma once

#include <cstdint>

namespace ovl_b {

// The record operation of this sign-in run: 1 store, 2 sign in, 3 the play
// editor's user.
inline constexpr uint32_t sign_in_mode = 0x8032DE7C;
namespace sign_in_operation {
inline constexpr uint32_t store = 1;
inline constexpr uint32_t sign_in = 2;
inline constexpr uint32_t user = 3;
} // namespace sign_in_operation

// The panels: y (an integer word) and, a word a port, the plate's pictures
// of the question, the name and the PIN, the entry frame's picture, the
// answer marker's two pictures (two words a port: no, yes), the owner of
// the panel's sprites, and the text owners of the entry line and of the
// panel's other texts. The panels' x are main_segment::port_text_x.
inline constexpr uint32_t panel_y = 0x80338CC0;
inline constexpr uint32_t question_plates = 0x8032DB50;
inline constexpr uint32_t name_plates = 0x8032DB60;
inline constexpr uint32_t pin_plates = 0x8032DB70;
inline constexpr uint32_t entry_frames = 0x8032DAB0;
inline constexpr uint32_t answer_markers = 0x8032DB80;
inline constexpr uint32_t panel_owners = 0x8032DE6C;
inline constexpr uint32_t entry_line_owners = 0x8032DAC0;
inline constexpr uint32_t panel_text_owners = 0x8032DAD0;

// The picture lists a panel sprite takes its pictures from, one a stage:
// the question's markers, the name grid's and the PIN grid's.
inline constexpr uint32_t stage_pictures = 0x8032DE60;
namespace sign_in_stage {
inline constexpr uint32_t question = 0;
inline constexpr uint32_t name = 1;
inline constexpr uint32_t pin = 2;
inline constexpr uint32_t count = 3;
} // namespace sign_in_stage

// The character grids: columns and rows (words) and their cells, a byte a
// cell row by row. The delete cell takes back a character and the end cell
// ends a short name.
inline constexpr uint32_t name_grid_columns = 0x8032DAE8;
inline constexpr uint32_t name_grid_rows = 0x8032DAEC;
inline constexpr uint32_t name_grid_cells = 0x8032DB00;
inline constexpr uint32_t pin_grid_columns = 0x8032DAF0;
inline constexpr uint32_t pin_grid_rows = 0x8032DAF4;
inline constexpr uint32_t pin_grid_cells = 0x8032DB20;
inline constexpr uint8_t delete_cell = 0x7F;
inline constexpr uint8_t end_cell = 0x0D;

// What the entry line shows after 0 to 3 digits of the PIN: the digits
// themselves are never shown.
inline constexpr uint32_t pin_lines = 0x8032DB2C;
// The format the entry line and the slot list's names print a string with.
inline constexpr uint32_t string_line_format = 0x80338CB4;

// The title line's text while the panels enter names; the first panel
// done with its entry takes it away.
inline constexpr uint32_t sign_in_title = 0x8033BAFC;

// An entry buffer: the name, then the PIN, in a player record's place.
namespace entry {
inline constexpr uint32_t name = 0;
inline constexpr uint32_t name_size = 6;
inline constexpr uint32_t pin = 6;
inline constexpr uint32_t pin_size = 4;
inline constexpr uint32_t key_size = 10;
inline constexpr uint8_t unset = '-';
} // namespace entry

// The record file of a Controller Pak: sixteen player records, each with a
// 36-byte directory entry beside it.
inline constexpr uint32_t pak_records = 16;
inline constexpr uint32_t pak_record_file_size = 0x3C0;
inline constexpr uint32_t pak_record_entry_size = 36;
inline constexpr uint32_t pak_record_entries_size = pak_records * pak_record_entry_size;

// The list of a Controller Pak record file's sixteen slots.
inline constexpr uint32_t record_slot_list_heading = 0x80338DF4;
inline constexpr uint32_t subheading = 0x80338E04;
inline constexpr uint32_t empty_format = 0x80338E18;

// The player sign-in screen.
inline constexpr uint32_t sign_in_screen_title_format = 0x80338C70;
inline constexpr uint32_t panel_names = 0x80338C94; // eight bytes a port
inline constexpr uint32_t panel_entry = 0x802F5C2C;

} // namespace ovl_b
