/*
 * Builds a Controller Pak image in one byte vector and edits it in place, so that a test can start
 * from a well-formed pak and then spoil chosen parts. A position is a block number times 32, and
 * the block numbers follow from the claimed bank count, so the mirrors and notes move when that
 * count changes. Ordinary index edits go to both copies and renew both check bytes, while the
 * primary and mirror setters touch one copy only. A wrong check byte must therefore be set after
 * the last ordinary edit of its bank.
 */
#include "pak_image.hpp"

#include <algorithm>

namespace boot_test {

namespace {

constexpr uint32_t image_bytes = 32 * 1024;
constexpr uint16_t link_free = 3;

// High byte first, whatever the host's byte order: 0x01 0x02 reads as 0x0102.
uint16_t read_half(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

void write_half(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<uint8_t>(value);
}

} // namespace

PakImage::PakImage(uint32_t banks) : bytes_(image_bytes, 0), banks_(banks) {}

PakImage PakImage::formatted(uint32_t banks) {
    PakImage image(banks);
    const std::vector<uint8_t> id = id_block(banks);
    for (uint32_t place : {1u, 3u, 4u, 6u})
        image.set_block(place, id);
    // Entries below the first data page keep their zeros. With one bank, pages 5 to 127 become
    // free: 123 entries of 3 sum to 369, so the check byte ends as 0x71.
    for (uint32_t bank = 0; bank < banks; ++bank) {
        for (uint32_t page = image.first_page(bank); page < 128; ++page)
            image.set_entry(bank, page, link_free);
    }
    return image;
}

std::vector<uint8_t> PakImage::block(uint32_t number) const {
    const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(number * block_bytes);
    return {start, start + block_bytes};
}

void PakImage::set_block(uint32_t number, std::span<const uint8_t> contents) {
    std::copy_n(contents.begin(), block_bytes, bytes_.begin() + static_cast<std::ptrdiff_t>(number * block_bytes));
}

std::vector<uint8_t> PakImage::id_block(uint32_t banks, uint16_t device, uint8_t version, uint8_t serial_seed) {
    std::vector<uint8_t> id(block_bytes, 0);
    for (size_t i = 8; i < 24; ++i)
        id[i] = static_cast<uint8_t>(serial_seed + i);
    write_half(id, 24, device);
    id[26] = static_cast<uint8_t>(banks);
    id[27] = version;
    uint16_t check = 0;
    uint16_t inverted = 0;
    // The sums cover bytes 0 to 27 only, so storing them at 28 and 30 does not change them. Over
    // 14 half-words the two always add up to 0xFFF2 modulo 65536; the default ID for one bank
    // gives 0x7B81 and 0x8471.
    for (size_t offset = 0; offset < 28; offset += 2) {
        check = static_cast<uint16_t>(check + read_half(id, offset));
        inverted = static_cast<uint16_t>(inverted + (0xFFFF - read_half(id, offset)));
    }
    write_half(id, 28, check);
    write_half(id, 30, inverted);
    return id;
}

bool PakImage::id_sums_valid(std::span<const uint8_t> id) {
    uint16_t check = 0;
    uint16_t inverted = 0;
    for (size_t offset = 0; offset < 28; offset += 2) {
        check = static_cast<uint16_t>(check + read_half(id, offset));
        inverted = static_cast<uint16_t>(inverted + (0xFFFF - read_half(id, offset)));
    }
    return check == read_half(id, 28) && inverted == read_half(id, 30);
}

uint16_t PakImage::entry(uint32_t bank, uint32_t page) const {
    return read_half(bytes_, inode_block(bank) * block_bytes + 2 * page);
}

void PakImage::set_entry(uint32_t bank, uint32_t page, uint16_t link) {
    write_half(bytes_, inode_block(bank) * block_bytes + 2 * page, link);
    write_half(bytes_, mirror_block(bank) * block_bytes + 2 * page, link);
    seal(bank);
}

uint8_t PakImage::check_byte(uint32_t bank) const {
    uint32_t sum = 0;
    // The sum starts at offset 2 at the earliest, so it never includes the check byte at offset 1.
    for (uint32_t i = 2 * first_page(bank); i < 256; ++i)
        sum += bytes_[inode_block(bank) * block_bytes + i];
    return static_cast<uint8_t>(sum);
}

// Both copies get the primary's sum, even where set_primary_entry has made their entries differ.
void PakImage::seal(uint32_t bank) {
    const uint8_t check = check_byte(bank);
    bytes_[inode_block(bank) * block_bytes + 1] = check;
    bytes_[mirror_block(bank) * block_bytes + 1] = check;
}

void PakImage::set_primary_entry(uint32_t bank, uint32_t page, uint16_t link) {
    write_half(bytes_, inode_block(bank) * block_bytes + 2 * page, link);
}

void PakImage::set_primary_check_byte(uint32_t bank, uint8_t value) {
    bytes_[inode_block(bank) * block_bytes + 1] = value;
}

void PakImage::set_mirror_check_byte(uint32_t bank, uint8_t value) {
    bytes_[mirror_block(bank) * block_bytes + 1] = value;
}

uint8_t PakImage::primary_check_byte(uint32_t bank) const { return bytes_[inode_block(bank) * block_bytes + 1]; }

void PakImage::set_note(uint32_t note, uint32_t game, uint16_t publisher, uint16_t start, const std::string& name,
                        const std::string& extension, uint8_t status) {
    std::vector<uint8_t> block(block_bytes, 0);
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i)
        block[static_cast<size_t>(i)] = static_cast<uint8_t>(game >> shift);
    write_half(block, 4, publisher);
    write_half(block, 6, start);
    block[8] = status;
    // Longer texts are cut at 4 and 16 bytes, and shorter ones leave zeros behind them.
    std::copy_n(extension.begin(), std::min<size_t>(extension.size(), 4), block.begin() + 12);
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 16), block.begin() + 16);
    set_block(note_block(note), block);
}

} // namespace boot_test
