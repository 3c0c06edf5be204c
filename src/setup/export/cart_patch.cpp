/*
 * Compares and rewrites single words of the image and copies whole pieces in, leaving the byte
 * order of words to read_word and write_word. patch_word writes only after expect_word agrees, and
 * its result lets a caller tie further changes to that match.
 */
#include "cart_patch.hpp"
#include "cart_image.hpp"

#include <algorithm>
#include <cstdio>

namespace quarn::cart {

bool holds(std::span<const uint8_t> image, std::size_t offset, uint32_t expected) {
    return read_word(image, offset) == expected;
}

bool expect_word(std::span<const uint8_t> image, std::size_t offset, uint32_t expected) {
    const uint32_t found = read_word(image, offset);
    if (found == expected)
        return true;
    std::fprintf(stderr, "[export] %06zX is %08X, not %08X: left as is\n", offset, found, expected);
    return false;
}

bool patch_word(std::vector<uint8_t>& image, std::size_t offset, uint32_t expected, uint32_t value) {
    if (!expect_word(image, offset, expected))
        return false;
    write_word(image, offset, value);
    return true;
}

void write_bytes(std::vector<uint8_t>& image, std::size_t offset, std::span<const uint8_t> bytes) {
    if (image.size() < offset + bytes.size())
        image.resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::size_t align_for_append(std::vector<uint8_t>& image) {
    // Rounds up: 33 bytes become 48, while a length already divisible by 16 stays.
    image.resize((image.size() + 15) / 16 * 16, 0);
    return image.size();
}

} // namespace quarn::cart
