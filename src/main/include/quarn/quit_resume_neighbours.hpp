// What the quit save, the pick-up offer and the freeze rescue use of the
// product UI, the settings and the presentation extras.
#pragma once

#include <dideveui/ui_prompt.hpp>
#include <saves/quit_resume.hpp>
#include <ui/checkpoint.hpp>
#include <ui/settings_hold.hpp>

#include <string>

namespace quarn {
// The pick-up offer as a prompt: shown, whether it is up, its button
// pressed, closed.
void offer_prompt(OfferToast toast);
bool offer_prompt_up();
void offer_prompt_accept();
void offer_prompt_close();
// Hands the quit save, the offer and the rescue the prompts, toasts and
// the app's quit.
void install_quit_resume_services();
} // namespace quarn

// The renderer keeps presenting its last picture with the UI over it.
extern "C" void quarn_replay_keep_presenting(bool on);
