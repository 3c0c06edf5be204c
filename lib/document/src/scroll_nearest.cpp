#include "document/scroll_nearest.hpp"

namespace doc {

namespace {

// The scroll offset that brings [start, start + size) into a view of
// `view` from `current`, moving as little as possible. The view's padding
// (`before`, `after`) is kept around the span where there is room, so that
// an entry brought in stands as far from the edge as the first and last
// entries stand at the ends.
float nearest_offset(float current, float start, float size, float view, float before, float after) {
    if (size + before + after <= view) {
        start -= before;
        size += before + after;
    }
    if (start < current)
        return start;
    if (start + size > current + view)
        return size > view ? start : start + size - view;
    return current;
}

// Scrolls `view` by the least that brings `target` into it, on each axis
// where `target` fits the view, and `fallback` on an axis where it does
// not.
void bring_into(Element& view, const Element& target, const Element& fallback) {
    Vector2f origin = view.absolute_offset();
    const ElementLayout& layout = view.layout();
    auto place = [&](const Element& element, bool vertical) {
        Rect box = element.absolute_border_box();
        return vertical ? box.y - origin.y - layout.border[Top] + layout.scroll_offset.y
                        : box.x - origin.x - layout.border[Left] + layout.scroll_offset.x;
    };
    const Rect whole = target.absolute_border_box();
    const Element& down = whole.height <= view.client_height() ? target : fallback;
    const Element& across = whole.width <= view.client_width() ? target : fallback;
    view.set_scroll_top(nearest_offset(layout.scroll_offset.y, place(down, true), down.absolute_border_box().height,
                                       view.client_height(), layout.padding[Top], layout.padding[Bottom]));
    view.set_scroll_left(nearest_offset(layout.scroll_offset.x, place(across, false),
                                        across.absolute_border_box().width, view.client_width(), layout.padding[Left],
                                        layout.padding[Right]));
}

} // namespace

void scroll_into_view_nearest(Element& element) {
    for (Element* ancestor = element.parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->computed().clips_content())
            bring_into(*ancestor, element, element);
    }
}

void scroll_focus_into_view(Element& focused) {
    const Element* item = &focused;
    for (Element* ancestor = focused.parent(); ancestor; item = ancestor, ancestor = ancestor->parent()) {
        if (ancestor->computed().clips_content())
            bring_into(*ancestor, *item, focused);
    }
}

} // namespace doc
