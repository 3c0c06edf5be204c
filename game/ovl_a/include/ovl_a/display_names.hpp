// The words of the match screen's small displays: the puff bursts, the
// scoreboard and the controller slots' display. Words at 0x80333820 and above are the overlay's own data,
// loaded with it from its image; the others are the main segment's.
#pragma once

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
inline constexpr uint32_t state = 0x2C;
} // namespace slot_panel
inline constexpr uint32_t slot_markers = 0x80368628;
inline constexpr uint32_t slot_marker_size = 60;
namespace slot_marker {
inline constexpr uint32_t arrow = 0x00;
inline constexpr uint32_t pointer = 0x04;
inline constexpr uint32_t visibility = 0x38;
} // namespace slot_marker
inline constexpr uint32_t slot_hud_enabled = 0x8033B99C;

} // namespace ovl_a
