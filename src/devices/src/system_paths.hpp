// Paths the system hands over: environment variables that name files or
// folders, and the programs it can start, as it names and lists them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarn::devices {

// The value of an environment variable that names a file or folder, read as
// the system keeps it (UTF-16 on Windows); none when it is not set, an
// empty path when it is set to nothing.
std::optional<std::filesystem::path> environment_path(const char* name);

// A program's file name on this system: "adb" is "adb.exe" on Windows.
std::filesystem::path program_file_name(const std::string& name);

// The absolute folders of PATH in order. A relative entry is left out: it
// would let the working folder supply the program.
std::vector<std::filesystem::path> program_search_folders();
// What separates the folders of PATH: ';' on Windows, ':' elsewhere.
extern const std::filesystem::path::value_type search_path_separator;

} // namespace quarn::devices
