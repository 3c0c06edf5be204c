// Files written so that a crash never leaves a torn file in place, with the
// previous content kept beside them as P + ".bak".
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <string>
#include <string_view>

namespace dideve {

// P if it opens, else its backup.
std::ifstream open_input_file_with_backup(const std::filesystem::path& path,
                                          std::ios_base::openmode mode = std::ios_base::in);
std::ifstream open_input_backup_file(const std::filesystem::path& path,
                                     std::ios_base::openmode mode = std::ios_base::in);
// A temporary file made anew (`host_io::create_new`: never through a link
// planted at its name) holding `bytes` whole; with `sync` they are on the
// disk before it returns. On failure no file is left under the name.
bool write_new_file(const std::filesystem::path& path, std::string_view bytes, bool sync);

// The new content of P goes to P + ".temp" (made anew as above), and
// finalize_output_file_with_backup puts it in place; a failed write leaves
// P, its backup and no ".temp" behind.
bool save_file_with_backup(const std::filesystem::path& path, std::string_view bytes);
bool finalize_output_file_with_backup(const std::filesystem::path& path);

// Flushes a written file to disk; the directory sync makes a rename in it
// durable.
bool sync_file(const std::filesystem::path& path);
void sync_directory_of(const std::filesystem::path& path);

std::filesystem::path backup_path(const std::filesystem::path& path);
std::filesystem::path temp_path(const std::filesystem::path& path);

// Gives `from` the name `to` only when nothing holds that name: never a
// rename over another file. False, with `from` as it was, otherwise.
bool rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// A regular file of the user's that cannot be read as what it should hold
// (damaged, cut short, another kind of file) is moved aside before anything
// takes its place: to P + ".unreadable-" + the local time
// ("mods.json.unreadable-20250305-150709", then "-2" and on when that name
// is taken), never over another file. `instead` ends the sentence the
// player is told ("the defaults are used"). The path it is kept under;
// empty when it is no regular file or could not be moved (it then stays).
std::filesystem::path set_aside_unreadable(const std::filesystem::path& path, std::string_view instead);
// Where the sentences for the player go (the program shows them on screen);
// without one they are only logged.
void set_unreadable_file_notice(std::function<void(const std::string& sentence)> notice);

} // namespace dideve
