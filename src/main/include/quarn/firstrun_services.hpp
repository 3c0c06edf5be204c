// What the shell uses of first-run setup, ROM export and the builder, and of
// save sync.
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
void export_update();

void save_sync_at_start(const std::filesystem::path& app_folder);

} // namespace quarn
