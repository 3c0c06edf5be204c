// On Windows the data folder is the user's local application data (the
// LocalAppData known folder) joined with the application id.
#include "lantern/config/lantern_user_paths.hpp"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace Lantern {

std::filesystem::path UserPaths::detectDataPath(const std::filesystem::path& appId) {
    wchar_t* found = nullptr;
    std::filesystem::path dataPath;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found)) && found != nullptr) {
        dataPath = std::filesystem::path(found) / appId;
    }
    CoTaskMemFree(found);
    return dataPath;
}

} // namespace Lantern
