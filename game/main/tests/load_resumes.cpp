/*
 * Checks that a game function frozen inside one of its waits can be entered again from the kept
 * RAM, registers and call-site stack and go on as if never stopped. Both checks put the same
 * starting RAM back before a fresh run, pass the function and the resume flag to the console
 * thread through one static Call, and read the result from frozen() and that Call. One compares
 * finished runs; the other compares the state at the following wait, for code that does not
 * finish.
 */
#include "load_resumes.hpp"

#include "fakes.hpp"
#include "main_console.hpp"

#include <velmor_test/console_ram.hpp>

#include <divederirid/threads.hpp>
#include <resumable/site_stack.hpp>
#include <resumable/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace resume_test {

namespace {

// Console RAM without the host's pointers in the records of the threads
// that run the calls: a save state keeps none, and RAM put back with them
// would hand an ending thread the baton again.
void clear_host_pointers(std::vector<uint8_t>& ram) {
    // The pointer takes the eight bytes at 0x20 of a thread record. host_offset makes an index of
    // the console address, so the vector has to begin where console RAM begins.
    for (uint32_t thread : {boot_test::runner_record, boot_test::idle_record})
        std::fill_n(ram.begin() + dideve::memory::host_offset(thread + 0x20), 8, 0);
}

std::vector<uint8_t> comparable_ram(uint8_t* rdram) {
    std::vector<uint8_t> ram(rdram, rdram + velmor_test::ConsoleRam::default_size);
    clear_host_pointers(ram);
    return ram;
}

// A file read raises its thread to 90 before the transfer starts.
void wait_in_read(uint8_t* rdram, dideve_context* ctx) {
    // r5 carries the new priority; a change to any other value returns without counting as a wait.
    constexpr uint32_t polling_read_priority = 90;
    if (static_cast<uint32_t>(ctx->r5) == polling_read_priority)
        frozen_wait(rdram, ctx);
}

// The function under test on the console thread: from its start, or from
// the frozen call-site stack; a freeze ends the thread's part.
struct Call {
    dideve_func_t* function = nullptr;
    bool resume = false;
    // The call-site stack as the call left it, copied before it is cleared; a finished replay
    // leaves depth 0 and resuming 0.
    SiteStack after{};
};

Call& current_call() {
    // Static, because a thread's entry gets only RAM and a context; it has to be filled in before
    // the thread starts.
    static Call call;
    return call;
}

void call_under_test(uint8_t* rdram, dideve_context* ctx) {
    Call& call = current_call();
    SiteStack& stack = *ss_current_stack();
    // Sites left over from an earlier call must not reach a fresh one.
    stack = {};
    if (call.resume) {
        stack = frozen().stack;
        // Depth and entries stay as frozen; only the cursor goes back, so the replay starts at the
        // first recorded call.
        stack.cursor = 0;
        stack.resuming = 1;
    }
    // Abandoned unwinds the frozen call's host frames up to here, so the thread still copies its
    // stack and ends normally.
    try {
        call.function(rdram, ctx);
    } catch (const Abandoned&) {
    }
    call.after = stack;
    stack = {};
}

// The host's side of the threads of the processes in the list: the threads
// a call made end with it, for no dispatcher runs them here, and RAM put
// back names none of them.
uint32_t process_thread(uint32_t process) { return process + resumable::process_thread_offset; }

void call_then_end_processes(uint8_t* rdram, dideve_context* ctx) {
    call_under_test(rdram, ctx);
    // The addresses are collected before the first thread is destroyed, so ending one cannot
    // disturb the walk.
    for (uint32_t process : main_test::process_records(rdram)) {
        quarn_ss_note_destroy(static_cast<int32_t>(process_thread(process)));
        osDestroyThread(rdram, static_cast<int32_t>(process_thread(process)));
    }
}

// Walks the process list inside the copy, not in live RAM, so it clears the processes that existed
// when the copy was made.
void forget_process_threads(std::vector<uint8_t>& ram) {
    for (uint32_t process : main_test::process_records(ram.data()))
        std::fill_n(ram.begin() + dideve::memory::host_offset(process_thread(process) + 0x20), 8, 0);
}

struct Outcome {
    std::vector<uint8_t> ram;
    uint32_t sp = 0;
    uint32_t v0 = 0;
};

} // namespace

void wait_in_file_reads() { boot_test::fakes().on_priority = wait_in_read; }

