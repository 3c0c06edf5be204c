// The steps of a Cloud Sync pass, shared by the pass itself and by the
// finishing of a pass after its questions were answered.
#pragma once

#include <sync/cloud_codes.hpp>
#include <sync/cloud_pass.hpp>

#include <optional>

namespace quarn::savesync::cloud {

// What every step of one pass works with.
struct Pass {
    const Env& env;
    const Http& http;
    const std::string& server;
    State& state;
    const Hooks& hooks;
    Keys keys;
};

// Sets the outcome's result and message, keeps the error or the time of
// the sync, stores the state and logs the end.
Outcome done(Pass& pass, Result result, const std::string& message);
// False, logged, when the user cancelled before anything changed.
bool committed(const Pass& pass);
Outcome cancelled_outcome();
Outcome guarded_push(Pass& pass, uint64_t rev, bool can_ask, bool confirm_all);
// `tries` is lowered by each lost race; at 0 the next one ends the pass.
Outcome push(Pass& pass, uint64_t rev, int32_t& tries, bool can_ask);
Outcome pull(Pass& pass, uint64_t rev, bool can_ask, bool confirm_all);

// The cloud copy at a revision, from the synced copy or the server, read
// into a plan. A copy the reader accepts from the server is kept as the
// synced copy; on failure the result and message say why.
struct CloudCopy {
    Bytes bundle;
    Plan plan;
};
std::optional<CloudCopy> cloud_bundle(Pass& pass, uint64_t rev, std::string& message, Result& result);
Outcome ask(Plan&& plan, std::vector<size_t>&& questions, bool pushing, uint64_t rev, const std::string& fingerprint);
// Stages and applies the folders whose `take` is set; `later` folders were
// held back.
Outcome apply_pull(Pass& pass, Plan& plan, const std::string& fingerprint, uint64_t rev, size_t later, bool can_ask);

} // namespace quarn::savesync::cloud
