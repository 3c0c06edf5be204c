// The match overlay's tables that a round trip translates its routine's
// result through.
#pragma once

#include "../main_code.hpp"

namespace main_segment {

inline constexpr uint32_t play_choice_count = 18;
inline constexpr uint32_t formation_choice_count = 45;

} // namespace main_segment
