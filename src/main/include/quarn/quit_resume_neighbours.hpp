// What the quit save, the pick-up offer and the freeze rescue use of the
// product UI, the settings and the presentation extras.
#pragma once

#include <dideveui/ui_prompt.hpp>
#include <presentation/program_hooks.hpp>
#include <saves/quit_resume.hpp>
#include <ui/checkpoint.hpp>
#include <ui/settings_hold.hpp>

#include <string>

namespace quarn {
// Hands the quit save, the offer and the rescue the prompts, the toasts'
// offer card and the app's quit.
void install_quit_resume_services();
} // namespace quarn
