/*
 * Runs the thread cleaner and the timers for as long as a test holds the object. The console
 * threads not yet joined at construction are the baseline: one wait ends when no more than that
 * many remain, the other when the given serials are joined. A wait that times out ends the whole
 * test program and names the extra threads.
 */
#include <velmor_test/service_threads.hpp>

#include <divederirid/exit_flag.hpp>
#include <divederirid/threads.hpp>
#include <divederirid/timers.hpp>

#include <algorithm>
#include <iterator>

namespace velmor_test {

ServiceThreads::ServiceThreads() : threads_before_(divederirid::unjoined_console_thread_names()) {
    divederirid::init_thread_cleanup();
    divederirid::init_timers(nullptr);
}

ServiceThreads::~ServiceThreads() {
    // The flag comes down only after the join, so the cleaner thread has ended before anything can
    // see it cleared.
    divederirid::set_exited();
    divederirid::join_thread_cleaner_thread();
    divederirid::clear_exited();
}

void ServiceThreads::stop_naming_threads_still_running(const std::string& what) const {
    const std::vector<std::string> now = divederirid::unjoined_console_thread_names();
    std::vector<std::string> still_running;
    // set_difference needs both lists sorted. It counts duplicates: two threads of one name now
    // against one before leave that name once.
    std::set_difference(now.begin(), now.end(), threads_before_.begin(), threads_before_.end(),
                        std::back_inserter(still_running));
    std::string names;
    for (const std::string& name : still_running) {
        names += (names.empty() ? "" : ", ") + name;
    }
    stop_test_program(what + "; console threads still running: " + names);
}

// Destroyed and retired threads still unwind for a moment, and the cleaner
// joins them within its own 10 ms wait.
void ServiceThreads::wait_for_console_threads_to_end(std::chrono::milliseconds timeout) {
    if (!wait_until([&] { return divederirid::unjoined_console_threads() <= threads_before_.size(); }, timeout)) {
        stop_naming_threads_still_running("console threads did not end");
    }
}

void ServiceThreads::wait_for_console_threads_to_end(const std::vector<uint64_t>& serials,
                                                     std::chrono::milliseconds timeout) {
    if (!wait_until([&] { return std::none_of(serials.begin(), serials.end(), divederirid::console_thread_unjoined); },
                    timeout)) {
        stop_naming_threads_still_running("console threads did not end");
    }
}

} // namespace velmor_test
