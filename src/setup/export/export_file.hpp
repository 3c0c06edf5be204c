// Writing the exported image so that a file under its final name is always
// whole: an export cut short by a crash, a full disk or a pulled card
// leaves at most a ".part" file, which the next export of that name replaces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace quarn::cart {

// Empty on success; otherwise what failed, in words for the user, and no
// file is left behind.
std::string write_image_file(const std::filesystem::path& path, std::span<const uint8_t> image);

} // namespace quarn::cart
