#include <sync/cloud_state.hpp>

namespace fs = std::filesystem;

namespace quarn::savesync::cloud {

// Where the platform has no secret store the code lives in one file that
// only this user may read, on every build: it is created owner-only, never
// widened after the fact, and replaced whole.
Secrets file_secrets(const fs::path& path) {
    Secrets secrets;
    secrets.put = [path](const std::string& code) { return write_private_file(path, text_bytes(code)); };
    secrets.get = [path](std::string& code) {
        bool read = false;
        const Bytes bytes = read_file(path, &read);
        code.assign(bytes.begin(), bytes.end());
        return read && !code.empty();
    };
    secrets.erase = [path] {
        std::error_code error;
        fs::remove(path, error);
    };
    secrets.where = "a file only this user can read";
    return secrets;
}

} // namespace quarn::savesync::cloud
