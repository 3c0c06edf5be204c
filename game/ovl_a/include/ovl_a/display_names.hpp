// The words of the match screen's small displays: the puff bursts, the
// scoreboard and the controller slots' display. Words at 0x80333820 and above are the overlay's own data,
// loaded with it from its image; the others are the main segment's.
#pragma once

#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

using main_segment::alt_layout_flag;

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
inline constexpr uint32_t x = 0x08;     // s16
inline constexpr uint32_t y = 0x0A;     // s16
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
inline constexpr uint32_t turbo = 0x0C;       // f32, 0.0 to 100.0
inline constexpr uint32_t turbo_drawn = 0x10; // f32, the value the bar shows
inline constexpr uint32_t bar_width = 0x14;   // f32, the bar's full width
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

// A big announcement of a play's result.
// Overlay data: per message its two pictures (the second 0 for none), and
// the picture of the message that waits for the snap.
inline constexpr uint32_t message_images = 0x8033458C;
inline constexpr uint32_t snap_message_image = 0x803345AC;

// The clock panel between plays.
// Overlay data from the image: each row's picture and place, the extra
// sprite of the first row, each period's picture, the big digits by value
// and the places of the rest (f32 pairs).
inline constexpr uint32_t row_images = 0x803344FC;
inline constexpr uint32_t row_places = 0x80337A60;
inline constexpr uint32_t extra_row_place = 0x80337AE0;
inline constexpr uint32_t period_images = 0x803344E0;
inline constexpr uint32_t digit_images = 0x8033479C;
inline constexpr uint32_t period_image_place = 0x80337A98;
inline constexpr uint32_t minutes_place = 0x80337AA0;
inline constexpr uint32_t seconds_x = 0x80337AA8;
inline constexpr uint32_t upper_decoration_place = 0x80337AB0;
inline constexpr uint32_t strip_place = 0x80337AB8;
inline constexpr uint32_t side_0_name_at = 0x80337AC0;
inline constexpr uint32_t side_0_score_at = 0x80337AC8;
inline constexpr uint32_t side_1_name_at = 0x80337AD0;
inline constexpr uint32_t side_1_score_at = 0x80337AD8;

// The down banner before a snap.
inline constexpr uint32_t down_banner_distance_format = 0x80337D38;

// What lies flat on the field.
inline constexpr uint32_t ground_markings_node_name = 0x80339C70;
inline constexpr uint32_t markings_draw = 0x8032AC30;
// The pass target: the carrier's passes get no highlight when his slot's
// bit is set here, or when he is not the snap taker or has this flag.
inline constexpr uint32_t no_target_slots = 0x80282EC4;
// The overlay's flat matrix, its translation column, and the colours of
// the lines: 36 of a cycle, the pulse counting down through them.
inline constexpr uint32_t flat_matrix = 0x803369F4;
inline constexpr uint32_t flat_x = 0x80336A00;
inline constexpr uint32_t flat_y = 0x80336A10;
inline constexpr uint32_t flat_z = 0x80336A20;
inline constexpr uint32_t cycle_last = 0x80336AF4;
// The slots' markers (plain, plain fogged, the carrier's, the carrier's
// fogged: a display list each, four a slot), whether arrows show at all,
// and the fixed lists of the arrow, the landing spot and the shadow,
// unfogged and fogged.
inline constexpr uint32_t marker_lists = 0x80336A24;
inline constexpr uint32_t arrows_on = 0x803369F0;
// Fixed-point matrix slots, one set a frame buffer.
inline constexpr uint32_t landing_matrices = 0x802E0448;
inline constexpr uint32_t shadow_matrices = 0x802E9388;
inline constexpr uint32_t marker_matrices = 0x802E1750;
inline constexpr uint32_t arrow_matrices = 0x802E9EF0;
inline constexpr uint32_t shadow_scale = 0x80339C78; // f64

// The match's message boxes.
// The one-line box: where it stands in each layout (an f32 pair), its
// handle, its text, and the processes that blink and flash it.
inline constexpr uint32_t notice_places = 0x803347DC;
inline constexpr uint32_t notice_box = 0x8033A304;
inline constexpr uint32_t notice_format = 0x80337D64;
inline constexpr uint32_t notice_blink_name = 0x80337D70;
// The possession box: the big box, the banner box over it when the option
// asks for it, and the small box at the place of the side without the
// ball (f32 pairs, one a side).
inline constexpr uint32_t possession_places = 0x803347EC;
inline constexpr uint32_t message_boxes_banner_format = 0x80337D78;
inline constexpr uint32_t banner_second_format = 0x80337D8C;
inline constexpr uint32_t side_format = 0x80337DC0;
inline constexpr uint32_t team_format = 0x80337DCC;
inline constexpr uint32_t place_format = 0x80337DD8;
inline constexpr uint32_t prompt_format = 0x80337DE4;
inline constexpr uint32_t possession_blink_name = 0x80337DF8;

// The end of a period on the screen.
// The presentation entries of a period's end, the winner's picture of each
// team (8 bytes a team), and each period's end caption.
inline constexpr uint32_t period_end_presentations = 0x80285208;
inline constexpr uint32_t team_pictures = 0x80721980;
// The winner's pictures of the ROM's 31 teams, in the overlay's data, which
// the 32-team game keeps at team_pictures.
inline constexpr uint32_t rom_team_pictures = 0x8033460C;
inline constexpr uint32_t period_captions = 0x80334704;
// The pop-in process beside the winner, and the third overtime's caption:
// its format, its blinker's name and the word that keeps the blinker.
inline constexpr uint32_t pop_in_name = 0x80337E3C;
inline constexpr uint32_t pop_in_entry = 0x8030EC8C;
inline constexpr uint32_t overtime_format = 0x80337E44;
inline constexpr uint32_t overtime_blinker_name = 0x80337E54;
inline constexpr uint32_t overtime_blinker = 0x80334758;
// The four letters of the try's pop-up, inside the red pop-up's format.
inline constexpr uint32_t try_pop_up_letters = 0x80337E04;

// The controller slots' display set up once a match.
inline constexpr uint32_t panels_process_entry = 0x80308B8C;
inline constexpr uint32_t markers_process_entry = 0x803094BC;

} // namespace ovl_a
