#include "prompt_elements.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_context.hpp>

namespace dideveui {

PromptCard::PromptCard(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::MenuAction), "div", false) {}

// Back ends the prompt. Accept needs nothing here: the document presses the
// focused button on Return, which a controller's accept button sends too.
void PromptCard::process_event(const Event& event) {
    if (event.type == EventType::MenuAction && std::get<EventMenuAction>(event.variant).action == MenuAction::Back)
        dismiss_prompt();
}

PromptHints::PromptHints(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::Update), "div", false) {}

void PromptHints::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    auto [new_device, new_profile] = hint_input_info();
    if (new_device != device || new_profile != profile) {
        device = new_device;
        profile = new_profile;
        build_hint_row(get_current_context(), this, {{{MenuAction::Accept}, "Choose"}, {{MenuAction::Back}, "Cancel"}},
                       device, profile);
    }
    queue_update();
}

} // namespace dideveui
