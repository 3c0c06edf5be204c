/*
 * Every change of setup here is handed to attempt as two closures: a Prepare that edits the
 * working state and a Run that makes the sync pass over it. Next to them goes a pending change of
 * code and slot. finish_pull reads that change back from an outcome that asked a question, so the
 * answered pull runs under the same change. Server address, typed code and slot are checked before
 * attempt is called, so a refusal there leaves the state alone.
 */
#include <sync/cloud_setup.hpp>

#include "cloud_attempt.hpp"
#include "cloud_pass_steps.hpp"

#include <cstdio>

namespace quarn::savesync::cloud {
namespace {

constexpr const char* kept_off = "This device couldn't keep the code safely, so Cloud Sync stays off.";

Outcome ended(Result result, const std::string& message) {
    Outcome outcome;
    outcome.result = result;
    outcome.message = message;
    return outcome;
}

// Anything outside 1 to 3 becomes slot 1, so 0 and 7 both give 1.
int valid_slot(int32_t slot) { return slot >= 1 && slot <= 3 ? slot : 1; }

// A new code never inherits the records of the old one.
State fresh_setup(const std::string& code, int slot) {
    State state;
    state.on = true;
    state.code = code;
    state.slot = valid_slot(slot);
    return state;
}

// Stores the code in the secret store, then starts the fresh setup.
Prepare adopt(const Hooks& hooks, const std::string& code, int slot, const char* refused) {
    // The closure holds the hooks by reference, so they must outlive it; the code and slot are
    // copies.
    return [&hooks, code, slot, refused](State& working, Outcome& outcome) {
        // The store comes before the state: when it refuses the code, or there is no put hook,
        // working is still untouched. The other way round, sync could be on with a code that is
        // gone after a restart.
        if (!hooks.secrets.put || !hooks.secrets.put(code)) {
            outcome = ended(Result::failed, refused);
            return false;
        }
        working = fresh_setup(code, slot);
        return true;
    };
}

Run pass_with(const Env& env, const Http& http, const std::string& server, bool confirm_all) {
    // Env, http and server are captured by reference, so the returned Run must be used while the
    // caller's arguments are alive.
    return [&env, &http, &server, confirm_all](State& working, const Hooks& hooks) {
        return sync_once(env, http, server, working, hooks, true, confirm_all);
    };
}

// Looks for the slot of a code: the one given, or the first with saves.
Outcome find_slot(const Http& http, const std::string& server, const std::string& code, int32_t given, int& found) {
    const Outcome offline =
        ended(Result::offline, "The sync server can't be reached. Check the connection and try again.");
    // A slot given by the caller only needs a server that answers; it may be empty. The search
    // below accepts a slot only when its revision isn't zero.
    if (given >= 1 && given <= 3) {
        if (!head(http, server, derive(code, given)).ok)
            return offline;
        found = given;
        return {};
    }
    // With slot 1 at revision 0 and slot 2 at revision 5, found becomes 2 and slot 3 is not asked.
    // One failed request ends the search, since the slot passed over could be the one with the
    // saves.
    for (int slot = 1; slot <= 3; ++slot) {
        const Head cloud = head(http, server, derive(code, slot));
        if (!cloud.ok)
            return offline;
        if (cloud.rev != 0) {
            found = slot;
            return {};
        }
    }
    return ended(Result::failed,
                 "Nothing is saved under that code yet. Check the code, or make a save on the other device first.");
}

// An empty server address passes this check; only one that is set must satisfy server_allowed.
bool refused_server(const std::string& server) { return !server.empty() && !server_allowed(server); }

} // namespace

Outcome join(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
             const std::string& typed, int32_t slot) {
    const std::string code = normalize_code(typed);
    if (code.empty())
        return ended(Result::failed, "That isn't a sync code: it has 24 letters and numbers.");
    if (refused_server(server))
        return ended(Result::failed, insecure_server_message);
    int found = 0;
    Outcome looked = find_slot(http, server, code, slot, found);
    // find_slot sets found only on success, so zero here means that looked carries the reason.
    if (found == 0)
        return looked;
    Outcome outcome = attempt(env, state, hooks, adopt(hooks, code, found, kept_off),
                              pass_with(env, http, server, false), {code, found, false});
    // The state is tested, not the outcome, because what counts for this line is whether the new
    // code is now in use.
    if (state.on && state.code == code)
        std::fprintf(stderr, "[cloud] joined, slot %d\n", state.slot);
    return outcome;
}

Outcome turn_on(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks) {
    if (refused_server(server))
        return ended(Result::failed, insecure_server_message);
    const std::string code = new_code();
    return attempt(env, state, hooks, adopt(hooks, code, 1, "This device couldn't keep the code safely."),
                   pass_with(env, http, server, false), {code, 1, false});
}

Outcome switch_slot(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
                    int32_t slot) {
    slot = valid_slot(slot);
    std::fprintf(stderr, "[cloud] switching from slot %d to slot %d\n", state.slot, slot);
    // Only the slot changes and the code stays, so the secret store isn't touched. The pending
    // change below has an empty code for the same reason.
    const Prepare prepare = [slot](State& working, Outcome&) {
        working.slot = slot;
        return true;
    };
    return attempt(env, state, hooks, prepare, pass_with(env, http, server, true), {"", slot, true});
}

// The answered plan is the second half of the pass that asked: when that
// pass tried a change of setup, the change is made again with it.
Outcome finish_pull(const Env& env, const Http& http, const std::string& server, State& state, const Hooks& hooks,
                    Outcome& asked) {
    const Run run = [&](State& working, const Hooks& latched) {
        // The keys are derived when the pass runs, after prepare has put the new code and slot
        // into working; deriving them earlier would address the old slot.
        Pass pass{env, http, server, working, latched, derive(working.code, working.slot)};
        return apply_pull(pass, asked.plan, asked.fingerprint, asked.rev, 0, true);
    };
    // Slot zero means that the pass which asked changed no setup, so the pull runs straight on the
    // current state.
    if (asked.pending.slot == 0)
        return run(state, hooks);
    const Outcome::Pending change = asked.pending;
    const Prepare adopt_code = adopt(hooks, change.code, change.slot, kept_off);
    const Prepare prepare = [&adopt_code, &change](State& working, Outcome& outcome) {
        // adopt_code replaces the whole working state, so it has to run before the slot is set. A
        // switch of slot has no code and skips it, which keeps the records of the other slots.
        if (!change.code.empty() && !adopt_code(working, outcome))
            return false;
        working.slot = valid_slot(change.slot);
        return true;
    };
    return attempt(env, state, hooks, prepare, run, change);
}

} // namespace quarn::savesync::cloud
