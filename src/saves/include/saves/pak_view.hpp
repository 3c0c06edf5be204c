// What a state load tells the Controller Pak code: the game's view of the
// pak came back with console RAM and must be brought in line with the pak.
#pragma once

#include <cstdint>

namespace quarn {

void pak_state_restored(uint8_t* rdram);

} // namespace quarn
