#include "cloud_attempt.hpp"

#include <sync/cloud_setup.hpp>

#include <cstdio>
#include <memory>

namespace quarn::savesync::cloud {
namespace {

// The job's one point of cancellation: once it answered true it keeps
// answering true without asking again.
struct Latch {
    std::function<bool()> ask;
    bool committed = false;

    bool operator()() {
        if (committed)
            return true;
        if (ask && !ask())
            return false;
        committed = true;
        return true;
    }
};

// Saves of this device that already changed belong to the new setup, so it
// stays even when the pass failed after them.
bool lasts(const Outcome& outcome) {
    switch (outcome.result) {
    case Result::up_to_date:
    case Result::pushed:
    case Result::pulled:
    case Result::waiting:
        return true;
    case Result::ask:
        return false;
    default:
        return outcome.taken >= 1;
    }
}

} // namespace

Outcome attempt(const Env& env, State& state, const Hooks& hooks, const Prepare& prepare, const Run& run,
                const Outcome::Pending& change) {
    const Snapshot before = snapshot(env.config, hooks.secrets);
    const auto latch = std::make_shared<Latch>(Latch{hooks.commit});
    Hooks latched = hooks;
    latched.commit = [latch] { return (*latch)(); };
    State working = state;
    Outcome outcome;
    if (!prepare(working, outcome)) {
        restore(env.config, hooks.secrets, before);
        return outcome;
    }
    store_state(env.config, working);
    outcome = run(working, latched);
    if (lasts(outcome)) {
        if ((*latch)()) {
            state = working;
            return outcome;
        }
        outcome = Outcome();
        outcome.result = Result::cancelled;
        std::fprintf(stderr, "[cloud] slot %d: cancelled before anything changed\n", working.slot);
    }
    restore(env.config, hooks.secrets, before);
    if (outcome.result == Result::ask)
        outcome.pending = change;
    std::fprintf(stderr, "[cloud] not kept (%s): this device's Cloud Sync is as it was\n", result_name(outcome.result));
    return outcome;
}

} // namespace quarn::savesync::cloud
