// Reading and drawing the SVG file of an <svg> element: one body per
// platform (librsvg on Linux, the own rasteriser on Windows).
#pragma once

#include "document/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace doc {

// The picture's own size in pixels; none with the reason when the file
// cannot be read as a picture.
std::optional<Vector2f> svg_picture_size(const std::string& path, std::string& error);

// The picture drawn into `size` pixels as straight RGBA bytes; empty with
// the reason when the file cannot be read as a picture.
std::vector<uint8_t> draw_svg_picture(const std::string& path, Vector2i size, std::string& error);

} // namespace doc
