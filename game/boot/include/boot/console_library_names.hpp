// Console addresses of the console libraries' words and tables that the main
// segment's engine reads.
#pragma once

#include <cstdint>

namespace boot {

// The C library's character classes, one byte per character: 0x01 space,
// 0x04 lower case, 0x08 digit.
inline constexpr uint32_t character_classes = 0x8002D220; // 256 bytes

} // namespace boot
