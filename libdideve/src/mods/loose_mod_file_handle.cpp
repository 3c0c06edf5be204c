// Mods kept as loose folders in the mods folder.
#include <dideve/mods/mod_file_handle.hpp>

#include <fstream>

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

std::vector<uint8_t> LooseModFileHandle::read_file(const std::string& path, bool& found) {
    found = false;
    const fs::path full_path = root_path / path;
    std::error_code status_error;
    if (!fs::is_regular_file(full_path, status_error) || status_error) {
        return {};
    }
    std::ifstream stream(full_path, std::ios::binary);
    if (!stream) {
        return {};
    }
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    if (size < 0) {
        return {};
    }
    stream.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return {};
    }
    found = true;
    return bytes;
}

bool LooseModFileHandle::file_exists(const std::string& path) {
    std::error_code status_error;
    const bool exists = fs::is_regular_file(root_path / path, status_error);
    return exists && !status_error;
}

} // namespace dideve::mods
