// A small rasteriser for the UI's vector icons: paths (every command,
// arcs included), rectangles with rounded corners, circles, ellipses, lines
// and polylines, with fill (non-zero or even-odd), stroke with its width,
// caps and opacity, and groups that pass their paint on. Joins are drawn
// round. The Windows build draws SVG files with it; on Linux it is checked
// against librsvg.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace doc::svg {

struct Size {
    double width = 0;
    double height = 0;
};

// The picture's own size in pixels (its width and height, else its view
// box), or none when the text is no SVG document.
std::optional<Size> intrinsic_size(std::string_view document);

// The picture drawn into width x height pixels (its view box fitted and
// centred), as straight RGBA bytes; empty when the text is no SVG document.
std::vector<uint8_t> rasterise(std::string_view document, int width, int height);

} // namespace doc::svg
