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
inline constexpr uint32_t team_playbooks_on = main_segment::flag_words;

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

} // namespace ovl_a
