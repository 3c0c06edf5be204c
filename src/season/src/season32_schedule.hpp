// The fixed 17-week schedule of the 32-team Season.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quarn::season32 {

inline constexpr size_t schedule_weeks = 17;
inline constexpr size_t week_row_size = 100;

using Schedule = std::array<std::array<uint8_t, week_row_size>, schedule_weeks>;

// Console byte order, row by row.
const Schedule& schedule();

} // namespace quarn::season32
