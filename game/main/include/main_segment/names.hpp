// Console addresses of the main segment's shared words, records and game
// data, one name each, and the layouts of its records. Game code uses these
// names, never bare addresses.
#pragma once

#include <boot/names.hpp>

#include <cstdint>

namespace main_segment {

// Per slot: whether its side plays its own custom playbook (a word), and
// the address of its play statistics record.
inline constexpr uint32_t slot_own_plays = 0x802EA57C;
inline constexpr uint32_t slot_play_stats = 0x80283D40;
// The controller glyph rows' tags, a word a row.
inline constexpr uint32_t glyph_row_tags = 0x8028BEB0;
// The match overlay's play and formation tables (18 and 45 words).
inline constexpr uint32_t match_play_table = 0x80336C8C;
inline constexpr uint32_t match_formation_table = 0x80336B24;

// Process manager: counters of the retrace hook and the dispatcher's words.
inline constexpr uint32_t retraces_pending = 0x802A9B50;
inline constexpr uint32_t retrace_count = 0x802A9B54;
inline constexpr uint32_t seconds_count = 0x802A9B58;
inline constexpr uint32_t retrace_toggle = 0x802A9B5C;
inline constexpr uint32_t retraces_per_frame = 0x802A9B60;
inline constexpr uint32_t display_enabled = 0x802A9B6C;
inline constexpr uint32_t frame_buffer_index = 0x802A9B70;
inline constexpr uint32_t frame_step = 0x802A9B74;
inline constexpr uint32_t process_list = 0x802A9B80;
inline constexpr uint32_t process_free_list = 0x802A9B84;
using boot::process_current;
inline constexpr uint32_t process_resort = 0x802A9B8C;
inline constexpr uint32_t process_alloc_mode = 0x802A9B90;
inline constexpr uint32_t frame_hooks_pre = 0x802A9BA0;
inline constexpr uint32_t frame_hooks_post = 0x802A9BA4;
inline constexpr uint32_t noted_word = 0x802A9BB0;
inline constexpr uint32_t runaway_format = 0x802ACCAC;
inline constexpr uint32_t default_process_name = 0x802ACCD8;
// The routines that put the running process to sleep (a0 ticks; boot names
// it, since boot calls it) and that draw a random number below a0.
using boot::process_sleep_routine;
inline constexpr uint32_t random_below_routine = 0x8027B950;

// Process record, 0x1E0 bytes from the game heap.
namespace process {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t prev = 0x04;
inline constexpr uint32_t stack_top = 0x08;
inline constexpr uint32_t sleep = 0x0C; // s16; bit 15 = suspended
inline constexpr uint32_t spare_half = 0x0E;
inline constexpr uint32_t stack = 0x10;
inline constexpr uint32_t on_kill = 0x14;
inline constexpr uint32_t id = 0x18;
inline constexpr uint32_t name = 0x1C;
inline constexpr uint32_t name_size = 8;
inline constexpr uint32_t entry = 0x24;
using boot::process::priority;
using boot::process::thread;
inline constexpr uint32_t thread_size = 0x1B0;
inline constexpr uint32_t thread_saved_pc = thread + 0x11C;
inline constexpr uint32_t size = 0x1E0;
} // namespace process

// Frame hook node, 8 bytes: next, function.
namespace frame_hook {
inline constexpr uint32_t next = 0x0;
inline constexpr uint32_t function = 0x4;
inline constexpr uint32_t size = 0x8;
} // namespace frame_hook

// Random numbers and the fade state.
inline constexpr uint32_t fade_level = 0x802AA0E0;
inline constexpr uint32_t fade_target = 0x802AA0E4;
inline constexpr uint32_t fade_step = 0x802AA0E8;
inline constexpr uint32_t fade_frames = 0x802AA0EC;
inline constexpr uint32_t fade_done = 0x802AA0F0;

// Sound banks.
inline constexpr uint32_t sound_bank_base = 0x802AA100;
inline constexpr uint32_t sound_bank_number = 0x802AA104;
inline constexpr uint32_t sound_banks = 0x802AA108;
inline constexpr uint32_t sound_off = 0x802AA10C;
inline constexpr uint32_t sound_muted = 0x802AA110;
inline constexpr uint32_t music_missing_format = 0x802ACE14;

// Sound bank record, 0x34 bytes, doubly linked in load order.
namespace sound_bank {
inline constexpr uint32_t name = 0x00;
inline constexpr uint32_t name_size = 20;
inline constexpr uint32_t prev = 0x14;
inline constexpr uint32_t next = 0x18;
inline constexpr uint32_t base = 0x1C;
inline constexpr uint32_t base_after = 0x20;
inline constexpr uint32_t zero = 0x24;
inline constexpr uint32_t first_number = 0x28;
inline constexpr uint32_t number_after = 0x2C;
inline constexpr uint32_t handle = 0x30;
inline constexpr uint32_t size = 0x34;
} // namespace sound_bank

// Sprite lists.
inline constexpr uint32_t sprite_free_nodes = 0x802A9C28;
inline constexpr uint32_t sprite_matrices = 0x802BD140; // five 4x4 float matrices
inline constexpr uint32_t sprite_matrix_count = 5;

// Sprite list node, 16 bytes; a node and its record form a 228-byte cell.
namespace sprite_node {
inline constexpr uint32_t next = 0x0;
inline constexpr uint32_t prev = 0x4;
inline constexpr uint32_t record = 0x8;
inline constexpr uint32_t flags = 0xC;
inline constexpr uint32_t moving = 0x1;
inline constexpr uint32_t hidden = 0x2;
inline constexpr uint32_t size = 0x10;
inline constexpr uint32_t cell_size = 228;
inline constexpr uint32_t cells_per_block = 16;
} // namespace sprite_node

// Sprite record, 212 bytes.
namespace sprite {
inline constexpr uint32_t data = 0x00;
inline constexpr uint32_t tag = 0x04;
inline constexpr uint32_t flags = 0x08;
inline constexpr uint32_t in_depth_list = 0x20;
inline constexpr uint32_t owns_data = 0x100;
inline constexpr uint32_t image = 0x0C;
inline constexpr uint32_t node = 0x10;
inline constexpr uint32_t unit_a = 0x1C;
inline constexpr uint32_t unit_b = 0x20;
inline constexpr uint32_t x = 0x24;
inline constexpr uint32_t y = 0x28;
inline constexpr uint32_t z = 0x2C;
inline constexpr uint32_t scale_x = 0x54;
inline constexpr uint32_t scale_y = 0x58;
inline constexpr uint32_t target_mask = 0x84;
inline constexpr uint32_t target_callback = 0x88;
inline constexpr uint32_t extension_address = 0x90;
inline constexpr uint32_t extension = 0x94; // marker
inline constexpr uint32_t extension_size = 40;
inline constexpr uint32_t extension_marker = 0x01020304;
inline constexpr uint32_t source_kind = 0x98;
inline constexpr uint32_t source_word = 0x9C;
inline constexpr uint32_t source_id = 0xA0;
inline constexpr uint32_t image_width = 0xA4; // s16, then height, anchor x and y
inline constexpr uint32_t image_height = 0xA6;
inline constexpr uint32_t anchor_x = 0xA8;
inline constexpr uint32_t anchor_y = 0xAA;
inline constexpr uint32_t crop = 0xB2; // four s16: left, top, right, bottom
inline constexpr uint32_t render_bytes = 0xBC;
inline constexpr uint32_t blend_byte = 0xBC;
inline constexpr uint32_t transparency_byte = 0xC0;
inline constexpr uint32_t render_parameter = 0xC4;
inline constexpr uint32_t colour = 0xD0;
inline constexpr uint32_t size = 212;
// Channel k: value, velocity and target, in channel order (x, y, z, three
// further values, scale x, scale y).
inline constexpr uint32_t channel_values[8] = {0x24, 0x28, 0x2C, 0x3C, 0x40, 0x44, 0x54, 0x58};
inline constexpr uint32_t channel_velocities[8] = {0x64, 0x68, 0x6C, 0x70, 0x74, 0x78, 0x7C, 0x80};
inline constexpr uint32_t channel_targets[8] = {0x30, 0x34, 0x38, 0x48, 0x4C, 0x50, 0x5C, 0x60};
} // namespace sprite

// Text printing: the text state. The block from text_state to the font word
// is copied into every text record.
inline constexpr uint32_t font_value = 0x802A9C50;
inline constexpr uint32_t text_owner = 0x802A9C54;
inline constexpr uint32_t text_glyph_step = 0x802A9C58;
inline constexpr uint32_t text_list = 0x802A9C5C;
inline constexpr uint32_t text_x = 0x802A9C60;
inline constexpr uint32_t text_state_size = 56;
inline constexpr uint32_t text_y = 0x802A9C64;
inline constexpr uint32_t text_z = 0x802A9C68;
inline constexpr uint32_t text_scale_y = 0x802A9C6C;
inline constexpr uint32_t text_scale_x = 0x802A9C70;
inline constexpr uint32_t text_colour = 0x802A9C74;
inline constexpr uint32_t text_render_parameter = 0x802A9C78;
inline constexpr uint32_t text_state_word = 0x802A9C7C;
inline constexpr uint32_t text_transparency = 0x802A9C80;
inline constexpr uint32_t text_justification = 0x802A9C84;
inline constexpr uint32_t text_font = 0x802A9C94;
inline constexpr uint32_t font_list = 0x802A9C30;
// The printer's calls: the place of the next text (a0 x, a1 y, a2 z), its
// font (a0 the font id) and its owner (a0), the deletion of an owner's texts
// (a0 the owner) and the print of a format (v0 the text handle).
inline constexpr uint32_t text_place_routine = 0x80279670;
inline constexpr uint32_t text_font_routine = 0x802796A4;
inline constexpr uint32_t text_owner_routine = 0x80279748;
inline constexpr uint32_t text_delete_routine = 0x8027A010;
inline constexpr uint32_t text_print_routine = 0x8027A374;
inline constexpr uint32_t text_buffer = 0x802BD288;
inline constexpr uint32_t text_buffer_size = 256;
inline constexpr uint32_t text_sprite = 0x802BD388;
inline constexpr uint32_t star_format = 0x802ACDAC;
inline constexpr uint32_t percent_text = 0x802ACDB0;
inline constexpr uint32_t unknown_conversion_message = 0x802ACDB4;
// The routine that gives a text record another colour.
inline constexpr uint32_t text_recolour_routine = 0x8027A808;

// Text record, 200 bytes.
namespace text {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t prev = 0x04;
inline constexpr uint32_t width = 0x08; // float
inline constexpr uint32_t owner = 0x0C;
inline constexpr uint32_t string = 0x10;
inline constexpr uint32_t string_size = 128;
inline constexpr uint32_t state = 0x90;
inline constexpr uint32_t size = 200;
} // namespace text

// Font record, 24 bytes.
namespace font {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t prev = 0x04;
inline constexpr uint32_t id = 0x08;
inline constexpr uint32_t image_count = 0x0C;
inline constexpr uint32_t sheet = 0x10;
inline constexpr uint32_t descriptor = 0x14;
inline constexpr uint32_t size = 24;
} // namespace font

// Font descriptor, game data.
namespace font_descriptor {
inline constexpr uint32_t highest_glyph = 0x00;
inline constexpr uint32_t first_code = 0x04;
inline constexpr uint32_t line_height = 0x0C;
inline constexpr uint32_t space_advance = 0x10;
inline constexpr uint32_t letter_spacing = 0x14;
inline constexpr uint32_t sheet_image = 0x18;
inline constexpr uint32_t magic = 0x1C;
inline constexpr uint32_t magic_value = 0xA1B2C3D4;
inline constexpr uint32_t value = 0x20;
inline constexpr uint32_t glyph_widths = 0x28;
} // namespace font_descriptor

// Image cache.
inline constexpr uint32_t image_debug = 0x802A9BC0;
inline constexpr uint32_t image_loading = 0x802A9BC4;
inline constexpr uint32_t image_single_records = 0x802A9BC8;
inline constexpr uint32_t image_loaded_list = 0x802A9BCC;
inline constexpr uint32_t image_free_list = 0x802A9BD0;
inline constexpr uint32_t image_default_name = 0x802ACCE4;
inline constexpr uint32_t image_default_name_size = 11;
inline constexpr uint32_t image_load_format = 0x802ACCF0;
inline constexpr uint32_t image_release_format = 0x802ACD2C;
inline constexpr uint32_t blank_image_name = 0x802ACD5C;
inline constexpr uint32_t blank_image_name_size = 4;

// Image record, 68 bytes.
namespace image {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t prev = 0x04;
inline constexpr uint32_t key = 0x08;   // s16
inline constexpr uint32_t flags = 0x0A; // u16
inline constexpr uint16_t locked = 0x1;
inline constexpr uint32_t count = 0x0C; // s16
inline constexpr uint32_t name = 0x0E;
inline constexpr uint32_t name_size = 16;
inline constexpr uint32_t handle = 0x20;
inline constexpr uint32_t descriptor = 0x24;
inline constexpr uint32_t format = 0x28;
inline constexpr uint32_t width = 0x2C;
inline constexpr uint32_t height = 0x30;
inline constexpr uint32_t anchor_x = 0x34;
inline constexpr uint32_t anchor_y = 0x38;
inline constexpr uint32_t pixels = 0x3C;
inline constexpr uint32_t size = 68;
inline constexpr uint32_t records_per_block = 32;
} // namespace image

// Image ids: 0x0A000000 + entry + 1 of the ROM's file table.
inline constexpr uint32_t image_entry_mask = 0x00FFFFFF;
// The file table's entries that the product adds, 32 bytes each, for the
// indexes from 0x7000 on.
inline constexpr uint32_t extra_file_entries = 0x80408000;

// Background sprites, draw hooks and the checksum.
inline constexpr uint32_t draw_hooks = 0x802A9CB0;
inline constexpr uint32_t draw_hook_pool = 0x802A9CB4;
inline constexpr uint32_t draw_hook_running = 0x802A9CB8;
inline constexpr uint32_t crc_table = 0x802A9CD0;
inline constexpr uint32_t default_hook_name = 0x802ACDE0;
inline constexpr uint32_t default_hook_name_size = 10;

// Draw-hook record, 36 bytes.
namespace draw_hook {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t prev = 0x04;
inline constexpr uint32_t name = 0x08;
inline constexpr uint32_t name_size = 12;
inline constexpr uint32_t tag = 0x14;   // s16
inline constexpr uint32_t flags = 0x16; // u16
inline constexpr uint16_t disabled = 0x1;
inline constexpr uint32_t key = 0x18;
inline constexpr uint32_t function = 0x1C;
inline constexpr uint32_t argument = 0x20;
inline constexpr uint32_t size = 36;
inline constexpr uint32_t records_per_block = 32;
} // namespace draw_hook

// Switch words: histories (inverted words of the previous frame, the frame
// before and the current frame), edges and handler tables.
inline constexpr uint32_t player_previous = 0x802BD010;
inline constexpr uint32_t player_before = 0x802BD014;
inline constexpr uint32_t player_current = 0x802BD018;
inline constexpr uint32_t poll_marker = 0x802BD01C;
inline constexpr uint32_t player_presses = 0x802BD020;
inline constexpr uint32_t player_releases = 0x802BD024;
inline constexpr uint32_t raw_switch_bytes = 0x802BD028;
inline constexpr uint32_t system_previous = 0x802BD02C;
inline constexpr uint32_t system_before = 0x802BD030;
inline constexpr uint32_t system_current = 0x802BD034;
inline constexpr uint32_t system_presses = 0x802BD038;
inline constexpr uint32_t system_releases = 0x802BD03C;
inline constexpr uint32_t player_handlers = 0x802BD040;
inline constexpr uint32_t system_handlers = 0x802BD0C0;
inline constexpr uint32_t switch_translation = 0x802A9BE0;
inline constexpr uint32_t empty_handler = 0x80276FD8;

// Device requests of the controller layer.
inline constexpr uint32_t controller_device = 4;
inline constexpr uint32_t request_start_word = 0x6900;
inline constexpr uint32_t request_system_word = 0x6901;
inline constexpr uint32_t request_players_01 = 0x6902;
inline constexpr uint32_t request_players_23 = 0x6903;

// The match record (0x170 bytes), whose first word is the game-phase word,
// and the values of that word that take the jersey numbers from the team
// table instead of the match's sides.
inline constexpr uint32_t game_phase = 0x802EA420;
inline constexpr uint32_t phase_team_numbers_a = 1;
inline constexpr uint32_t phase_team_numbers_b = 7;

// Game flow: the match record around the game-phase word (its first word:
// 0 attract mode, 1 front-end menus, 2 a match), the flow's words and the
// texts that name its processes.
inline constexpr uint32_t match_record_size = 0x170;
inline constexpr uint32_t match_record_ports = 0x802EA568; // four words, -1 after the boot
inline constexpr uint32_t period_index = 0x802EA424;
inline constexpr uint32_t team_id = 0x802EA434;
inline constexpr uint32_t team_b = 0x802EA438;
// The side the coin toss chose as team select closes, whose uniform gives
// way when the colours clash, and the word after it, which a season game
// sets with it: 0 when the player's team is at home, 1 away.
inline constexpr uint32_t home_side = 0x802EA474;
inline constexpr uint32_t first_possession = 0x802EA478;
inline constexpr uint32_t period_points = 0x802EA43C; // 7 words a team, team A first
inline constexpr uint32_t periods = 7;
inline constexpr uint32_t side_play = 0x802EA4AC;
inline constexpr uint32_t play_state = 0x802EA4A8;
// The match's clock, line of scrimmage (its yard and the yard shown) and
// down, which the play editor's test drive sets before it starts the match;
// in a namespace of their own, since the screens name a stick direction down.
namespace situation {
inline constexpr uint32_t game_clock = 0x802EA428;
inline constexpr uint32_t scrimmage_yard = 0x802EA48C;
inline constexpr uint32_t down = 0x802EA498;
inline constexpr uint32_t scrimmage_display = 0x802EA4A0;
} // namespace situation
inline constexpr uint32_t pause_refused_phase = 6;
inline constexpr uint32_t sound_start_value = 0x802EA530;
inline constexpr uint32_t pause_enabled = 0x80282778;
// The attract pages' next row, which the front end's start and the pause
// menu's quit clear so that the pages start over.
inline constexpr uint32_t attract_row = 0x802827B0;
inline constexpr uint32_t menu_entry_word = 0x802E94E8;
inline constexpr uint32_t start_entry_word = 0x802E2910;
inline constexpr uint32_t play_records = 0x802EA118; // first word of each port's 56-byte play record
inline constexpr uint32_t play_record_size = 0x38;
inline constexpr uint32_t frame_counter = 0x802EF6A4;
// The layout variant the front end picks, which the match reads as its
// alternate layout.
inline constexpr uint32_t alt_layout_flag = 0x802A9C2C;
// The match's count of help panels up; the front end's button waits read it
// as their quiet flag, which keeps them from sounding.
inline constexpr uint32_t help_panel_count = 0x80283C24;
inline constexpr uint32_t match_abort = 0x80364B24;         // the match overlay's; a second late hit sets it
inline constexpr uint32_t periods_played_mask = 0x802E94F0; // a word a port
inline constexpr uint32_t full_game_ports = 0x80283BEC;     // ports that get a record card
// The match record and the two teams' statistics as the final whistle saves
// them, the scene word that picks the sky, the one that picks the weather,
// and the bank of the kickoff's and the final's music.
inline constexpr uint32_t match_record_copy = 0x802BD6F0;
inline constexpr uint32_t team_stats_copy = 0x802CAA50;
inline constexpr uint32_t sky_set = 0x80282E68;
inline constexpr uint32_t weather_kind = 0x80282E70;
// The scene word that picks the stadium, and the code flag that turns the
// match's fog black.
inline constexpr uint32_t stadium_id = 0x80282E6C;
inline constexpr uint32_t fog_black_code = 0x80282ED0;
// The season preview's word, which in a match halves the catch-up margin.
inline constexpr uint32_t season_preview_word = 0x80283BF0;
inline constexpr uint32_t final_sound_bank = 0x802EADA4;
// The two teams' bank names, and the name of the first period's music
// (the music of the later periods follows it).
inline constexpr uint32_t team_bank_a = 0x802EF6B5;
inline constexpr uint32_t team_bank_b = 0x802EA590;
inline constexpr uint32_t period_music_names = 0x80283C54;
inline constexpr uint32_t front_end_entry_name = 0x802AA98C;
inline constexpr uint32_t greeting_name = 0x802AA984;
inline constexpr uint32_t start_held_name = 0x802AA9B4;
inline constexpr uint32_t pause_menu_name = 0x802AA9C0;
inline constexpr uint32_t main_menu_name = 0x802AA9C8;
inline constexpr uint32_t side_selection_name = 0x802AA9D4;

// Process groups of the flow; bit 0x8000 keeps a process through the
// screen reset and the overlay loads.
inline constexpr uint32_t keep_group = 0x8000;
inline constexpr uint32_t front_end_group = 0x100;
inline constexpr uint32_t match_start_group = 0x10;
inline constexpr uint32_t main_menu_group = 0xC00;
inline constexpr uint32_t greeting_group = 0x819F;
inline constexpr uint32_t pause_group = 0xF01;
inline constexpr uint32_t start_held_group = 0x6750;
inline constexpr uint32_t pause_priority = 0x2E;

// Sound banks the flow names, and the menu bank's name that the sound
// set-up copies into place.
inline constexpr uint32_t voice_bank = 0x80282788;
inline constexpr uint32_t effects_bank = 0x80282790;
inline constexpr uint32_t second_bank = 0x80282798;
inline constexpr uint32_t third_bank = 0x802827A8;
inline constexpr uint32_t menu_bank_source = 0x802AAA68;
inline constexpr uint32_t bank_name_size = 8;

// Start-up: the screen resource lists (pairs ended by a first word of 0),
// the default best marks and the texts of the two failure screens.
inline constexpr uint32_t resource_lists_attract = 0x802827BC;
inline constexpr uint32_t resource_lists_attract_variant = 0x802827F4;
inline constexpr uint32_t resource_lists_game = 0x8028282C;
inline constexpr uint32_t resource_lists_game_variant = 0x80282864;
inline constexpr uint32_t default_best_marks = 0x802828A0;
inline constexpr uint32_t failure_line_format = 0x802AAA70;
inline constexpr uint32_t television_line_1 = 0x802AAA7C;
inline constexpr uint32_t television_line_2 = 0x802AAA90;
inline constexpr uint32_t television_line_3 = 0x802AAAA8;
inline constexpr uint32_t controller_line = 0x802AAABC;

// Overlay switching: the loaded overlay (1 front end, 2 match, 3
// tournament screens), the match's data files and the results that the
// match overlay's round trip translates.
inline constexpr uint32_t loaded_overlay = 0x8028BF80;
inline constexpr uint32_t match_data_file_name = 0x802AC4C0;
inline constexpr uint32_t match_data_file_header = 0x376A9A4E;
inline constexpr uint32_t round_trip_argument = 0x802844CC;
inline constexpr uint32_t play_choices = 0x8028405C; // 18 words
inline constexpr uint32_t play_choice = 0x802844D0;
inline constexpr uint32_t formation_choices = 0x80283FA8; // 45 words
// The play menus' pictures by list number (45 offence, 18 defence words).
inline constexpr uint32_t offense_menu_pictures = 0x802840A4;
inline constexpr uint32_t defense_menu_pictures = 0x80284158;
inline constexpr uint32_t formation_choice = 0x802844E0;

// Shared screen routines: the port name labels and the random texts.
inline constexpr uint32_t slot_status = 0x80283D30;      // a player record's address a port
inline constexpr uint32_t port_name_owners = 0x80283D50; // the owner id of a port's label texts
inline constexpr uint32_t random_texts_b = 0x80283C28;   // two text addresses
inline constexpr uint32_t random_texts_a = 0x80283C30;   // two text addresses
inline constexpr uint32_t image_missing_format = 0x802AB4F4;
inline constexpr uint32_t guest_name_text = 0x802AB510;
inline constexpr uint32_t name_format = 0x802AB51C;
inline constexpr uint32_t guest_second_line = 0x802AB524;
inline constexpr uint32_t count_format = 0x802AB530;
inline constexpr uint32_t no_count_text = 0x802AB544;
inline constexpr uint32_t label_font = 4;

// Port selection words, sound name tables and the canvases.
inline constexpr uint32_t port_selections = 0x80284318; // a word a port, -1 unset
inline constexpr uint32_t sound_aliases = 0x802843A8;   // 13 rows: name, three words
inline constexpr uint32_t sound_alias_rows = 13;
inline constexpr uint32_t sound_alias_size = 16;
inline constexpr uint32_t sound_names = 0x80284330; // 15 rows: name, one word
inline constexpr uint32_t sound_name_rows = 15;
inline constexpr uint32_t sound_name_size = 8;
inline constexpr uint32_t renamed_sound = 0x802AB5AC;
inline constexpr uint32_t renamed_sound_to = 0x802AB5B8;
inline constexpr uint32_t canvases = 0x802844A4; // two sprite addresses

// Player records, best marks and saved tables: the block that the
// Controller Pak save holds, the record table and the tables it is built
// from.
using boot::best_marks;
inline constexpr uint32_t best_mark_count = 6;
inline constexpr uint32_t saved_player_records = 0x802AD1F0;
inline constexpr uint32_t saved_record_count = 32;
inline constexpr uint32_t record_bytes_a = 0x802AD970;
inline constexpr uint32_t record_bytes_b = 0x802AD990;
inline constexpr uint32_t fixed_block = 0x802AD9B0;
inline constexpr uint32_t fixed_block_size = 36;
inline constexpr uint32_t port_player_records = 0x802ADE30;
inline constexpr uint32_t record_table = 0x80282E5C;
inline constexpr uint32_t record_table_entries = 47;
inline constexpr uint32_t builtin_records = 0x802828E8;
inline constexpr uint32_t builtin_record_count = 15;
inline constexpr uint32_t key_values = 0x80282C6C;
inline constexpr uint32_t key_value_rows = 41;
inline constexpr uint32_t key_value_size = 12;
inline constexpr uint32_t key_value = 0x0A; // u16 after the key
inline constexpr uint32_t team_groups = 0x802AB0E0;
inline constexpr uint32_t team_group_count = 9;
inline constexpr uint32_t team_group_size = 20;
inline constexpr uint32_t all_teams_beaten = 0x80282E58;
// The match's option and flag words, which the codes set and a match's end
// clears; the first turns the team playbooks on.
inline constexpr uint32_t flag_words = 0x80282E64;
inline constexpr uint32_t flag_words_size = 264;
// Set after a match that showed record cards: the front end shows the
// player records when it starts next.
inline constexpr uint32_t records_pending = 0x80284550;
inline constexpr uint32_t team_stats = 0x802CA7D0; // team A's record, team B's after it
inline constexpr uint32_t team_statistics_size = 0x90;
inline constexpr uint32_t playbook_defaults = 0x802841A0; // six words

// Player record, 60 bytes: the key is a 6-character name and a 4-character
// PIN; a first byte of 0 marks a free slot.
namespace player_record {
inline constexpr uint32_t key = 0x00;
inline constexpr uint32_t key_size = 10;
inline constexpr uint32_t played = 0x0A;
inline constexpr uint32_t won = 0x0C;
inline constexpr uint32_t streak = 0x0E;
inline constexpr uint32_t points_for = 0x10;
inline constexpr uint32_t points_against = 0x12;
inline constexpr uint32_t beaten_teams = 0x14;
inline constexpr uint32_t label_count = 0x38;
inline constexpr uint32_t size = 60;
inline constexpr uint32_t every_team = 0x7FFFFFFF;
} // namespace player_record

// Best marks entry, 12 bytes: a record key and the mark.
namespace best_mark {
inline constexpr uint32_t name = 0x00;
inline constexpr uint32_t mark = 0x0A;
inline constexpr uint32_t size = 12;
} // namespace best_mark

// Custom playbooks: one slot a port. A playbook is a key and eighteen plays;
// the tail after the plays holds the page orders and six defaults.
inline constexpr uint32_t playbook_slots = 0x802ADF20;
inline constexpr uint32_t playbook_size = 4984;
namespace playbook {
inline constexpr uint32_t key = 0;
inline constexpr uint32_t plays = 10;
inline constexpr uint32_t play_size = 274;
inline constexpr uint32_t play_count = 18;
inline constexpr uint32_t page_orders = 0x134E; // three rows of nine
inline constexpr uint32_t page_identity = 0x1369;
inline constexpr uint32_t defaults = 0x1372;
} // namespace playbook

// Custom play, 274 bytes: seven players, each with eight waypoints of 4
// bytes (two grid coordinates and a flags halfword), an attribute word, a
// role and a type.
namespace custom_play {
inline constexpr uint32_t checked = 19;
inline constexpr uint32_t waypoints = 20;
inline constexpr uint32_t player_waypoints = 32;
inline constexpr uint32_t waypoint_size = 4;
inline constexpr uint32_t waypoint_count = 8;
inline constexpr uint32_t waypoint_flags = 2;
inline constexpr uint32_t attributes = 244;
inline constexpr uint32_t roles = 258;
inline constexpr uint32_t types = 265;
inline constexpr uint32_t formation = 272;
inline constexpr uint32_t players = 7;
} // namespace custom_play

// What the match's play calling reads: a formation record, a side play
// header and the route buffer per side, and the words they are built from.
inline constexpr uint32_t formation_records = 0x802E9270;
inline constexpr uint32_t formation_record_size = 140;
inline constexpr uint32_t own_play_records = 0x802E9228;
inline constexpr uint32_t play_header_size = 36;
inline constexpr uint32_t route_buffers = 0x802E0750;
inline constexpr uint32_t route_buffer_size = 2048;
inline constexpr uint32_t assignment_bits = 0x802AB6A0; // three words
inline constexpr uint32_t player_type_words = 0x802844EC;
inline constexpr uint32_t zone_assignments = 0x80284520;
inline constexpr uint32_t blocking_assignment = 0x8028CE64;
inline constexpr uint32_t short_route_assignment = 0x8028CE70;
inline constexpr uint32_t long_route_assignment = 0x8028CE74;
inline constexpr uint32_t offense_routine = 0x8028F650;
inline constexpr uint32_t rush_assignment = 0x8028CE5C;
inline constexpr uint32_t spy_assignment = 0x8028CE60;
namespace formation_entry {
inline constexpr uint32_t x = 0;
inline constexpr uint32_t y = 4;
inline constexpr uint32_t type_word = 8;
inline constexpr uint32_t role = 12;
inline constexpr uint32_t attributes = 16;
inline constexpr uint32_t size = 20;
} // namespace formation_entry
namespace play_header {
inline constexpr uint32_t formation = 0;
inline constexpr uint32_t formation_byte = 4;
inline constexpr uint32_t assignments = 8; // offense: three receiver words
inline constexpr uint32_t offense_routine = 20;
inline constexpr uint32_t routes = 24; // three route list addresses
} // namespace play_header

// Framed panels: three tile sets of nine image ids and five corner records.
inline constexpr uint32_t panel_tiles_a = 0x802942D0;
inline constexpr uint32_t panel_tiles_b = 0x802942F4;
inline constexpr uint32_t panel_tiles_c = 0x80294318;
inline constexpr uint32_t panel_corners_plain_a = 0x8029433C;
inline constexpr uint32_t panel_corners_plain_b = 0x80294348;
inline constexpr uint32_t panel_corners_a = 0x80294354;
inline constexpr uint32_t panel_corners_c = 0x80294360;
inline constexpr uint32_t panel_corners_b = 0x8029436C;
namespace panel_corners {
inline constexpr uint32_t top_left_image = 0;
inline constexpr uint32_t bottom_right_image = 4;
inline constexpr uint32_t margin_x = 8;  // s16
inline constexpr uint32_t margin_y = 10; // s16
} // namespace panel_corners

// Face images: one image id per face index, and four 4 KB face buffers
// (64x32 RGBA 16-bit each) that special heads draw from.
inline constexpr uint32_t face_image_ids = 0x8029DFCC;
inline constexpr uint32_t face_buffers = 0x802EB6A0;
inline constexpr uint32_t face_buffer_size = 0x1000;
inline constexpr uint32_t face_buffer_count = 4;

// The display-list pair routine: its option word and the lists it calls.
inline constexpr uint32_t big_ball_option = 0x80282E88;
inline constexpr uint32_t pair_first_list = 0x80294AD8;
inline constexpr uint32_t pair_second_list = 0x80294B18;
inline constexpr uint32_t pair_mode_1_list = 0x80294B58;
inline constexpr uint32_t pair_mode_1_option_list = 0x80294DD0;
inline constexpr uint32_t pair_mode_2_list = 0x80294C08;
inline constexpr uint32_t pair_mode_2_option_list = 0x80294CB8;

// Uniform tables: ten image ids (40 bytes) per team id, the home set and the
// second set.
inline constexpr uint32_t home_uniforms = 0x80720E80;
inline constexpr uint32_t second_uniforms = 0x80721380;
inline constexpr uint32_t uniform_entry_size = 40;
// The routine that dresses a side's figures in a team's uniform: a0 side,
// a1 team id, a2 0 for the home set, any other value for the second.
inline constexpr uint32_t team_uniform_routine = 0x80256580;

// Team records, 100 bytes: the team table by team id and the match's two
// sides. The first word is the roster's address; roster entries are 60
// bytes with the jersey number (binary-coded decimal) at +0x0C.
inline constexpr uint32_t team_table = 0x80720058;
inline constexpr uint32_t match_teams = 0x802E9460;
inline constexpr uint32_t match_team_names = 0x802E9458; // each side's short name, a record apart
inline constexpr uint32_t team_record_size = 100;
inline constexpr uint32_t team_roster = 0x00;
namespace roster_entry {
inline constexpr uint32_t heavy = 0x04;
inline constexpr uint32_t skin_tone = 0x08;
inline constexpr uint32_t jersey_number = 0x0C;
inline constexpr uint32_t size = 60;
} // namespace roster_entry

// Team texture areas, one per side of the field.
inline constexpr uint32_t team_areas = 0x802BE4B0;
inline constexpr uint32_t team_area_size = 0x60E0;
namespace team_area {
inline constexpr uint32_t body_textures = 0x0000; // fifteen 1 KB slots, 40x40 4-bit
inline constexpr uint32_t body_texture_size = 0x400;
inline constexpr uint32_t body_slots = 15;
inline constexpr uint32_t body_width = 40;
inline constexpr uint32_t uniform_large = 0x3C00;   // 32x32, tile 1
inline constexpr uint32_t uniform_wide = 0x4000;    // 32x16, tile 2
inline constexpr uint32_t uniform_small_a = 0x4400; // 8x2, tile 3
inline constexpr uint32_t uniform_small_b = 0x4800; // 8x2, tile 4
inline constexpr uint32_t palettes = 0x4C00;        // palettes 0-4, 32 bytes each
inline constexpr uint32_t palette_size = 0x20;
inline constexpr uint32_t decal = 0x4CA0;
inline constexpr uint32_t digit_strip = 0x50A0; // 128x16 4-bit
inline constexpr uint32_t decal_palette = 0x54A0;
inline constexpr uint32_t digit_palette = 0x54C0;
inline constexpr uint32_t helmet = 0x54E0;         // 32x32 RGBA 16-bit
inline constexpr uint32_t helmet_small_a = 0x5CE0; // 32x8 RGBA 16-bit
inline constexpr uint32_t helmet_small_b = 0x5EE0;
} // namespace team_area
// Mixed uniforms in the expansion RAM the product keeps: a texture buffer
// per player (0x6100 bytes apart), and display lists per player and per
// side (0x400 bytes apart).
inline constexpr uint32_t player_uniform_buffers = 0x80600000;
inline constexpr uint32_t player_uniform_lists = 0x806C0000;
inline constexpr uint32_t side_uniform_lists = 0x806D0000;

// Skin texture banks, the shared texture block and the images loaded into
// them for a match.
inline constexpr uint32_t skin_banks = 0x802DB7E0;
inline constexpr uint32_t skin_bank_size = 0x1840;
namespace skin_bank {
inline constexpr uint32_t first_part = 0x000;
inline constexpr uint32_t first_palette = 0x400;
inline constexpr uint32_t second_part = 0x420;
inline constexpr uint32_t second_palette = 0x820;
inline constexpr uint32_t head = 0x840;
} // namespace skin_bank
inline constexpr uint32_t shared_textures = 0x802DE860;
namespace shared_block {
inline constexpr uint32_t small = 0x000;
inline constexpr uint32_t small_palette = 0x400;
inline constexpr uint32_t large = 0x420;
inline constexpr uint32_t large_palette = 0x820;
} // namespace shared_block
// The product's extra skin shades 2 to 5 in the expansion RAM, made from the
// skin banks for the player drawing to load like its own: each shade's two
// body palettes (64 bytes a shade) and its head texture (4096 bytes a shade).
inline constexpr uint32_t extra_skin_palettes = 0x8040C000;
inline constexpr uint32_t extra_skin_heads = 0x8040D000;

// Player records of a match, owned by the match code.
inline constexpr uint32_t player_records = 0x802D1590;
inline constexpr uint32_t player_record_size = 0xB98;
namespace player {
// Position, velocity and the part of the root track already turned into
// movement: three floats each (x, y, z; y is height).
inline constexpr uint32_t position = 0x00;
inline constexpr uint32_t velocity = 0x0C;
inline constexpr uint32_t command_float = 0x18; // set by a motion command
inline constexpr uint32_t root_applied = 0x24;
inline constexpr uint32_t body_scale = 0x30; // float
inline constexpr uint32_t facing = 0x34;     // game angle
inline constexpr uint32_t heading = 0x38;    // game angle
inline constexpr uint32_t channel_a = 0x4C;
inline constexpr uint32_t channel_b = 0xA0;
inline constexpr uint32_t state = 0x19C;
inline constexpr uint32_t flags = 0x1A4;
inline constexpr uint32_t ref_player = 0x1A8;
// Contact parameters that the match's contact test reads.
inline constexpr uint32_t contact_shape = 0xAEC; // 0 = none
inline constexpr uint32_t contact_kind = 0xAF0;
inline constexpr uint32_t contact_joint_a = 0xAFC;
inline constexpr uint32_t contact_joint_b = 0xB00;
inline constexpr uint32_t contact_word_a = 0xB04;
inline constexpr uint32_t contact_word_b = 0xB08;
inline constexpr uint32_t contact_reach = 0xB0C; // float
inline constexpr uint32_t partner = 0xB5C;       // 0 = none
inline constexpr uint32_t target_index = 0xB64;
inline constexpr uint32_t joint_positions = 0x768; // 12 bytes per joint
inline constexpr uint32_t joint_matrices = 0x81C;  // 48 bytes per joint
inline constexpr uint32_t index = 0xB14;
inline constexpr uint32_t menu_texture_slot = 0xB18;
inline constexpr uint32_t side = 0xB1C;
inline constexpr uint32_t special_face = 0xB20; // -1 = none
inline constexpr uint32_t roster = 0xB78;
inline constexpr uint32_t texture_slot = 0xB94;
inline constexpr uint32_t position_size = 12;
inline constexpr uint32_t matrix_size = 48;
inline constexpr uint32_t joint_count = 15;
// Flag bits and the state they combine with.
inline constexpr uint32_t flag_acting = 0x1;
inline constexpr uint32_t flag_in_view = 0x2;
inline constexpr uint32_t flag_motion_ticked = 0x40;
inline constexpr uint32_t flag_highlighted = 0x400;
inline constexpr uint32_t flag_bare_head = 0x800000;
inline constexpr uint32_t acting_state = 5;
} // namespace player

// Player drawing: the count and the controller slots, the model options,
// the head scales and the extra routine's player.
inline constexpr uint32_t player_count = 0x80283BE4;
inline constexpr uint32_t player_record_count = 14;
inline constexpr uint32_t four_player_mode = 0x80283BE8;
inline constexpr uint32_t human_slots = 0x802EA418;
// Per controller slot a bit: the slot asked to lead its team, or to be
// the second while its teammate leads.
inline constexpr uint32_t lead_request_slots = 0x80282F2C;
inline constexpr uint32_t second_request_slots = 0x80282E98;
inline constexpr uint32_t head_option_large = 0x80282E7C;
inline constexpr uint32_t head_option_special = 0x80282EA0;
inline constexpr uint32_t face_option_huge = 0x80282EF4;
inline constexpr uint32_t face_option_large = 0x80282E78;
inline constexpr uint32_t face_option_special = 0x80282F34;
inline constexpr uint32_t ball_carrier = 0x802EA4C0;
inline constexpr uint32_t ball_flags = 0x80364D38;
inline constexpr uint32_t extra_routine_off = 0x800;
inline constexpr uint32_t head_scale = 0x802EF6C0;      // float
inline constexpr uint32_t bare_head_scale = 0x802E1978; // float
// The versus screen's scene word D, which also turns the match's fog on.
inline constexpr uint32_t fog_option = 0x80282EA4;

// Player draw records, 68 bytes, by player index.
inline constexpr uint32_t draw_records = 0x802EB2E0;
namespace draw_record {
inline constexpr uint32_t heavy = 0x00;
inline constexpr uint32_t head_variant = 0x04;
inline constexpr uint32_t extra_argument = 0x08;
inline constexpr uint32_t skin_bank_0 = 0x0C;
inline constexpr uint32_t model = 0x10;
inline constexpr uint32_t begin = 0x14;
inline constexpr uint32_t end = 0x18;
inline constexpr uint32_t digit_count = 0x1C;
inline constexpr uint32_t tens = 0x20;
inline constexpr uint32_t ones = 0x24;
inline constexpr uint32_t drawn = 0x28;
inline constexpr uint32_t highlighted = 0x2C;
inline constexpr uint32_t has_special_face = 0x30;
inline constexpr uint32_t special_head = 0x34; // -1 = none
inline constexpr uint32_t body_slot = 0x38;
inline constexpr uint32_t bare_head = 0x3C;
inline constexpr uint32_t face_slot = 0x40;
inline constexpr uint32_t size = 0x44;
inline constexpr uint32_t forced_special_head = 16;
} // namespace draw_record

// The double-buffered pool of player matrices: fifteen fixed-point matrices
// per player; the head is slot 14.
inline constexpr uint32_t player_matrices = 0x802E2920;
inline constexpr uint32_t player_matrix_block = 960;
inline constexpr uint32_t player_matrix_buffer = 13440;
inline constexpr uint32_t fixed_matrix_size = 64;
inline constexpr uint32_t head_slot = 14;

// Models: a table of three model records per body (by head variant), the
// special heads' display lists and the bare head's.
inline constexpr uint32_t normal_models = 0x8029E130;
inline constexpr uint32_t heavy_models = 0x8029E13C;
inline constexpr uint32_t head_lists = 0x8029DF28;
inline constexpr uint32_t bare_head_list = 0x8029DF60;
namespace model {
inline constexpr uint32_t untextured = 0x00;
inline constexpr uint32_t helmet = 0x04;
inline constexpr uint32_t body = 0x08;
inline constexpr uint32_t skin_first = 0x0C;
inline constexpr uint32_t skin_second = 0x10;
inline constexpr uint32_t decal = 0x14;
inline constexpr uint32_t extra_routine = 0x18;
} // namespace model

// Render-state callbacks of the player passes.
inline constexpr uint32_t render_state_none = 0x802710F0;
inline constexpr uint32_t render_state_highlight_begin = 0x802711BC;
inline constexpr uint32_t render_state_highlight_end = 0x80271210;
inline constexpr uint32_t render_state_culling_off = 0x80271264;
inline constexpr uint32_t render_state_culling_on = 0x8027128C;
inline constexpr uint32_t render_state_open_highlight_begin = 0x802712B8;
inline constexpr uint32_t render_state_open_highlight_end = 0x80271324;

// Player shadows.
inline constexpr uint32_t shadow_file_numbers = 0x8028AA70;
inline constexpr uint32_t shadow_file_destinations = 0x8028AA60;
inline constexpr uint32_t shadow_float_matrix = 0x8028AA80;
inline constexpr uint32_t shadow_matrix = 0x802B7740;
inline constexpr uint32_t shadow_textures = 0x802B7780;
inline constexpr uint32_t shadow_texture_size = 0x400;
inline constexpr uint32_t shadow_texture_count = 4;
inline constexpr uint32_t camera_eye = 0x803668B0;      // three floats of the match's camera
inline constexpr uint32_t shadow_camera = 0x802B8780;   // their negations
inline constexpr uint32_t light_direction = 0x802B878C; // x, y, z floats
inline constexpr uint32_t shadow_zero_a = 0x802B8798;
inline constexpr uint32_t shadow_width_factor = 0x802B879C;
inline constexpr uint32_t shadow_zero_b = 0x802B87A0;
inline constexpr uint32_t shadow_joints = 0x802AB9D0;
inline constexpr uint32_t shadow_joint_count = 12;
inline constexpr uint32_t limb_records = 0x802AB8B8;
inline constexpr uint32_t limb_count = 10;
inline constexpr uint32_t shadow_vertices = 0x802B3140;
inline constexpr uint32_t shadow_player_vertices = 0x280;
inline constexpr uint32_t shadow_vertex_buffer = 0x2300;
namespace limb {
inline constexpr uint32_t joint_a = 0x00;
inline constexpr uint32_t joint_b = 0x04;
inline constexpr uint32_t width_a = 0x08;
inline constexpr uint32_t width_b = 0x0C;
inline constexpr uint32_t extension_a = 0x10;
inline constexpr uint32_t extension_b = 0x14;
inline constexpr uint32_t tile = 0x18;
inline constexpr uint32_t size = 28;
} // namespace limb

// Match drawing helpers: the ball, the flat quad, the matrix rings, the
// nine-image set, fixed loads and the two glyph sprites.
inline constexpr uint32_t ball_matrices = 0x802B30C0;
// Non-zero while the second team's side is the one at hand: the ball takes
// its texture area, and the play choice the defense's list.
inline constexpr uint32_t offense_team = 0x802EA47C;
inline constexpr uint32_t ball_list = 0x802A9260;
inline constexpr uint32_t ball_fog_list = 0x802A9298;
inline constexpr uint32_t ball_second_list = 0x802A94E8;
inline constexpr uint32_t ball_second_fog_list = 0x802A9500;
inline constexpr uint32_t quad_vertices = 0x802A3DB0;
inline constexpr uint32_t ring_pool_a = 0x802B8A70;
inline constexpr uint32_t ring_counters_a = 0x802A3DF8;
inline constexpr uint32_t ring_slots_a = 84;
inline constexpr uint32_t ring_pool_b = 0x802BB7E0;
inline constexpr uint32_t ring_counters_b = 0x802A3F94;
inline constexpr uint32_t ring_slots_b = 48;
inline constexpr uint32_t image_set_ids = 0x802A3F70;
inline constexpr uint32_t image_set_records = 0x802BCFE0;
inline constexpr uint32_t image_set_count = 9;
inline constexpr uint32_t glyph_sprite_records = 0x8028B8F0;
namespace glyph_sprite {
inline constexpr uint32_t image = 0x00;
inline constexpr uint32_t x = 0x04; // floats x, y, z
inline constexpr uint32_t y = 0x08;
inline constexpr uint32_t z = 0x0C;
inline constexpr uint32_t tag = 0x10;
inline constexpr uint32_t size = 20;
} // namespace glyph_sprite
inline constexpr uint32_t match_image_destinations[4] = {0x802BDA40, 0x802E1980, 0x802EA5A0, 0x802E9670};
inline constexpr uint32_t match_file_destination = 0x802BB470;

// Ball object: position and the angles of its rotation about y, x and z.
namespace ball_object {
inline constexpr uint32_t x = 0x00;
inline constexpr uint32_t y = 0x04;
inline constexpr uint32_t z = 0x08;
inline constexpr uint32_t y_angle = 0x34;
inline constexpr uint32_t x_angle = 0x40; // turned the other way
inline constexpr uint32_t z_angle = 0x1D4;
} // namespace ball_object

// The animation file: its open handle, the directory slots (slot 0 is the
// one the game uses) and the messages of opening and the cache's heap
// reports.
inline constexpr uint32_t anim_file = 0x802AA540;
inline constexpr uint32_t anim_directory = 0x802E9500;
inline constexpr uint32_t anim_open_mode = 0x802ACF74;
inline constexpr uint32_t anim_missing_format = 0x802ACF78;
inline constexpr uint32_t anim_no_memory_format = 0x802ACFA8;
inline constexpr uint32_t anim_header_format = 0x802ACFD8;
inline constexpr uint32_t anim_report_messages[7] = {0x802AD038, 0x802AD050, 0x802AD070, 0x802AD088,
                                                     0x802AD0BC, 0x802AD0E4, 0x802AD114};
inline constexpr uint32_t anim_header_size = 4;
inline constexpr uint32_t anim_count = 272;
inline constexpr uint32_t anim_directory_size = 0x1100;
// An animation's data starts this far after its directory offset.
inline constexpr uint32_t anim_data_start = 4;

// Directory entry, 16 bytes per animation number.
namespace anim_entry {
inline constexpr uint32_t frame_count = 0x0;
inline constexpr uint32_t joint_count = 0x4;
inline constexpr uint32_t offset = 0x8;
inline constexpr uint32_t flags = 0xC;
inline constexpr uint32_t delta = 0x1; // frames 1 on are one byte per value
inline constexpr uint32_t size = 16;
} // namespace anim_entry

// The animation cache: 32 slots of 20 bytes, sharing loaded animations
// between channels.
inline constexpr uint32_t anim_cache = 0x802E04D0;
inline constexpr uint32_t anim_cache_size = 640;
inline constexpr uint32_t anim_cache_slots = 32;
inline constexpr uint32_t anim_cache_trap = 0x8027DFE0;
inline constexpr uint32_t anim_heap_report = 0x8027DC98; // the file heap's report callback
namespace anim_slot {
inline constexpr uint32_t anim = 0x00;
inline constexpr uint32_t data = 0x04; // 0 = free
inline constexpr uint32_t position = 0x08;
inline constexpr uint32_t users = 0x0C;
inline constexpr uint32_t block_size = 0x10;
inline constexpr uint32_t size = 20;
} // namespace anim_slot

// Motion sequencer: the command table (a handler address per command
// number, 0 = undefined), the delta values of delta animations and the
// constants of timed playback and of the intercept command.
inline constexpr uint32_t command_table = 0x802AA544;
inline constexpr uint32_t command_count = 128;
inline constexpr uint32_t delta_table = 0x802AA140;          // 256 floats
inline constexpr uint32_t least_frame_fraction = 0x802AD030; // double
inline constexpr uint32_t parallel_paths = 0x802AD150;       // double

// Motion channel, 0x54 bytes; two per player record, each with a blend
// target of the same layout 0xA8 bytes after it.
namespace motion_channel {
inline constexpr uint32_t seq_flags = 0x00;
inline constexpr uint32_t turn_angle = 0x04;
inline constexpr uint32_t script_start = 0x08;
inline constexpr uint32_t cursor = 0x0C;
inline constexpr uint32_t anim_id = 0x10;
inline constexpr uint32_t prev_anim_id = 0x14;
inline constexpr uint32_t wait = 0x18;
inline constexpr uint32_t base_pose = 0x1C;
inline constexpr uint32_t frame_data = 0x20;
inline constexpr uint32_t anim_data = 0x24;
inline constexpr uint32_t frame = 0x28;
inline constexpr uint32_t frame_pos = 0x2C; // float
inline constexpr uint32_t anim_header = 0x30;
inline constexpr uint32_t pose = 0x34;
inline constexpr uint32_t work_pose = 0x38;
inline constexpr uint32_t blend_source = 0x3C;
inline constexpr uint32_t step_count = 0x40;
inline constexpr uint32_t step_total = 0x44;
inline constexpr uint32_t frame_rate = 0x48; // float
inline constexpr uint32_t default_blend_frame = 0x4C;
inline constexpr uint32_t default_blend_steps = 0x50;
inline constexpr uint32_t size = 0x54;
inline constexpr uint32_t blend_target = 0xA8;
} // namespace motion_channel

// seq_flags bits. The low half is script state, cleared by every script
// start; the upper half holds modes that survive one, except blending.
namespace seq_flag {
inline constexpr uint32_t halted = 0x1;
inline constexpr uint32_t b_runs = 0x4;
inline constexpr uint32_t timed = 0x8;
inline constexpr uint32_t blend_defaults = 0x10;
inline constexpr uint32_t call_returned_zero = 0x40;
inline constexpr uint32_t height_once = 0x10000;
inline constexpr uint32_t skip_horizontal = 0x20000;
inline constexpr uint32_t no_root_motion = 0x40000;
inline constexpr uint32_t blending = 0x80000;
inline constexpr uint32_t turn_pending = 0x200000;
inline constexpr uint32_t leads = 0x400000;
inline constexpr uint32_t follows = 0x800000;
inline constexpr uint32_t modes = 0xFFFF0000;
} // namespace seq_flag

// Match words that the motion commands read and write: the controller
// slots' players; the ball record, whose position (x here, z at
// intercept_z) is also the moving point the intercept command meets; the
// point the run command heads for; the match camera's record, which the
// random pick command fills, with the picked player as its subject; and the
// camera shake's words, which the play command sets.
inline constexpr uint32_t controlled_player = 0x802EA4C8; // four player indices
inline constexpr uint32_t ball = 0x80364B38;
inline constexpr uint32_t intercept_z = 0x80364B40;
inline constexpr uint32_t intercept_velocity_x = 0x80364B44;
inline constexpr uint32_t intercept_velocity_z = 0x80364B4C;
inline constexpr uint32_t run_point_x = 0x80364CE8;
inline constexpr uint32_t run_point_z = 0x80364CF0;
inline constexpr uint32_t camera = 0x80366830;
inline constexpr uint32_t camera_subject = 0x8036687C;
inline constexpr uint32_t pick_cleared = 0x80366880;
inline constexpr uint32_t camera_shake_scale = 0x8033B9A8;
inline constexpr uint32_t camera_shake_duration = 0x8036871C;
inline constexpr uint32_t camera_shake_elapsed = 0x8033BA6C;

// Rotation and pose math: the quarter-wave sine table (257 floats, entry i
// the sine of i units of 1024 per turn), the quaternion conversion's one and
// the skeleton evaluation's message.
inline constexpr uint32_t sine_table = 0x802837E0;
inline constexpr uint32_t quaternion_one = 0x80281CB0;
inline constexpr uint32_t missing_root_message = 0x802AD160;
inline constexpr uint32_t missing_root = 0xCDCDCDCD;

// Menus: the menu fonts and the idle countdown, the game-mode word, the
// game mode menu's words and layout tables, and the options strip's words.
inline constexpr uint32_t menu_font_records = 0x802EB290; // fonts 19, 20, 21 and 23
inline constexpr uint32_t menu_fonts_registered = 0x8028BB5C;
inline constexpr uint32_t idle_countdown = 0x8028BB60;
inline constexpr uint32_t idle_countdown_start = 60;
inline constexpr uint32_t idle_countdown_name = 0x802ABD80;
inline constexpr uint32_t idle_countdown_id = 0x6800;
inline constexpr uint32_t front_end_start_name = 0x802ABD78;
inline constexpr uint32_t front_end_start_id = 0x100;
inline constexpr uint32_t front_end_words[3] = {attract_row, human_slots, menu_entry_word};
inline constexpr uint32_t game_mode = 0x8028B998;
inline constexpr uint32_t submenu_open = 0x8028B9AC;
inline constexpr uint32_t pak_check_request = 0x8028B9B0;
inline constexpr uint32_t menu_player = 0x8028B9B4;
inline constexpr uint32_t panel_state = 0x8028BB70;
inline constexpr uint32_t instant_open = 0x8028BB74;
inline constexpr uint32_t selected_option = 0x8028BB78;
inline constexpr uint32_t select_flash_images = 0x8028B8D0; // eight image ids
inline constexpr uint32_t legend_id = 0x6700;
inline constexpr uint32_t legend_tag = 0x5F69;
inline constexpr uint32_t legend_owner = 0x68D;
inline constexpr uint32_t caption_format = 0x802ABA4C; // size, colour, string
inline constexpr uint32_t menu_bank_name = 0x802BE4A0;

// The menu font descriptors, game data, in the order of the record words.
namespace menu_font {
inline constexpr uint32_t ids[4] = {19, 20, 21, 23};
inline constexpr uint32_t descriptors[4] = {0x802824B4, 0x80282540, 0x802825CC, 0x802826E4};
} // namespace menu_font

// The button legend's captions and icons.
namespace legend {
inline constexpr uint32_t select_caption = 0x802ABD28;
inline constexpr uint32_t confirm_caption = 0x802ABD34;
inline constexpr uint32_t back_caption = 0x802ABD40;
inline constexpr uint32_t change_caption = 0x802ABD48;
inline constexpr uint32_t confirm_icon = 0xA000444;
inline constexpr uint32_t back_icon = 0xA000445;
} // namespace legend

// The screen wipe: its state and the copy the query reads, the picture
// table and the current picture, and the four sprites A to D.
inline constexpr uint32_t wipe_state = 0x8028BF50;
inline constexpr uint32_t wipe_state_copy = 0x8028BF54;
inline constexpr uint32_t wipe_pictures = 0x8028BF58; // three image ids
inline constexpr uint32_t wipe_picture = 0x8028BF64;
inline constexpr uint32_t wipe_sprites = 0x8028BF68; // four words
inline constexpr uint32_t wipe_name = 0x802AC4B8;
inline constexpr uint32_t wipe_id = 0xD5AA;
inline constexpr uint32_t wipe_tag = 0x7000;
inline constexpr uint32_t sprite_wipe_half = 0xBA; // a sprite record's halfword the wipe sets to 8

// The options block: three rule halfwords, a spare halfword, and the option
// items (four bytes, then the words of items 10, 11, 8 and 9).
inline constexpr uint32_t rule_halfwords = 0x802B87E0;
inline constexpr uint32_t option_items = 0x802B87E8;
inline constexpr uint32_t option_items_size = 20;
inline constexpr uint32_t field1_rule_values = 0x8028BE90; // eight signed bytes
inline constexpr uint32_t default_rule_halfword = 0x8028BE94;
inline constexpr uint32_t default_option_items = 0x8028BE98;
inline constexpr uint32_t field0_rule_values = 0x802AC270; // three words
inline constexpr uint32_t speed_boost = 0x80282F18;

// The options strip: its records, the panel behind it, the words an
// option's process shares with it, and its scratch words.
inline constexpr uint32_t strip_records = 0x8028BC18; // twelve of 24 bytes
inline constexpr uint32_t strip_redraw = 0x8028BD38;
inline constexpr uint32_t strip_panel_sprite = 0x8028BD3C;
inline constexpr uint32_t option_running = 0x8028BD40;
inline constexpr uint32_t strip_handles = 0x802B87C0; // four text handles
inline constexpr uint32_t strip_looked_up = 0x802B87D0;
inline constexpr uint32_t strip_direction = 0x802B87D4;
inline constexpr uint32_t strip_previous_direction = 0x802B87D8;
inline constexpr uint32_t strip_running_x = 0x802B87DC;
inline constexpr uint32_t strip_panel_name = 0x802AC004;
inline constexpr uint32_t strip_panel_id = 0x6710;
inline constexpr uint32_t strip_format = 0x802AC010;
inline constexpr uint32_t strip_more_label = 0x802AC01C;
inline constexpr uint32_t strip_legend_name = 0x802AC020;
inline constexpr uint32_t strip_option_name = 0x802AC02C;
inline constexpr uint32_t strip_option_id = 0x6711;
inline constexpr uint32_t strip_visible_limit = 0x802AC038;
inline constexpr uint32_t strip_id = 0x6702;

// Strip record, 24 bytes.
namespace strip {
inline constexpr uint32_t names = 0x00;
inline constexpr uint32_t count = 0x04;
inline constexpr uint32_t owner = 0x08;
inline constexpr uint32_t arrow_tag = 0x0C;
inline constexpr uint32_t actions = 0x14;
inline constexpr uint32_t size = 24;
} // namespace strip

// The game mode menu: its layout tables, its direction words and names.
inline constexpr uint32_t mode_background_tag = 0x8028B900;
inline constexpr uint32_t mode_text_anchor = 0x8028B908; // x0, y0, z0 floats
inline constexpr uint32_t mode_entries = 0x8028B918;     // four records of 20 bytes
inline constexpr uint32_t mode_entry_tag = 0x8028B928;
inline constexpr uint32_t mode_highlights = 0x8028B968;    // four image ids
inline constexpr uint32_t mode_names = 0x8028B978;         // four string addresses
inline constexpr uint32_t mode_processes = 0x8028B988;     // four entry addresses
inline constexpr uint32_t mode_process_ids = 0x802ABA28;   // four ids
inline constexpr uint32_t mode_confirm_flash = 0x8028B8B0; // eight image ids
inline constexpr uint32_t mode_direction = 0x802B87B0;
inline constexpr uint32_t mode_previous_direction = 0x802B87B4;
inline constexpr uint32_t mode_title_format = 0x802ABA38;
inline constexpr uint32_t mode_player_format = 0x802ABA58;
inline constexpr uint32_t mode_warning_format = 0x802ABA78;
inline constexpr uint32_t mode_legend_name = 0x802ABAA0;
inline constexpr uint32_t mode_entry_name = 0x802ABAAC;
inline constexpr uint32_t mode_noop_name = 0x802ABAB8;
inline constexpr uint32_t mode_owner = 0x650;
inline constexpr uint32_t mode_flash_tag = 0x5F21;
inline constexpr uint32_t restart_id = 0xC00;

// Layout record of the game mode menu, 20 bytes.
namespace mode_record {
inline constexpr uint32_t image = 0x00;
inline constexpr uint32_t x = 0x04;
inline constexpr uint32_t y = 0x08;
inline constexpr uint32_t z = 0x0C;
inline constexpr uint32_t tag = 0x10;
inline constexpr uint32_t size = 20;
} // namespace mode_record

// Process entries of the segment and of the overlays that several screens
// start, and where the code overlays are loaded.
inline constexpr uint32_t front_end_entry = 0x80249054;         // func_80249054
inline constexpr uint32_t legend_entry = 0x80259CE0;            // func_80259CE0
inline constexpr uint32_t mode_menu_restart_entry = 0x8025A0C8; // func_8025A0C8
inline constexpr uint32_t noop_entry = 0x8025A194;              // func_8025A194, which returns at once
inline constexpr uint32_t overlay_region = 0x802EFE70;          // the tournament screens' entry begins it
inline constexpr uint32_t pak_manager_entry = 0x802FA6C0;       // the front end's Controller Pak manager

// Words and game data that several screens share.
inline constexpr uint32_t select_kind = 0x802CAA4C;          // halfword
inline constexpr uint32_t team_panel_positions = 0x80283D60; // f32 x, y: + 32 layout + 8 four ports + 16 side
inline constexpr uint32_t play_select_active = 0x802BD864;   // halfword: a bit a port still choosing
inline constexpr uint32_t play_select_done = 0x802E291C;     // halfword: 0 while a countdown runs
inline constexpr uint32_t flash_frames = 0x80283EF4;         // nine image ids
inline constexpr uint32_t burst_frames = 0x802849B4;         // eight image ids
inline constexpr uint32_t card_positions = 0x80284974;       // x, y a port
inline constexpr uint32_t label_positions = 0x80284954;      // x, y a port
inline constexpr uint32_t place_table = 0x802B2D00;          // 48 bytes a port
inline constexpr uint32_t port_column_x = 0x80294380;        // four f32
inline constexpr uint32_t port_text_x = 0x8032DB40;          // four f32: a port's panel and its texts
inline constexpr uint32_t port_text_owners = 0x802943C0;     // four owner ids of a port's messages
inline constexpr uint32_t port_icons = 0x80294390;           // four image ids
inline constexpr uint32_t lit_port_icons = 0x802943A0;       // four image ids
inline constexpr uint32_t quit_word = 0x8028BFC4;            // 1 when the player quit the match
inline constexpr uint32_t pause_active = 0x8028BFC0;         // 1 while the pause menu runs
inline constexpr uint32_t select_ports = 0x80283C68;         // the active port mask for the team select
// The options a match may change, the season's once its first week is
// played and the pause menu's.
inline constexpr uint32_t match_options_strip = 0x8028BD20;
inline constexpr uint32_t down_confirm_strips[3] = {strip_records, 0x8028BCD8, match_options_strip};
inline constexpr uint32_t code_sprite_slots = 0x802837A8;   // four words
inline constexpr uint32_t team_records = 0x80720000;        // 100 bytes a team
inline constexpr uint32_t team_names = team_records + 0x10; // each record's name, which also names its sound bank
// What the 32-team game's team records point to: each team's roster (16
// entries of 60 bytes) and its two title pictures (two image ids).
inline constexpr uint32_t team_rosters = 0x80710000;
inline constexpr uint32_t team_title_pictures = 0x80718000;
// The uniform sets of the ROM's 31 teams, in the segment's data, which the
// 32-team game keeps at home_uniforms and second_uniforms.
inline constexpr uint32_t rom_home_uniforms = 0x8028AAB0;
inline constexpr uint32_t rom_second_uniforms = 0x8028AF88;
// The team list's last row and the row before it (words, -1 when unset).
inline constexpr uint32_t team_list_row = 0x802AB184;
inline constexpr uint32_t team_list_previous_row = 0x802AB188;

// The running season: its block starts with the player's team and the week
// (bytes); the state word is 2 while a season is in progress.
inline constexpr uint32_t running_season = 0x802EF6F0;
inline constexpr uint32_t season_week = running_season + 1;
inline constexpr uint32_t season_state = 0x8028BFD0;
// Nonzero while the week driver runs without the player: the player's games
// are simulated like the others and no season notice is shown.
inline constexpr uint32_t season_no_user_games = 0x8028BFD8;

// Formats and lines of the game's data that several screens print.
inline constexpr uint32_t integer_format = 0x802AB564;
inline constexpr uint32_t coloured_text_format = 0x802AAF68;
inline constexpr uint32_t port_number_format = 0x802AC8E8;
inline constexpr uint32_t pak_line_format = 0x802AC900;
inline constexpr uint32_t pak_state_caption = 0x802AC9EC;
inline constexpr uint32_t no_controller_line = 0x802ACA0C;
inline constexpr uint32_t controller_pak_line = 0x802ACA24;
inline constexpr uint32_t other_device_line = 0x802ACA44;

// The tournament record and the bracket words that the tournament's menus share.
namespace tournament {
inline constexpr uint32_t record = 0x802B8800;
inline constexpr uint32_t state = 0x8028BF48;
inline constexpr uint32_t open_matches = 0x802EF6C8; // four node addresses
inline constexpr uint32_t chosen_match = 0x8028BF4C;
} // namespace tournament

// The animation cache.
inline constexpr uint32_t no_file_trap = 0x8027DDC4;

// The animation file.
inline constexpr uint32_t open_trap = 0x8027C9AC;

// Blending.
inline constexpr uint32_t division_trap = 0x8027E6C0;

// The leap.
inline constexpr uint32_t flight_trap = 0x8027FCE8;

// Timed playback.
inline constexpr uint32_t over_time_trap = 0x8027EDA8;

// Above the game's 4 MB, the texts the product puts there for the game's
// printer: the Advanced season's division and week names (the pointers to
// each, then their strings), the opponent chooser's label and the versus
// screen's resume line.
inline constexpr uint32_t season_division_names = 0x80400100;
inline constexpr uint32_t season_week_names = 0x80400140;
inline constexpr uint32_t season_name_strings = 0x80400200;
inline constexpr uint32_t chooser_label_text = 0x80404000;
inline constexpr uint32_t resume_line_text = 0x80404100;

} // namespace main_segment
