/*
 * Reads and applies settings that a sync has staged under the config folder. Staged files count
 * only while the ready mark stands beside them as a regular file, and stage_settings writes that
 * mark last, so a half-filled area is never read from.
 */
#include <sync/settings_files.hpp>

#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

bool is_regular(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

fs::path incoming_settings(const fs::path& config) { return config / "sync_incoming" / "settings"; }

Bytes settings_file(const fs::path& config, const std::string& name, bool* ok) {
    const fs::path area = incoming_settings(config);
    if (is_regular(area / ready_mark)) {
        bool read = false;
        Bytes staged = read_file(area / name, &read);
        if (read) {
            if (ok != nullptr)
                *ok = true;
            return staged;
        }
    }
    // Reached without a ready mark, or when this one file wasn't staged: the live file answers.
    return read_file(config / name, ok);
}

int apply_staged_settings(const fs::path& config) {
    const fs::path area = incoming_settings(config);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(area, error)))
        return 0;
    int count = 0;
    if (is_regular(area / ready_mark)) {
        for (const char* name : settings_names) {
            bool read = false;
            const Bytes staged = read_file(area / name, &read);
            if (!read)
                continue;
            bool had = false;
            const Bytes current = read_file(config / name, &had);
            // An identical file is skipped, so an earlier .before-sync copy isn't replaced by one
            // equal to the live file.
            if (had && current == staged)
                continue;
            if (had)
                write_file(config / (std::string(name) + ".before-sync"), current);
            if (!write_file(config / name, staged))
                continue;
            ++count;
            std::fprintf(stderr, "[sync] %s taken from the imported saves%s\n", name,
                         had ? " (the old one kept as .before-sync)" : "");
        }
    }
    // The area goes even without a ready mark. Its parent goes only when empty, because fs::remove
    // doesn't delete a filled directory.
    fs::remove_all(area, error);
    fs::remove(area.parent_path(), error);
    return count;
}

} // namespace quarn::savesync
