/*
 * Turns toolkit events into the setup screen's steps and keeps its hint row in line with the input
 * in use. The root listens for menu actions alone and hands them to back_step or exit_step. The
 * hint bar polls on each update, compares the device and profile with the pair it last saw, and
 * rebuilds its row when either differs.
 */
#include "firstrun_ui_elements.hpp"
#include "firstrun_ui_kit.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_state.hpp>

namespace quarn::firstrun_ui {

using namespace dideveui;

FirstRunRoot::FirstRunRoot(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::MenuAction), "div", false) {}

// Escape reaches the toolkit as the menu toggle; pressed on a keyboard it
// means Back, while a controller's menu button leaves the screen.
void FirstRunRoot::process_event(const Event& event) {
    if (event.type != EventType::MenuAction)
        return;
    const MenuAction action = std::get<EventMenuAction>(event.variant).action;
    if (action == MenuAction::Back) {
        back_step();
    } else if (action == MenuAction::ToggleMenu) {
        // The check takes the stored press time away, so one Escape answers for one toggle; asking
        // twice here would read false the second time and exit.
        if (escape_just_pressed())
            back_step();
        else
            exit_step();
    }
}

FirstRunHints::FirstRunHints(ResourceId id, Element* parent, bool back, bool exit)
    : Element(id, parent, event_mask(EventType::Update), "div", false), back(back), exit(exit) {}

void FirstRunHints::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    auto [new_device, new_profile] = hint_input_info();
    if (new_device != device || new_profile != profile) {
        device = new_device;
        profile = new_profile;
        const bool keyboard = device == dideveinput::InputDevice::Keyboard;
        std::vector<HintItem> items = {{{MenuAction::Accept}, "Choose"}};
        if (back) {
            items.push_back({{MenuAction::Back}, "Back"});
            if (exit && !keyboard)
                items.push_back({{MenuAction::ToggleMenu}, "Exit"});
        } else if (exit) {
            // With no Back step, back_step falls through to the exit handler, so a keyboard's Exit
            // hint shows the Back input.
            items.push_back({{keyboard ? MenuAction::Back : MenuAction::ToggleMenu}, "Exit"});
        }
        build_hint_row(get_current_context(), this, items, device, profile);
    }
    // Queued again whether or not anything changed, so that the polling goes on.
    queue_update();
}

} // namespace quarn::firstrun_ui
