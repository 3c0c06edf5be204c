// The user's own announcer files on the cartridge: sound banks in the
// "announcer" folders that the game's file system lacks are appended to it,
// with a lookup that finds them. They are user files, so only regular
// files of a bounded size go in, and never so many that the cartridge
// outgrows its 64 MiB.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn::cart {

inline constexpr std::size_t cartridge_limit = 64u << 20;
inline constexpr std::size_t announcer_file_limit = 8u << 20;

// `folders` in their order; a later folder's file replaces an earlier one
// of the same name. Adds the feature text when files are present or added.
void add_announcer_files(std::vector<uint8_t>& image, const std::vector<std::filesystem::path>& folders,
                         std::vector<std::string>& features);

} // namespace quarn::cart
