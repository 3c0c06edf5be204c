// The play editor's words in console RAM and the layout of the play record
// it keeps: the records live in the main segment's memory, so they outlive
// every reload of the overlay and are what the Controller Pak stores.
#pragma once

#include <cstdint>

namespace ovl_b {

// The editing player's controller port; every input loop of the editor
// reads that port's byte.
inline constexpr uint32_t user_port = 0x802E0440;
// The address of the 18 play records, back to back, nine an editor side.
inline constexpr uint32_t play_slots = 0x802E1968;
// The record being edited, the slot it was copied from (-1 none), the
// editor side 0 or 1, and how many of its figures lead (role 2 or 4).
inline constexpr uint32_t play_edit_buffer = 0x802CA670;
inline constexpr uint32_t edit_slot = 0x80284494;
inline constexpr uint32_t edit_side = 0x802E04C8;
inline constexpr uint32_t play_lead_count = 0x802EFE64;
// On which side (+1 or -1, 0 none yet) the edited start point left the
// centre column; a path that crosses back over it is mirrored.
inline constexpr uint32_t centre_cross_side = 0x802EA410;

// The signed-in user's working plays (where `play_slots` points while the
// editor runs) and playbook: four pages of nine play indices and six
// further bytes, 42 bytes that a user record keeps after its plays.
inline constexpr uint32_t working_plays = 0x802DF0B0;
inline constexpr uint32_t playbook_slots = 0x802E95B8;
inline constexpr uint32_t playbook_block_size = 42;
// The user's name and PIN as typed at the sign-in: the name with zeros after
// its end, the same name with blanks (the key a user record keeps), the PIN's
// four characters and their value; the entries set the flag when the user
// backs out.
inline constexpr uint32_t user_name_entry = 0x80284480;
inline constexpr uint32_t user_name_text = 0x802CA782;
inline constexpr uint32_t user_pin_entry = 0x802E9220;
inline constexpr uint32_t user_pin_number = 0x8028448C;
inline constexpr uint32_t sign_in_cancelled = 0x8032F4E8;
// The Controller Pak port of the signed-in user and the index (0-3) of the
// user's record in the pak's file, -1 none yet.
inline constexpr uint32_t pak_choice = 0x802844C4;
inline constexpr uint32_t pak_user_slot = 0x802844C8;
inline constexpr uint32_t pak_user_records = 4;
// The pak file's four user records as read, in the overlay's BSS.
inline constexpr uint32_t pak_file_image = 0x8033BB90;

// How many play slots the editor's slot grid offers.
inline constexpr uint32_t slot_count = 0x802844A0;

// Set whenever the edited play changes.
inline constexpr uint32_t play_changed = 0x8028449C;
// The play kinds that fix a figure's start and keep their formation.
inline constexpr uint32_t short_yardage_kind = 0x10;
inline constexpr uint32_t goal_line_kind = 0x20;

// The text of a play slot without a play.
inline constexpr uint32_t empty_entry_text = 0x8033B1C8;

// The entry browser's page names, a string pointer a page.
inline constexpr uint32_t entry_page_names = 0x8032FCE0;
// How often each counted point flag (bits 0, 1, 3, 4, 5 and 6, a word
// each) occurs over the edited play's paths, and the flags of each point
// action, nine words in the overlay's data.
inline constexpr uint32_t point_flag_counts = 0x802E1950;
inline constexpr uint32_t point_flag_counters = 6;
inline constexpr uint32_t point_action_flags = 0x8032F500;

// The play test: the team slot both sides play with (negative: slot 0),
// the menu item chosen last, and one 16-byte state a side in the main
// segment's memory, which outlives the match the test runs.
inline constexpr uint32_t test_team = 0x80284490;
inline constexpr uint32_t menu_choice = 0x80284498;
namespace test_state {
inline constexpr uint32_t size = 16;
inline constexpr uint32_t opponent_play = 0x0;
inline constexpr uint32_t opponent_name = 0x4;
inline constexpr uint32_t start_value = 0x8;
inline constexpr uint32_t flags = 0xC; // byte
inline constexpr uint8_t start_value_picked = 0x01;
inline constexpr uint8_t opponent_chosen = 0x02;
} // namespace test_state

// The editor's format of one text with its size and colour.
inline constexpr uint32_t single_item_format = 0x8033B188;

// The menus: the menu in use, its records (60 bytes each) in the overlay's
// data, the button sprite and label text of each item of the menu built
// last, the buttons' places (two floats an item) and the title banners.
inline constexpr uint32_t current_menu = 0x802EA414;
inline constexpr uint32_t menu_records = 0x8032F1A0;
inline constexpr uint32_t menu_button_sprites = 0x8033BAC8;
inline constexpr uint32_t menu_label_texts = 0x80340978;
inline constexpr uint32_t menu_item_positions = 0x8032ECBC;
inline constexpr uint32_t menu_title_images = 0x8032ECB0;
namespace menu_record {
inline constexpr uint32_t size = 60;
inline constexpr uint32_t count = 0x00;
inline constexpr uint32_t cursor = 0x04;
inline constexpr uint32_t disabled = 0x08; // a word an item
inline constexpr uint32_t labels = 0x34;   // a string an item
inline constexpr uint32_t help = 0x38;     // two lines an item, the second 0 for one
inline constexpr uint32_t most_items = 11;
// A disabled word of 1 also greys the item's label.
inline constexpr uint32_t greyed = 1;
} // namespace menu_record
// The editor's menu buttons, normal and highlighted.
inline constexpr uint32_t menu_button = 0x0A0000D0;
inline constexpr uint32_t highlighted_menu_button = 0x0A0000D1;
// The menu's help lines: their text owner, and the two words before the
// string that every help or message line is printed with.
inline constexpr uint32_t help_text_owner = 0x1000;
inline constexpr uint32_t line_mode = 10;
inline constexpr uint32_t line_colour = 0xFFFFFF00;

inline constexpr uint32_t current_menu_record(uint32_t menu) { return menu_records + menu_record::size * menu; }

// A play record, 274 bytes.
namespace play_record {
inline constexpr uint32_t size = 0x112;
inline constexpr uint32_t name_line_1 = 0x00; // nine bytes each, zero-terminated
inline constexpr uint32_t name_line_2 = 0x09;
inline constexpr uint32_t name_line_size = 9;
inline constexpr uint32_t lead_figure = 0x12; // 0-6, 0xFF none
inline constexpr uint32_t flags = 0x13;       // bit 0 in use, bit 1 figure 3 starts on row 5
inline constexpr uint32_t paths = 0x14;       // seven player paths
inline constexpr uint32_t figure_flags = 0xF4; // u16 a figure
inline constexpr uint32_t roles = 0x102;
inline constexpr uint32_t code_indexes = 0x109;
inline constexpr uint32_t play_kind = 0x110;
inline constexpr uint32_t formation = 0x111;
inline constexpr uint32_t figures = 7;
} // namespace play_record

// A figure's path: eight points of u8 x, u8 y and u16 flags; point 0 is the
// start and a point whose x is 0 ends the list.
namespace player_path {
inline constexpr uint32_t size = 32;
inline constexpr uint32_t point_size = 4;
inline constexpr uint32_t points = 8;
inline constexpr uint32_t x = 0;
inline constexpr uint32_t y = 1;
inline constexpr uint32_t point_flags = 2;
} // namespace player_path

// The edit grid: columns 1-39 (0 ends a path) and rows 1-43, column 20 the
// centre.
namespace edit_grid {
inline constexpr int32_t last_column = 39;
inline constexpr int32_t last_row = 43;
inline constexpr int32_t centre_column = 20;
} // namespace edit_grid

// A direction a point may not move in.
namespace blocked {
inline constexpr uint32_t down = 1;  // y + 1
inline constexpr uint32_t up = 2;    // y - 1
inline constexpr uint32_t left = 4;  // x - 1
inline constexpr uint32_t right = 8; // x + 1
} // namespace blocked

// The play panel's drawing: what every figure's marker shows (bit 0 another
// figure is being edited, bit 1 this one), the path point under edit, and
// the segments and action boxes drawn this time, each with its count. A
// panel holds seven figures of at most seven segments each, and five action
// boxes (one a route's end): the boxes' table ends where the user's
// playbook begins, and a box past the five would be written over it.
inline constexpr uint32_t path_marker_state = 0x802BE480;
// Set while a screen edits the play over the panel (the plain markers
// then show their other picture).
inline constexpr uint32_t edit_view_flag = 0x802E0438;
inline constexpr uint32_t edited_point = 0x802EB698;
inline constexpr uint32_t path_segment_count = 0x802EADA0;
inline constexpr uint32_t path_segments = 0x802EADB0;
inline constexpr uint32_t action_box_count = 0x802EF6A8;
inline constexpr uint32_t action_boxes = 0x802E9578;
inline constexpr uint32_t panel_drawing_capacity = 49;
namespace marker_state {
inline constexpr uint32_t other_edited = 1;
inline constexpr uint32_t edited = 2;
} // namespace marker_state
namespace path_segment {
inline constexpr uint32_t size = 24;
inline constexpr uint32_t from_x = 0;
inline constexpr uint32_t from_y = 4;
inline constexpr uint32_t to_x = 8;
inline constexpr uint32_t to_y = 12;
inline constexpr uint32_t depth = 16;
inline constexpr uint32_t colour = 20;
} // namespace path_segment
// An action box: the address of its shape (four corners of two signed
// words, in grid cells), the figure, and the word the panel sets to the
// point's picture, which the blinking box uses as the lines' colour.
namespace action_box {
inline constexpr uint32_t size = 12;
inline constexpr uint32_t shape = 0;
inline constexpr uint32_t figure = 4;
inline constexpr uint32_t colour = 8;
inline constexpr uint32_t corners = 4;
} // namespace action_box
inline constexpr uint32_t action_box_capacity = (playbook_slots - action_boxes) / action_box::size;

// The panel's pictures, draw hooks and blinking processes; the name of an
// action box's draw hook.
inline constexpr uint32_t panel_owner = 0xC01;
inline constexpr uint32_t action_box_hook_name = 0x8033B22C;
inline constexpr uint32_t blink_process_id = 0x1002;
inline constexpr uint32_t editor_sprite_flags = 0x6000;
// A draw hook of the panel that runs after the canvas is started.
inline constexpr uint32_t panel_hook_flags = 0x00040100;
// A blink shows the normal picture 4 ticks and the other one 2 (the two
// counts are halved).
inline constexpr uint32_t blink_ticks = 0x00040008;

// Where a grid cell lies on screen: seven units square, cell (0, 0) at
// (224, 8).
inline constexpr float grid_left = 224.0f;
inline constexpr float grid_bottom = 8.0f;
inline constexpr float grid_cell = 7.0f;

inline constexpr uint32_t figure_path(uint32_t record, uint32_t figure) {
    return record + play_record::paths + player_path::size * figure;
}

} // namespace ovl_b
