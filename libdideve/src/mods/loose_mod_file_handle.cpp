// Mods kept as loose folders in the mods folder.
#include <dideve/file_read.hpp>
#include <dideve/mods/mod_file_handle.hpp>

namespace fs = std::filesystem;

namespace dideve::mods {

LooseModFileHandle::LooseModFileHandle(const fs::path& folder, ModOpenError& error) : root_path(folder) {
    std::error_code status_error;
    const fs::file_status status = fs::status(folder, status_error);
    if (status_error) {
        error = ModOpenError::FileReadError;
    } else if (!fs::is_directory(status)) {
        error = ModOpenError::NotAFileOrFolder;
    } else {
        error = ModOpenError::Good;
    }
}

// A FIFO placed in the folder under a mod file's name is refused rather
// than waited on.
std::vector<uint8_t> LooseModFileHandle::read_file(const std::string& path, bool& found, uint64_t max_size) {
    std::vector<uint8_t> bytes;
    found = read_regular_file(root_path / path, static_cast<std::size_t>(max_size), bytes) == FileReadResult::Read;
    return bytes;
}

bool LooseModFileHandle::file_exists(const std::string& path) {
    std::error_code status_error;
    const bool exists = fs::is_regular_file(root_path / path, status_error);
    return exists && !status_error;
}

} // namespace dideve::mods
