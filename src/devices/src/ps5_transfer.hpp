// The PS5 transfer: the game's files, the ROM, the season pack and the
// setup copied to a console over FTP, only what changed, and the game
// started through the console's payload loader and watched.
#pragma once

#include <quarn/ps5_progress.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quarn::ps5 {

struct Job {
    std::string address;
    int32_t ftp_port = 1337;
    int32_t loader_port = 9021;
    int32_t timeout_ms = 5000;
    std::filesystem::path app_dir;
    std::filesystem::path payload;
    std::filesystem::path rom;
    std::string rom_name;
    std::filesystem::path season_pak;
    std::vector<std::filesystem::path> setup_files;
    std::string remote_app_dir = "/data/homebrew/PPSA00417";
    std::string remote_drop_dir = "/data/tessaly";
    std::string remote_data_dir = "/data/tessaly/Quarn2026Dideveiled";
    double wait_s = 20.0;
};

// Outcomes of a transfer.
inline constexpr int32_t sent = 0;
inline constexpr int32_t no_login = 2;
inline constexpr int32_t refused = 3;
inline constexpr int32_t stopped_at_game_file = 4;

struct Result {
    int32_t status = sent;
    // The game file (below the app folder, "/" separators) that stopped it.
    std::string detail;
    bool rom_setup_ok = true;
    bool kept_setup = false;
    bool started = false;
    // After the payload: 1 the game's log moved, 0 it did not, -1 unknown.
    int32_t log_moved = -1;
    int32_t files_sent = 0;
    uint64_t bytes_sent = 0;
    double seconds = 0.0;
};

using Log = std::function<void(const std::string& line)>;

Result send(const Job& job, Progress& progress, const Log& log);

// Lower-case hex SHA-256 of the file; one that cannot be read hashes as
// nothing.
std::string file_sha256(const std::filesystem::path& file);

// Writes the payload's bytes to the loader at the job's address; true when
// every byte went.
bool send_payload(const Job& job, int port, const std::filesystem::path& payload, int timeout_ms, const Log& log);

// How long the log watch waits between looks; tests shorten it.
extern std::chrono::milliseconds log_poll_interval;

} // namespace quarn::ps5
