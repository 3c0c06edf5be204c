// The elements of the setup screen that is built, for the screens' tests to
// read and press.
#pragma once

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_label.hpp>

#include <vector>

namespace quarn::firstrun_ui {

struct ScreenParts {
    dideveui::ContextId context;
    dideveui::Element* root = nullptr;
    dideveui::Element* kicker = nullptr;
    dideveui::Label* title = nullptr;
    // One per body line: a paragraph, or an empty gap for an empty line.
    std::vector<dideveui::Element*> body_lines;
    dideveui::Element* code = nullptr;
    // The white square and its dark modules; the caption beside it.
    dideveui::Element* qr = nullptr;
    std::vector<dideveui::Element*> qr_modules;
    dideveui::Element* qr_caption = nullptr;
    std::vector<dideveui::Button*> checks;
    std::vector<dideveui::Label*> check_states;
    std::vector<dideveui::Button*> list_entries;
    dideveui::Element* note = nullptr;
    std::vector<dideveui::Button*> actions;
    std::vector<dideveui::Button*> keys;
    dideveui::Button* back = nullptr;
    dideveui::Button* exit = nullptr;
    dideveui::Element* hints = nullptr;
    dideveui::Element* first_focus = nullptr;
};

const ScreenParts& screen_parts();

} // namespace quarn::firstrun_ui
