// The audio manager's routines as they call one another.
#pragma once

#include "manager_records.hpp"

#include "../audio_code.hpp"
#include "../records.hpp"

#include <cstdint>

namespace boot::audio {

uint32_t samples_for_frame(uint8_t* rdram, uint32_t queued);

} // namespace boot::audio
