// Controller Pak images for the file system's tests, laid out as the pak
// holds them: ID blocks with their sums, inode pages with their check byte
// and mirror, and notes. One physical bank; an ID may claim more, as a
// damaged or imported image can.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace boot_test {

class PakImage {
public:
    static constexpr uint32_t block_bytes = 32;

    explicit PakImage(uint32_t banks = 1);

    // A pak as the repair and the checker leave it: a valid ID in blocks 1, 3,
    // 4 and 6 claiming `banks` banks, every data page free, no note.
    static PakImage formatted(uint32_t banks = 1);

    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> block(uint32_t number) const;
    void set_block(uint32_t number, std::span<const uint8_t> contents);

    // An ID block with its two sums.
    static std::vector<uint8_t> id_block(uint32_t banks, uint16_t device = 1, uint8_t version = 0,
                                         uint8_t serial_seed = 0x40);
    static bool id_sums_valid(std::span<const uint8_t> id);

    uint32_t banks() const { return banks_; }
    uint32_t first_page(uint32_t bank) const { return bank == 0 ? 3 + 2 * banks_ : 1; }
    uint32_t inode_block(uint32_t bank) const { return 8 + 8 * bank; }
    uint32_t mirror_block(uint32_t bank) const { return 8 + 8 * banks_ + 8 * bank; }
    uint32_t note_block(uint32_t note) const { return 8 + 16 * banks_ + note; }

    uint16_t entry(uint32_t bank, uint32_t page) const;
    // Sets an entry of both copies of the bank's inode page, check byte kept
    // right.
    void set_entry(uint32_t bank, uint32_t page, uint16_t link);
    // Sets an entry of the primary page only, its check byte left as it was.
    void set_primary_entry(uint32_t bank, uint32_t page, uint16_t link);
    void set_primary_check_byte(uint32_t bank, uint8_t value);
    void set_mirror_check_byte(uint32_t bank, uint8_t value);
    uint8_t primary_check_byte(uint32_t bank) const;
    // The low 8 bits of the sum of the page's data-page entries.
    uint8_t check_byte(uint32_t bank) const;

    void set_note(uint32_t note, uint32_t game, uint16_t publisher, uint16_t start, const std::string& name,
                  const std::string& extension = "", uint8_t status = 0);

private:
    void seal(uint32_t bank);
    std::vector<uint8_t> bytes_;
    uint32_t banks_ = 1;
};

} // namespace boot_test
