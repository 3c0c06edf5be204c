// The play-select process of one side: its frame, where everything it keeps
// between ticks lives, and the steps that only read and write console RAM.
// The process itself makes every call that can wait, from the plan these
// steps leave in the frame.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/play_select_names.hpp>

#include <cstdint>

namespace ovl_a::play_select {

inline constexpr uint32_t frame_size = 0x90;
namespace slot {
inline constexpr uint32_t side = 0x20;
inline constexpr uint32_t picker = 0x24; // the controller slot that picks
inline constexpr uint32_t cell = 0x28;
inline constexpr uint32_t page = 0x2C;
inline constexpr uint32_t direction = 0x30; // the direction seen last
inline constexpr uint32_t blink = 0x34;
inline constexpr uint32_t flip = 0x38;
inline constexpr uint32_t hides = 0x3C; // presses of up on the first cell
inline constexpr uint32_t cursor_a = 0x40;
inline constexpr uint32_t cursor_b = 0x44;
inline constexpr uint32_t marker = 0x48;
inline constexpr uint32_t colour = 0x4C;
inline constexpr uint32_t closing = 0x50; // the selection has ended
// The plan of a tick: a cue that hides the menu, a cue of the cursor or of
// a button, a custom play to build, a cell's play to look up, a page to
// draw, and what the pick then records.
inline constexpr uint32_t hide_sound = 0x54;
inline constexpr uint32_t cue = 0x58;
inline constexpr uint32_t cue_control = 0x5C;  // 0: no cue
inline constexpr uint32_t build_source = 0x60; // 0: nothing to build
inline constexpr uint32_t build_into = 0x64;
inline constexpr uint32_t lookup = 0x68;
inline constexpr uint32_t lookup_page = 0x6C;
inline constexpr uint32_t lookup_cell = 0x70;
inline constexpr uint32_t lookup_kind = 0x74;
inline constexpr uint32_t draw = 0x78;
inline constexpr uint32_t draw_kind = 0x7C;
inline constexpr uint32_t pick = 0x80;
inline constexpr uint32_t kick_check = 0x84;
inline constexpr uint32_t ends_process = 0x88;
} // namespace slot

// The pages a tick may draw.
enum Draw : uint32_t { no_draw, own_page, menu_page };

// What a pick leaves behind once its play is known.
enum Pick : uint32_t {
    no_pick_made,
    own_offense,
    cell_offense,
    own_defense,
    cell_defense,
    cell_defense_uncounted,
    closing_own_offense,
    closing_own_defense,
    closing_cell_offense,
    closing_cell_defense,
};

// The cue arguments of the menu's sound bank.
void set_menu_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t control);

// Start: the slot that picks from the lead teammate, its bit of the slots
// still picking and its colour; then the cursor sprites' arguments and the
// finish of each made sprite.
void take_picker(uint8_t* rdram, dideve_context* ctx, uint32_t lead);
void set_cursor_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image);
void finish_cursor(uint8_t* rdram, dideve_context* ctx, uint32_t sprite_slot, int16_t dx, int16_t dy);
void set_marker_arguments(uint8_t* rdram, dideve_context* ctx);
void mark_marker(uint8_t* rdram, dideve_context* ctx);

// A tick: the cursor follows a new direction, then a button makes its plan;
// with the selection ended the plan is the side's own pick.
void steer(uint8_t* rdram, dideve_context* ctx, uint32_t direction);
void plan_button(uint8_t* rdram, dideve_context* ctx, uint32_t button);
void plan_closing_pick(uint8_t* rdram, dideve_context* ctx);
// The pick recorded once its play is built or looked up (v0 the cell's).
void record_pick(uint8_t* rdram, dideve_context* ctx);
void blink(uint8_t* rdram, dideve_context* ctx);

} // namespace ovl_a::play_select
