// Where a replacement image lies in a texture pack loaded as a folder: the
// database names its images by paths inside that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Lantern {

// The image's path inside the folder, with forward slashes; nothing for an
// image outside it (its relative path would climb out with ".."), for the
// folder itself, or when the two share no root.
std::optional<std::string> pathInPack(const std::filesystem::path& image, const std::filesystem::path& directory);

} // namespace Lantern
