#include "prompt_elements.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_context.hpp>
#include <document/context.hpp>
#include <document/element.hpp>

namespace dideveui {

PromptCard::PromptCard(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::MenuAction), "div", false)
{
}

// Back ends the prompt; Accept presses the card's focused button as a click
// does, so that the keyboard and controllers answer a prompt too.
void PromptCard::process_event(const Event& event)
{
    if (event.type != EventType::MenuAction)
        return;
    MenuAction action = std::get<EventMenuAction>(event.variant).action;
    if (action == MenuAction::Back) {
        dismiss_prompt();
        return;
    }
    doc::Context* context = base->context();
    doc::Element* focused = context != nullptr ? context->focus_element() : nullptr;
    if (action == MenuAction::Accept && focused != nullptr && focused != base && base->is_ancestor_of(focused))
        focused->click();
}

PromptHints::PromptHints(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::Update), "div", false)
{
}

void PromptHints::process_event(const Event& event)
{
    if (event.type != EventType::Update)
        return;
    auto [new_device, new_profile] = hint_input_info();
    if (new_device != device || new_profile != profile) {
        device = new_device;
        profile = new_profile;
        build_hint_row(get_current_context(), this,
                       {{{MenuAction::Accept}, "Choose"}, {{MenuAction::Back}, "Cancel"}}, device, profile);
    }
    queue_update();
}

} // namespace dideveui
