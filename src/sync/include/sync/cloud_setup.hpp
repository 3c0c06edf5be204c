// The ways this device's Cloud Sync setup changes: joining with a code,
// turning on with a new one, switching slots, and finishing a pass after
// its questions were answered. Each change lasts only when the pass under
// it went through; otherwise the setup on disk is put back as it was.
#pragma once

#include <sync/cloud_pass.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quarn::savesync::cloud {

// Everything of the setup outside the save folders.
struct Snapshot {
    bool had_state = false;
    Bytes state_bytes;
    bool had_code = false;
    std::string code;
    // The files directly in "cloud_sync", by name.
    std::vector<std::pair<std::string, Bytes>> files;
};

Snapshot snapshot(const std::filesystem::path& config, const Secrets& secrets);
// Best effort; saves that already went in stay.
void restore(const std::filesystem::path& config, const Secrets& secrets, const Snapshot& before);

// A slot outside 1 to 3 means that the code's first slot with saves is
// used.
Outcome join(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
             const std::string& typed, int32_t slot);
Outcome turn_on(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks);
Outcome switch_slot(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
                    int32_t slot);
// `asked` ended in `ask`; its plan carries the answers in `take`.
Outcome finish_pull(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
                    Outcome& asked);

} // namespace quarn::savesync::cloud
