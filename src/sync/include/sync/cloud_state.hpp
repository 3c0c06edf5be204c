// What a device keeps of Cloud Sync: its settings and progress per slot in
// "cloud_sync.json", the sync code apart from it in a secret store, and per
// slot the plain bundle it last exchanged with the server. From these and
// the server's revision it decides what a pass does next and how a pulled
// bundle's folders are split.
#pragma once

#include <sync/files.hpp>
#include <sync/plan.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quarn::savesync::cloud {

struct SlotState {
    // The server revision of the bundle last pushed or pulled; 0 for none.
    uint64_t rev = 0;
    // That bundle's fingerprint.
    std::string fp;
    // Seconds since 1970 of the last pass that ended up to date, pushed or
    // pulled.
    int64_t last_sync = 0;
    // The device label of the last bundle pulled.
    std::string last_device;
};

struct State {
    bool on = false;
    // Normalized; never written to "cloud_sync.json".
    std::string code;
    int slot = 1;
    std::array<SlotState, 3> slots{};
    std::string last_error;

    SlotState& current() { return slots[static_cast<size_t>(slot - 1)]; }
};

// Where the sync code is kept. Empty callbacks store nothing and find
// nothing.
struct Secrets {
    std::function<bool(const std::string& code)> put;
    // True when a non-empty code was read.
    std::function<bool(std::string& code)> get;
    std::function<void()> erase;
    // Names the place in log lines.
    std::string where;
};

enum class Result : int32_t {
    off = 0,
    offline = 1,
    up_to_date = 2,
    pushed = 3,
    pulled = 4,
    ask = 5,
    waiting = 6,
    busy = 7,
    failed = 8,
    cancelled = 9,
};

enum class Step : int32_t { none = 0, push = 1, pull = 2 };

// Indexes into a pulled plan's folders by what happens to them.
struct Split {
    std::vector<size_t> take;
    std::vector<size_t> keep;
    std::vector<size_t> ask;
    std::vector<size_t> wait;
};

inline constexpr const char* state_file_name = "cloud_sync.json";
inline constexpr const char* synced_folder_name = "cloud_sync";

// Without a secret store the result never holds a code.
State load_state(const std::filesystem::path& config, const Secrets* secrets);
bool store_state(const std::filesystem::path& config, const State& state);
// Keeps the code in one file that only this user may read.
Secrets file_secrets(const std::filesystem::path& path);
void keep_synced_copy(const std::filesystem::path& config, int slot, uint64_t rev, const Bytes& bundle);
// Empty unless the kept copy is of exactly that revision.
Bytes synced_copy(const std::filesystem::path& config, int slot, uint64_t rev);
Step next_step(uint64_t server_rev, const SlotState& slot, const std::string& fingerprint);
using FolderOpen = std::function<bool(const std::string& folder)>;
Split split_pull(const Plan& plan, const FolderOpen& open, bool can_ask, bool confirm_all);
// The folders whose cloud saves this device's upload would overwrite.
std::vector<size_t> push_guard(const Plan& plan, bool with_older);
const char* result_name(Result result);

} // namespace quarn::savesync::cloud
