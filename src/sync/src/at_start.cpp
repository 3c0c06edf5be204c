/*
 * Applies staged settings for the given config path and logs one line when the count is at least
 * one.
 */
#include <sync/at_start.hpp>
#include <sync/settings_files.hpp>

#include <cstdio>

void quarn::save_sync_at_start(const std::filesystem::path& config) {
    const int count = savesync::apply_staged_settings(config);
    if (count >= 1)
        std::fprintf(stderr, "[sync] %d settings file(s) from an import put in place\n", count);
}
