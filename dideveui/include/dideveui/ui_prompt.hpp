// The one prompt of the program: a card over a dimmed screen with a title,
// a body text, an optional scoreline and up to two buttons. Opening a prompt
// while one is shown replaces its content and runs the replaced prompt's
// cancel action. Also the panel decorator, through which the product frames
// prompts, modals, description boxes and the on-screen keyboard.
//
// Any thread may call these. Every operation takes the UI state lock before
// the prompt's own lock, as UI event handling does, so the two locks are
// always taken in one order.
#pragma once

#include <dideveui/ui_button_style.hpp>
#include <dideveui/ui_context.hpp>

#include <functional>
#include <string>

namespace dideveui {

class Element;

using PanelDecorator = std::function<Element*(ContextId, Element*, const std::string&)>;

// Builds the prompt's context; once, after the panel decorator is set.
void init_prompt_context();

void open_choice_prompt(const std::string& title, const std::string& text, const std::string& confirm_label,
                        const std::string& cancel_label, std::function<void()> confirm_action,
                        std::function<void()> cancel_action, ButtonStyle confirm_style, ButtonStyle cancel_style,
                        bool focus_cancel);
// The one button is the cancel button; its action is the cancel action.
void open_info_prompt(const std::string& title, const std::string& text, const std::string& button_label,
                      std::function<void()> action, ButtonStyle style);
// No button: the back action, close_prompt or another prompt ends it.
void open_notification(const std::string& title, const std::string& text);

// A message for the user in the UI's own prompt, titled with the program's
// name and answered by Accept or Back. One that comes while another prompt
// asks its question, or before the UI has started, waits for it; messages
// not yet answered are shown together, each once. Also printed as
// "[message] text".
void show_message(const std::string& text);

// Closes a shown prompt as a cancel; the cancel action must not call a
// prompt operation.
void close_prompt();

// "Home 7 - 3 Away, 2nd, 4:05 left": the score with its middle part
// highlighted, and the rest on a detail line. Empty hides the box.
void set_prompt_scoreline(const std::string& scoreline);

// Asks the user whether to quit the game.
void open_quit_game_prompt();
// The product's own quit prompt: returns true when it handled the request.
void set_quit_prompt_override(bool (*prompt)());

// An empty function removes the decorator.
void set_panel_decorator(PanelDecorator decorator);

} // namespace dideveui
