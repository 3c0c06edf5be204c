// What the Controller Pak manager's routines share: the screen's words in
// the overlay's data, the layout of the pak information block the
// controller thread fills, the owners of the screen's texts and images, and
// the inputs and cues the screen answers with.
#pragma once

#include "../selection/selection_code.hpp"

#include <ovl_b/pak_manager_names.hpp>

#include <main_segment/pak_screens.hpp>

namespace ovl_b::pak_manager {

inline constexpr uint32_t picker_running = 0x1;
inline constexpr uint32_t list_running = 0x2;
// The status byte last drawn; -1 draws the status again.
inline constexpr uint32_t draw_again = 0xFFFFFFFF;
// The screen's copy of the pak information.

// The pak information block: sixteen notes, then a count and the free bytes.
inline constexpr uint32_t block_size = 0x34C;
inline constexpr uint32_t note_count = 16;
inline constexpr uint32_t note_size = 52;
inline constexpr uint32_t note_name = 0x16;
inline constexpr uint32_t note_bytes = 0x30;
inline constexpr uint32_t block_count = 0x340;
inline constexpr uint32_t block_free = 0x348;
inline constexpr uint32_t notes_per_page = 8;

// The controller thread answers a read of the pak information with the
// address of its snapshot in the block's first word; the block takes a copy
// of the snapshot, so that it stays as read while the thread reads again.
inline void copy_snapshot(uint8_t* rdram, uint32_t block) {
    const uint32_t snapshot = word(rdram, block);
    if (snapshot != 0)
        copy_bytes(rdram, block, snapshot, block_size);
}

// Sizes are shown in pages of 256 bytes, rounded toward zero.
inline uint32_t pages(uint32_t bytes) { return static_cast<uint32_t>(as_signed(bytes) / 256); }
inline uint32_t note_entry(uint32_t block, uint32_t note) { return block + note_size * note; }
inline bool note_used(uint8_t* rdram, uint32_t block, uint32_t note) {
    return byte(rdram, note_entry(block, note) + note_name) != 0;
}

inline constexpr uint32_t title_owner = 0x650;
inline constexpr uint32_t port_text_owner = 0x690;
inline constexpr uint32_t status_owner = 0x691;
inline constexpr uint32_t image_owner = 0x6F70;
inline constexpr uint32_t arrow_owner = 0x7FFE;
inline constexpr uint32_t title_font = 0x17;
inline constexpr uint32_t line_font = 0x14;

inline constexpr uint32_t banner_id = 0x6700;
inline constexpr uint32_t screen_id = 0x6750;

inline constexpr uint32_t up = 1;
inline constexpr uint32_t down = 2;
inline constexpr uint32_t left = 4;
inline constexpr uint32_t right = 8;
inline constexpr uint32_t back = 2;
inline constexpr uint32_t confirm = 1;
inline constexpr uint32_t last_port = 3;

// A cursor moved by a direction within 0..last, without wrapping.
inline uint32_t stepped(uint32_t value, uint32_t direction, uint32_t lower, uint32_t raise, uint32_t last) {
    if (direction == lower && value > 0)
        return value - 1;
    if (direction == raise && value < last)
        return value + 1;
    return value;
}

inline void set_move_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, menu_bank_name, 0x11, 0xFF, 0x80, 15);
}
inline void set_confirm_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, menu_bank_name, 0x1C, 0xFF, centre_pan, 10);
}

// The error box of the controller thread's answers (func_80268F38): a0
// player, a1 port, a2 error, a3 x, then y and the box's kind.
inline constexpr uint32_t error_x = 0x100;
inline constexpr uint32_t error_y = 0xC0;
inline void set_error_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t port, uint32_t error,
                                uint32_t kind) {
    set_arguments(ctx, player, port, error, error_x);
    set_stack_arguments(rdram, ctx, {error_y, kind});
}

} // namespace ovl_b::pak_manager
