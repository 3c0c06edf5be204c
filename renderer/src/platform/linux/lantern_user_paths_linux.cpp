// On Linux the data folder follows the XDG base directories: the data home
// ($XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute),
// joined with the application id.
#include "lantern/config/lantern_user_paths.hpp"

#include <cstdlib>

namespace Lantern {

std::filesystem::path UserPaths::detectDataPath(const std::filesystem::path& appId) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / appId;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / appId;
}

} // namespace Lantern
