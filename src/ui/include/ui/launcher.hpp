// The product's start screen over the toolkit's launcher: background, logo
// and platform line, version and ROM name, the player chips, the product's
// rows and the notes on the ROM and the install; and the brand mark in the
// corner of the Settings modal.
#pragma once

namespace dideveui {
class LauncherMenu;
class GameOptionsMenu;
} // namespace dideveui

namespace quarn {

// Once per launcher build, with the launcher's context open.
void style_launcher(dideveui::LauncherMenu* menu, dideveui::GameOptionsMenu* options);
// Every controllers step; does its work once, when the Settings modal
// exists.
void ui_late_init();

} // namespace quarn
