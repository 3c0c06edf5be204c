/*
 * Runs the words of the checked range through six running values that start from one seed, then
 * folds them into the two checksum words.
 */
#include "boot_checksum.hpp"
#include "cart_image.hpp"

#include <bit>

namespace quarn::cart {

BootChecksum boot_checksum(std::span<const uint8_t> image) {
    constexpr uint32_t seed = 0xF8CA4DDC;
    uint32_t t1 = seed, t2 = seed, t3 = seed, t4 = seed, t5 = seed, t6 = seed;
    for (std::size_t offset = checksum_begin; offset < checksum_end; offset += 4) {
        const uint32_t d = read_word(image, offset);
        // A carry out of the running sum is counted apart.
        if (t6 + d < t6)
            ++t4;
        t6 += d;
        t3 ^= d;
        // The word's own low five bits set the turn: 0x00000104 becomes 0x00001040.
        const uint32_t rotated = std::rotl(d, static_cast<int>(d & 0x1F));
        t5 += rotated;
        if (t2 > d)
            t2 ^= rotated;
        else
            t2 ^= t6 ^ d;
        t1 += t5 ^ d;
    }
    return {t6 ^ t4 ^ t3, t5 ^ t2 ^ t1};
}

} // namespace quarn::cart
