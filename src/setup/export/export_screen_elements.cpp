/*
 * Sends the menu's Back and ToggleMenu actions to export_screen_back, and rebuilds the Accept and
 * Back hints when the input device or its profile differs from the pair last drawn.
 */
#include "export_screen_elements.hpp"
#include "export_screen_parts.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_state.hpp>

namespace quarn::cart {

using namespace dideveui;

ExportRoot::ExportRoot(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::MenuAction), "div", false) {}

// Escape reaches the toolkit as the menu toggle; on this screen, as on the
// setup's, it leaves like Back.
void ExportRoot::process_event(const Event& event) {
    if (event.type != EventType::MenuAction)
        return;
    const MenuAction action = std::get<EventMenuAction>(event.variant).action;
    if (action == MenuAction::Back || action == MenuAction::ToggleMenu)
        export_screen_back();
}

ExportHints::ExportHints(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::Update), "div", false) {}

void ExportHints::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    const auto [new_device, new_profile] = hint_input_info();
    if (new_device != device || new_profile != profile) {
        // Stored before the build, which reads both members, and kept for the next update's
        // comparison.
        device = new_device;
        profile = new_profile;
        build_hint_row(get_current_context(), this, {{{MenuAction::Accept}, "Choose"}, {{MenuAction::Back}, "Back"}},
                       device, profile);
    }
    // Each update asks for the next, which keeps this check polling; without it a later device
    // change would go unnoticed.
    queue_update();
}

} // namespace quarn::cart
