// Keys pressed between two of the game's controller reads: a key that went
// down reads as held at the next read, even when it came up again before
// it. The reads are all the game sees of the keyboard, and what follows
// them keeps each press shown until the game's logic has taken it; a key
// held across the reads reads as the keyboard says.
#pragma once

namespace dideveinput {

// At every controller read, before its keys are read.
void take_latched_keys();
bool latched_key_held(int scancode);
void reset_key_latch();

} // namespace dideveinput
