// What the Controller Pak screens of the season and tournament menus share:
// their texts, the error dialog's place and the cursor's cues.
#pragma once

#include "menu_code.hpp"

#include <main_segment/menu_names.hpp>

namespace main_segment::pak_screen {

inline constexpr uint32_t title_owner = 0x7000;
inline constexpr uint32_t status_owner = 0x7001;
inline constexpr uint32_t message_font = 0x17;
inline constexpr uint32_t line_font = 0x15;
inline constexpr int32_t message_x = 0x100;
inline constexpr int32_t message_y = 0xB4;
inline constexpr float pak_text_z = 2.0f;
inline constexpr uint32_t text_size = 10;
inline constexpr uint32_t line_colour = 0xFFA3A300;
inline constexpr uint32_t highlight_colour = 0xFFFFFF00;
inline constexpr uint32_t message_ticks = 120;

inline constexpr uint32_t cursor_cue = 0x57;
inline constexpr uint32_t cursor_volume = 0xFF;
inline constexpr uint32_t cursor_control = 15;
inline constexpr uint32_t choice_cue = 0x1B;
inline constexpr uint32_t choice_volume = 0xB4;
inline constexpr uint32_t choice_control = 10;
inline constexpr uint32_t cue_pan = 0x7F;

inline constexpr uint32_t press_confirm = 1;
inline constexpr uint32_t press_back = 2;

// The pak request that repairs the pak's identification; 0 when it could.
inline constexpr uint32_t repaired = 0;

// The error dialog of a pak access: player, port, error, at (x, y), depth z.
inline void set_dialog_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t port, uint32_t error,
                                 uint32_t y, uint32_t z) {
    set_arguments(ctx, player, port, error, static_cast<uint32_t>(message_x));
    set_stack_arguments(rdram, ctx, {y, z});
}

} // namespace main_segment::pak_screen
