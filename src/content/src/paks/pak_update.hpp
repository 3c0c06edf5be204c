// A newer season pack fetched in the background, waiting for the next start.
#pragma once

#include <filesystem>

namespace quarn {

// Paks folder / "season2026.update.qzpak", and its checksum beside it.
std::filesystem::path update_file();
std::filesystem::path update_sha_file();

// Detached threads: the look for a newer pack on the season server, and the
// status line that tells the user, once the game runs, that an update went
// in.
void start_update_check();
void start_update_status();
// Whether an update check runs.
bool update_check_running();

// Installs (or, with updates off, drops) the update waiting from the last
// run.
void install_waiting_update();
// Installs the season packs dropped into `folder`.
void install_dropped_packs(const std::filesystem::path& folder);

} // namespace quarn
