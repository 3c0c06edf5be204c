// What the shell uses of the product UI: launcher look, toasts, hints and
// the product settings.
#pragma once

#include <string>

namespace dideveui {
class LauncherMenu;
class GameOptionsMenu;
} // namespace dideveui

namespace quarn {

void init_config();
bool skip_launcher();
void style_launcher(dideveui::LauncherMenu* menu, dideveui::GameOptionsMenu* options);
void checkpoint_startup_prompt();
bool checkpoint_quit_prompt();
void hints_update();
void party_tab_refresh();
void settings_hold_update();
void toast_show(const std::string& text);
void toast_hold(bool hold);
void toast_update();
// Shows the tip card of that name now.
void hints_preview(const std::string& name);

namespace ui {
void register_decorators();
}

// What the save states ask of the settings: whether Redo Play is on.
bool redo_play_enabled();

} // namespace quarn

// True while the settings hold is settling.
extern "C" bool quarn_settings_hold_settling();