// The uninterrupted run comes first and gives the outcome the others must match. `points` must not
// be empty, and its last entry must have the highest wait, for only that one is held against the
// count: with waits 1 and 3 the first run must have waited at least 3 times.
void expect_resumes(boot_test::BootConsole& console, uint32_t caller_sp, dideve_func_t* function,
                    const std::vector<uint32_t>& arguments, const std::vector<FreezePoint>& points,
                    const std::function<void()>& restore) {
    uint8_t* rdram = console.rdram();
    const std::vector<uint8_t> start = comparable_ram(rdram);
    const auto restart = [&] {
        std::memcpy(rdram, start.data(), start.size());
        // After the copy, so that anything `restore` writes to console RAM stays.
        if (restore)
            restore();
        frozen() = {};
    };
    const auto run = [&](const dideve_context& ctx, bool resume) {
        current_call() = {function, resume, {}};
        return console.run_on_console_thread(call_under_test, ctx);
    };
    const auto outcome = [&](const dideve_context& ctx) {
        return Outcome{comparable_ram(rdram), static_cast<uint32_t>(ctx.r29), static_cast<uint32_t>(ctx.r2)};
    };

    restart();
    const Outcome reference = outcome(run(call_context(arguments, caller_sp), false));
    ASSERT_GE(frozen().waits, points.back().wait) << "the run waits that often";

    for (const FreezePoint& point : points) {
        SCOPED_TRACE(point.wait);
        restart();
        frozen().freeze_at = point.wait;
        run(call_context(arguments, caller_sp), false);
        // Empty RAM means the freeze never came; the remaining points are then not tried.
        ASSERT_FALSE(frozen().ram.empty()) << "frozen";
        clear_host_pointers(frozen().ram);
        if (point.depth != 0) {
            EXPECT_EQ(frozen().stack.depth, point.depth);
        }

        // No restart() here: it would wipe the frozen stack and set the test's fakes back to the
        // start, while the resumed run needs both as they were at the freeze.
        std::memcpy(rdram, frozen().ram.data(), frozen().ram.size());
        const dideve_context resumed = run(frozen().ctx, true);
        EXPECT_EQ(current_call().after.depth, 0u);
        EXPECT_EQ(current_call().after.resuming, 0u);
        const Outcome after = outcome(resumed);
        EXPECT_EQ(after.sp, caller_sp);
        EXPECT_EQ(after.v0, reference.v0);
        EXPECT_TRUE(after.ram == reference.ram) << "console RAM as after the uninterrupted run";
    }
}

// With wait 2 the reference run goes through wait 2 and freezes in wait 3; the second run freezes
// in wait 2, is resumed with its count set to 1, makes wait 2 again and freezes in wait 3 too.
void expect_resume_to_next_wait(boot_test::BootConsole& console, uint32_t caller_sp, dideve_func_t* function,
                                const std::vector<uint32_t>& arguments, size_t wait, uint32_t depth,
                                const std::function<void()>& restore) {
    uint8_t* rdram = console.rdram();
    const std::vector<uint8_t> start(rdram, rdram + velmor_test::ConsoleRam::default_size);
    struct SleepsAsWaits {
        SleepsAsWaits() { boot_test::fakes().on_console_sleep = frozen_wait; }
        // Takes the hook out on every way out, a failed ASSERT's early return included.
        ~SleepsAsWaits() { boot_test::fakes().on_console_sleep = nullptr; }
    } sleeps_as_waits;
    const auto comparable = [](std::vector<uint8_t>& ram) {
        clear_host_pointers(ram);
        forget_process_threads(ram);
    };
    const auto run_to = [&](size_t freeze_at) {
        std::memcpy(rdram, start.data(), start.size());
        if (restore)
            restore();
        frozen() = {};
        frozen().freeze_at = freeze_at;
        current_call() = {function, false, {}};
        console.run_on_console_thread(call_then_end_processes, call_context(arguments, caller_sp));
    };

    run_to(wait + 1);
    // A copy, for the next run_to clears frozen().
    Frozen reference = frozen();
    ASSERT_FALSE(reference.ram.empty()) << "the run waits that often";
    comparable(reference.ram);

    run_to(wait);
    ASSERT_FALSE(frozen().ram.empty()) << "frozen";
    comparable(frozen().ram);
    EXPECT_EQ(frozen().stack.depth, depth);
    std::memcpy(rdram, frozen().ram.data(), frozen().ram.size());
    const dideve_context resumed = frozen().ctx;
    // The resumed thread makes the blocking call it waited in again, which
    // counts as that wait once more.
    frozen().waits = wait - 1;
    // The rest of frozen() has to stay, because call_under_test takes the stack to replay from it.
    frozen().freeze_at = wait + 1;
    current_call() = {function, true, {}};
    console.run_on_console_thread(call_then_end_processes, resumed);
    comparable(frozen().ram);

    const Frozen& next = frozen();
    // RAM from the first freeze is still there, so only the count shows that the resumed run got
    // further.
    ASSERT_EQ(next.waits, wait + 1) << "the resumed run reached the next wait";
    ASSERT_EQ(next.stack.depth, reference.stack.depth);
    // The depth may exceed the entries the stack has room for; the smaller number bounds the loop.
    for (uint32_t k = 0; k < std::min(next.stack.depth, site_stack_capacity); ++k)
        EXPECT_EQ(next.stack.entries[k].site, reference.stack.entries[k].site) << "call " << k;
    EXPECT_EQ(next.ctx.r29, reference.ctx.r29);
    EXPECT_TRUE(next.ram == reference.ram) << "console RAM as in the run never interrupted";
}

} // namespace resume_test
