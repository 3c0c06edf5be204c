/*
 * Runs one sync pass from the first checks to its recorded end. Imports left staged by earlier
 * passes go in first; then the server's revision, the slot's stored state and a fingerprint of the
 * local saves decide between push, pull and nothing. The steps share one Pass, change its state in
 * memory and mostly end in the same closing function, which stores that state and logs the result.
 * Cancelled passes and passes with open questions end without that store.
 */
#include "cloud_pass_steps.hpp"

#include <sync/fingerprint.hpp>
#include <sync/staging.hpp>

#include <cstdio>
#include <ctime>

namespace quarn::savesync::cloud {
namespace {

// Imports staged by earlier downloads go in first, each unless the game
// holds its pak; while any is left no newer download may overtake it.
std::optional<Outcome> apply_earlier_imports(const Env& env, const State& state, const Hooks& hooks) {
    for (const std::filesystem::path& folder : folders_with_staging(env)) {
        // A folder in use is skipped, not waited for; its staging stays and is found again by the
        // check below.
        if (hooks.folder_open && hooks.folder_open(folder))
            continue;
        if (hooks.commit && !hooks.commit()) {
            std::fprintf(stderr, "[cloud] slot %d: cancelled before anything changed\n", state.slot);
            return cancelled_outcome();
        }
        bool deferred = false;
        std::string error;
        // The call's own result is not used: listing the staged folders again shows whether
        // anything was deferred or failed.
        hooks.apply_now(folder, deferred, error);
    }
    if (folders_with_staging(env).empty())
        return std::nullopt;
    Outcome outcome;
    outcome.result = Result::waiting;
    outcome.message = "Saves from the cloud go in when Velmor starts again";
    return outcome;
}

} // namespace

Outcome cancelled_outcome() {
    Outcome outcome;
    outcome.result = Result::cancelled;
    return outcome;
}

// Without a commit hook the answer is yes. Steps ask this right before their first lasting change,
// so that a cancel up to then costs nothing.
bool committed(const Pass& pass) {
    if (!pass.hooks.commit || pass.hooks.commit())
        return true;
    std::fprintf(stderr, "[cloud] slot %d: cancelled before anything changed\n", pass.state.slot);
    return false;
}

Outcome done(Pass& pass, Result result, const std::string& message) {
    Outcome outcome;
    outcome.result = result;
    outcome.message = message;
    // Other results leave the last error alone: waiting neither sets nor clears it, so a step that
    // wants its waiting message kept must set it afterwards and store again.
    if (result == Result::offline || result == Result::failed)
        pass.state.last_error = message;
    if (result == Result::up_to_date || result == Result::pushed || result == Result::pulled) {
        pass.state.current().last_sync = static_cast<int64_t>(std::time(nullptr));
        pass.state.last_error.clear();
    }
    // Stored last, so that a revision or fingerprint a step has put into the current slot is
    // written together with the sync time and error.
    store_state(pass.env.config, pass.state);
    std::fprintf(stderr, "[cloud] slot %d: %s%s%s\n", pass.state.slot, result_name(result), message.empty() ? "" : ": ",
                 message.c_str());
    return outcome;
}

Outcome ask(Plan&& plan, std::vector<size_t>&& questions, bool pushing, uint64_t rev, const std::string& fingerprint) {
    Outcome outcome;
    outcome.result = Result::ask;
    // The device name is copied before the plan is moved away; after the move it could no longer
    // be relied on.
    outcome.device = plan.device;
    outcome.plan = std::move(plan);
    outcome.questions = std::move(questions);
    outcome.pushing = pushing;
    outcome.rev = rev;
    outcome.fingerprint = fingerprint;
    std::fprintf(stderr, "[cloud] ask: %zu save folder(s) %s\n", outcome.questions.size(),
                 pushing ? "where this device's saves don't carry on from the cloud's" : "changed on both devices");
    return outcome;
}

// The server's address is checked before anything else is done with it: a
// plain "http://" address elsewhere would carry the write token in the
// clear.
Outcome sync_once(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
                  bool can_ask, bool confirm_all) {
    // A sync that is off or has no code or server gives a default outcome, with nothing stored or
    // logged.
    if (!state.on || state.code.empty() || server.empty())
        return {};
    if (!server_allowed(server)) {
        std::fprintf(stderr, "[cloud] the sync server's address isn't https: nothing sent\n");
        Outcome outcome;
        outcome.result = Result::failed;
        outcome.message = insecure_server_message;
        return outcome;
    }
    if (hooks.busy && hooks.busy()) {
        Outcome outcome;
        outcome.result = Result::busy;
        return outcome;
    }
    // This must come before the local fingerprint is taken: with staged saves still outside the
    // game folders, the comparison would describe an older state than the one already downloaded.
    if (std::optional<Outcome> earlier = apply_earlier_imports(env, state, hooks))
        return std::move(*earlier);
    Pass pass{env, http, server, state, hooks, derive(state.code, state.slot)};
    const Head cloud = head(http, server, pass.keys);
    // Any status other than 0 is shown to the user, even 200 when the body held no usable
    // revision.
    if (!cloud.ok)
        return done(pass, Result::offline,
                    cloud.status != 0 ? "The sync server answered " + std::to_string(cloud.status)
                                      : "The sync server can't be reached");
    switch (next_step(cloud.rev, state.current(), saves_fingerprint(env))) {
    case Step::push:
        return guarded_push(pass, cloud.rev, can_ask, confirm_all);
    case Step::pull:
        return pull(pass, cloud.rev, can_ask, confirm_all);
    case Step::none:
        break;
    }
    return done(pass, Result::up_to_date, "");
}

} // namespace quarn::savesync::cloud
