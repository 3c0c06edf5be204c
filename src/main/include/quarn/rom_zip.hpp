// The ROM inside a zip archive the user offers instead of a ROM file.
#pragma once

#include <cstdint>
#include <vector>

struct zip;

// Archive entries above this are no cartridge image.
inline constexpr uint64_t max_archive_rom_size = 64ull * 1024 * 1024;

enum class ZipRomRead { Read, NoRom, Unreadable };

// Takes the largest entry named like a ROM image (".z64", ".n64" or ".v64"
// in any letter case) of at most max_archive_rom_size bytes, the earlier one
// on a tie. Unreadable when the entry fails to read, its data is longer or
// shorter than its recorded size, or its checksum does not match.
ZipRomRead read_rom_from_zip(zip* archive, std::vector<uint8_t>& rom);
