#include "../system_paths.hpp"

#include <devices/utf8_path.hpp>

#include <windows.h>

#include <cstring>

namespace fs = std::filesystem;

namespace quarn::devices {

const fs::path::value_type search_path_separator = L';';

// The system's own block, not the C runtime's narrow copy: that copy is in
// the ANSI code page, and it cannot hold a variable set to nothing.
std::optional<fs::path> environment_path(const char* name) {
    const std::wstring wide_name(name, name + std::strlen(name));
    std::wstring value;
    for (DWORD size = 0;;) {
        value.resize(size);
        SetLastError(ERROR_SUCCESS);
        const DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
        if (needed == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
                return std::nullopt;
            }
            return fs::path();
        }
        // The answer is the length without the terminator once the value
        // fits, else the size it needs with it.
        if (needed < size) {
            value.resize(needed);
            return fs::path(value);
        }
        size = needed;
    }
}

fs::path program_file_name(const std::string& name) { return path_from_utf8(name + ".exe"); }

} // namespace quarn::devices
