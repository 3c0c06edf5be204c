// Files written so that a crash never leaves a torn file in place, with the
// previous content kept beside them as P + ".bak".
#pragma once

#include <filesystem>
#include <fstream>
#include <ios>

namespace dideve {

// P if it opens, else its backup.
std::ifstream open_input_file_with_backup(const std::filesystem::path& path,
                                          std::ios_base::openmode mode = std::ios_base::in);
std::ifstream open_input_backup_file(const std::filesystem::path& path,
                                     std::ios_base::openmode mode = std::ios_base::in);
// The new content goes to P + ".temp"; write it, close the stream, then call
// finalize_output_file_with_backup.
std::ofstream open_output_file_with_backup(const std::filesystem::path& path,
                                           std::ios_base::openmode mode = std::ios_base::out);
bool finalize_output_file_with_backup(const std::filesystem::path& path);

// Flushes a written file to disk; the directory sync makes a rename in it
// durable.
bool sync_file(const std::filesystem::path& path);
void sync_directory_of(const std::filesystem::path& path);

std::filesystem::path backup_path(const std::filesystem::path& path);
std::filesystem::path temp_path(const std::filesystem::path& path);

} // namespace dideve
