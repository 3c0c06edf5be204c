// What the shell uses of first-run setup, ROM export and the builder.
#pragma once

#include <setup/export_rom.hpp>
#include <setup/firstrun.hpp>

namespace quarn {

// Hands the first-run flow the ROM store, the game and launcher, the
// season, save sync, device sending and the ROM export; and the export its
// neighbours.
void install_firstrun_services();

} // namespace quarn
