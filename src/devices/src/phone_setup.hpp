// What a phone app receives from this computer: the stored ROM, the setup
// files and the season pack, and where the saved apps go.
#pragma once

#include <filesystem>
#include <vector>

namespace quarn::devices {

// The stored ROM's place, whether or not one is stored.
std::filesystem::path stored_rom_path();
// "season.json", then "rules.json", those that exist as regular files.
std::vector<std::filesystem::path> setup_files();
// The installed season pack's file; empty when none is installed.
std::filesystem::path season_pack_file();
// The setup files and then the season pack, as a phone app takes them
// beside its ROM.
std::vector<std::filesystem::path> phone_files();
// QUARN_EXPORT_DIR when set (even empty), else the Downloads folder; empty
// when there is none.
std::filesystem::path export_base_folder();

bool regular_file_exists(const std::filesystem::path& path);
// Copies the file over the destination; a failure is logged.
bool copy_over(const std::filesystem::path& source, const std::filesystem::path& destination);

} // namespace quarn::devices
