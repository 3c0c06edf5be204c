/*
 * Runs both sides of adding a device: one gets a number and watches it, the other types a number
 * and joins with the code it yields. The two request jobs never touch `st`; they leave their
 * results in `job_outcome` and `job_offer` under `job_mutex`. Once `offer_made` is given an offer,
 * a detached watcher follows it with its own copies and the `pair_gen` value it started under.
 * Raising `pair_gen` is what ends a watcher, and `pair_taken` followed by `dirty` is how it
 * reports a claim.
 */
#include "pairing.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <detached_thread/start_detached.hpp>
#include <sync/cloud_setup.hpp>

#include <cstdio>
#include <system_error>
#include <thread>

namespace quarn::sync_screens {

std::mutex pair_mutex;
savesync::cloud::Offer pair_offer;
std::atomic<int> pair_gen{0};
std::atomic<bool> pair_taken{false};
std::chrono::steady_clock::time_point pair_until;

namespace {

using Clock = std::chrono::steady_clock;
using savesync::cloud::Outcome;
using savesync::cloud::Result;

constexpr std::chrono::milliseconds watch_step{100};
constexpr int steps_between_asks = 30;
// A number gone this close to its end ran out rather than being claimed.
constexpr std::chrono::seconds expiry_margin{2};

// A thread that can't be made leaves its work undone, as a failed call
// would.
template <typename Work>
void detached(const char* what, Work work) {
    try {
        detached_thread::start_detached(std::move(work));
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "[cloud] no thread to %s (%s)\n", what, error.what());
    }
}

bool generation_moved(int gen) { return pair_gen.load() != gen; }

void watch(savesync::cloud::Offer offer, int gen, Clock::time_point until) {
    for (;;) {
        if (generation_moved(gen) || Clock::now() >= until) {
            dirty.store(true, std::memory_order_release);
            return;
        }
        // Thirty steps of 100 ms put about 3 s between two asks, yet a raised generation is
        // noticed within one step.
        for (int step = 0; step < steps_between_asks && !generation_moved(gen); ++step)
            std::this_thread::sleep_for(watch_step);
        if (generation_moved(gen))
            return;
        bool live = true;
        // A failed ask says nothing about the number, so it counts as still live and the loop goes
        // on.
        if (!savesync::cloud::pairing_live(http(), sync_server(), offer, live) || live)
            continue;
        // With 117 s on the clock, a number found gone at 100 s was claimed; from 115 s on it
        // counts as run out, and the loop goes on to its own end.
        if (Clock::now() >= until - expiry_margin)
            continue;
        // The ask may have outlasted the offer, so the generation is checked again before the
        // claim is reported.
        if (!generation_moved(gen)) {
            pair_taken.store(true);
            dirty.store(true, std::memory_order_release);
        }
        return;
    }
}

void join_by_number(const std::string& number) {
    const savesync::cloud::Claimed claim = savesync::cloud::claim_pairing(http(), sync_server(), number);
    Outcome outcome;
    if (claim.ok) {
        const savesync::Env environment = env();
        savesync::cloud::State state = state_with_code();
        outcome = savesync::cloud::join(environment, http(), sync_server(), state, hooks(true), claim.code, claim.slot);
    } else {
        // 0, 429 and 503 give `offline`, as no verdict on the number; a 404 gives `failed`.
        const bool unanswered = claim.status == 0 || claim.status == 429 || claim.status >= 500;
        outcome.result = unanswered ? Result::offline : Result::failed;
        outcome.message = claim.message;
    }
    std::lock_guard lock(job_mutex);
    job_outcome = outcome;
}

void make_offer(const savesync::cloud::Offer& previous) {
    const savesync::cloud::State state = state_with_code();
    const savesync::cloud::Offer offer = savesync::cloud::offer_pairing(http(), sync_server(), state.code, state.slot,
                                                                        previous.accepted ? &previous : nullptr);
    std::lock_guard lock(job_mutex);
    job_offer = offer;
    job_outcome = Outcome{};
    job_outcome.result = offer.accepted ? Result::up_to_date : Result::failed;
    job_outcome.message = offer.message;
}

} // namespace

void open_pad() {
    st.page = join_pad;
    st.typed.clear();
    std::lock_guard lock(keys_mutex);
    keys_typed.clear();
}

void pad_digit(char digit) {
    if (st.page != join_pad || st.typed.size() >= 6)
        return;
    // The sixth digit starts the join at once, with a copy of the digits, so the job doesn't read
    // `st`.
    st.typed += digit;
    st.pad_note.clear();
    if (st.typed.size() != 6)
        return;
    // A refused start takes the digit back, so that pressing it again
    // retries.
    if (!start_job(
            "pair-join", "Joining…", join_pad, [number = st.typed] { join_by_number(number); }, working))
        st.typed.pop_back();
}

void start_pair_make() {
    savesync::cloud::Offer previous;
    {
        std::lock_guard lock(pair_mutex);
        previous = pair_offer;
    }
    ++pair_gen;
    start_job(
        "pair-make", "Getting a number…", cloud_on, [previous] { make_offer(previous); }, working);
}

void offer_made(const savesync::cloud::Offer& offer) {
    {
        std::lock_guard lock(pair_mutex);
        pair_offer = offer;
    }
    // Cleared before the new watcher starts; clearing it afterwards could wipe out that watcher's
    // claim.
    pair_taken.store(false);
    pair_until = Clock::now() + offer_shown_for;
    detached("watch the number", [offer, gen = pair_gen.load(), until = pair_until] { watch(offer, gen, until); });
}

void stop_pairing(bool tell_server) {
    savesync::cloud::Offer offer;
    {
        std::lock_guard lock(pair_mutex);
        offer = std::move(pair_offer);
        // A moved-from offer may still say `accepted`, so a fresh one takes its place.
        pair_offer = {};
    }
    ++pair_gen;
    pair_taken.store(false);
    if (tell_server && offer.accepted)
        withdraw(offer);
}

void withdraw(const savesync::cloud::Offer& offer) {
    detached("withdraw the number", [offer] { savesync::cloud::cancel_pairing(http(), sync_server(), offer); });
}

} // namespace quarn::sync_screens
