// What the shell uses of first-run setup, ROM export and the builder.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

void builder_autostarted();
void firstrun_app_up(const std::filesystem::path& app_folder, const std::string& version);
void firstrun_settings_loaded();
// Frame numbers 1 to 1000 of the launcher.
void firstrun_launcher_frame(int frame);
void builder_update();
// A Settings row's request for the builder's next tick: 8 Reset Data, 9
// Restore a Backup, 10 the Controller Pak's Backups; the last one posted
// wins.
void firstrun_settings_row(int row);
void export_update();
// Development requests the export step carries out: export the ROM now with
// the current settings, or open the Export ROM screen.
void export_rom_now_dev();
void export_screen_dev();

} // namespace quarn
