// The product's own game files, registered at game start in both game
// modes.
#pragma once

namespace quarn {

// The credits page: "credits.wms" from the program's "art" folder, or the
// app folder's, which wins.
void e32_register_app_files();

} // namespace quarn
