/*
 * Shrinks an element's absolute border box by its borders, padding and, on the right, its
 * scrollbar. A box 10 wide with 6 taken from each side gives width 0, not -2.
 */
#pragma once

#include "document/element.hpp"

namespace doc {

inline Rect absolute_content_box(const Element& element) {
    Rect box = element.absolute_border_box();
    const ElementLayout& layout = element.layout();
    float left = layout.border[Left] + layout.padding[Left];
    float top = layout.border[Top] + layout.padding[Top];
    float right = layout.border[Right] + layout.padding[Right] + layout.scrollbar_width;
    float bottom = layout.border[Bottom] + layout.padding[Bottom];
    return {box.x + left, box.y + top, std::max(0.0f, box.width - left - right),
            std::max(0.0f, box.height - top - bottom)};
}

} // namespace doc
