// What the season pack's start-up work shares with the install: the lock
// that every change of the paks folder holds, and the kept copy.
#pragma once

#include <filesystem>
#include <mutex>

namespace quarn {

// Taken before the content roots' and the rosters' locks, never after.
std::mutex& install_mutex();
// Paks folder / "season2026.qzpak": the bytes of the pack installed last.
std::filesystem::path pak_copy();

} // namespace quarn
