// Image files for a synthetic file system, written as the game's images
// are laid out: a 32-byte header (format code, width, height and two words
// the game reads as the anchor), then texels, palette and mask.
#pragma once

#include "boot_test_console.hpp"
#include "rom_image.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace boot_test {

// Where texels, palette and mask end for an image of this format and size,
// as the formats lay them out: the palette (CI8 0x200 bytes, CI4 0x20) and
// the mask (masked formats: half a byte a texel, rows of whole bytes)
// follow the texels at the next multiple of 8.
uint32_t image_body_size(int32_t format, uint32_t width, uint32_t height);

struct ImageFile {
    std::string name = {};
    int32_t format;
    int32_t width;
    int32_t height;
    uint32_t anchor_x = 0;
    uint32_t anchor_y = 0;
    // The bytes after the header; empty: image_body_size bytes of a pattern
    // that starts at `seed`.
    std::vector<uint8_t> body = {};
    uint8_t seed = 1;
};

// Header and body, as the ROM stores a plain file.
std::vector<uint8_t> image_file_bytes(const ImageFile& image);
RomFile rom_file(const ImageFile& image);

// A file table with these images at their indices, named "FILE0000" on so
// that the table's name order keeps them there; an index without an image
// holds a small file that is no image.
std::vector<RomFile> numbered_files(const std::map<uint32_t, ImageFile>& images);

// The file system over these files, and the two arenas of the boot layout
// applied as the flow applies it.
std::vector<uint32_t> start_image_files(BootConsole& console, const std::vector<RomFile>& files);

} // namespace boot_test
