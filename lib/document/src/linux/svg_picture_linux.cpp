/*
 * Reads SVG files through librsvg, either for their size in pixels or to draw them as RGBA bytes
 * with straight alpha. Both functions load the file anew through SvgHandle, which frees it on
 * return. error is written only when loading fails, so an empty result may come with no message.
 */
#include "../svg_picture.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>

namespace doc {

namespace {

// Owns one reference to the handle; copying is deleted because a second owner would release it
// again.
struct SvgHandle {
    RsvgHandle* handle = nullptr;
    SvgHandle(const std::string& path, std::string& error) {
        GError* failure = nullptr;
        handle = rsvg_handle_new_from_file(path.c_str(), &failure);
        if (failure) {
            error = failure->message;
            g_error_free(failure);
        }
    }
    ~SvgHandle() {
        if (handle)
            g_object_unref(handle);
    }
    SvgHandle(const SvgHandle&) = delete;
    SvgHandle& operator=(const SvgHandle&) = delete;
};

} // namespace

std::optional<Vector2f> svg_picture_size(const std::string& path, std::string& error) {
    SvgHandle svg(path, error);
    double width = 0, height = 0;
    if (!svg.handle || !rsvg_handle_get_intrinsic_size_in_pixels(svg.handle, &width, &height))
        return std::nullopt;
    return Vector2f{static_cast<float>(width), static_cast<float>(height)};
}

std::vector<uint8_t> draw_svg_picture(const std::string& path, Vector2i size, std::string& error) {
    SvgHandle svg(path, error);
    if (!svg.handle || size.x <= 0 || size.y <= 0)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    cairo_t* cairo = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
    bool drawn = rsvg_handle_render_document(svg.handle, cairo, &viewport, nullptr);
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    std::vector<uint8_t> rgba;
    if (drawn) {
        // Cairo keeps premultiplied, native-endian ARGB words.
        rgba.resize(static_cast<size_t>(size.x * size.y) * 4);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < size.y; ++y) {
            // Rows are stride bytes apart, which may be more than four times the width.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < size.x; ++x) {
                uint32_t pixel = row[x];
                uint8_t alpha = static_cast<uint8_t>(pixel >> 24);
                uint8_t* out = &rgba[static_cast<size_t>(y * size.x + x) * 4];
                for (int channel = 0; channel < 3; ++channel) {
                    // Shifts of 16, 8 and 0 pick red, green and blue.
                    uint32_t premultiplied = (pixel >> (16 - 8 * channel)) & 0xFF;
                    // Divides alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 +
                    // 64) / 128 = 128. Alpha 0 would divide by zero.
                    out[channel] =
                        alpha ? static_cast<uint8_t>(std::min(255u, (premultiplied * 255 + alpha / 2) / alpha)) : 0;
                }
                out[3] = alpha;
            }
        }
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return rgba;
}

} // namespace doc
