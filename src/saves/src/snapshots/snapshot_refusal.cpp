/*
 * Decides whether the game stands at a point a snapshot can capture, and names the reason when it
 * does not. snapshot_refusal tests the state shared by all threads first, then each process thread
 * in list order, then the fixed threads, and returns the first reason it meets.
 * parked_chain_refusal judges one recorded call chain using only its arguments and the site table,
 * so the state file reader applies the same test to chains loaded from disk. Restoring runs
 * snapshot_refusal again after every step it gives a thread.
 */
#include "console_bounds.hpp"
#include "game_lists.hpp"
#include "game_words.hpp"

#include <saves/snapshot.hpp>

#include <divederirid/events.hpp>
#include <divederirid/message_queues.hpp>

#include <algorithm>

namespace quarn {

using dideve::memory::word;

// Indexed by the numeric value of Refusal, so the strings must keep the order of the enum; a new
// reason needs its text at the matching position.
const char* const refusal_names[refusal_count] = {
    "ok",
    "process not stopped",
    "process stopped by another thread",
    "process not asleep",
    "broken chain",
    "stack overflow",
    "process waiting to run",
    "dispatcher inside a call",
    "thread outside osRecvMesg",
    "RSP task in flight",
    "completion not delivered",
    "Season screen",
};

// A result of ok gives an empty string, not the table's "ok", so callers can show the text as it
// comes.
std::string refusal_text(Refusal refusal) {
    return refusal == Refusal::ok ? std::string() : refusal_names[static_cast<size_t>(refusal)];
}

ReadinessStats& readiness_stats() {
    static ReadinessStats stats;
    return stats;
}

namespace {

// Column 0 of a row is the function the site lies in; column 2 is the function it calls, or 0 when
// the row names none.
const uint32_t* site_row(uint32_t site) { return ss_site_vrams[site]; }

// A thread of the game's own that is not a process may only be parked in a
// runtime call that the row does not name (its message receive): the host
// stack it waits on then matches any later restore of the same state.
bool parked_in_runtime_call(const SiteStack& stack) {
    if (stack.depth == 0)
        return true;
    // Depth can count past the entries held, so this test must come before the last entry is read.
    if (stack.depth > site_stack_capacity)
        return false;
    const SiteEntry& last = stack.entries[stack.depth - 1];
    const bool runtime_call = last.target == 0 || last.target == site_call_done;
    return last.site <= ss_site_count && site_row(last.site)[2] == 0 && runtime_call;
}

} // namespace

Refusal parked_chain_refusal(uint32_t depth, uint32_t overflow, const SiteEntry* entries, uint32_t entry_function) {
    // Tested first because the checks below index entries by depth, and a chain deeper than the
    // capacity has lost its innermost entries.
    if (overflow != 0 || depth > site_stack_capacity)
        return Refusal::stack_overflow;
    if (depth == 0 || entries[depth - 1].site != game::park_site)
        return Refusal::process_not_asleep;
    // Every site number has to be in range before site_row uses it as an index. Site 0 is refused
    // here, while parked_in_runtime_call lets it through.
    const bool sites_known = std::all_of(entries, entries + depth, [](const SiteEntry& entry) {
        return entry.site >= 1 && entry.site <= ss_site_count;
    });
    if (!sites_known || site_row(entries[0].site)[0] != entry_function)
        return Refusal::broken_chain;
    // Each entry must lie in the function its caller went to. If entry 0's row has 0 in column 2
    // and its recorded target is 0x80001000, entry 1's row must have 0x80001000 in column 0. A
    // chain of one entry has no link to test.
    for (uint32_t i = 1; i < depth; ++i) {
        const SiteEntry& caller = entries[i - 1];
        const uint32_t named_callee = site_row(caller.site)[2];
        const uint32_t expected = named_callee != 0 ? named_callee : caller.target;
        if (expected == site_row(entries[i].site)[0])
            continue;
        // A broken link out of a call to the week driver gets a reason of its own, so the user
        // reads "Season screen" instead of "broken chain".
        return expected == game::week_driver_routine ? Refusal::season_screen : Refusal::broken_chain;
    }
    return Refusal::ok;
}

Refusal snapshot_refusal(uint8_t* rdram, int32_t self, bool validating) {
    if (ss_current_stack()->depth != 0)
        return Refusal::dispatcher_inside_a_call;
    if (divederirid::rsp_tasks_in_flight_count() != 0)
        return Refusal::rsp_task_in_flight;
    if (divederirid::pending_must_deliver_messages() != 0)
        return Refusal::completion_not_delivered;

    // Both lists run in parallel: threads[i] belongs to processes[i], which the loop further down
    // relies on.
    const std::vector<int32_t> processes = process_list(rdram);
    const std::vector<int32_t> threads = process_threads(rdram, processes);
    const std::vector<int32_t> queued = run_queue(rdram);
    for (int32_t thread : threads) {
        if (std::find(queued.begin(), queued.end(), thread) != queued.end())
            return Refusal::process_waiting_to_run;
    }

    resumable::ThreadBook& book = resumable::thread_book();
    for (size_t i = 0; i < processes.size(); ++i) {
        const int32_t process = processes[i];
        const int32_t thread = threads[i];
        if (divederirid::thread_record(rdram, thread)->state != 0)
            return Refusal::process_not_stopped;
        const auto sleeper = book.sleepers.find(thread);
        // A process thread with no sleeper entry has no chain to check and is accepted;
        // make_snapshot marks it fresh, and it starts again from its entry function. Only a
        // validating call counts it.
        if (sleeper == book.sleepers.end()) {
            if (validating)
                ++readiness_stats().never_started;
            continue;
        }
        if (sleeper->second.stopped != 1)
            return Refusal::process_stopped_by_another_thread;
        const Refusal chain =
            parked_chain_refusal(sleeper->second.depth, sleeper->second.overflow, sleeper->second.entries,
                                 word(rdram, static_cast<uint32_t>(process) + game::process::entry));
        if (chain != Refusal::ok)
            return chain;
    }

    for (int32_t thread : resumable::fixed_threads(rdram, processes, self)) {
        if (!parked_in_runtime_call(*book.live.at(thread).stack))
            return Refusal::thread_outside_receive;
    }
    return Refusal::ok;
}

} // namespace quarn
