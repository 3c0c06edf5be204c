// The emulated Controller Pak of port 1: a 32 KB image file in the saves
// folder of the current game mode, reached by the game through four hooks of
// the console library's pak file system; its dated history copies and their
// restore; the season-stub guard of the Advanced mode; and the put-in-place
// of imported paks for save sync.
#pragma once

#include <saves/pak_image.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// The game's pak calls, with the console library's answers (0 success, 1 no
// pak, 4 controller failure, 11 wrong device) in r2. Channel 0 is port 1.
extern "C" {
// a1 channel, a2 block number (low 16 bits), a3 console buffer of 32 bytes.
void quarn_ContRamRead(uint8_t* rdram, dideve_context* ctx);
void quarn_ContRamWrite(uint8_t* rdram, dideve_context* ctx);
// a1 channel.
void quarn_PfsGetStatus(uint8_t* rdram, dideve_context* ctx);
// a1 the caller's pak record, a2 channel.
void quarn_osMotorInit(uint8_t* rdram, dideve_context* ctx);
}

namespace quarn {

// A season Save is open, or the game wrote the pak less than 3 seconds ago.
bool pak_busy();
// Bursts of changing writes since start.
uint64_t pak_change_count();
// At quit, after the game has stopped: a burst of the game's writes that
// is over is no longer marked as under way (one that may have been cut
// short stays marked for the next start).
void pak_quit();
// The folder is the folder of a pak that has been opened in this run.
bool pak_folder_open(const std::filesystem::path& folder);
// A player joined on `port` (from 0) after the game looked at its ports.
void game_port_plugged(int port);

// One history copy offered for restore.
struct PakBackup {
    std::filesystem::path file;
    std::filesystem::path pak;
    std::time_t when = 0;
    std::string mode;
    std::string what;
};
std::vector<PakBackup> pak_backups();
bool pak_backups_exist();

// Empty on success, else the message for the user; `deferred` is set when
// the pak is open and is replaced at the next start.
std::string pak_restore(const PakBackup& backup, bool& deferred);
bool pak_sync_apply(const std::filesystem::path& folder, bool& deferred, std::string& message);

// Around the Advanced season engine's Save of a slot.
void pak_season_save_begin(int slot);
void pak_season_save_end();
// The seasons that the pak, its launch copies or its history refer to.
pakimg::SeasonRefs pak_kept_season_refs();

} // namespace quarn
