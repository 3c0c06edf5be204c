// What the shell uses of first-run setup, ROM export and the builder.
#pragma once

#include <setup/firstrun.hpp>

namespace quarn {

// Hands the first-run flow the ROM store, the game and launcher, the
// season, save sync and device sending.
void install_firstrun_services();
void export_update();
// Development requests the export step carries out: export the ROM now with
// the current settings, or open the Export ROM screen.
void export_rom_now_dev();
void export_screen_dev();

} // namespace quarn
