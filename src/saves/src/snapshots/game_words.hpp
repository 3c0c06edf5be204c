// The game's words in console RAM that the save states read, by console
// address, as the game's main segment keeps them.
#pragma once

#include <cstdint>

namespace quarn::game {

// The process list: the head word, and the words of a process record.
inline constexpr uint32_t process_list_head = 0x802A9B80;
namespace process {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t argument = 0x10; // of its thread's entry function
inline constexpr uint32_t entry = 0x24;    // the entry function's console address
} // namespace process

// The process sleep parks a process by stopping its own thread at this row.
inline constexpr uint32_t park_site = 1698;
// The Season screen, which a native hook drives through the call-site stack.
inline constexpr uint32_t season_screen = 0x802FBBE4;

inline constexpr uint32_t game_mode = 0x802EA420;
inline constexpr uint32_t mode_menus = 1;
inline constexpr uint32_t mode_game = 2;

// Bit 0: the side with the ball.
inline constexpr uint32_t ball_side = 0x802EA47C;
// The controller ports of side 0's two players, then side 1's; over 3 means
// no port.
inline constexpr uint32_t player_ports[4] = {0x802942A0, 0x802942A4, 0x802942A8, 0x802942AC};

// The scoreboard, as the descriptions read it.
inline constexpr uint32_t team_names[2] = {0x802E9458, 0x802E94BC};
inline constexpr uint32_t team_scores[2] = {0x802EA43C, 0x802EA458}; // seven words each
inline constexpr uint32_t period = 0x802EA424;
inline constexpr uint32_t clock = 0x802EA428;
inline constexpr uint32_t line_of_scrimmage = 0x802EA48C;
inline constexpr uint32_t down = 0x802EA498;
inline constexpr uint32_t first_down_marker = 0x802EA49C;
inline constexpr uint32_t kick_kind = 0x802EA508;

} // namespace quarn::game
