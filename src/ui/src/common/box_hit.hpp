// Whether a point, in pixels of the window's drawable, lies on a card: its
// content box grown by 16 dp on every side, so that a finger near the edge
// still counts.
#pragma once

#include <dideveui/ui_element.hpp>

namespace quarn {

inline bool box_hit(const dideveui::Element* box, float x, float y) {
    const float margin = 16 * box->get_dp_to_pixel_ratio();
    const float left = box->get_absolute_left() - margin;
    const float top = box->get_absolute_top() - margin;
    return x >= left && y >= top && x <= left + box->get_client_width() + 2 * margin &&
           y <= top + box->get_client_height() + 2 * margin;
}

} // namespace quarn
