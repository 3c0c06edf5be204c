// The readiness test: a snapshot is possible only with the dispatcher at the
// top of its pass, nothing of the RSP or the external messages in flight,
// every game process parked by the process sleep on a chain that leads there
// from its entry function, and every other thread waiting in a receive.
#include "engine_fixture.hpp"

#include <resumable/threads.hpp>

#include <divederirid/events.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>
#include <ovl_b/season_names.hpp>

#include <cstring>
#include <functional>

namespace saves_test {
namespace {

using quarn::Refusal;

// Console addresses chosen for these tests. The memory behind them is zeroed after each case of
// the table tests, so a record written by one case is not found by the next.
constexpr uint32_t first_process = dideve::memory::console_base + 0x200000;
constexpr uint32_t second_process = dideve::memory::console_base + 0x200100;
constexpr int32_t other_thread = static_cast<int32_t>(dideve::memory::console_base + 0x210000);

// The members are public because the cases reach them through a Readiness&, which C++ does not
// allow a derived test class to do with protected members.
class Readiness : public EngineTest {
public:
    void TearDown() override {
        // The thread book outlives the test and holds pointers to this object's ctx_ and
        // other_stack_, so the entry has to be erased before the object goes.
        forget_other_thread();
        EngineTest::TearDown();
    }

    static void forget_other_thread() {
        std::lock_guard lock(resumable::threads_mutex());
        resumable::thread_book().live.erase(other_thread);
    }

    // Another console thread of the game, registered and running on the
    // host context its record names, with this call-site stack.
    void add_other_thread(std::vector<SiteEntry> sites, uint32_t depth) {
        // The book keeps a pointer to the stack, so the entries are copied into a member that
        // lasts as long as the test. `depth` is passed separately, so a case can claim 65 calls
        // while storing one entry. A second call overwrites the first thread.
        other_stack_ = {};
        other_stack_.depth = depth;
        std::copy(sites.begin(), sites.end(), other_stack_.entries);
        constexpr uint64_t host = 0x7F0000001000;
        // The same host number goes into the thread's record and into the book. Were they to
        // differ, the registration would belong to an earlier thread on that record.
        resumable::set_thread_host_context(rdram(), other_thread, host);
        std::lock_guard lock(resumable::threads_mutex());
        resumable::thread_book().live[other_thread] = {&ctx_, &other_stack_, host, 1};
    }

    // The mutex is held across the whole check, so an arranging function must have released its
    // own lock before this runs.
    Refusal refusal() {
        std::lock_guard lock(resumable::threads_mutex());
        return quarn::snapshot_refusal(rdram(), 0, false);
    }

