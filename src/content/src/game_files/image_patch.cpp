#include <content/game_image.hpp>

#include <dideve/file_read.hpp>

#include <vector>

namespace quarn {

namespace {

constexpr std::size_t header_size = 12;

int32_t read16(std::span<const uint8_t> file, std::size_t at) { return file[at] << 8 | file[at + 1]; }

} // namespace

// The pixel count comes from two 16-bit fields: worked out in 64 bits, a
// claim of 65535 x 65535 cannot wrap around to the length of a short file.
bool parse_overlay(std::span<const uint8_t> file, Overlay& out) {
    if (file.size() < header_size || file[0] != 'L' || file[1] != 'O' || file[2] != 'V' || file[3] != '1')
        return false;
    const int32_t width = read16(file, 8);
    const int32_t height = read16(file, 10);
    const uint64_t pixel_bytes = 4ull * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (file.size() - header_size != pixel_bytes)
        return false;
    out.x = read16(file, 4);
    out.y = read16(file, 6);
    out.width = width;
    out.height = height;
    out.pixels.assign(file.begin() + header_size, file.end());
    return true;
}

// No overlay is larger than its header and 65535 x 65535 pixels; a FIFO
// under its name is refused, not waited on.
bool read_overlay(const std::filesystem::path& path, Overlay& out) {
    constexpr std::size_t largest_overlay = header_size + 4ull * 65535 * 65535;
    std::vector<uint8_t> file;
    return dideve::read_regular_file(path, largest_overlay, file) == dideve::FileReadResult::Read &&
           parse_overlay(file, out);
}

void paste(Image8& image, const Overlay& patch) {
    for (int32_t i = 0; i < patch.height; ++i) {
        const int64_t y = static_cast<int64_t>(patch.y) + i;
        if (y < 0 || y >= image.height)
            continue;
        for (int32_t j = 0; j < patch.width; ++j) {
            const int64_t x = static_cast<int64_t>(patch.x) + j;
            if (x < 0 || x >= image.width)
                continue;
            const std::size_t source =
                4 * (static_cast<std::size_t>(i) * static_cast<std::size_t>(patch.width) + static_cast<std::size_t>(j));
            const std::size_t target = 4 * static_cast<std::size_t>(y * image.width + x);
            const int a = patch.pixels[source + 3];
            for (std::size_t c = 0; c < 4; ++c) {
                const int t = image.pixels[target + c];
                const int s = patch.pixels[source + c];
                image.pixels[target + c] = static_cast<uint8_t>(((255 - a) * t + a * s + 127) / 255);
            }
        }
    }
}

} // namespace quarn
