// A function's words hold its MIPS instructions as the image stores them:
// big-endian bytes, read into host words as they lie.
#pragma once

#include <cstdint>
#include <cstring>

namespace D64Edorid {

inline uint32_t read_big_endian(uint32_t stored) {
    uint8_t bytes[4];
    std::memcpy(bytes, &stored, 4);
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

} // namespace D64Edorid
