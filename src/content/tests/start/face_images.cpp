// The half faces of the start's cartridge: 16 x 64 pixels, mostly skin in
// the lower half, with black, white, a cool colour and see-through pixels.
#include "game_start.hpp"

namespace content_test {

namespace {

constexpr uint16_t rgba5551(int red, int green, int blue, bool opaque) {
    return static_cast<uint16_t>(red << 11 | green << 6 | blue << 1 | (opaque ? 1 : 0));
}

} // namespace

const std::array<uint16_t, 16> face_palette{rgba5551(0, 0, 0, false),   // see-through
                                            rgba5551(31, 20, 10, true), // skin
                                            rgba5551(0, 0, 0, true),    // black, the darkest warm colour
                                            rgba5551(5, 5, 25, true),   // cool: drawn in half the darkest
                                            rgba5551(31, 31, 31, true), // white, brighter than the skin
                                            rgba5551(31, 31, 0, false), // warm but see-through
                                            rgba5551(24, 12, 6, true),  // darker skin
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0,
                                            0};

std::vector<uint8_t> ci4(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                         const std::array<uint16_t, 16>& palette) {
    std::vector<uint8_t> file(32, 0);
    file[0] = 'w';
    file[1] = 'n';
    const auto put = [&file](std::size_t at, uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put(4, 16);
    put(8, static_cast<uint32_t>(width));
    put(12, static_cast<uint32_t>(height));
    for (std::size_t i = 0; i + 1 < pixels.size(); i += 2)
        file.push_back(static_cast<uint8_t>(pixels[i] << 4 | pixels[i + 1]));
    for (const uint16_t colour : palette) {
        file.push_back(static_cast<uint8_t>(colour >> 8));
        file.push_back(static_cast<uint8_t>(colour));
    }
    return file;
}

std::vector<uint8_t> face_pixels(int face) {
    // The rows the portrait shows lie in the lower half: skin with every
    // other kind of colour among it.
    constexpr uint8_t lower[10] = {1, 1, 6, 1, 0, 3, 1, 4, 5, 1};
    std::vector<uint8_t> pixels(16 * 64);
    for (int row = 0; row < 64; ++row) {
        for (int column = 0; column < 16; ++column) {
            const int at = row * 7 + column + face;
            pixels[static_cast<std::size_t>(row * 16 + column)] =
                row >= 32 ? lower[at % 10] : static_cast<uint8_t>(at % 6);
        }
    }
    return pixels;
}

std::vector<uint8_t> face_image(int face) { return ci4(16, 64, face_pixels(face), face_palette); }

} // namespace content_test
