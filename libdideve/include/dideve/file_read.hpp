// Reading whole files that the user or another program may have replaced
// with something else. A folder, FIFO, device or socket is refused without
// blocking, a file over the caller's limit is refused before it is read, and
// an I/O error while reading is a result, never an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dideve {

enum class FileReadResult { Read, Unreadable, TooLarge };

// A descriptor open for reading when `path` (links followed) is a regular
// file, else -1. The caller closes it.
int open_regular_file(const std::filesystem::path& path);
// The whole file in `bytes` when the result is Read; `bytes` is empty
// otherwise.
FileReadResult read_regular_file(const std::filesystem::path& path, std::size_t max_size, std::vector<uint8_t>& bytes);
// The file's first `count` bytes (all of them when it is shorter); empty
// when it is not a regular file or cannot be read.
std::string read_regular_file_start(const std::filesystem::path& path, std::size_t count);

} // namespace dideve
