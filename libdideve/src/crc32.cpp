/*
 * Computes the common reflected CRC-32 a byte at a time, using a 256-entry table built at compile
 * time.
 */
#include <dideve/bps_patch.hpp>

#include <array>

namespace {

constexpr std::array<uint32_t, 256> make_crc32_table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t index = 0; index < 256; index++) {
        uint32_t value = index;
        for (int bit = 0; bit < 8; bit++) {
            // Entry 128 shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
            value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        table[index] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crc32_table = make_crc32_table();

} // namespace

uint32_t dideve::patcher::calculate_crc32(std::span<const uint8_t> bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t byte : bytes) {
        crc = crc32_table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    // Empty input gives 0, as both inversions cancel.
    return crc ^ 0xFFFFFFFFu;
}
