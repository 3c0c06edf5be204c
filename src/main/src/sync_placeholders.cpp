#include <quarn/save_sync_screens.hpp>

// Until the save sync screens exist: Cloud Sync is never offered and no
// screen opens.
bool quarn::save_sync_cloud_available() { return false; }
bool quarn::save_sync_cloud_on() { return false; }
void quarn::save_sync_update() {}
bool quarn::save_sync_showing() { return false; }
void quarn::save_sync_open() {}
void quarn::save_sync_open_cloud() {}
