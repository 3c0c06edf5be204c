// How retraces are paced. By default they come at the console's rate from
// the host clock. Paced by the game, the next retrace comes as soon as the
// console has gone idle after the last one and every task it started has
// finished, with the tasks' events delivered first, one task after the
// other in the order they were started, while the console is idle. The game
// then runs as fast as the host allows, and a run does the same in every
// frame whatever the host's threads do meanwhile: what a headless run of
// the whole game needs.
#pragma once

#include <cstdint>

namespace divederirid {

enum class Pacing { host_clock, game };

// Set before the game starts.
void set_pacing(Pacing pacing);
Pacing get_pacing();

} // namespace divederirid
