// Full backups of the app folder (settings, saves and setup, never the ROM,
// the logs or the sync secret) and the reset or restore that a marker file
// asks for, carried out at start or at quit while nothing else uses the
// folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quarn {

std::filesystem::path reset_backups_folder();
// Newest first.
std::vector<std::filesystem::path> reset_backups();
bool reset_backups_exist();
// The zip's path, or an empty path with a sentence for the user in `error`.
// It never replaces or removes another backup, even of the same second.
std::filesystem::path reset_make_backup(std::string& error);
// Removes what backups killed before they were complete left in the backups
// folder; at start, before anything makes a backup.
void reset_clean_backup_leftovers();
// "Mar 5, 2025, 3:07 PM" for a backup's file name, else the name itself.
std::string backup_date(const std::string& file_name);

// Carries out the "reset_pending" marker of the app folder, if there is one;
// `moment` ("start" or "quit") only goes into the log.
void reset_data_pending(const std::filesystem::path& app_folder, const char* moment);

// Shared by the backup and the restore.
namespace reset_files {
// A backup leaves out every file larger than this.
inline constexpr std::uintmax_t largest_backed_up_file = 64ull * 1024 * 1024;
// Whether an entry directly in the app folder stays out of a backup (and of
// a restore).
bool backup_skips(const std::filesystem::path& relative, bool is_folder);
bool is_rom(const std::filesystem::path& path);
bool is_log(const std::filesystem::path& path);
// The extension in lower case.
std::string lower_extension(const std::filesystem::path& path);
std::string read_all(const std::filesystem::path& path);
bool write_all(const std::filesystem::path& path, const char* bytes, size_t count);
std::string utf8(const std::filesystem::path& path);
std::filesystem::path from_utf8(const std::string& text);
// A backup's file name as its time text and its number within that second,
// which order the backups as they were made.
std::pair<std::string, long> backup_order(const std::string& file_name);
} // namespace reset_files

} // namespace quarn
