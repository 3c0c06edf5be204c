// The party's blocks shared between the Settings (UI thread) and the game's
// tournament hooks (game thread).
#pragma once

#include "party_block.hpp"

#include <optional>

namespace quarn::party {

// The block Create made, until the game's tournament menu takes it.
void set_pending(Block block);
std::optional<Block> take_pending();
// The latest block seen, for the standings.
void set_snapshot(Block block);
Block snapshot();

} // namespace quarn::party
