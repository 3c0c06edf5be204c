// Files written so that a crash never leaves a torn file in place, with the
// previous content kept beside them as P + ".bak".
#pragma once

#include <filesystem>
#include <fstream>
#include <ios>
#include <string_view>

namespace dideve {

// P if it opens, else its backup.
std::ifstream open_input_file_with_backup(const std::filesystem::path& path,
                                          std::ios_base::openmode mode = std::ios_base::in);
std::ifstream open_input_backup_file(const std::filesystem::path& path,
                                     std::ios_base::openmode mode = std::ios_base::in);
// A temporary file made anew (`host_io::create_new`: never through a link
// planted at its name). `write_new_file` writes `bytes` whole and, with
// `sync`, has them on the disk before it returns; on failure it leaves no
// file under the name. `open_new_stream` gives the new file as a stream.
bool write_new_file(const std::filesystem::path& path, std::string_view bytes, bool sync);
std::ofstream open_new_stream(const std::filesystem::path& path, std::ios_base::openmode mode = std::ios_base::out);

// The new content goes to P + ".temp" (made anew as above); write it, close
// the stream, then call finalize_output_file_with_backup.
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
