// Recording fakes of the camera's routines other work builds: the director
// passes the flags it is given on and notes them; the scripted shots wish
// nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace camera_test {

// The motion flags the director was handed, one entry a tick.
std::vector<uint32_t>& director_flags();

} // namespace camera_test
