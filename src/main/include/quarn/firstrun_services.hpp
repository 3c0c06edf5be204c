// What the shell uses of first-run setup, ROM export and the builder.
#pragma once

#include <setup/export_rom.hpp>
#include <setup/firstrun.hpp>

namespace quarn {

// Hands the first-run flow the ROM store, the game and launcher, the
// season, save sync and device sending.
void install_firstrun_services();
// The development request to open the Export ROM screen.
void export_screen_dev();

} // namespace quarn
