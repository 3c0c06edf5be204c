/*
 * Reads a game file into a Ci4: a 32-byte header, pixels packed two to a byte, then 16 two-byte
 * palette entries.
 */
#include "portrait_faces.hpp"

#include <content/game_files.hpp>

namespace quarn {

namespace {

constexpr std::size_t header_size = 32;
constexpr uint32_t indexed_format = 16;
constexpr std::size_t palette_bytes = 16 * 2;

} // namespace

std::optional<Ci4> read_ci4(const std::string& name) {
    const std::optional<std::vector<uint8_t>> bytes = rom_file(name);
    // The size test comes first, because the header reads need those 32 bytes.
    if (!bytes || bytes->size() < header_size || rd32(bytes->data(), 4) != indexed_format)
        return std::nullopt;
    Ci4 image;
    image.width = static_cast<int32_t>(rd32(bytes->data(), 8));
    image.height = static_cast<int32_t>(rd32(bytes->data(), 12));
    if (image.width < 1 || image.height < 1)
        return std::nullopt;
    // Sizes from the file are worked in 64 bits: no product can wrap.
    const uint64_t packed = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) / 2;
    // A 16 by 64 image packs into 512 bytes, so its file needs at least 32 + 512 + 32 = 576.
    if (bytes->size() < header_size + packed + palette_bytes)
        return std::nullopt;
    image.pixels.reserve(2 * packed);
    for (uint64_t i = 0; i < packed; ++i) {
        const uint8_t pair = (*bytes)[header_size + i];
        // The high half is the earlier pixel: 0x3A gives 3, then 10.
        image.pixels.push_back(static_cast<uint8_t>(pair >> 4));
        image.pixels.push_back(static_cast<uint8_t>(pair & 0x0F));
    }
    const std::size_t palette = header_size + packed;
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = static_cast<uint16_t>((*bytes)[palette + 2 * i] << 8 | (*bytes)[palette + 2 * i + 1]);
    return image;
}

} // namespace quarn
