// One Cloud Sync pass: asks the server for the current slot's revision,
// compares it with what this device last synced, and then uploads this
// device's saves, downloads and applies the cloud's, does nothing, or stops
// with questions. It runs on the caller's thread, shows nothing itself and
// ends every time in an `Outcome`.
#pragma once

#include <sync/cloud_http.hpp>
#include <sync/cloud_state.hpp>
#include <sync/files.hpp>
#include <sync/plan.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quarn::savesync::cloud {

struct Outcome {
    // A change of code or slot that waits for the answers to its questions.
    struct Pending {
        // Empty when the current code stays.
        std::string code;
        // 0 when no change is pending.
        int32_t slot = 0;
        bool switching = false;
    };

    Result result = Result::off;
    std::string message;
    // With `ask`: the plan of the cloud copy; the answers set `take`.
    Plan plan;
    std::vector<size_t> questions;
    // With `ask`: the questions came up before an upload.
    bool pushing = false;
    uint64_t rev = 0;
    std::string device;
    std::string fingerprint;
    int32_t taken = 0;
    int32_t later = 0;
    Pending pending;
};

// What the caller lends the flow: the Controller Pak's answers, the secret
// store and the job's cancel latch.
struct Hooks {
    // The game has that save folder's pak in use in this run.
    std::function<bool(const std::filesystem::path& folder)> folder_open;
    // Puts the folder's staged import in place, or defers it to the next
    // start; false with a sentence (perhaps empty) when it can't be written.
    std::function<bool(const std::filesystem::path& folder, bool& deferred, std::string& error)> apply_now;
    // The game is writing its saves.
    std::function<bool()> busy;
    Secrets secrets;
    // Asked right before each change; false means the user cancelled.
    std::function<bool()> commit;
};

// `can_ask`: a person waits, so folders that need a choice end the pass in
// `ask`. `confirm_all`: every folder whose saves differ is a question.
Outcome sync_once(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
                  bool can_ask, bool confirm_all);

} // namespace quarn::savesync::cloud
