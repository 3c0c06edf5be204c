// The one confirmation before quitting during play, so that a stray key or
// window close does not lose unsaved progress. The product may answer the
// request with a prompt of its own instead.
#include <dideveui/ui_button_style.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/current_game.hpp>

namespace dideveui {

namespace {

bool (*quit_prompt_override)() = nullptr;

} // namespace

void set_quit_prompt_override(bool (*prompt)()) { quit_prompt_override = prompt; }

void open_quit_game_prompt() {
    if (quit_prompt_override != nullptr && quit_prompt_override())
        return;
    open_choice_prompt(
        "Quit Quarn?", "Anything you haven't saved will be lost.", "Quit", "Cancel", [] { divederirid::quit(); }, [] {},
        ButtonStyle::Danger, ButtonStyle::Neutral, true);
}

} // namespace dideveui
