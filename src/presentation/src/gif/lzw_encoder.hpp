// The GIF image data of one frame: variable-width LZW codes of 9 to 12 bits
// packed least-significant bit first into sub-blocks of at most 255 bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace quarn::gif {

// Writes the codes of 8-bit indexes and the sub-blocks' terminator.
void write_lzw(std::FILE* file, std::span<const uint8_t> indexes);

} // namespace quarn::gif
