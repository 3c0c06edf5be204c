// The few element shapes the controls' overlays are built from, in the
// context open on the calling thread.
#pragma once

#include <dideveui/ui_element.hpp>

#include <string>

namespace quarn::ui_parts {

using dideveui::Color;
using dideveui::Element;

// A plain element without pointer events; absolute when asked.
Element* block(Element* parent, bool absolute = true);
// An element that shows text.
Element* label(Element* parent);
// An image by UI name: absolute at (0, 0), 100 % x 100 %, hidden.
Element* image(Element* parent, const std::string& source);
// Equal width and height with half of it as corner radius and a 3 dp
// border.
Element* circle(Element* parent, float diameter);
// Absolute inset 0 on every side.
void fill_parent(Element* element);
// Left and top so that the box's centre lies on the point; all in dp.
void place_centred(Element* element, float x, float y, float width, float height);
void set_shown(Element* element, bool shown);

} // namespace quarn::ui_parts
