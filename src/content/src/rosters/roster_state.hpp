// The rosters' shared state: the roster lock, the change counter that tells
// the lookups to read the files again, what they cached, the week choices of
// the "lineups" setting and the messages waiting for the game to run.
#pragma once

#include <content/lineup.hpp>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

struct RosterState {
    // Not recursive: a lookup that holds it never calls one that takes it.
    std::mutex mutex;
    // Raised, under the lock, after every write of the roster files.
    int generation = 0;
    nlohmann::json players;
    std::atomic<int> players_generation{-1};
    std::map<std::string, std::shared_ptr<const Lineup>> cache;
    std::atomic<int> cache_generation{-1};
    // Element i is the week of the "lineups" choice 10 + i.
    std::vector<std::string> week_keys;
    std::deque<std::string> pending_messages;
    // When the last of them was shown; empty before the first.
    std::optional<std::chrono::steady_clock::time_point> last_message_shown;
};

// Never destroyed: the check thread may still use it while the process ends.
RosterState& roster_state();

// The rosters folder, a file of the roster source settings there (else in
// the program folder's "rosters"), whitespace removed.
std::filesystem::path rosters_folder();
std::string setting_file(const char* name);
// Crash-safe write of a roster file; logs a failure.
bool write_roster_file(const std::filesystem::path& path, const std::string& content);

// Week keys: "2026-w5" for a regular-season week, "2026-post1" for a round
// of the postseason.
int64_t week_ordinal(const std::string& key);
std::string week_display(const std::string& key);
// The keys of "lineups/" that name weeks, oldest first.
std::vector<std::string> saved_weeks();

} // namespace quarn
