// The Controller Pak module's own state and the routines its parts share.
// Everything here is used under `paks_mutex` unless said otherwise.
#pragma once

#include <saves/pak_image.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quarn::pak {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Pak {
    std::vector<uint8_t> image;
    fs::path file;
    // Looked for in this run (never cleared), and valid with saving working.
    bool tried = false;
    bool usable = false;
};

struct HistoryCopy {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct Module {
    std::mutex paks_mutex;
    std::array<Pak, 4> paks;
    bool guard_on = false;
    bool any_change = false;
    Clock::time_point last_change{};
    // Read without the mutex.
    std::atomic<uint64_t> change_bursts{0};
    std::atomic<int> season_save_slot{-1};
    pakimg::SeasonRefs released;
    // Each pak's newest history copy, by the pak's path.
    std::map<std::string, HistoryCopy> history_newest;
    // The marker of the burst of writes under way is on disk.
    bool save_marked = false;
    // The steady clock that spaces bursts of writes.
    Clock::time_point (*now)() = Clock::now;
};

Module& module();
// Forgets every pak and all module state, as a new run of the program
// starts with.
void start_new_run();

// A pak of this run lies in the folder (compared in lexically normal form).
bool folder_in_use(const fs::path& folder);
// Opens the pak of `port` once per run and returns its record.
Pak& load(int port);
void notify(const std::string& text);
// QUARN_PAK_STALE begins with "1": the game's view of the pak is left as it
// is (read once per run).
bool pak_view_kept();
// The steady-clock gap that separates two bursts of changing writes.
inline constexpr std::chrono::nanoseconds burst_gap{3'000'000'000};

// The answer of the game's block write.
uint32_t write_block(uint8_t* rdram, uint32_t channel, uint32_t block, uint32_t buffer);

// Whole images: true only for a file of exactly 32768 bytes read whole; the
// write goes through a temporary file renamed over the target once flushed
// to the disk, so the target is never half-written.
bool read_image(const fs::path& path, std::vector<uint8_t>& out);
bool write_image(const fs::path& path, const std::vector<uint8_t>& bytes);

fs::path history_dir(const fs::path& pak);
std::vector<std::string> history_names(const fs::path& pak);
// A free name for a new history copy of the pak, made from the time now.
std::string new_history_name(const fs::path& pak);
// The name of the copy that holds the image: a new one, or the newest when
// it holds the same bytes; empty when the copy couldn't be written.
std::string save_history(const fs::path& pak, const std::vector<uint8_t>& image, const char* reason);

// The game's saves are written block by block in place, so a save cut
// short leaves a mix of two saves. While a burst of writes is under way a
// marker beside the pak names the history copy from before it; the next
// start that finds the marker offers that copy, unless a restore or an
// import has replaced the pak by then.
void mark_save_started(const fs::path& pak, const std::string& copy);
// Removes the marker once the burst is over (no write for the burst gap).
void settle_save_marker();
// A restore or an import put other bytes in the pak file: the pak that
// the save was cut short in is gone (kept as the copy from before the
// restore), so the marker no longer describes it and is removed unjudged.
void drop_save_marker(const fs::path& pak);
// At the pak's opening: tells the user of a save that was cut short.
void check_cut_save(const Pak& record);

bool restore_through_mark(const fs::path& pak, const std::vector<uint8_t>& image);
void apply_restore_mark(const fs::path& pak);

std::string local_stamp(std::time_t when);

} // namespace quarn::pak
