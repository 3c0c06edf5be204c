// What the front end's selection routines share: the helpers every game
// section uses, the main segment's engine calls and names, this overlay's
// selection words and the product's hooks.
#pragma once

#include <ovl_b/functions.hpp>
#include <ovl_b/selection_hooks.hpp>
#include <ovl_b/selection_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <boot/names.hpp>

#include "../ovl_b_code.hpp"

#include <resumable/resumable.hpp>

namespace ovl_b {

using namespace main_segment;

// The team of a side (0 left, 1 right), as the word holds it: -1 while the
// side has none.
inline constexpr uint32_t side_team(uint32_t side) { return side == 0 ? team_id : team_b; }

// A word or a value from RAM that indexes a table of `count` entries is
// bounded first: a damaged word must not reach past the table.
inline uint32_t bounded(uint32_t value, uint32_t count) { return value < count ? value : 0; }

// The game phase of a flow in which team select shows no screen: its
// pickers draw no rating bars either.
inline constexpr int32_t phase_without_screen = 7;
inline bool without_screen(uint8_t* rdram) { return as_signed(word(rdram, game_phase)) == phase_without_screen; }

// The pan of a cue from the middle.
inline constexpr uint32_t centre_pan = 0x7F;
inline constexpr uint32_t every_bit = 0xFFFFFFFF;

// An image object's draw flags (halfword) beyond the fields the main segment
// names.
inline constexpr uint32_t sprite_draw_flags = 0xBA;

// The ticks a wait of one tick sleeps.
inline constexpr uint32_t one_tick = 1;

} // namespace ovl_b
