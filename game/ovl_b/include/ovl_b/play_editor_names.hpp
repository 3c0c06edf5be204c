// The play editor's words in console RAM and the layout of the play record
// it keeps: the records live in the main segment's memory, so they outlive
// every reload of the overlay and are what the Controller Pak stores.
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_b {

// The play records the main segment builds, which the test menu runs.
using main_segment::own_play_records;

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
inline constexpr uint32_t lead_figure = 0x12;  // 0-6, 0xFF none
inline constexpr uint32_t flags = 0x13;        // bit 0 in use, bit 1 figure 3 starts on row 5
inline constexpr uint32_t paths = 0x14;        // seven player paths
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

// The layout the play editor's small choice screens share.
namespace choice_screen {
inline constexpr uint32_t header_lines = 0x8032F990; // two string pointers
} // namespace choice_screen

// Copying and deleting plays.
inline constexpr uint32_t copy_source_help = 0x8032EFB8;
inline constexpr uint32_t copy_destination_help = 0x8032EFC0;
inline constexpr uint32_t delete_help = 0x8032EFC8;
inline constexpr uint32_t copy_and_delete_replace_question = 0x8032FA50;
inline constexpr uint32_t copy_and_delete_delete_question = 0x8032FA68;

// Cells of the edit grid.
// The overlay's four steps of the label search, (dx, dy) words each, in the
// order the spiral turns.
inline constexpr uint32_t spiral_steps = 0x8033B234;

// The play editor's entry from the main segment's menu.
inline constexpr uint32_t editor_entry_port_records = 0x802EA0F0;

// One figure of the edited play on the panel.
// Marker pictures of three image ids each (normal, blinking, dimmed): the
// figures of role 2 by figure, the others by their place after the leads.
inline constexpr uint32_t role_two_markers = 0x8032F8A0;
inline constexpr uint32_t other_markers = 0x8032F7F8;
// Point pictures by the lowest of the point's flag bits 0-13 (entry 0 for
// none), and the box shapes by the lowest of the next point's bits 0-10.
inline constexpr uint32_t point_pictures = 0x8032F738;
inline constexpr uint32_t action_shapes = 0x8032FC44;
inline constexpr uint32_t marker_blink_name = 0x8033B214;
inline constexpr uint32_t segment_hook_name = 0x8033B21C;
inline constexpr uint32_t box_blink_name = 0x8033B224;

// The formation picker.
inline constexpr uint32_t formation_picker_replace_question = 0x8032F9F4;

// A formation written into the edited play.
// The side's formations: seven to choose on offense (and two more that
// the goal-line and short-yardage kinds use), six on defense.
inline constexpr uint32_t offense_formations = 0x8032FA94;
inline constexpr uint32_t defense_formations = 0x8032FAB8;

// The play editor's main menu.
inline constexpr uint32_t main_help = 0x8032F8F8;

// The play editor's menus built from their records.
inline constexpr uint32_t label_format = 0x8033B370;

// The panel behind the play editor's entry screens.
// Two words a message: its two lines' texts, in the overlay's data.
inline constexpr uint32_t message_table = 0x8032F4EC;

// The play's two-line name typed on a grid of 32 cells.
inline constexpr uint32_t initial_entry = 0x8033B144;
// The character of cell number n (cell + 1) is at this address + n.
inline constexpr uint32_t characters = 0x8032F6DB;
inline constexpr uint32_t cell_pictures = 0x8032F65C;
inline constexpr uint32_t rename_question = 0x8032FA0C;

// The box over which the play editor's Controller Pak screens print their lines (the save.
namespace pak_box {
// The lines the screens share: work on the pak going on (two), and the
// outcome's first line with the second of a stored record.
inline constexpr uint32_t working_line = 0x8033B254;
inline constexpr uint32_t working_second_line = 0x8033B274;
inline constexpr uint32_t outcome_line = 0x8033B024;
inline constexpr uint32_t stored_line = 0x8033B034;
} // namespace pak_box

// The play editor's look-up of a signing-in user on the chosen Controller Pak.
inline constexpr uint32_t no_pak_line = 0x8033AFCC;
inline constexpr uint32_t no_pak_second_line = 0x8033AFE4;
inline constexpr uint32_t reading_line = 0x8033AFF8;
inline constexpr uint32_t reading_second_line = 0x8033B010;

// The path editor of one figure.
inline constexpr uint32_t erase_question = 0x8032F9B8;
inline constexpr uint32_t start_caption = 0x8032F998;
inline constexpr uint32_t path_caption = 0x8032F9A0;

// The play kind picker.
inline constexpr uint32_t offense_kinds = 0x8032FAD4;
inline constexpr uint32_t defense_kinds = 0x8032FADC;
inline constexpr uint32_t play_kind_picker_replace_question = 0x8032F9DC;

// The panel that shows the play being edited.
inline constexpr uint32_t play_panel_title_format = 0x8033B204;
inline constexpr uint32_t no_play_prompt = 0x8033B1DC;
inline constexpr uint32_t no_play_prompt_in_menu = 0x8033B1E8;
inline constexpr uint32_t canvas_hook_name = 0x8033B20C;

// The signed-in user's plays and playbook read again from the user's record in the Controller Pak file.
inline constexpr uint32_t loaded_line = 0x8033B328;
inline constexpr uint32_t failed_line = 0x8033B33C;

// The play editor's two ways to save.
inline constexpr uint32_t save_question = 0x8032FA34;

// The offense and defense play menus.
// Set on entry: the first pass takes the cursor's item without a press.
inline constexpr uint32_t auto_choose = 0x802E0444;

// The playbook page's drawing.
inline constexpr uint32_t play_name_buffer = 0x8033BA88;
inline constexpr uint32_t empty_custom_text = 0x8033B410;
inline constexpr uint32_t name_separator = 0x8033ADD4;

// The playbook page screen.
// While the grid is shown the cursor's slot; while the list is shown the
// play offered. The slot's play when its list opened.
inline constexpr uint32_t playbook_cursor = 0x8032FC94;
inline constexpr uint32_t playbook_saved_play = 0x8033BA9C;
inline constexpr uint32_t grid_titles = 0x8032FC7C; // one or two string pointers
inline constexpr uint32_t list_titles = 0x8032FC88; // one or two string pointers
inline constexpr uint32_t cancelled_text = 0x8033B42C;

// The point action menu.
inline constexpr uint32_t row_icons = 0x8032EDA0; // normal, greyed: 8 bytes an entry
inline constexpr uint32_t digit_images = 0x8032F8E8;
inline constexpr uint32_t point_action_menu_instructions = 0x8032F620;
inline constexpr uint32_t help_texts = 0x8032F92C;

// The signed-in user's work written back as a user record.
inline constexpr uint32_t writing_line = 0x8033B34C;
inline constexpr uint32_t written_line = 0x8033B360;

// The route-end action picker.
// The point flags of each action.
inline constexpr uint32_t action_flags = 0x8032F53C;
inline constexpr uint32_t route_end_picker_title_lines = 0x8032F5F8;

// The play editor's save screen.
inline constexpr uint32_t list_title = 0x8033B280;
inline constexpr uint32_t empty_record_text = 0x8033B2A0;

// The play slot grid.
inline constexpr uint32_t slot_cursor = 0x8032FC74;
inline constexpr uint32_t slot_cursor_prev = 0x8033BA80;

// The stick's steps over the edit grid.
namespace stick_steps {
inline constexpr uint32_t angles = 0x80283C6C;
} // namespace stick_steps

// The play test's start value.
// The value picked last, in the overlay's data; 0 (none yet) and 98 both
// mean the top row. Row 0 is 98, row k 100 - 10k.
inline constexpr uint32_t last_start_value = 0x8032FC78;
inline constexpr uint32_t test_panel_title_lines = 0x8032F5F0;
inline constexpr uint32_t test_panel_number_format = 0x8033B378;

} // namespace ovl_b
