// The hand-shake between the game thread, the UI thread and the headshot
// workers while crews are picked. One set for the run.
#pragma once

#include <atomic>

namespace quarn::crew {

// Set when a crew page ends done; the all-star names are written into the
// team records only while it is set, and kickoff clears it.
extern std::atomic<bool> names_pending;
// False while a play runs: background headshot downloads wait meanwhile.
extern std::atomic<bool> preload_go;
// Counts the UI ticks in which the crew page or the banner did work; an
// image queued at tick t shows from tick t + 1. UI thread only.
extern int ui_tick;

} // namespace quarn::crew
