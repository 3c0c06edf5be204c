// The C library routines' steps that the file system and formatted output
// use directly, on console memory.
#pragma once

#include "../library_code.hpp"

#include <cstdint>

namespace boot::clib {

// Overlapping blocks come out right.
void move_bytes(uint8_t* rdram, uint32_t source, uint32_t destination, uint32_t count);
bool blocks_differ(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t count);
uint32_t string_length(uint8_t* rdram, uint32_t string);
// The address of the first byte equal to `character` (the terminator for
// 0), or 0 when there is none.
uint32_t find_character(uint8_t* rdram, uint32_t string, uint8_t character);

struct UnsignedDivision {
    uint64_t quotient;
    uint64_t remainder;
};
// Ends the game through the break trap for a zero divisor, as the console's
// division routine does.
UnsignedDivision divide_unsigned(uint64_t dividend, uint64_t divisor);
int64_t divide_signed(int64_t dividend, int64_t divisor);

} // namespace boot::clib
