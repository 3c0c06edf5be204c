// Writes a small product file so that a crash or a power cut leaves either
// the old content or the new one under its name, never a torn file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quarn {

// Every byte to an open descriptor, through short writes and interrupts.
bool write_all(int descriptor, const void* data, std::size_t size);

// The bytes go to the name with ".tmp" appended, reach the disk, and only
// then replace the file. On any failure the temporary file is removed and
// the old file stays.
bool replace_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The whole file, up to `limit` bytes; empty when it is missing, unreadable
// or larger.
std::vector<uint8_t> read_small_file(const std::filesystem::path& path, std::size_t limit);

} // namespace quarn
