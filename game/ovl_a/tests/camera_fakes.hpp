// A recording fake of the camera director: it passes the flags it is given
// on and notes them.
#pragma once

#include <cstdint>
#include <vector>

namespace camera_test {

// The motion flags the director was handed, one entry a tick.
std::vector<uint32_t>& director_flags();

} // namespace camera_test
