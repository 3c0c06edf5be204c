// The header checksum a console's boot code checks before it runs a
// cartridge: two words over the first mebibyte of code after the header.
#pragma once

#include <cstdint>
#include <span>

namespace quarn::cart {

struct BootChecksum {
    uint32_t crc1 = 0;
    uint32_t crc2 = 0;
};

// Where the checked words lie and where the result is stored.
inline constexpr std::size_t checksum_begin = 0x1000;
inline constexpr std::size_t checksum_end = 0x101000;
inline constexpr std::size_t crc1_offset = 0x10;
inline constexpr std::size_t crc2_offset = 0x14;

// The checksum of the image's boot chip (the common one), whose seed the
// game's cartridge uses. Bytes beyond the image read as zero.
BootChecksum boot_checksum(std::span<const uint8_t> image);

} // namespace quarn::cart
