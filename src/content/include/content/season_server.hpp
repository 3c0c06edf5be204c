// The season server: its address, its catalog of season packs (the last good
// one kept on disk), the switches the catalog sets for everybody with the
// pack installed, and the background download of the pack.
#pragma once

#include <functional>
#include <string>

namespace quarn {

// The server's base address ending in "/": QUARN_PAK_SERVER when set (even
// to nothing), else the file "paks/server" in the resource root; whitespace
// removed. Empty for anything but an HTTPS address, or a plain HTTP one on
// this machine.
std::string pak_server();

// Starts the download thread and returns true, or returns false while one
// runs. `done` runs once on that thread with the outcome and a message for
// the user; the caller hands any UI work over to the UI thread.
bool pak_download_start(std::function<void(bool ok, const std::string& message)> done);
bool pak_download_busy();

// The version of a newer season pack on the server, or empty.
std::string pak_update_available();
bool headshots_allowed();
// Whether roster and season updates are on.
bool live_rosters_on();
// Sets the user's Roster Updates switch and saves the settings.
void set_live_rosters(bool on);
// The roster hub that the catalog names, or empty.
std::string pak_rosters_hub();

} // namespace quarn
