/*
 * Sizes an image element from its texture's dimensions and draws the image named by src into the
 * content box.
 */
#include "document/context.hpp"
#include "document/form_controls.hpp"
#include "content_box.hpp"
#include "painter.hpp"

namespace doc {

std::optional<Vector2f> ImageElement::intrinsic_size() {
    Context* owner = context();
    const std::string* source = attribute("src");
    // Without a usable source the size is zero by zero, not absent, so layout still handles the
    // element as replaced content.
    if (!owner || !source || source->empty())
        return Vector2f{};
    const Context::Texture& texture = owner->texture(*source);
    return Vector2f{static_cast<float>(texture.dimensions.x), static_cast<float>(texture.dimensions.y)};
}

void ImageElement::paint_content(Painter& painter) {
    if (const std::string* source = attribute("src"); source && !source->empty())
        painter.draw_image(absolute_content_box(*this), *source, computed().image_color);
}

} // namespace doc
