/*
 * Measures and draws the picture named by an element's src attribute. Measuring keeps its last
 * answer beside the source text it belongs to, so the file is read again only when src changes.
 * Painting asks the context for a texture under a key made of source and pixel size, and hands it
 * a callback that draws the RGBA bytes. Both resolve src through the context and log errors
 * through one helper.
 */
#include "document/context.hpp"
#include "document/form_controls.hpp"
#include "document/log.hpp"
#include "content_box.hpp"
#include "painter.hpp"
#include "svg_picture.hpp"

#include <cmath>
#include <mutex>
#include <set>

namespace doc {

namespace {

// A missing picture is drawn again at every layout and paint; one line
// per file says all there is to say.
bool first_failure(const std::string& path) {
    static std::mutex reported_mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(reported_mutex);
    return reported.insert(path).second;
}

void report_failure(const std::string& path, const std::string& error) {
    if (!error.empty() && first_failure(path))
        log_warning("vector image '" + path + "' could not be read: " + error);
}

} // namespace

std::optional<Vector2f> SvgElement::intrinsic_size() {
    const std::string* source = attribute("src");
    if (!source || source->empty())
        return Vector2f{};
    if (*source == measured_source_)
        return measured_size_;
    // The source is stored before the file is read, so a failed read is remembered as a zero size
    // and not retried while src stays the same.
    measured_source_ = *source;
    measured_size_ = {};
    Context* owner = context();
    const std::string path = owner ? owner->resolve_source(*source) : *source;
    std::string error;
    if (const std::optional<Vector2f> size = svg_picture_size(path, error))
        measured_size_ = *size;
    report_failure(path, error);
    return measured_size_;
}

void SvgElement::paint_content(Painter& painter) {
    const std::string* source = attribute("src");
    Context* owner = context();
    if (!source || source->empty() || !owner)
        return;
    Rect box = absolute_content_box(*this);
    Vector2i size{static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    if (size.x <= 0 || size.y <= 0 || size.x > 4096 || size.y > 4096)
        return;
    // The pixels are drawn for one exact size, so the size is part of the key: a box of 24.4 by
    // 23.6 ends in "24x24".
    std::string key = "svg:" + *source + ":" + std::to_string(size.x) + "x" + std::to_string(size.y);
    const Context::Texture& texture = owner->generated_texture(key, [&](Vector2i& dimensions) {
        dimensions = size;
        const std::string path = owner->resolve_source(*source);
        std::string error;
        std::vector<uint8_t> rgba = draw_svg_picture(path, size, error);
        report_failure(path, error);
        return rgba;
    });
    if (texture.loaded)
        painter.draw_texture({box.x, box.y, static_cast<float>(size.x), static_cast<float>(size.y)}, texture.handle,
                             computed().image_color);
}

} // namespace doc
