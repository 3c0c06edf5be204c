// The prompt's context, built once per test process as the UI builds it
// once per run.
#pragma once

#include "prompt_elements.hpp"
#include "ui_test_support.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_prompt.hpp>

namespace dideveui_test {

inline void ensure_prompt_context() {
    static const bool built = [] {
        main_context();
        dideveui::init_prompt_context();
        return true;
    }();
    (void)built;
}

// A click on one of the prompt's buttons, after the frame that lays it out.
inline void press_prompt_button(dideveui::Button* button) {
    frame(dideveui::prompt_parts().context);
    doc::Rect box = button->get_base()->absolute_border_box();
    main_context().process_mouse_move(box.x + box.width / 2, box.y + box.height / 2);
    main_context().process_mouse_button_down(doc::MouseButton::Left);
    main_context().process_mouse_button_up(doc::MouseButton::Left);
    main_context().process_mouse_move(-10, -10);
}

// A menu action (back, accept) with `focused` focused, as the menu input
// gives it to the prompt.
inline void prompt_menu_action(dideveui::MenuAction action, dideveui::Button* focused) {
    dideveui::PromptParts parts = dideveui::prompt_parts();
    parts.context.open();
    focused->get_base()->focus();
    focused->bubble_menu_action(action);
    parts.context.close();
}

} // namespace dideveui_test
