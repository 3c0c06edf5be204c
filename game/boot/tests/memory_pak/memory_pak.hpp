// The product's Controller Pak hooks for the game's tests: the first port's
// pak as a 32 KB image held in memory, where the program has the saves' pak
// file. Tests put images in and read them back through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace memory_pak {

inline constexpr size_t image_bytes = 32 * 1024;

// Puts a pak into the first port: `image`, cut or padded with zeros to 32 KB.
void insert_image(std::span<const uint8_t> image);
void remove_image();
// While set, every block write fails as a pak that no longer takes writes
// does (result 4); the image stays as it is.
void fail_writes(bool fail);
// The image as it stands; empty while no pak is in.
std::vector<uint8_t> image();

} // namespace memory_pak
