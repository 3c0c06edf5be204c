// Trying a change of the Cloud Sync setup: the change and its pass run on a
// working copy of the state between a snapshot of the setup on disk and
// either keeping the change or putting the snapshot back.
#pragma once

#include <sync/cloud_pass.hpp>

#include <functional>

namespace quarn::savesync::cloud {

// False, with the outcome's result and message set, when the change can't
// be made.
using Prepare = std::function<bool(State& working, Outcome& outcome)>;
using Run = std::function<Outcome(State& working, const Hooks& hooks)>;

Outcome attempt(const Env& env, State& state, const Hooks& hooks, const Prepare& prepare, const Run& run,
                const Outcome::Pending& change);

} // namespace quarn::savesync::cloud
