/*
 * Converts between 16-bit game images and pixels of four bytes each, in red, green, blue, alpha
 * order. Decoding checks the header and length before it touches the output, so a refused file
 * leaves it as it was. Encoding writes the same layout back, and a decoded pixel returns to its
 * original 16 bits.
 */
#include <content/game_image.hpp>
#include <content/game_files.hpp>

namespace quarn {

namespace {

constexpr std::size_t header_size = 32;
constexpr uint32_t direct_colour = 8;
constexpr int32_t largest_side = 1024;

// Scales 0 to 31 onto 0 to 255, rounding down: 16 gives 4080 / 31 = 131, and 31 gives 255.
uint8_t expand5(uint32_t channel) { return static_cast<uint8_t>(channel * 255 / 31); }

void put32(std::vector<uint8_t>& file, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

} // namespace

bool decode_wms8(std::span<const uint8_t> file, Image8& out) {
    if (file.size() < header_size || file[0] != 'w' || file[1] != 'n' || rd32(file.data(), 4) != direct_colour)
        return false;
    const uint32_t width = rd32(file.data(), 8);
    const uint32_t height = rd32(file.data(), 12);
    // Tested while still unsigned, so the later casts to int32_t cannot go negative and the pixel
    // count stays at or below 1024 x 1024.
    if (width < 1 || width > largest_side || height < 1 || height > largest_side)
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    // Bytes beyond the last pixel are accepted and ignored.
    if (file.size() < header_size + 2 * pixels)
        return false;
    out.kind = file[3];
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.extra1 = rd32(file.data(), 16);
    out.extra2 = rd32(file.data(), 20);
    out.pixels.resize(4 * pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Five bits per colour and one for alpha, high byte first: 0xFC01 gives red 31, green 16,
        // blue 0 and a set alpha bit, so 255, 131, 0, 255.
        const uint32_t v = static_cast<uint32_t>(file[header_size + 2 * i]) << 8 | file[header_size + 2 * i + 1];
        out.pixels[4 * i] = expand5(v >> 11);
        out.pixels[4 * i + 1] = expand5((v >> 6) & 31);
        out.pixels[4 * i + 2] = expand5((v >> 1) & 31);
        out.pixels[4 * i + 3] = (v & 1) != 0 ? 255 : 0;
    }
    return true;
}

std::vector<uint8_t> encode_wms8(const Image8& image) {
    // The caller must supply non-negative sides and four bytes in pixels for each pixel.
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    std::vector<uint8_t> file(header_size + 2 * pixels, 0);
    file[0] = 'w';
    file[1] = 'n';
    file[2] = 2;
    file[3] = image.kind;
    put32(file, 4, direct_colour);
    put32(file, 8, static_cast<uint32_t>(image.width));
    put32(file, 12, static_cast<uint32_t>(image.height));
    put32(file, 16, image.extra1);
    put32(file, 20, image.extra2);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t r = image.pixels[4 * i];
        const uint8_t g = image.pixels[4 * i + 1];
        const uint8_t b = image.pixels[4 * i + 2];
        const uint8_t a = image.pixels[4 * i + 3];
        // Green straddles the two bytes: 131 puts 4 in the high byte's low bits and 0 in the low
        // byte's top two. Alpha survives as one bit, set from 128 up.
        file[header_size + 2 * i] = static_cast<uint8_t>((r & 0xF8) | (g >> 5));
        file[header_size + 2 * i + 1] = static_cast<uint8_t>(((g >> 3) & 3) << 6 | (b >> 3) << 1 | a >> 7);
    }
    return file;
}

} // namespace quarn
