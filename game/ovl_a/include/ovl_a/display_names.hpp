// The words of the match screen's small displays: the puff bursts, the
// scoreboard and the controller slots' display. Words at 0x80333820 and above are the overlay's own data,
// loaded with it from its image; the others are the main segment's.
#pragma once

#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

inline constexpr uint32_t alt_layout_flag = main_segment::layout_variant;

// Puffs: the heap buffer of each of the two bursts that can run at once (0
// when free) and the ten image ids of the puff's frames.
inline constexpr uint32_t burst_buffers = 0x803344C4;
inline constexpr uint32_t burst_buffer_count = 2;
inline constexpr uint32_t puff_images = 0x80334710;
inline constexpr uint32_t puff_frames = 10;

// A burst buffer's entry: when it starts, the frame it shows, where, and its
// sprite (0 none).
inline constexpr uint32_t burst_entry_size = 20;
namespace burst_entry {
inline constexpr uint32_t start_tick = 0x00;
inline constexpr uint32_t frame = 0x04;
inline constexpr uint32_t x = 0x08; // s16
inline constexpr uint32_t y = 0x0A; // s16
inline constexpr uint32_t depth = 0x0C; // s16
inline constexpr uint32_t sprite = 0x10;
} // namespace burst_entry

// The scoreboard: its box, its six texts (0 none), whether it is hidden.
inline constexpr uint32_t scoreboard_box = 0x8033B748;
inline constexpr uint32_t scoreboard_texts = 0x803347C4;
inline constexpr uint32_t scoreboard_hidden = 0x80367D90;
namespace scoreboard_text {
inline constexpr uint32_t clock = 0;
inline constexpr uint32_t side_0_name = 1;
inline constexpr uint32_t side_1_name = 2;
inline constexpr uint32_t side_0_score = 3;
inline constexpr uint32_t side_1_score = 4;
inline constexpr uint32_t period = 5;
inline constexpr uint32_t count = 6;
} // namespace scoreboard_text

// The scoreboard's places: an f32 pair (x, y) each.
inline constexpr uint32_t scoreboard_box_place = 0x80334528;
inline constexpr uint32_t side_0_name_place = 0x80334530;
inline constexpr uint32_t side_0_score_place = 0x80334538;
inline constexpr uint32_t side_1_name_place = 0x80334540;
inline constexpr uint32_t side_1_score_place = 0x80334548;
inline constexpr uint32_t period_place = 0x80334550;
inline constexpr uint32_t clock_place = 0x80334558;
// One string address a `period` value.
inline constexpr uint32_t period_names = 0x80334570;
inline constexpr uint32_t name_format = 0x80337D20;
inline constexpr uint32_t score_format = 0x80337D2C;
inline constexpr uint32_t clock_format = 0x80337D4C;
inline constexpr uint32_t short_seconds_separator = 0x80337D5C;
inline constexpr uint32_t seconds_separator = 0x80337D60;

// The names the scoreboard shows: each side's third team name.
inline constexpr uint32_t team_names = 0x802E9418;
inline constexpr uint32_t team_names_size = 100;
inline constexpr uint32_t short_team_name = 0x40;

// The controller slots' heads-up display: a panel per slot (its frame, its
// turbo bar, its join hint and its state sprite; 0 where none was made) and
// a pair of marker sprites per slot with the visibility decided last frame
// (-1 hidden, 0 left, 1 shown). Whether the display is on at all.
inline constexpr uint32_t slot_panels = 0x802EA0F0;
inline constexpr uint32_t slot_panel_size = 56;
namespace slot_panel {
inline constexpr uint32_t frame = 0x00;
inline constexpr uint32_t bar = 0x04;
inline constexpr uint32_t hint = 0x08;
inline constexpr uint32_t turbo = 0x0C;      // f32, 0.0 to 100.0
inline constexpr uint32_t turbo_drawn = 0x10; // f32, the value the bar shows
inline constexpr uint32_t bar_width = 0x14;  // f32, the bar's full width
inline constexpr uint32_t hint_stopped = 0x28;
inline constexpr uint32_t state = 0x2C;
inline constexpr uint32_t state_frame = 0x30;     // 0 to 14
inline constexpr uint32_t state_countdown = 0x34; // ticks to the next frame
} // namespace slot_panel
// The panels' rows: an s32 x a slot, the two y of the two layouts, the row
// labels of each layout and the state sprite's fifteen images.
inline constexpr uint32_t slot_row_x = 0x80334450;
inline constexpr uint32_t slot_row_y = 0x80334460;
inline constexpr uint32_t slot_labels = 0x80334468;
inline constexpr uint32_t slot_alt_labels = 0x80334478;
inline constexpr uint32_t slot_state_images = 0x80334488;
inline constexpr uint32_t slot_state_frames = 15;
// Bit i stops slot i's turbo; the main segment clears it at match set-up.
inline constexpr uint32_t turbo_stopped_slots = option_word_e4;
// The two kick meters: while either is up the panels stay hidden.
inline constexpr uint32_t field_goal_meter_up = 0x803344CC;
inline constexpr uint32_t punt_meter_up = 0x803344D8;
// The names of the panels' and the markers' processes.
inline constexpr uint32_t slot_panels_process_name = 0x80337D10;
inline constexpr uint32_t slot_markers_process_name = 0x80337D18;
inline constexpr uint32_t slot_markers = 0x80368628;
inline constexpr uint32_t slot_marker_size = 60;
namespace slot_marker {
inline constexpr uint32_t arrow = 0x00;
inline constexpr uint32_t pointer = 0x04;
inline constexpr uint32_t player_record = 0x08;
// The player's place seen from the camera (f32): across, up and the depth
// along the view.
inline constexpr uint32_t view_x = 0x0C;
inline constexpr uint32_t view_y = 0x10;
inline constexpr uint32_t view_depth = 0x14;
// The images' own anchors, kept to put them back (f32).
inline constexpr uint32_t arrow_anchor_x = 0x18;
inline constexpr uint32_t arrow_anchor_y = 0x1C;
inline constexpr uint32_t pointer_anchor_x = 0x20;
inline constexpr uint32_t pointer_anchor_y = 0x24;
inline constexpr uint32_t player_index = 0x28; // -1 none
inline constexpr uint32_t seen_index = 0x2C;   // the index of the frame before
inline constexpr uint32_t flags = 0x30;
inline constexpr uint32_t hold = 0x34;
inline constexpr uint32_t visibility = 0x38;
} // namespace slot_marker
namespace marker_flag {
inline constexpr uint32_t off = 0x1;
inline constexpr uint32_t pointer_wanted = 0x2;
inline constexpr uint32_t arrow_shown = 0x4;
} // namespace marker_flag
// Per slot the address of its arrow's three images: level, diagonal and
// upright.
inline constexpr uint32_t marker_arrow_images = 0x8033478C;
// The marker placement's two double constants: the depth factor of the
// picture's sides and the screen's bottom line.
inline constexpr uint32_t marker_side_factor = 0x80337D00;
inline constexpr uint32_t marker_bottom = 0x80337D08;
// The camera's words: non-zero turns the markers' logic off; its distance.
inline constexpr uint32_t camera_markers_off = 0x8036688C;
inline constexpr uint32_t camera_distance = 0x803668AC;
// The screen's height and width (f32), in the boot segment's data.
inline constexpr uint32_t screen_height = 0x8002B670;
inline constexpr uint32_t screen_width = 0x8002B674;
inline constexpr uint32_t slot_hud_enabled = 0x8033B99C;

} // namespace ovl_a
