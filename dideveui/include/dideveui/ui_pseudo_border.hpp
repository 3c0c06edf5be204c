// A border drawn by a child of its own over or around its parent, and the
// focus ring made from one, which pulses while the parent has focus.
#pragma once

#include <dideveui/ui_element.hpp>

namespace dideveui {

class PseudoBorder : public Element {
public:
    // Inside: the border lies over the parent's edge; outside: it surrounds
    // the parent at the offset. A width of 0 takes the theme border width.
    PseudoBorder(ResourceId id, Element* parent, bool inside = true, float width = 0, float offset = 0);
    std::string_view get_type_name() override { return "PseudoBorder"; }
};

class FocusBorder : public PseudoBorder {
public:
    FocusBorder(ResourceId id, Element* parent, bool wide);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "FocusBorder"; }
};

} // namespace dideveui
