// The prompt's card, which ends the prompt on the back action, and its hint
// row, which follows the device whose glyphs the hints show.
#pragma once

#include <dideveinput/input_types.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_element.hpp>

namespace dideveui {

class PromptCard : public Element {
public:
    PromptCard(ResourceId id, Element* parent);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "PromptCard"; }
};

class PromptHints : public Element {
public:
    PromptHints(ResourceId id, Element* parent);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "PromptHints"; }

private:
    // A pair no input reports, so that the first update builds the row.
    dideveinput::InputDevice device = dideveinput::InputDevice::NoDevice;
    int profile = -2;
};

class Button;
class Label;

// The prompt's parts, for looking at what it shows.
struct PromptParts {
    ContextId context;
    Label* title;
    Label* text;
    Element* button_row;
    Element* scoreline_box;
    Element* score_row;
    Label* score_detail;
    Button* confirm_button;
    Button* cancel_button;
};
PromptParts prompt_parts();

// The back action's step: drops both actions and hides the prompt.
void dismiss_prompt();

} // namespace dideveui
