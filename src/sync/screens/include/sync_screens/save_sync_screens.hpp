// The Saves screens as the rest of the program sees them: requests to open
// them, the per-tick driver the builder's UI step runs first, a saves file
// handed over by another app, and the quit that waits for a running job.
// Every entry but the driver, the file and the quit returns at once from
// any thread.
#pragma once

#include <filesystem>

namespace quarn {

void save_sync_open();
void save_sync_open_cloud();
bool save_sync_showing();
void save_sync_now();
// UI thread: reads the file as an import and shows what it would do.
void save_sync_open_file(const std::filesystem::path& path);
bool save_sync_cloud_available();
bool save_sync_cloud_on();
// UI thread: one tick of the screens.
void save_sync_update();
// At quit: a running job is cancelled when it has not committed yet and
// awaited for a bounded time; no job starts afterwards.
void save_sync_shutdown();

} // namespace quarn
