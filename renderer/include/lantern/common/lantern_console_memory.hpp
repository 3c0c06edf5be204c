// Fields of console records as they lie in console memory (or in a copy of
// it). The console's big-endian data is held as host-order 32-bit words, so
// a 32-bit field at console offset k lies at byte k, a 16-bit field at byte
// k ^ 2 and a byte at k ^ 3. base must point at the start of a word.
#pragma once

#include <cstdint>
#include <cstring>

namespace Lantern {

inline uint8_t consoleU8(const void* base, uint32_t offset) { return static_cast<const uint8_t*>(base)[offset ^ 3]; }

inline int8_t consoleS8(const void* base, uint32_t offset) { return int8_t(consoleU8(base, offset)); }

inline uint16_t consoleU16(const void* base, uint32_t offset) {
    uint16_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(base) + (offset ^ 2), sizeof(value));
    return value;
}

inline int16_t consoleS16(const void* base, uint32_t offset) { return int16_t(consoleU16(base, offset)); }

inline uint32_t consoleU32(const void* base, uint32_t offset) {
    uint32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(base) + offset, sizeof(value));
    return value;
}

inline int32_t consoleS32(const void* base, uint32_t offset) { return int32_t(consoleU32(base, offset)); }

} // namespace Lantern
