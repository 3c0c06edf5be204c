// JSON documents the program keeps on disk (settings, controls). They are
// read with limits, so that a damaged or hostile file is refused rather than
// exhausting memory or the stack, and written so that a document that cannot
// be serialised leaves the old file alone.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace dideve {

// Settings and controls files hold a few KiB; anything this large is not one.
inline constexpr std::size_t max_json_file_size = 4 * 1024 * 1024;
// No stored document nests this deep. Copying, comparing and printing a JSON
// value recurse once per level, so deeper text is refused before parsing.
inline constexpr std::size_t max_json_depth = 64;

// false for malformed text, numbers beyond a double and nesting deeper than
// max_json_depth; `out` changes only on success.
bool parse_json_text(std::span<const uint8_t> text, nlohmann::json& out);
// Also false for a missing, unreadable or non-regular file and for one
// larger than max_json_file_size.
bool read_json_file(const std::filesystem::path& path, nlohmann::json& out);
// Reads P, else its backup P + ".bak", each taken only when `usable` (if
// given) accepts it. A regular file that is neither readable nor usable is
// set aside (`set_aside_unreadable`) and the player told, so that the file
// written in its place, and the backups made of that one, lose nothing of it.
bool read_json_file_or_backup(const std::filesystem::path& path, nlohmann::json& out,
                              const std::function<bool(const nlohmann::json&)>& usable = {});
// Writes the value with an indent of 4 through P + ".temp" and puts it in
// place, keeping the previous file as P + ".bak". A value that cannot be
// serialised (text that is not UTF-8) or a failed write returns false and
// leaves the file, its backup and no ".temp" behind.
bool save_json_file_with_backup(const std::filesystem::path& path, const nlohmann::json& value);

} // namespace dideve
