// The marker that asks the next start (or this run's quit) to reset the app
// folder or to put a full backup back.
#pragma once

namespace quarn {

// Writes the marker for the Reset Data screens' current choice (keep the
// ROM, or the backup picked) and reports success; a failure is also told
// on the status line.
bool write_marker(bool restoring);

} // namespace quarn
