#include <devices/folders.hpp>

#include <windows.h>

#include <shlobj.h>

#include <random>
#include <string>

namespace fs = std::filesystem;

// On Windows the product's programs share LocalAppData.
fs::path quarn::devices::user_data_folder() {
    wchar_t* folder = nullptr;
    fs::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &folder))) {
        path = folder;
    }
    CoTaskMemFree(folder);
    return path;
}

// The user's temporary folder lies in the user's profile, which only the
// user (and administrators) may enter; the new folder is made anew under a
// random name, never taken over from someone else.
fs::path quarn::devices::make_private_temporary_folder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::random_device source;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path folder = base / ("velmor-" + std::to_string(source()) + std::to_string(source()));
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            return folder;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return {};
        }
    }
    return {};
}
