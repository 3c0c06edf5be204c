// What the season menu's three screens (standings, team leaders, schedule)
// share: their opening, which clears the previous screen, starts the
// placeholder and banner processes and prints the title and the player's
// line, and the placeholder started again once no process of its group
// lives.
#pragma once

#include "season_code.hpp"

namespace ovl_b::season_menu {

enum Screen : uint32_t { standings = 0, leaders = 1, schedule = 2 };

inline constexpr uint32_t process_group = 0x6700;
inline constexpr uint32_t all = 0xFFFFFFFF;

// Text places and colours the screens share.
inline constexpr uint32_t line_font = 20;
inline constexpr uint32_t row_font = 21;
inline constexpr uint32_t title_font = 23;
inline constexpr uint32_t left_aligned = 8;
inline constexpr uint32_t right_aligned = 9;
inline constexpr uint32_t centred = 10;
inline constexpr uint32_t white = 0xFFFFFFFF;
inline constexpr uint32_t yellow = 0xFFFFFF00;
inline constexpr uint32_t dimmed = 0xFF808000;
inline constexpr uint32_t players_club = 0xFF20FF20;
inline constexpr uint32_t heading = 0xFF0087FF;
inline constexpr uint32_t pressed_back = 2;

// A club's name and second text in its team record.
inline uint32_t club_name(uint32_t club) { return 0x80720030 + team_record_size * club; }
inline uint32_t club_second_text(uint32_t club) { return 0x80720010 + team_record_size * club; }

// The colour of a club's line: the player's own club stands out.
inline uint32_t club_colour(uint8_t* rdram, uint32_t club) {
    return club == byte(rdram, running_season) ? players_club : white;
}

// Arguments of the placeholder process's start (func_802740D4).
void set_placeholder_arguments(uint8_t* rdram, dideve_context* ctx, Screen screen);
// Whether no process of the screens' group lives any more.
bool group_gone(uint8_t* rdram, dideve_context* ctx);

} // namespace ovl_b::season_menu

extern "C" {
// a0 = the controller port, a1 = the screen.
void season_menu_opening(uint8_t* rdram, dideve_context* ctx);
}
