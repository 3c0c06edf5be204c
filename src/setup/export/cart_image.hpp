// The exported cartridge image as bytes in the cartridge's own (big-endian)
// order, and moving the game's code segments between it and a scratch copy
// of console RAM, where the team tables are written as the game holds them.
#pragma once

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quarn::cart {

// A word beyond the image reads as zero.
uint32_t read_word(std::span<const uint8_t> image, std::size_t offset);
// The image grows with zero bytes to hold the word.
void write_word(std::vector<uint8_t>& image, std::size_t offset, uint32_t value);

struct CodeSegment {
    std::size_t rom;
    std::size_t length;
    uint32_t console;
};

// The main segment and the two front-end overlays, which share a load
// address; index = the team tables' segment number.
inline constexpr CodeSegment code_segments[] = {
    {boot::main_segment_rom, boot::main_segment_image_size, boot::main_segment_code},
    {0x93EC0, 0x4A490, main_segment::overlay_region},
    {0xDE350, 0x4B740, main_segment::overlay_region},
};
inline constexpr std::size_t front_end_segment = 2;
// The smallest image that holds all three segments.
inline constexpr std::size_t segments_end = 0x129A90;

inline constexpr std::size_t scratch_size = 0x800000;

// Byte by byte, as the game's transfer leaves them in console RAM. The
// image must hold the segment.
void load_segment(uint8_t* scratch, std::span<const uint8_t> image, const CodeSegment& segment);
void store_segment(std::vector<uint8_t>& image, const uint8_t* scratch, const CodeSegment& segment);

// Console RAM in the scratch copy: bytes at their address XOR 3, so that
// aligned words are in host order.
uint8_t& ram_byte(uint8_t* scratch, uint32_t console_address);
uint32_t ram_word(const uint8_t* scratch, uint32_t console_address);
void set_ram_word(uint8_t* scratch, uint32_t console_address, uint32_t value);

// The number of file-list entries the cartridge keeps: `count` when the
// image's file system header is whole and lists at least that many, else 0
// (and the header is left alone). A kept count is written as the header's
// entry count.
uint32_t keep_file_list(std::vector<uint8_t>& image, uint32_t count);

// Pads with 0xFF to the next multiple of 1 MiB, as cartridge images are
// sized.
void fill_to_megabyte(std::vector<uint8_t>& image);

} // namespace quarn::cart
