/*
 * Creates overlay shapes in the current dideveui context, with pointer events turned off so that a
 * shape laid over something does not take the pointer from it. circle builds on block, while the
 * placing and showing helpers work on an element that already exists. block and label set neither
 * size nor place, so both have to come from a later call such as fill_parent or place_centred.
 */
#include "ui_parts.hpp"

namespace quarn::ui_parts {

using dideveui::PointerEvents;
using dideveui::Position;
using dideveui::Unit;

Element* block(Element* parent, bool absolute) {
    Element* element = dideveui::get_current_context().create_element<Element>(parent, 0u, "div", false);
    if (absolute)
        element->set_position(Position::Absolute);
    element->set_pointer_events(PointerEvents::None);
    return element;
}

Element* label(Element* parent) {
    Element* element = dideveui::get_current_context().create_element<Element>(parent, 0u, "div", true);
    element->set_position(Position::Absolute);
    element->set_pointer_events(PointerEvents::None);
    return element;
}

Element* image(Element* parent, const std::string& source) {
    Element* element = dideveui::get_current_context().create_element<Element>(parent, 0u, "img", false);
    element->set_src(source);
    element->set_position(Position::Absolute);
    element->set_left(0);
    element->set_top(0);
    element->set_width(100, Unit::Percent);
    element->set_height(100, Unit::Percent);
    element->set_pointer_events(PointerEvents::None);
    // Starts out of sight, so the picture appears only after a call such as set_shown(element,
    // true).
    element->display_hide();
    return element;
}

Element* circle(Element* parent, float diameter) {
    Element* element = block(parent);
    element->set_width(diameter);
    element->set_height(diameter);
    // Half the side rounds the square into a circle: a diameter of 80 gives a radius of 40.
    element->set_border_radius(diameter / 2);
    element->set_border_width(3);
    return element;
}

void fill_parent(Element* element) {
    element->set_position(Position::Absolute);
    element->set_inset(0);
}

void place_centred(Element* element, float x, float y, float width, float height) {
    // With x 100 and width 40 the left edge lies at 80 and the box spans 80 to 120. The position
    // mode is left as it was.
    element->set_left(x - width / 2);
    element->set_top(y - height / 2);
    element->set_width(width);
    element->set_height(height);
}

void set_shown(Element* element, bool shown) {
    if (shown)
        element->display_show();
    else
        element->display_hide();
}

} // namespace quarn::ui_parts
