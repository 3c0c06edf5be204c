/*
 * Tells a cartridge dump's byte order from its first four bytes and rearranges the dump in place
 * to big-endian. Detection comes first, since its result picks the swaps that conversion makes.
 * Nothing is kept between calls.
 */
#include <dideve/rom.hpp>

#include <algorithm>

namespace {

// Each cartridge image starts with the PI configuration word 0x80371240;
// how it reads tells which byte order the dump was saved in.
constexpr uint8_t big_endian_magic[4] = {0x80, 0x37, 0x12, 0x40};
constexpr uint8_t byte_swapped_magic[4] = {0x37, 0x80, 0x40, 0x12};
constexpr uint8_t little_endian_magic[4] = {0x40, 0x12, 0x37, 0x80};

// Needs at least four bytes: std::equal does not check where the span ends, so the caller tests
// the size first.
bool starts_with(std::span<const uint8_t> bytes, const uint8_t (&magic)[4]) {
    return std::equal(magic, magic + 4, bytes.begin());
}

} // namespace

dideve::RomByteOrder dideve::detect_rom_byte_order(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4) {
        return RomByteOrder::Unknown;
    }
    if (starts_with(bytes, big_endian_magic)) {
        return RomByteOrder::BigEndian;
    }
    if (starts_with(bytes, byte_swapped_magic)) {
        return RomByteOrder::ByteSwapped;
    }
    if (starts_with(bytes, little_endian_magic)) {
        return RomByteOrder::LittleEndian;
    }
    return RomByteOrder::Unknown;
}

void dideve::convert_to_big_endian(std::span<uint8_t> bytes, RomByteOrder order) {
    // Rounds down, so one to three bytes after the last whole word stay as they are: 10 bytes give
    // 2 groups.
    const std::size_t groups = bytes.size() / 4;
    for (std::size_t group = 0; group < groups; group++) {
        uint8_t* word = bytes.data() + group * 4;
        switch (order) {
        case RomByteOrder::ByteSwapped:
            std::swap(word[0], word[1]);
            std::swap(word[2], word[3]);
            break;
        case RomByteOrder::LittleEndian:
            std::swap(word[0], word[3]);
            std::swap(word[1], word[2]);
            break;
        // Nothing to swap, so the first word ends the whole call.
        case RomByteOrder::BigEndian:
        case RomByteOrder::Unknown:
            return;
        }
    }
}
