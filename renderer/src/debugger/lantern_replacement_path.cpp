/*
 * Turns a picked image's path into one relative to the pack directory, with forward slashes on
 * every platform, or nothing if it lies elsewhere.
 */
#include "lantern/debugger/lantern_replacement_path.hpp"

namespace Lantern {

std::optional<std::string> pathInPack(const std::filesystem::path& image, const std::filesystem::path& directory) {
    std::error_code error;
    const std::filesystem::path relative = std::filesystem::relative(image, directory, error);
    // For pack /packs/a, /packs/a/ui/x.png gives ui/x.png, while /packs/b/x.png gives ../b/x.png
    // and is refused.
    if (error || relative.empty() || relative.is_absolute() || relative == "." || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative.generic_string();
}

} // namespace Lantern
