// The game at team select as the uniform picker and the Pro Bowl toggle see
// it: which pad drives a side, whether the side still chooses, and the
// game's own drawing of a side's team model and picker row.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <optional>

namespace quarn {

struct Pad {
    int index = 0;
    uint16_t buttons = 0;
};

// The side is still choosing its team, or chooses the CPU opponent's.
bool side_listens(uint8_t* rdram, int side);
// The pad of the side's port (the opponent chooser's port on its side) with
// its buttons now; none for a port no pad has or a pad without input.
std::optional<Pad> side_pad(uint8_t* rdram, int side, uint32_t port);
// Redraws the side's team model in home (0) or away (1) and its picker row;
// every register is as it was afterwards.
void dress(uint8_t* rdram, dideve_context* ctx, int side, int slot, int away);
// Redraws the side's picker row alone.
void redraw_row(uint8_t* rdram, dideve_context* ctx, int side, int slot);

// The Pro Bowl crew on a side: its models kept out of sight, its toggle on
// R, and a side's reset.
void hide_probowl_models(uint8_t* rdram);
void probowl_toggle(uint8_t* rdram, dideve_context* ctx, int side, int slot, uint32_t mode);
void probowl_reset(int side);

} // namespace quarn
