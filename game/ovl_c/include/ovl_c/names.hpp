// The tournament-screens overlay's own words: its data image (tables,
// formats and positions read from the user's ROM with the overlay) and the
// state the set-up loop keeps there.
#pragma once

#include <cstdint>

namespace ovl_c {

// The full eight-entrant bracket of fifteen nodes, copied before a count is
// applied.
inline constexpr uint32_t bracket_template = 0x802F4320;
inline constexpr uint32_t bracket_template_size = 75;
// Fifteen entrant bytes (one per node) for each entrant count.
inline constexpr uint32_t seeding_table = 0x802F451A;
// The default entrant name, formatted with the entrant's number.
inline constexpr uint32_t entrant_name_format = 0x802F4B30;

// The set-up loop's state; the overlay's image gives its value at each load.
inline constexpr uint32_t setup_state = 0x802F44D8;

// The "%s" formats of the screens between games: the bracket view's and
// the statistics'.
inline constexpr uint32_t bracket_text_format = 0x802F4B84;
inline constexpr uint32_t statistics_text_format = 0x802F4BA8;

// The word a tournament's set-up leaves cleared beside the record.
inline constexpr uint32_t tournament_side_half = 0x8028BF40;

// The hub's two editing items.
inline constexpr uint32_t rename_prompt_format = 0x802F4AE8;

// The tournament hub, the set-up's last step.
inline constexpr uint32_t item_places = 0x802F44DC;
inline constexpr uint32_t item_lines = 0x802F4518;

// The hub's list of the games ready to be played.
inline constexpr uint32_t waiting_format = 0x802F4AFC;

// The ready-games list as the hub and its editing screens read it.
inline constexpr uint32_t ready_game_places = 0x802F4390;

// The screens' common texts and places.
namespace screen {
// The string every text of the overlay prints through: "%s" after the lead
// code and colour.
inline constexpr uint32_t plain_format = 0x802F49FC;
// The pop-up box's place (x, y, z) and summary row r's.
inline constexpr uint32_t pop_up_place = 0x802F43F0;
inline constexpr uint32_t row_places = 0x802F436C;
} // namespace screen

// The entrant count screen.
inline constexpr uint32_t digits = 0x802F44CC;
inline constexpr uint32_t index_images = 0x802F449C;
inline constexpr uint32_t count_format = 0x802F4A54;

// The name entry.
inline constexpr uint32_t initial_buffer = 0x802F49F4;
inline constexpr uint32_t cell_characters = 0x802F43FC;
inline constexpr uint32_t cell_images = 0x802F441C;

// The tournament's set-up, the overlay's entry process.
inline constexpr uint32_t idle_process_name = 0x802F4970;
inline constexpr uint32_t help_process_name = 0x802F49B8;
inline constexpr uint32_t reload_process_name = 0x802F49E8;
inline constexpr uint32_t setup_process_title_format = 0x802F497C;
inline constexpr uint32_t setup_process_subtitle_format = 0x802F4998;
inline constexpr uint32_t help_panel_entry = 0x802F288C;

// The set-up's summary.
inline constexpr uint32_t counted_format = 0x802F4B1C;
inline constexpr uint32_t no_count_format = 0x802F4B0C;
inline constexpr uint32_t series_format = 0x802F4AA0;
inline constexpr uint32_t single_games_format = 0x802F4A90;

// The bracket's tree as the bracket view draws it.
inline constexpr uint32_t layouts = 0x802F48F4; // per count, the address of 15 (x, y) pairs
inline constexpr uint32_t undecided_format = 0x802F4B98;

// The bracket view between tournament games.
inline constexpr uint32_t bracket_view_title_format = 0x802F4B50;
inline constexpr uint32_t bracket_view_subtitle_format = 0x802F4B64;
inline constexpr uint32_t legend_caption = 0x802F4B90;

// The statistics pages.
inline constexpr uint32_t heading_images = 0x802F4940;

// The tournament statistics between games.
inline constexpr uint32_t page_builders = 0x802F4954;
inline constexpr uint32_t statistics_screen_subtitle_format = 0x802F4BC8;

} // namespace ovl_c
