/*
 * Puts the save-state engine's process-wide variables back to a known start before a test, and
 * builds game processes in console RAM for the engine to find. A process added here is a node at
 * the end of the list in RAM and, when it has call sites, also a sleeper in the thread book. Its
 * thread address is kept in threads_, so that forget_threads can take the book entries out before
 * the next test. A posted request waits in one shared word until ticks have dealt with it.
 */
#include "engine_fixture.hpp"

#include <saves/background.hpp>
#include <resumable/threads.hpp>

#include <divederirid/threads.hpp>

#include <algorithm>
#include <unistd.h>

namespace saves_test {

using dideve::memory::word;

namespace fs = std::filesystem;

SiteEntry site(uint32_t row, uint32_t target) { return {row, target}; }

void EngineTest::SetUp() {
    // The process id and the test's name keep test programs that run side by side out of each
    // other's folders.
    folder_ = fs::temp_directory_path() / ("velmor-saves-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    ctx_ = {};
    dideve::set_fr_clear_position(ctx_);
    services_ = recording_services(folder_);
    install_services();
    status_log().clear();

    using namespace quarn::savestate;
    request = 0;
    current_slot = 1;
    quiet = false;
    warm_from_ms = 0;
    loaded_at_ms = 0;
    load_confirmed = 0;
    guard_failed = guard_restored = ask_resume_again = false;
    redo_capture = redo_request = step_capture = play_ended_since = false;
    offer_open = offer_pressed = offer_dismiss = false;
    team_select_up = false;
    in_background = false;
    pause_then_save = 0;
    hold_after_save = false;
    quarn::background_hold = false;
    std::fill(std::begin(menu_step_ports), std::end(menu_step_ports), MenuStepPort{});
    {
        std::lock_guard lock(resumable::threads_mutex());
        snap() = quarn::Snapshot{};
        redo_play() = RedoPlay{};
    }
    // A save callback an earlier test left waiting (a quit save) would hear
    // of this test's outcomes in place of the status line.
    {
        DoneHook& hook = done_hook();
        std::lock_guard lock(hook.done_mutex);
        hook.on_done = nullptr;
        hook.on_done_slot = 0;
    }
    // A cancel ends any wait the tick counted for an earlier test.
    cancel_slot = 0;
    tick();
}

void EngineTest::TearDown() {
    forget_threads();
    fs::remove_all(folder_);
}

void EngineTest::forget_threads() {
    std::lock_guard lock(resumable::threads_mutex());
    for (int32_t thread : threads_) {
        resumable::thread_book().sleepers.erase(thread);
        resumable::thread_book().live.erase(thread);
    }
    threads_.clear();
}

// Ticks at least once when `passes` is positive, even with nothing pending. A result equal to
// `passes` can mean that the last tick finished the request or that it still waits, so a test that
// must know looks at request as well.
int EngineTest::tick_until_idle(int passes) {
    for (int pass = 1; pass <= passes; ++pass) {
        tick();
        if (quarn::savestate::request == 0)
            return pass;
    }
    return passes;
}

int32_t EngineTest::add_process(uint32_t process, uint32_t entry, std::vector<SiteEntry> sites) {
    // link is the word to patch: the list head at first, then the first word of each process
    // passed. An empty list therefore needs no case of its own.
    uint32_t* link = &word(rdram(), process_list);
    while (*link != 0)
        link = &word(rdram(), *link);
    *link = process;
    word(rdram(), process) = 0;
    word(rdram(), process + process_entry) = entry;
    const int32_t thread = static_cast<int32_t>(process + process_thread);
    threads_.push_back(thread);
    if (sites.empty())
        return thread;
    std::lock_guard lock(resumable::threads_mutex());
    // A fresh Sleeper replaces whatever an earlier call recorded for the same thread.
    resumable::Sleeper& sleeper = resumable::thread_book().sleepers[thread] = resumable::Sleeper{};
    sleeper.stopped = 1;
    sleeper.depth = static_cast<uint32_t>(sites.size());
    // The copy stops at site_stack_capacity, while depth above holds the full count.
    std::copy_n(sites.begin(), std::min<size_t>(sites.size(), site_stack_capacity), sleeper.entries);
    sleeper.ctx = &ctx_;
    return thread;
}

void EngineTest::keep_a_process_running() {
    // The chain is given from the outermost call inward, ending at the row where process_sleep
    // stops the thread.
    add_process(running_process, stepping_entry, {site(step_row), site(sleep_row), site(park_row)});
    divederirid::thread_record(rdram(), static_cast<int32_t>(running_process + process_thread))->state = 1;
}

void EngineTest::park_the_process() {
    divederirid::thread_record(rdram(), static_cast<int32_t>(running_process + process_thread))->state = 0;
}

void EngineTest::post(int32_t slot, uint32_t kind) {
    quarn::savestate::request = quarn::savestate::request_word(slot, kind);
}

} // namespace saves_test
