// What the toolkit's widgets use of the prompts, the on-screen keyboard and
// the panel decorator.
#pragma once

#include <dideveui/ui_context.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace dideveui {

class Element;

// True while a prompt's context is shown.
bool is_prompt_open();

// What the installed panel decorator returns for the panel, or the panel
// itself when none is installed.
Element* decorate_panel(ContextId context, Element* panel, const std::string& name);

// Opens the on-screen keyboard in a context of its own; the callback gets
// the text the user accepts. A short layout has no Shift key.
void open_keyboard(const std::string& title, const std::string& text, uint64_t max_length, bool short_layout,
                   std::function<void(const std::string&)> callback);
bool is_keyboard_open();

} // namespace dideveui
