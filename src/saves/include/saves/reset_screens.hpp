// The guided screens behind the Settings rows "Reset Data", "Restore a
// Backup" and the Controller Pak's "Backups". Opening only records the
// request and a button only records its press, from any thread; the update
// functions, called once per UI tick, do the work and draw.
#pragma once

namespace quarn {

void reset_data_open(bool restore);
void reset_data_update();

void pak_backups_open();
void pak_backups_update();

} // namespace quarn
