// Writes a saved state to its slot's file on a thread of its own, so the
// game thread never waits for the disk.
#pragma once

#include <saves/snapshot.hpp>

namespace quarn::savestate {

void start_state_writer(Snapshot snapshot, int32_t slot);

} // namespace quarn::savestate
