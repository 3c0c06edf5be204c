// A synthetic cartridge image for the file-system tests: a file-system
// header and a name-sorted table at the game's offset, the files after it.
#pragma once

#include "boot_test_console.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace boot_test {

inline constexpr uint32_t file_system_rom = 0x150C40;

struct RomFile {
    std::string name;
    uint32_t kind;               // 5 plain, anything else compressed
    std::vector<uint8_t> stored; // the bytes in the ROM
    uint32_t size;               // the size the reader sees
};

// Builds the image (entries sorted by name), loads it as the runtime's ROM
// and returns the ROM offsets of the files' data, in the given order.
std::vector<uint32_t> load_file_system_rom(const std::vector<RomFile>& files, uint32_t magic = 0x01730205);

// Loads the image and sets up the game's file system on it as the start-up
// does: the character classes its name search needs, the transfer queue and
// fs_init. The console has a main heap. Returns the files' ROM offsets.
std::vector<uint32_t> start_file_system(BootConsole& console, const std::vector<RomFile>& files);

} // namespace boot_test