    SiteStack other_stack_{};
};

TEST_F(Readiness, EachReasonFromTheGamesState) {
    // Entries run from the outermost call to the innermost: a step of the entry function, the
    // process sleep, the park. It is the correct chain for stepping_entry, and the cases below
    // vary it.
    const std::vector<SiteEntry> parked{site(step_row), site(sleep_row), site(park_row)};
    // `arrange` finds first_process already parked correctly, which gives no refusal by itself, so
    // `expected` follows from what the case adds or spoils.
    struct Case {
        const char* what;
        std::function<void(Readiness&)> arrange;
        Refusal expected;
    };
    const Case cases[] = {
        {"parked processes and a thread in its receive",
         [&](Readiness& t) {
             // via_row carries an address with its site. This one is accepted, while the Season
             // case below has week_driver_routine in the same place of the same chain and is
             // refused.
             t.add_process(second_process, deeper_entry,
                           {site(deeper_row), site(via_row, dideve::memory::console_base + 0x440), site(sleep_row),
                            site(park_row)});
             t.add_other_thread({site(receive_row)}, 1);
         },
         Refusal::ok},
        {"a process that never ran", [](Readiness& t) { t.add_process(second_process, stepping_entry, {}); },
         Refusal::ok},
        {"a thread at the top of its code", [](Readiness& t) { t.add_other_thread({}, 0); }, Refusal::ok},
        {"a thread whose runtime call took effect before it was parked",
         [](Readiness& t) { t.add_other_thread({site(receive_row, site_call_done)}, 1); }, Refusal::ok},
        {"running process",
         [](Readiness& t) { divederirid::thread_record(t.rdram(), first_process + process_thread)->state = 1; },
         Refusal::process_not_stopped},
        {"stopped by another thread",
         [](Readiness&) {
             // The chain stays whole and just the book's `stopped` is cleared, so the refusal
             // can't come from the calls.
             std::lock_guard lock(resumable::threads_mutex());
             resumable::thread_book().sleepers[first_process + process_thread].stopped = 0;
         },
         Refusal::process_stopped_by_another_thread},
        {"not at the process sleep",
         [](Readiness& t) {
             // The chain reaches the sleep but lacks the park entry that should follow it.
             t.add_process(second_process, stepping_entry, {site(step_row), site(sleep_row)});
         },
         Refusal::process_not_asleep},
        {"nothing recorded",
         [](Readiness& t) {
             t.add_process(second_process, stepping_entry, {site(park_row)});
             std::lock_guard lock(resumable::threads_mutex());
             // Cleared after add_process() has run, so the process has a park site on its stack
             // but a sleeper with no recorded calls.
             resumable::thread_book().sleepers[second_process + process_thread].depth = 0;
         },
         Refusal::process_not_asleep},
        {"a row beyond the table",
         [](Readiness& t) {
             // The number lies past the end of the site table, so the check has to refuse it and
             // not look it up.
             t.add_process(second_process, stepping_entry, {site(step_row), site(ss_site_count + 1), site(park_row)});
         },
         Refusal::broken_chain},
        {"another entry function",
         [](Readiness& t) {
             // These three sites pass for stepping_entry; under deeper_entry the first of them
             // does not belong to the entry function.
             t.add_process(second_process, deeper_entry, {site(step_row), site(sleep_row), site(park_row)});
         },
         Refusal::broken_chain},
        {"a step missing",
         [](Readiness& t) {
             // Both ends are right, but the sleep between the step and the park is missing, so one
             // call does not lead to the next.
             t.add_process(second_process, stepping_entry, {site(step_row), site(park_row)});
         },
         Refusal::broken_chain},
        {"into the Season screen",
         [](Readiness& t) {
             t.add_process(
                 second_process, deeper_entry,
                 {site(deeper_row), site(via_row, ovl_b::week_driver_routine), site(sleep_row), site(park_row)});
         },
         Refusal::season_screen},
        {"64 entries and one more",
         [&](Readiness& t) {
             t.add_process(second_process, stepping_entry, parked);
             std::lock_guard lock(resumable::threads_mutex());
             // The recorded stack has room for 64 entries. Depth 65 counts the call that did not
             // fit and `overflow` notes the loss, so the chain is refused although its stored
             // entries are the correct ones.
             resumable::Sleeper& sleeper = resumable::thread_book().sleepers[second_process + process_thread];
             sleeper.depth = 65;
             sleeper.overflow = 1;
         },
         Refusal::stack_overflow},
        {"waiting in the run queue",
         [](Readiness& t) {
             // Its chain is in order, but a thread in the run queue is due to go on, so the
             // process does not count as at rest.
             divederirid::thread_queue_insert(t.rdram(), divederirid::running_queue, first_process + process_thread);
         },
         Refusal::process_waiting_to_run},
        {"a thread inside a game call",
         [](Readiness& t) {
             // Both sites are valid rows and the depth matches them; the refusal comes from the
             // innermost call not being a receive.
             t.add_other_thread({site(step_row), site(sleep_row)}, 2);
         },
         Refusal::thread_outside_receive},
        {"a thread with 65 calls", [](Readiness& t) { t.add_other_thread({site(receive_row)}, 65); },
         Refusal::thread_outside_receive},
        {"the dispatcher inside a call", [](Readiness&) { ss_current_stack()->depth = 1; },
         Refusal::dispatcher_inside_a_call},
        {"a completion not delivered",
         [](Readiness&) {
             // The message is queued and left there. The clean-up after the check discards it, or
             // the later cases would be refused for it too.
             divederirid::enqueue_external_message(static_cast<int32_t>(dideve::memory::console_base + 0x300000), 1,
                                                   false, true);
         },
         Refusal::completion_not_delivered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Added before arrange() runs, since some cases change this process's record or its
        // sleeper.
        add_process(first_process, stepping_entry, parked);
        c.arrange(*this);
        EXPECT_EQ(refusal(), c.expected);
        // Undoes whatever a case may have left, without asking which case ran: the dispatcher's
        // depth, the external messages, the run queue, the registered threads.
        ss_current_stack()->depth = 0;
        divederirid::discard_external_messages();
        while (!divederirid::thread_queue_empty(rdram(), divederirid::running_queue))
            divederirid::thread_queue_pop(rdram(), divederirid::running_queue);
        forget_threads();
        forget_other_thread();
        // Comes last because the run queue above is read through this same memory.
        std::memset(rdram(), 0, ram().size());
    }
}

// The counter of RSP tasks cannot be lowered without the task threads, so
// the task goes in flight in a process of its own.
TEST_F(Readiness, AnRspTaskInFlight) {
    add_process(first_process, stepping_entry, {site(step_row), site(sleep_row), site(park_row)});
    // The child process exits with the refusal as its exit code, which is how the parent learns
    // it. The raised task counter ends with the child, so the tests that follow don't see it.
    EXPECT_EXIT(
        {
            constexpr uint32_t audio_task = dideve::memory::console_base + 0x300000;
            divederirid::submit_rsp_task(rdram(), audio_task);
            std::exit(static_cast<int>(refusal()));
        },
        testing::ExitedWithCode(static_cast<int>(Refusal::rsp_task_in_flight)), "");
}

// A process thread that runs off the end of its entry function is reaped by
// the walk without being destroyed: what it registered stays behind while
// its record, pooled again, may already carry a new thread that has not run.
// Such a process is one that has not run yet, and the snapshot makes it
// anew; a registration still behind its record keeps its refusal.
TEST_F(Readiness, AThreadThatRanOffItsEndLeavesNothingParkedOnItsRecord) {
    // The host context in the book's registration, the same for all cases. host_now differs from
    // it in the first two and equals it in the third, and that comparison decides the outcome.
    constexpr uint64_t registered_host = 0x7F0000002000;
    const int32_t ended = static_cast<int32_t>(second_process + process_thread);
    struct Case {
        const char* what;
        uint64_t host_now; // the host context behind the record at the snapshot
        Refusal expected;
    };
    const Case cases[] = {
        {"its context gone", 0, Refusal::ok},
        {"a new thread made on the record", 0x7F0000003000, Refusal::ok},
        {"still its own thread, stopped by another", registered_host, Refusal::process_stopped_by_another_thread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_process(first_process, stepping_entry, {site(step_row), site(sleep_row), site(park_row)});
        // An empty chain is a process that has not run, which is no refusal by itself.
        add_process(second_process, stepping_entry, {});
        // The record gets host_now while the book below keeps registered_host. If they differ, the
        // registration is a leftover and is dropped; if they are equal, it speaks for this very
        // thread.
        resumable::set_thread_host_context(rdram(), ended, c.host_now);
        {
            std::lock_guard lock(resumable::threads_mutex());
            // A default sleeper has no stop of its own noted. For a thread that is still its own
            // this means another thread stopped it, as in the third case.
            resumable::thread_book().sleepers[ended] = resumable::Sleeper{};
            resumable::thread_book().live[ended] = {&ctx_, &other_stack_, registered_host, 1};
        }
        EXPECT_EQ(refusal(), c.expected);
        if (c.expected == Refusal::ok) {
            // The check also cleans the book: after ok both leftovers must be gone. The lock is
            // kept while the snapshot is made, so the book can't change in between.
            std::lock_guard lock(resumable::threads_mutex());
            EXPECT_FALSE(resumable::thread_book().sleepers.contains(ended));
            EXPECT_FALSE(resumable::thread_book().live.contains(ended));
            const quarn::Snapshot snapshot = quarn::make_snapshot(rdram(), &ctx_, 0);
            ASSERT_EQ(snapshot.procs.size(), 2u);
            // The processes come in the order they were added: the first goes on from its recorded
            // chain, the second starts over.
            EXPECT_EQ(snapshot.procs[0].fresh, 0);
            EXPECT_EQ(snapshot.procs[1].fresh, 1) << "made anew from its entry";
        }
        forget_threads();
        std::memset(rdram(), 0, ram().size());
    }
}

TEST_F(Readiness, NeverStartedProcessesAreCountedWhenValidating) {
    add_process(first_process, stepping_entry, {});
    add_process(second_process, stepping_entry, {});
    // The counter runs on across tests in the same program, so the two processes are counted as a
    // difference from its value here.
    const uint64_t before = quarn::readiness_stats().never_started;
    // snapshot_refusal() is called directly because refusal() would take this mutex a second time,
    // and because it passes false where validating needs true.
    std::lock_guard lock(resumable::threads_mutex());
    EXPECT_EQ(quarn::snapshot_refusal(rdram(), 0, true), Refusal::ok);
    EXPECT_EQ(quarn::readiness_stats().never_started, before + 2);
}

} // namespace
} // namespace saves_test
