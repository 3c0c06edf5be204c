// What the quit save, the pick-up offer and the freeze rescue use of the
// product UI, the settings and the presentation extras.
#pragma once

#include <dideveui/ui_prompt.hpp>
#include <saves/quit_resume.hpp>
#include <ui/checkpoint.hpp>
#include <ui/settings_hold.hpp>

#include <string>

namespace quarn {
// Hands the quit save, the offer and the rescue the prompts, the toasts'
// offer card and the app's quit.
void install_quit_resume_services();
} // namespace quarn

// The renderer keeps presenting its last picture with the UI over it.
extern "C" void quarn_replay_keep_presenting(bool on);
