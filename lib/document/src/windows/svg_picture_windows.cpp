/*
 * Reads an SVG file whole into memory and passes its text to the rasteriser, either for the
 * picture's size or for its pixels. Nothing is kept between calls, so asking for both reads the
 * file twice. A failed call returns an empty result and puts the reason in `error`.
 */
#include "../svg_picture.hpp"
#include "../svg_rasteriser.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace doc {

namespace {

// Icons are small; anything far larger is no icon of the UI's.
constexpr std::uintmax_t largest_picture = 4u << 20;

std::optional<std::string> read_picture(const std::string& path, std::string& error) {
    // The path is UTF-8; a plain narrow string would be read in the system's code page on Windows
    // and miss names outside it.
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(file, failure);
    // Checked before reading, so an oversized file is never loaded.
    if (failure || size > largest_picture) {
        error = failure ? failure.message() : "the file is too large for a picture";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end bit.
    if (!stream && !stream.eof()) {
        error = "the file could not be read";
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<Vector2f> svg_picture_size(const std::string& path, std::string& error) {
    const std::optional<std::string> text = read_picture(path, error);
    if (!text)
        return std::nullopt;
    const std::optional<svg::Size> size = svg::intrinsic_size(*text);
    if (!size) {
        error = "no SVG document";
        return std::nullopt;
    }
    return Vector2f{static_cast<float>(size->width), static_cast<float>(size->height)};
}

std::vector<uint8_t> draw_svg_picture(const std::string& path, Vector2i size, std::string& error) {
    const std::optional<std::string> text = read_picture(path, error);
    if (!text)
        return {};
    std::vector<uint8_t> rgba = svg::rasterise(*text, size.x, size.y);
    if (rgba.empty())
        error = "no SVG document";
    return rgba;
}

} // namespace doc
