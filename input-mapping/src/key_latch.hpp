// Keys pressed between two of the game's controller reads: a key that went
// down reads as held from the next read on, even when it came up again
// before it, until the game has shown two frames more (or, where no one
// tells of the game's frames, for that one read). The game reads the pads
// at every retrace but its logic looks at them once a frame, which may
// last several retraces: a press shorter than that still reaches the
// logic, and a held key reads as the keyboard says.
#pragma once

namespace dideveinput {

// At every controller read, before its keys are read.
void take_latched_keys();
bool latched_key_held(int scancode);
void reset_key_latch();

} // namespace dideveinput
