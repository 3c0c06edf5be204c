// What the first-run flow uses of the save sync screens: whether Cloud Sync
// can be offered and is on, the screens' tick, and opening them.
#pragma once

namespace quarn {

bool save_sync_cloud_available();
bool save_sync_cloud_on();
void save_sync_update();
bool save_sync_showing();
void save_sync_open();
void save_sync_open_cloud();

} // namespace quarn
