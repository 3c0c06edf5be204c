#include "document/scroll_nearest.hpp"

namespace doc {

namespace {

// The scroll offset that brings [start, start + size) into a view of
// `view` from `current`, moving as little as possible.
float nearest_offset(float current, float start, float size, float view) {
    if (start < current)
        return start;
    if (start + size > current + view)
        return size > view ? start : start + size - view;
    return current;
}

} // namespace

void scroll_into_view_nearest(Element& element) {
    for (Element* ancestor = element.parent(); ancestor; ancestor = ancestor->parent()) {
        if (!ancestor->computed().clips_content())
            continue;
        Rect box = element.absolute_border_box();
        Vector2f origin = ancestor->absolute_offset();
        const ElementLayout& layout = ancestor->layout();
        float top = box.y - origin.y - layout.border[Top] + layout.scroll_offset.y;
        float left = box.x - origin.x - layout.border[Left] + layout.scroll_offset.x;
        ancestor->set_scroll_top(nearest_offset(layout.scroll_offset.y, top, box.height, ancestor->client_height()));
        ancestor->set_scroll_left(nearest_offset(layout.scroll_offset.x, left, box.width, ancestor->client_width()));
    }
}

} // namespace doc
