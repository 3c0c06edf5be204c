/*
 * Runs Cloud Sync's network and file work as jobs and leaves each result in `job_outcome` under
 * `job_mutex`. Most starters wrap one call of the sync core with `core_job`, which lends it a
 * fresh environment, state and hooks; the slot list and turning off make several calls and build
 * their own outcome. The starters read `st` and `asked` on the caller's side, and the job bodies
 * get their arguments by value, except that finishing works on `asked` directly.
 */
#include "cloud_jobs.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <sync/cloud_codes.hpp>
#include <sync/cloud_setup.hpp>
#include <sync/fingerprint.hpp>

#include <dideveui/prompt_services.hpp>

#include <cstdio>
#include <functional>

namespace fs = std::filesystem;

namespace quarn::sync_screens {

namespace {

using savesync::cloud::Outcome;
using savesync::cloud::Result;

// What every single-call job hands the sync core, built on its own thread.
struct Lent {
    savesync::Env env = sync_screens::env();
    savesync::cloud::State state = state_with_code();
    savesync::cloud::Http http = sync_screens::http();
    std::string server = sync_server();
    savesync::cloud::Hooks hooks;

    explicit Lent(bool with_commit) : hooks(sync_screens::hooks(with_commit)) {}
};

void store_outcome(const Outcome& outcome) {
    std::lock_guard lock(job_mutex);
    job_outcome = outcome;
}

Outcome bare(Result result, const std::string& message = {}) {
    Outcome outcome;
    outcome.result = result;
    outcome.message = message;
    return outcome;
}

using CoreCall = std::function<Outcome(Lent&)>;

// A job that makes one call of the sync core with the commit latch lent.
Job core_job(CoreCall call) {
    // `Lent` is made inside the lambda, so the state is read when the job runs, not when the
    // button was pressed.
    return [call = std::move(call)] {
        Lent lent(true);
        store_outcome(call(lent));
    };
}

bool start_working(const std::string& kind, const std::string& note, int back, Job job) {
    return start_job(kind, note, back, std::move(job), working);
}

std::string joined(const std::vector<std::string>& texts, const char* between) {
    std::string text;
    // The separator goes in only once there is text before it: "A" and "B" with "; " give "A; B",
    // and an empty list gives an empty text.
    for (const std::string& part : texts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// What a slot holds, as a line of the slot list; false when the server
// could not be asked.
bool slot_line(const savesync::cloud::State& state, const fs::path& config, int slot, std::string& line) {
    // The three slots share one code; the slot number is what gives each its own keys.
    const savesync::cloud::Keys keys = savesync::cloud::derive(state.code, slot);
    line = slot_word(slot) + (slot == state.slot ? " (this device)" : "") + ": ";
    const savesync::cloud::Head head = savesync::cloud::head(http(), sync_server(), keys);
    if (!head.ok) {
        line += "can't be reached now";
        return false;
    }
    // Revision 0 is an empty slot. The server did answer, so this counts as reached.
    if (head.rev == 0) {
        line += "empty";
        return true;
    }
    // The copy kept for exactly this revision spares the download; a newer revision on the server
    // finds none and is fetched.
    savesync::Bytes bundle = savesync::cloud::synced_copy(config, slot, head.rev);
    if (bundle.empty()) {
        int status = 0;
        const savesync::Bytes sealed = savesync::cloud::fetch(http(), sync_server(), keys, status);
        savesync::cloud::Opened opened = savesync::cloud::open(keys, sealed);
        // Only a bundle that opened is kept, so a failed fetch or a wrong seal can't leave a bad
        // copy to be used for this revision next time.
        if (opened.ok) {
            bundle = std::move(opened.bundle);
            savesync::cloud::keep_synced_copy(config, slot, head.rev, bundle);
        }
    }
    const savesync::Summary summary = savesync::summarize(bundle);
    if (!summary.ok)
        line += "saves that can't be read";
    else
        line += joined(summary.folders, "; ") + " (" + summary.device + ", " + summary.made + ")";
    return true;
}

void slot_listing() {
    const savesync::Env environment = env();
    const savesync::cloud::State state = state_with_code();
    std::vector<std::string> lines;
    bool reachable = true;
    for (int slot = 1; slot <= 3; ++slot) {
        std::string line;
        // The call stands before the `&&` so that the later slots are still asked after one has
        // failed; the other way round, their lines would stay empty.
        reachable = slot_line(state, environment.config, slot, line) && reachable;
        lines.push_back(std::move(line));
    }
    // The lines and the outcome change under one lock, so whoever takes the outcome finds the
    // lines that belong to it.
    std::lock_guard lock(job_mutex);
    job_lines = std::move(lines);
    job_outcome = bare(reachable ? Result::up_to_date : Result::offline);
}

void turn_off_job(bool delete_copies) {
    // The job is its own commit point: nothing below may be half undone.
    if (!job_commit()) {
        // Nothing has been touched yet, so a cancelled job leaves Cloud Sync on as it was.
        store_outcome(bare(Result::cancelled));
        return;
    }
    const savesync::Env environment = env();
    // Read before the secret is erased and the state cleared below: the slots' keys are derived
    // from this code, and without it the copies on the server couldn't be named for deletion.
    const savesync::cloud::State state = state_with_code();
    Outcome outcome = bare(Result::off);
    if (delete_copies && !state.code.empty()) {
        for (int slot = 1; slot <= 3; ++slot) {
            const int status =
                savesync::cloud::remove(http(), sync_server(), savesync::cloud::derive(state.code, slot));
            // A failure doesn't end the loop or the turning off: the other slots are still tried
            // and the result stays `off`. With several failures the message carries the status of
            // the last one.
            if (status != 200)
                outcome.message = "The cloud copies couldn't all be deleted now (" + std::to_string(status) +
                                  "). They go by themselves after 90 days.";
        }
    }
    const savesync::cloud::Secrets store = secrets();
    // The store may come without an erase function, and calling an empty one would throw.
    if (store.erase)
        store.erase();
    // A default state replaces the whole stored one, so slot records and the last error go with
    // it.
    savesync::cloud::store_state(environment.config, savesync::cloud::State{});
    std::error_code ignored;
    // With the error code given, a folder that can't be removed doesn't throw, and the outcome
    // below is still stored.
    fs::remove_all(environment.config / savesync::cloud::synced_folder_name, ignored);
    std::fprintf(stderr, "[cloud] turned off%s\n", delete_copies ? " (cloud copies deleted)" : "");
    store_outcome(outcome);
}

void sync_pass(bool looking) {
    // Unlike the jobs started from a page, this pass asks for its hooks without the commit latch.
    Lent lent(false);
    store_outcome(savesync::cloud::sync_once(lent.env, lent.http, lent.server, lent.state, lent.hooks, looking, false));
}

} // namespace

void start_turn_on() {
    start_working("turn-on", "Turning Cloud Sync on…", cloud_off, core_job([](Lent& lent) {
                      return savesync::cloud::turn_on(lent.env, lent.http, lent.server, lent.state, lent.hooks);
                  }));
}

void start_join(const std::string& typed) {
    // `typed` is captured by value because the job outlives this call.
    start_working("join", "Looking for your saves…", join_pad, core_job([typed](Lent& lent) {
                      return savesync::cloud::join(lent.env, lent.http, lent.server, lent.state, lent.hooks, typed, 0);
                  }));
}

void start_sync_now() {
    start_working("sync", "Syncing…", cloud_on, core_job([](Lent& lent) {
                      return savesync::cloud::sync_once(lent.env, lent.http, lent.server, lent.state, lent.hooks, true,
                                                        false);
                  }));
}

void start_finish() {
    // The answers were given on the plan in `st`, so that plan replaces the one the questions came
    // with before the job reads it.
    asked.plan = st.plan;
    // Without the user's consent the incoming settings are taken out of the plan and only the
    // saves are put in place.
    if (!st.take_settings)
        asked.plan.settings.clear();
    // A pending code marks questions raised for a code not yet taken up, so the way back is the
    // off page; without one, Cloud Sync was already on.
    const int back = asked.pending.code.empty() ? cloud_on : cloud_off;
    // The job works on `asked` itself; the UI side leaves it alone until
    // that job's result is taken.
    start_working("finish", "Syncing…", back, core_job([](Lent& lent) {
                      return savesync::cloud::finish_pull(lent.env, lent.http, lent.server, lent.state, lent.hooks,
                                                          asked);
                  }));
}

void start_slots() { start_working("slots", "Looking at your slots…", cloud_on, slot_listing); }

void start_switch(int slot) {
    start_working("switch", "Switching to " + slot_word(slot) + "…", slot_list, core_job([slot](Lent& lent) {
                      return savesync::cloud::switch_slot(lent.env, lent.http, lent.server, lent.state, lent.hooks,
                                                          slot);
                  }));
}

void start_turn_off(bool delete_copies) {
    // This goes without `core_job` because the job passes its commit point itself before it
    // deletes anything.
    start_working("off", delete_copies ? "Turning off and deleting the cloud copies…" : "Turning off…", cloud_on,
                  [delete_copies] { turn_off_job(delete_copies); });
}

void open_join_keyboard() {
    // 29 characters leave room for the 24 of the code and the five dashes between its groups of
    // four.
    dideveui::open_keyboard("Sync code (24 letters and numbers)", "", 29, true, [](const std::string& text) {
        // An empty normalized text means it isn't a code. The text is checked here, before any job
        // starts, and handed on as it was typed.
        if (!savesync::cloud::normalize_code(text).empty()) {
            start_join(text);
        } else {
            try_again_with("join", "That isn't a sync code",
                           "A sync code has 24 letters and numbers, like ABCD-EFGH-JKMN-PQRS-TVWX-YZ12. It's on the "
                           "other device: Settings → Saves → Cloud Sync → Show Full Code.");
        }
        dirty.store(true, std::memory_order_release);
    });
}

void start_sync(bool looking, const std::string& kind) {
    // `run_job` takes no note and no page to go back to, unlike `start_job`, so the page on screen
    // stays.
    run_job(kind, [looking] { sync_pass(looking); });
}

} // namespace quarn::sync_screens
