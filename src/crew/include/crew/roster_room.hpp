// The Davezi Devo: a small web server inside the app where a browser sets
// every team's default crew. It listens on the loopback address only and
// opens the local browser on its page.
#pragma once

#include <atomic>

namespace quarn {

// Starts the server when it isn't running, then opens the browser on it
// and tells the user so.
void roster_room_open();
// The port the server listens on while it runs, otherwise 0.
int roster_room_port();

// Set after a lock-in changed the saved crews; the team-select hook reads
// and clears it and writes the line-up players into the team tables again.
extern std::atomic<bool> crews_changed;

} // namespace quarn
