// The game whose mods the UI works with, and the requests other code sends
// to the mod menu without knowing whether one exists: a deferred refresh,
// the report that the game has started, and focusing its Configure button.
#pragma once

#include <string>

namespace dideveui {

class ModMenu;

// Written by start-up, launcher and setup code before the screens that read
// it are built, so it takes no lock.
extern std::string current_game_mod_id;
// The mod menu that exists, or null.
extern ModMenu* mod_menu;

void update_game_mod_id(const std::string& mod_game_id);
const std::string& get_game_mod_id();

// Each of these opens the settings modal's context unless this thread has
// it open already, so the menu is never changed during a frame; without a
// menu they do nothing.
void update_mod_list(bool rescan);
void process_game_started();
void focus_mod_configure_button();

} // namespace dideveui
