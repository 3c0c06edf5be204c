/*
 * Builds image files as raw bytes and starts the console's file system over them. An image becomes
 * header and body, then a named ROM file; a sparse map of images becomes a gapless list in which
 * position equals index. The last step starts the file system before the two set-up calls and
 * returns the file offsets it reported.
 */
#include "image_files.hpp"

#include <boot/functions.hpp>

#include <cstdio>

namespace boot_test {

namespace {

uint32_t round_up_8(uint32_t bytes) { return (bytes + 7) & ~7u; }

// Writes the most significant byte first, the console's byte order.
void put_word(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

} // namespace

uint32_t image_body_size(int32_t format, uint32_t width, uint32_t height) {
    const uint32_t texels = width * height;
    // Two texels share a byte and an odd width is padded: 5 x 3 gives 6 * 3 / 2 = 9 bytes.
    const uint32_t packed = (width + (width & 1)) * height / 2;
    const uint32_t mask = (width + 1) / 2 * height;
    switch (format) {
    case 0:
        return round_up_8(texels) + 0x200;
    case 8:
        return 2 * texels;
    case 16:
        return round_up_8(packed) + 0x20;
    case 17:
        return packed;
    case 19:
        return round_up_8(2 * texels) + mask;
    case 21:
        return round_up_8(texels) + 0x200 + mask;
    case 22:
        return round_up_8(packed) + 0x20 + mask;
    default:
        return texels;
    }
}

std::vector<uint8_t> image_file_bytes(const ImageFile& image) {
    // A supplied body is used at its own length, even if that differs from what the format needs.
    const size_t body_size = !image.body.empty() ? image.body.size()
                                                 : image_body_size(image.format, static_cast<uint32_t>(image.width),
                                                                   static_cast<uint32_t>(image.height));
    std::vector<uint8_t> bytes(32 + body_size, 0);
    put_word(bytes, 0x04, static_cast<uint32_t>(image.format));
    put_word(bytes, 0x08, static_cast<uint32_t>(image.width));
    put_word(bytes, 0x0C, static_cast<uint32_t>(image.height));
    put_word(bytes, 0x10, image.anchor_x);
    put_word(bytes, 0x14, image.anchor_y);
    for (size_t i = 0; i < body_size; ++i)
        bytes[32 + i] = !image.body.empty() ? image.body[i] : static_cast<uint8_t>(image.seed + i * 7);
    return bytes;
}

RomFile rom_file(const ImageFile& image) {
    std::vector<uint8_t> bytes = image_file_bytes(image);
    // Read before the move below empties the vector.
    const auto size = static_cast<uint32_t>(bytes.size());
    return {image.name, 5, std::move(bytes), size};
}

std::vector<RomFile> numbered_files(const std::map<uint32_t, ImageFile>& images) {
    // The map is sorted, so its last key is the highest index.
    const uint32_t count = images.empty() ? 0 : images.rbegin()->first + 1;
    std::vector<RomFile> files;
    for (uint32_t index = 0; index < count; ++index) {
        char name[16];
        // Without the zero padding, FILE10 would sort before FILE2.
        std::snprintf(name, sizeof(name), "FILE%04u", index);
        const auto found = images.find(index);
        if (found == images.end()) {
            files.push_back({name, 5, std::vector<uint8_t>(8, 0xFF), 8});
            continue;
        }
        ImageFile image = found->second;
        image.name = name;
        files.push_back(rom_file(image));
    }
    return files;
}

std::vector<uint32_t> start_image_files(BootConsole& console, const std::vector<RomFile>& files) {
    const std::vector<uint32_t> offsets = start_file_system(console, files);
    console.call(func_80014100, {1});
    console.call(func_8001410C);
    return offsets;
}

} // namespace boot_test
