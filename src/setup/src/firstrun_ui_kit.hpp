// The kit's one instance: the setup-screen context, the shown copy of the
// record and the parts its builders made, shared by the kit's files.
#pragma once

#include "firstrun_ui_parts.hpp"

#include <setup/firstrun_ui.hpp>

#include <dideveui/ui_context.hpp>

#include <functional>

namespace quarn::firstrun_ui {

inline constexpr dideveui::ContextId no_context{0xFFFFFFFF};

struct Kit {
    dideveui::ContextId context = no_context;
    Screen screen;
    bool up = false;
    // Whether the screen last hidden went on to what its press led to.
    bool went_on = false;
    ScreenParts parts;
};

Kit& kit();

// Runs a handler of the shown copy. While it runs, a show waits for the
// next settle, so that the copy and its elements outlive the handler.
void run_handler(const std::function<void()>& handler);
// The back input's step and the Exit button's step: each falls back to the
// other handler when its own is missing.
void back_step();
void exit_step();

// Fills the open context from the shown copy.
void build();
// The keyboard watch: Escape's time for the menu-toggle action, and digits
// for the digit handler in force.
void install_keyboard_watch();
void set_digit_handler(std::function<void(char)> handler);
// The Escape press's time when it was at most a second ago; taken once.
bool escape_just_pressed();

} // namespace quarn::firstrun_ui
