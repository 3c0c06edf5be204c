#include <quarn/other_engine.hpp>

#include <devices/folders.hpp>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* engines_folder = "Tessaly";

const char* non_empty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The engines' shared per-user folder; on Linux it lives in the user's data
// folder, as the program's own data does.
fs::path per_user_folder() { return quarn::devices::user_data_folder() / engines_folder; }

} // namespace

fs::path quarn::experience_file() {
    if (const char* folder = non_empty("QUARN_EXPERIENCE_DIR")) {
        return fs::path(folder) / "experience";
    }
    return per_user_folder() / "experience";
}

// A folder given for the choice (a test's) loses only the file; the shared
// per-user folder goes as a whole.
void quarn::experience_reset() {
    const fs::path file = experience_file();
    const fs::path folder = file.parent_path();
    std::error_code error;
    if (folder.filename() != engines_folder) {
        const bool removed = fs::remove(file, error);
        std::fprintf(stderr, "[reset] experience file %s: %s\n", file.string().c_str(),
                     error     ? error.message().c_str()
                     : removed ? "removed"
                               : "none");
        return;
    }
    if (!fs::exists(fs::symlink_status(folder, error))) {
        std::fprintf(stderr, "[reset] experience folder %s: none\n", folder.string().c_str());
        return;
    }
    const std::uintmax_t count = fs::remove_all(folder, error);
    const std::string outcome = error ? error.message() : std::to_string(count) + " removed";
    std::fprintf(stderr, "[reset] experience folder %s: %s\n", folder.string().c_str(), outcome.c_str());
}
