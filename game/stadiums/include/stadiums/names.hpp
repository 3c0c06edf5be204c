// The stadium overlays' words: where each of them is loaded.
#pragma once

#include <cstdint>

namespace stadiums {

// Where every stadium overlay is loaded.
inline constexpr uint32_t section_ram = 0x80377D20;

} // namespace stadiums
