/*
 * Reads and writes the cartridge image in big-endian order and moves code segments to and from a
 * scratch copy of console RAM, where tables can be edited as host words. load_segment and
 * store_segment share one index calculation, so a load followed by a store gives back the same
 * bytes. The file list and the final size are settled on the image itself.
 */
#include "cart_image.hpp"

#include <divederirid/context.hpp>

#include <cstdio>
#include <cstring>

namespace quarn::cart {
namespace {

// The file system's header: its two-letter mark, at byte 8 the offset of
// its table (from the header) and at byte 12 the number of 40-byte entries
// in it.
constexpr std::size_t file_system = 0x150C40;
constexpr std::size_t table_offset = file_system + 8;
constexpr std::size_t entry_count = file_system + 12;
constexpr std::size_t entry_size = 40;

// The entries kept must lie in the image: a damaged header's table offset
// would otherwise make the cartridge list bytes that are not there.
bool table_holds(std::span<const uint8_t> image, uint32_t count) {
    // Added in 64 bits, so that a table offset near 4 GiB cannot wrap round to a small sum and
    // pass.
    const uint64_t table = file_system + static_cast<uint64_t>(read_word(image, table_offset));
    return table + static_cast<uint64_t>(count) * entry_size <= image.size();
}

std::size_t ram_index(uint32_t console_address) { return dideve::memory::host_offset(console_address) ^ 3u; }

} // namespace

uint8_t& ram_byte(uint8_t* scratch, uint32_t console_address) { return scratch[ram_index(console_address)]; }

// The address must be a multiple of 4, as no XOR is applied here: console bytes 12 34 56 78 lie in
// scratch as 78 56 34 12, which a little-endian host reads as 0x12345678.
uint32_t ram_word(const uint8_t* scratch, uint32_t console_address) {
    uint32_t value = 0;
    std::memcpy(&value, scratch + dideve::memory::host_offset(console_address), sizeof value);
    return value;
}

void set_ram_word(uint8_t* scratch, uint32_t console_address, uint32_t value) {
    std::memcpy(scratch + dideve::memory::host_offset(console_address), &value, sizeof value);
}

uint32_t read_word(std::span<const uint8_t> image, std::size_t offset) {
    uint32_t value = 0;
    // Bounds are checked per byte, so an image that ends with 12 34 at the offset gives
    // 0x12340000.
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | (offset + i < image.size() ? image[offset + i] : 0u);
    return value;
}

void write_word(std::vector<uint8_t>& image, std::size_t offset, uint32_t value) {
    if (image.size() < offset + 4)
        image.resize(offset + 4, 0);
    for (std::size_t i = 0; i < 4; ++i)
        image[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The two overlays load to one address, so loading the second overwrites the first: an edited
// overlay must be stored before the other is loaded.
void load_segment(uint8_t* scratch, std::span<const uint8_t> image, const CodeSegment& segment) {
    for (std::size_t i = 0; i < segment.length; ++i)
        scratch[ram_index(segment.console + static_cast<uint32_t>(i))] = image[segment.rom + i];
}

void store_segment(std::vector<uint8_t>& image, const uint8_t* scratch, const CodeSegment& segment) {
    for (std::size_t i = 0; i < segment.length; ++i)
        image[segment.rom + i] = scratch[ram_index(segment.console + static_cast<uint32_t>(i))];
}

uint32_t keep_file_list(std::vector<uint8_t>& image, uint32_t count) {
    if (count == 0 || image.size() < entry_count + 4 || image[file_system] != 'f' || image[file_system + 1] != 's')
        return 0;
    const uint32_t entries = read_word(image, entry_count);
    if (count > entries || !table_holds(image, count))
        return 0;
    std::fprintf(stderr, "[export] file list: %u of %u entries\n", count, entries);
    write_word(image, entry_count, count);
    return count;
}

void fill_to_megabyte(std::vector<uint8_t>& image) {
    constexpr std::size_t megabyte = 0x100000;
    // Rounds up: 0x100001 bytes become 0x200000, while an exact multiple keeps its length.
    image.resize((image.size() + megabyte - 1) / megabyte * megabyte, 0xFF);
}

} // namespace quarn::cart
