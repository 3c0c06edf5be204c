/*
 * Holds the state file, the sync code and the synced copies in memory, so that a change of setup
 * can be undone. The snapshot must be taken before the change, and restore brings all three back
 * from it.
 */
#include <sync/cloud_setup.hpp>

namespace fs = std::filesystem;

namespace quarn::savesync::cloud {

Snapshot snapshot(const fs::path& config, const Secrets& secrets) {
    Snapshot before;
    // had_state tells a missing file from an empty one; restore removes the file in the first
    // case.
    before.state_bytes = read_file(config / state_file_name, &before.had_state);
    std::string code;
    if (secrets.get && secrets.get(code) && !code.empty()) {
        before.had_code = true;
        before.code = code;
    }
    std::error_code error;
    // With the error argument a missing folder gives an empty listing instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(config / synced_folder_name, error)) {
        std::error_code kind;
        if (entry.is_regular_file(kind))
            before.files.emplace_back(entry.path().filename().string(), read_file(entry.path()));
    }
    return before;
}

void restore(const fs::path& config, const Secrets& secrets, const Snapshot& before) {
    std::error_code error;
    if (before.had_state)
        write_file(config / state_file_name, before.state_bytes);
    else
        fs::remove(config / state_file_name, error);
    std::string code;
    const bool has_code = secrets.get && secrets.get(code) && !code.empty();
    // The store is touched only when its code differs from the one in the snapshot.
    if (!before.had_code && has_code && secrets.erase)
        secrets.erase();
    if (before.had_code && (!has_code || code != before.code) && secrets.put)
        secrets.put(before.code);
    // The folder is emptied first, or copies made since the snapshot would remain.
    fs::remove_all(config / synced_folder_name, error);
    for (const auto& [name, bytes] : before.files)
        write_file(config / synced_folder_name / name, bytes);
}

} // namespace quarn::savesync::cloud
