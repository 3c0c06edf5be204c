// Whole-file helpers shared by the season pack, catalog and roster code.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quarn {

// No file these readers take whole is larger than a season pak's unpacked
// entry.
inline constexpr std::size_t whole_file_limit = 128 * 1024 * 1024;

// The whole file, byte for byte; empty when it can't be opened, is not a
// regular file (a folder, FIFO or device) or is larger than
// `whole_file_limit`.
std::string read_file(const std::filesystem::path& path);
// At most `limit` bytes and one more, so that a caller sees a file that is
// too long without reading all of it; empty as `read_file` is.
std::string read_file_capped(const std::filesystem::path& path, size_t limit);
// Creates the parent folders, writes `path` + ".part", flushes and moves it
// over `path`. False, with the old file left as it was, when the write or the
// rename fails.
bool write_file(const std::filesystem::path& path, std::string_view bytes);
// 8 lower-case hex digits of one value from the system's random source.
std::string random_tag();
// `text` with every whitespace character removed, wherever it stands.
std::string trimmed(std::string_view text);
// 64 lower-case hex digits, as every SHA-256 the program compares is written.
bool is_sha256_hex(std::string_view text);

} // namespace quarn
