// Every Saves page is one setup screen built from `st` alone; building it
// changes nothing, and its buttons only post action codes.
#pragma once

#include <setup/firstrun_ui.hpp>

#include <optional>
#include <string>

namespace quarn::sync_screens {

// No screen for a page that shows nothing.
std::optional<firstrun_ui::Screen> build_screen();
// Shows what `build_screen` gives, or hides the screens and, before a game,
// brings the launcher back.
void show();

// The question page of the folder asked about now.
void decide_screen(firstrun_ui::Screen& screen, const std::string& other);
firstrun_ui::Action button(const std::string& label, int code);
// The launcher's UI context has been made.
bool launcher_exists();

} // namespace quarn::sync_screens
