// The match's surroundings: the words that settle sky, stadium, weather and
// fog, the image areas the stadium, sky and team images are loaded into, the
// shared transform the backdrop is drawn with and the matrices it becomes.
#pragma once

#include <ovl_a/contact_names.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

// Settled by the versus screen before the match overlay runs, beside the
// sky set and the weather; the match start may still clear them (s32).
using main_segment::stadium_id;
// Stadium 3 has no stadium of its own: its overlay is copied, but nothing of
// it runs or is drawn, and the frame is cleared behind the sky instead.
inline constexpr int32_t bare_stadium = 3;
using main_segment::fog_black_code;
using main_segment::fog_option;
inline constexpr uint32_t fog_grey_code = 0x80282E9C;

// The match modes that never have fog or weather.
inline constexpr int32_t clear_mode_a = 8;
inline constexpr int32_t clear_mode_b = 9;

// Where the stadium overlay's loader puts its images, and where the stadium
// overlay itself lies.
inline constexpr uint32_t stadium_textures = 0x8033BA80;
inline constexpr uint32_t stadium_overlay = 0x80377D20;
// The stadium's scale matrices (one per frame half) and their count, which
// is overlay data.
inline constexpr uint32_t stadium_scale_mtx = 0x80377A90;
inline constexpr uint32_t stadium_scale_count = 0x80338A28;

// The shared float transform: 3x4 rows, the translation in the fourth
// column.
inline constexpr uint32_t model_xform = 0x8033559C;
inline constexpr uint32_t model_xform_x = model_xform + 0xC;

// Fixed-point matrix pairs, one slot per frame half.
inline constexpr uint32_t sky_mtx = 0x8033AA00;
inline constexpr uint32_t field_mtx = 0x8033AA80;
inline constexpr uint32_t end_mtx_left = 0x8033AB00;
inline constexpr uint32_t end_mtx_right = 0x8033AB80;
inline constexpr uint32_t fixed_mtx_size = 0x40;

// The three per-team image tables, a word a team.
inline constexpr uint32_t team_board_table_a = 0x80721A80;
inline constexpr uint32_t team_board_table_b = 0x80721B00;
inline constexpr uint32_t team_board_table_c = 0x80721B80;
// The same three tables of the ROM's 31 teams, in the overlay's data, which
// the 32-team game keeps in those above.
inline constexpr uint32_t rom_team_board_table_a = 0x80335428;
inline constexpr uint32_t rom_team_board_table_b = 0x803354A4;
inline constexpr uint32_t rom_team_board_table_c = 0x80335520;

// The backdrop's two draw records' names (12 bytes each, overlay data).
inline constexpr uint32_t sky_record_label = 0x80338A00;
inline constexpr uint32_t field_record_label = 0x80338A08;

// The backdrop's two draw records, made once at match set-up.
inline constexpr uint32_t sky_and_stadium_draw = 0x80323ABC;
inline constexpr uint32_t field_draw = 0x80323DC0;

} // namespace ovl_a
