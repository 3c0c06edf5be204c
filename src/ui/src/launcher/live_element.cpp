#include "launcher_elements.hpp"

namespace quarn::launcher {

LiveElement::LiveElement(dideveui::ResourceId id, dideveui::Element* parent)
    : Element(id, parent, dideveui::event_mask(dideveui::EventType::Update), "div", false) {
    queue_update();
}

// Each update asks for the next, so the element follows its state for as
// long as its context is shown.
void LiveElement::process_event(const dideveui::Event& event) {
    if (event.type != dideveui::EventType::Update)
        return;
    refresh();
    queue_update();
}

} // namespace quarn::launcher
