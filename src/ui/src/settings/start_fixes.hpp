// The start-up steps of the settings that need the saved values loaded, and
// the app folder they are saved in.
#pragma once

#include <dideve/config/config.hpp>

namespace quarn::start_fixes {

// Makes the app folder; when it cannot be made, warns that nothing will be
// kept and carries on.
void make_app_folder();
// The program always starts in a window; TV Mode and the fullscreen keys
// switch later.
void start_windowed();
// A settings file that is there but could not be loaded is reported; the
// defaults stand for this run.
void report_unreadable_file();
// A set-up made on a computer and shipped with the app counts as done here.
void take_builder_done(dideve::config::Config& general);
// A settings file of an older version that skipped the launcher now opens
// straight into the game.
void migrate_launcher_choice(dideve::config::Config& general);

} // namespace quarn::start_fixes
