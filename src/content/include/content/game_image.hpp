// The game's images (".wms", 16-bit direct colour) decoded into 8-bit RGBA
// and back, image patches (".ovl") blended over them, and two fixed repairs
// of title images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace quarn {

struct Image8 {
    uint8_t kind = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t extra1 = 0;
    uint32_t extra2 = 0;
    std::vector<uint8_t> pixels; // R, G, B, A per pixel, row by row
};

struct Overlay {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// False for anything but a whole image of 1 to 1024 pixels each way.
bool decode_wms8(std::span<const uint8_t> file, Image8& out);
std::vector<uint8_t> encode_wms8(const Image8& image);
// False for a file that is not exactly one patch.
bool parse_overlay(std::span<const uint8_t> file, Overlay& out);
bool read_overlay(const std::filesystem::path& path, Overlay& out);
// Blends the patch over the image by its alpha; what falls outside the
// image is left out.
void paste(Image8& image, const Overlay& patch);
// Alpha all or nothing, the colour premultiplied.
void one_bit(Image8& image);
// Paints out the corner of the 512 x 256 title background where the game's
// "new features" logo sits; other sizes are left alone.
void erase_new_features_logo(Image8& image);

} // namespace quarn
