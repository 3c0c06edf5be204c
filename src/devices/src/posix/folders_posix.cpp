/*
 * Finds the user's data folder from the environment and makes temporary folders that only the
 * current user can enter.
 */
#include <devices/folders.hpp>

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

fs::path quarn::devices::user_data_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and HOME is used instead.
    if (data_home != nullptr && fs::path(data_home).is_absolute()) {
        return data_home;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".local" / "share";
}

fs::path quarn::devices::make_private_temporary_folder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::string name = (base / "velmor-XXXXXX").string();
    // mkdtemp writes the chosen letters over the XXXXXX, so name must be a modifiable string.
    // Removing the folder is up to the caller.
    return ::mkdtemp(name.data()) != nullptr ? fs::path(name) : fs::path();
}
