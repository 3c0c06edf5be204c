// The Export screen's elements and the setup's two handlers: one set for
// the process, built on the first open.
#pragma once

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_label.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarn::cart {

struct ExportScreenParts {
    dideveui::ContextId context{0xFFFFFFFF};
    struct Choice {
        dideveui::Button* button;
        uint32_t value;
    };
    struct Extra {
        dideveui::Button* button;
        dideveui::Label* state;
        std::string key;
    };
    dideveui::Element* root = nullptr;
    std::vector<Choice> kinds;
    dideveui::Element* rosters_row = nullptr;
    std::vector<Choice> rosters;
    std::vector<Extra> extras;
    dideveui::Button* full = nullptr;
    dideveui::Label* intro = nullptr;
    dideveui::Label* hint = nullptr;
    dideveui::Button* back = nullptr;
    dideveui::Button* export_button = nullptr;
    dideveui::Element* hints = nullptr;
    std::function<void()> setup_back;
    std::function<void()> setup_exported;
};

ExportScreenParts& export_screen_parts();
bool export_screen_built();

// The Back button's and the Export button's steps.
void export_screen_back();
void export_screen_export();

} // namespace quarn::cart
