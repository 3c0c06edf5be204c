// The words of the pre-snap screen and the extra-point kick it runs: the
// places of its texts in the overlay's data, the title and the two boxes
// the help panel and the kick's result share, the texts their blinker
// flashes and whether the last kick missed.
#pragma once

#include <ovl_a/play_menu_names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

// Slots whose players pick no plays on the menus (any of them also keeps
// the play change before the snap off).
inline constexpr uint32_t no_select_slots = 0x80282F0C;
// The first of the match's flag words: non-zero, a slot without plays of
// its own takes its team's play order.
using main_segment::flag_words;

// The blinker of the screen's texts and the two texts it flashes.
inline constexpr uint32_t screen_blink_process = 0x8033B110;
inline constexpr uint32_t screen_blink_texts = 0x8033B114;
// 1 when the last extra-point kick missed.
inline constexpr uint32_t pat_missed = 0x80336B10;

// Overlay data: the places (f32 x, y) of the two scores and of the two
// help boxes, the format of a score, and the title and the two lines of
// the boxes.
inline constexpr uint32_t presnap_score_places = 0x80337368; // side 1's follows
inline constexpr uint32_t presnap_score_place_size = 8;
inline constexpr uint32_t help_box_a = 0x80337414;
inline constexpr uint32_t help_box_b = 0x8033741C;
inline constexpr uint32_t pre_play_score_format = 0x80339EE0;
inline constexpr uint32_t pre_play_title_format = 0x80339FBC;
inline constexpr uint32_t first_box_format = 0x80339FCC;
inline constexpr uint32_t second_box_format = 0x80339FD8;
inline constexpr uint32_t blinker_name = 0x80339F8C;

// The owner of the score texts.
inline constexpr uint32_t pre_play_score_owner = 0x400;

// The title over the offence's menu and its two boxes.
namespace pre_play {
inline constexpr uint32_t miss_format = 0x80339FFC;
inline constexpr uint32_t good_format = 0x8033A018;
inline constexpr uint32_t last_line_format = 0x8033A050;
inline constexpr uint32_t wait_factor = 0x8033A080; // f64
} // namespace pre_play

// The pre-play sequence before each snap.
inline constexpr uint32_t logo_flash_name = 0x80339ED4;
inline constexpr uint32_t fourth_down_name = 0x80339EDC;
inline constexpr uint32_t fourth_down_entry = 0x8032F174;
inline constexpr uint32_t select_entry = 0x8032DB48;

// The pre-snap screen's pieces.
namespace pre_play {
// Team data: each team's logo; the main segment's logo places, a row of
// the layout, a side and the four-player flag.
inline constexpr uint32_t team_logos = 0x80721C00;
// The logos of the ROM's 31 teams, in the overlay's data, which the 32-team
// game keeps at team_logos.
inline constexpr uint32_t rom_team_logos = 0x80337280;
} // namespace pre_play
namespace pre_play {
inline constexpr uint32_t marker_places = 0x80337398;
} // namespace pre_play
namespace pre_play {
// The places, names and formats of the ball's spot, the period and the
// clock.
inline constexpr uint32_t spot_place = 0x80337378;
inline constexpr uint32_t period_place = 0x80337380;
inline constexpr uint32_t clock_place = 0x80337388;
inline constexpr uint32_t play_clock_place = 0x80337390;
inline constexpr uint32_t spot_down_names = 0x803373A4;
inline constexpr uint32_t spot_period_names = 0x803373B8;
inline constexpr uint32_t try_format = 0x80339EEC;
inline constexpr uint32_t goal_format = 0x80339F10;
inline constexpr uint32_t distance_format = 0x80339F3C;
inline constexpr uint32_t closing_short_format = 0x80339F74;
inline constexpr uint32_t closing_format = 0x80339F80;
inline constexpr uint32_t clock_short_format = 0x80339F94;
inline constexpr uint32_t clock_format = 0x80339FA4;
} // namespace pre_play
namespace pre_play {
// The hints: a process beside the side's menu.
inline constexpr uint32_t hint_name = 0x80339F08;
inline constexpr uint32_t try_hint = 0x8030C694;
inline constexpr uint32_t field_goal_hint = 0x8030C784;
inline constexpr uint32_t punt_hint = 0x8030C850;
} // namespace pre_play
namespace pre_play {
inline constexpr uint32_t image_scale = 0x8033A070;  // f64
inline constexpr uint32_t image_offset = 0x8033A078; // f64
} // namespace pre_play
namespace pre_play {
inline constexpr uint32_t play_clock_name = 0x80339FB4;
inline constexpr uint32_t play_clock_entry = 0x803336A0;
} // namespace pre_play

} // namespace ovl_a
