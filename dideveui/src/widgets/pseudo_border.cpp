#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_pseudo_border.hpp>

namespace dideveui {

PseudoBorder::PseudoBorder(ResourceId id, Element* parent, bool inside, float width, float offset)
    : Element(id, parent, 0, "div", false) {
    if (width <= 0)
        width = theme::border::width;
    set_border_width(width);
    set_position(Position::Absolute);
    set_pointer_events(PointerEvents::None);
    set_inset(inside ? width : -(offset + width));
}

FocusBorder::FocusBorder(ResourceId id, Element* parent, bool wide)
    : PseudoBorder(id, parent, false, 2 * theme::border::width, (wide ? 4 : 2) * theme::border::width) {
    set_border_color(theme::color::PrimaryL, 0);
}

// Re-evaluated once per UI update for as long as the border lives, so the
// ring follows its parent's focus without the parent telling it.
void FocusBorder::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    if (parent != nullptr && parent->is_style_enabled("focus"))
        set_border_color(get_pulse_color(750));
    else
        set_border_color(theme::color::PrimaryL, 0);
    queue_update();
}

} // namespace dideveui
