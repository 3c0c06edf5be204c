// The CPU's team for a side without humans, made as team select closes.
#pragma once

#include "selection_code.hpp"

namespace ovl_b {

// Picks side `side`'s team in four-player mode when neither of its ports is
// human: from the preference rows when a record of the side's pair is in
// use, else at random, never the other side's team.
void pick_cpu_team(uint8_t* rdram, dideve_context* ctx, uint32_t side);

} // namespace ovl_b
