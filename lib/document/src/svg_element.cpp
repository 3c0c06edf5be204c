#include "document/context.hpp"
#include "document/form_controls.hpp"
#include "document/log.hpp"
#include "content_box.hpp"
#include "painter.hpp"

#include <librsvg/rsvg.h>

#include <cmath>
#include <mutex>
#include <set>

namespace doc {

namespace {

// A missing picture is drawn again at every layout and paint; one line
// per file says all there is to say.
bool first_failure(const std::string& path)
{
    static std::mutex reported_mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(reported_mutex);
    return reported.insert(path).second;
}

struct SvgHandle {
    RsvgHandle* handle = nullptr;
    explicit SvgHandle(const std::string& path)
    {
        GError* error = nullptr;
        handle = rsvg_handle_new_from_file(path.c_str(), &error);
        if (error) {
            if (first_failure(path))
                log_warning("vector image '" + path + "' could not be read: " + error->message);
            g_error_free(error);
        }
    }
    ~SvgHandle()
    {
        if (handle)
            g_object_unref(handle);
    }
    SvgHandle(const SvgHandle&) = delete;
    SvgHandle& operator=(const SvgHandle&) = delete;
};

std::vector<uint8_t> rasterise(const std::string& path, Vector2i size)
{
    SvgHandle svg(path);
    if (!svg.handle || size.x <= 0 || size.y <= 0)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    cairo_t* cairo = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
    bool drawn = rsvg_handle_render_document(svg.handle, cairo, &viewport, nullptr);
    cairo_surface_flush(surface);
    std::vector<uint8_t> rgba;
    if (drawn) {
        // Cairo keeps premultiplied, native-endian ARGB words.
        rgba.resize(static_cast<size_t>(size.x * size.y) * 4);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < size.y; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < size.x; ++x) {
                uint32_t pixel = row[x];
                uint8_t alpha = static_cast<uint8_t>(pixel >> 24);
                uint8_t* out = &rgba[static_cast<size_t>(y * size.x + x) * 4];
                for (int channel = 0; channel < 3; ++channel) {
                    uint32_t premultiplied = (pixel >> (16 - 8 * channel)) & 0xFF;
                    out[channel] = alpha ? static_cast<uint8_t>(std::min(255u, (premultiplied * 255 + alpha / 2) / alpha)) : 0;
                }
                out[3] = alpha;
            }
        }
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return rgba;
}

} // namespace

std::optional<Vector2f> SvgElement::intrinsic_size()
{
    const std::string* source = attribute("src");
    if (!source || source->empty())
        return Vector2f{};
    if (*source == measured_source_)
        return measured_size_;
    measured_source_ = *source;
    measured_size_ = {};
    Context* owner = context();
    SvgHandle svg(owner ? owner->resolve_source(*source) : *source);
    double width = 0, height = 0;
    if (svg.handle && rsvg_handle_get_intrinsic_size_in_pixels(svg.handle, &width, &height))
        measured_size_ = {static_cast<float>(width), static_cast<float>(height)};
    return measured_size_;
}

void SvgElement::paint_content(Painter& painter)
{
    const std::string* source = attribute("src");
    Context* owner = context();
    if (!source || source->empty() || !owner)
        return;
    Rect box = absolute_content_box(*this);
    Vector2i size{static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    if (size.x <= 0 || size.y <= 0 || size.x > 4096 || size.y > 4096)
        return;
    std::string key = "svg:" + *source + ":" + std::to_string(size.x) + "x" + std::to_string(size.y);
    const Context::Texture& texture = owner->generated_texture(key, [&](Vector2i& dimensions) {
        dimensions = size;
        return rasterise(owner->resolve_source(*source), size);
    });
    if (texture.loaded)
        painter.draw_texture({box.x, box.y, static_cast<float>(size.x), static_cast<float>(size.y)}, texture.handle,
                             computed().image_color);
}

} // namespace doc
