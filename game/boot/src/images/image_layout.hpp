// Images as the drawing, blit and loading code read them: the 32-byte image
// header at the start of every image file (copied into image records at
// +0x24), the format codes, and where texels, palettes and masks lie.
#pragma once

#include "../boot_code.hpp"

#include <cstdint>
#include <optional>

namespace boot::image {

// Image header, at the start of an image file and of a blank image's block.
inline constexpr uint32_t header_size = 0x20;
inline constexpr uint32_t header_format = 0x04;
inline constexpr uint32_t header_width = 0x08;
inline constexpr uint32_t header_height = 0x0C;
inline constexpr uint32_t header_word_4 = 0x10;
inline constexpr uint32_t header_word_5 = 0x14;
inline constexpr uint32_t header_texels = 0x18;

// Image record: the header copy starts at +0x24.
inline constexpr uint32_t record_name = 0x0E;
inline constexpr uint32_t record_format = 0x28;
inline constexpr uint32_t record_width = 0x2C;
inline constexpr uint32_t record_height = 0x30;
inline constexpr uint32_t record_texels = 0x3C;

// Format codes.
inline constexpr int32_t ci8 = 0;
inline constexpr int32_t rgba16 = 8;
inline constexpr int32_t ci4 = 16;
inline constexpr int32_t i4 = 17;
inline constexpr int32_t rgba16_masked = 19;
inline constexpr int32_t ci8_masked = 21;
inline constexpr int32_t ci4_masked = 22;
inline constexpr int32_t ia8 = 24;

inline constexpr uint32_t ci8_palette_bytes = 0x200;
inline constexpr uint32_t ci4_palette_bytes = 0x20;

// Palettes and masks follow the texels at the next multiple of 8.
constexpr uint64_t round_up_8(uint64_t bytes) { return (bytes + 7) & ~uint64_t{7}; }
constexpr uint32_t round_up_8(uint32_t bytes) { return (bytes + 7) & ~7u; }

// The bytes from the texel address that the drawing and blit code read or
// write for an image of this format and size: texels, palette and mask.
// Not an image format: nothing.
inline std::optional<uint64_t> image_extent(int32_t format, uint32_t width, uint32_t height) {
    const uint64_t w = width;
    const uint64_t h = height;
    const uint64_t even = w + (w & 1);
    const uint64_t mask = (w + 1) / 2 * h;
    switch (format) {
    case ci8:
        return round_up_8(w * h) + ci8_palette_bytes;
    case rgba16:
        return 2 * w * h;
    case ci4:
        return round_up_8(even * h / 2) + ci4_palette_bytes;
    case i4:
        return even * h / 2;
    case rgba16_masked:
        return round_up_8(2 * w * h) + mask;
    case ci8_masked:
        return round_up_8(w * h) + ci8_palette_bytes + mask;
    case ci4_masked:
        return round_up_8(even * h / 2) + ci4_palette_bytes + mask;
    case ia8:
        return w * h;
    default:
        return std::nullopt;
    }
}

// How the RDP loads a drawable format: G_IM_FMT, G_IM_SIZ and how many rows
// of a band fit texture memory. Unsigned divisions; a zero divisor gives 0.
struct TextureLayout {
    uint32_t fmt;
    uint32_t siz;
    uint32_t band_rows;
};

inline uint32_t divide_or_zero(uint32_t dividend, uint32_t divisor) { return divisor == 0 ? 0 : dividend / divisor; }

// w8 is the image width rounded up to a multiple of 8.
inline std::optional<TextureLayout> texture_layout(int32_t format, uint32_t w8) {
    switch (format) {
    case ci8:
        return TextureLayout{2, 1, divide_or_zero(2048, w8)};
    case rgba16:
        return TextureLayout{0, 2, divide_or_zero(4096, 2 * w8)};
    case ci4:
        return TextureLayout{2, 0, divide_or_zero(2048, w8 / 2)};
    case i4:
        return TextureLayout{4, 0, divide_or_zero(4096, w8 / 2)};
    case rgba16_masked:
        return TextureLayout{0, 2, divide_or_zero(2048, 2 * w8)};
    case ia8:
        return TextureLayout{3, 1, divide_or_zero(4096, w8)};
    default:
        return std::nullopt;
    }
}

inline uint32_t width_to_8(uint32_t width) { return (width + 7) & ~7u; }

// An image header that came from a file describes an image the game can
// use: a size that is not negative, texels, palette and mask inside the
// file's `body_bytes` after the header, and rows narrow enough for texture
// memory to take at least one of them. Files that are no image (their
// format word is no image format) pass as they are.
inline bool header_fits_file(uint8_t* rdram, uint32_t header, uint32_t body_bytes) {
    const auto format = static_cast<int32_t>(word(rdram, header + header_format));
    const auto width = static_cast<int32_t>(word(rdram, header + header_width));
    const auto height = static_cast<int32_t>(word(rdram, header + header_height));
    const std::optional<uint64_t> extent =
        image_extent(format, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (!extent)
        return true;
    if (width < 0 || height < 0 || *extent > body_bytes)
        return false;
    const std::optional<TextureLayout> layout = texture_layout(format, width_to_8(static_cast<uint32_t>(width)));
    return !layout || width == 0 || layout->band_rows != 0;
}

} // namespace boot::image
