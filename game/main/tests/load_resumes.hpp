// Save states inside the waits of game functions that load files: each
// function runs once through and once frozen in a chosen wait (a file
// read) with console RAM, the register file and the call-site stack kept
// and the host stack abandoned; RAM goes back, and the function is entered
// again on a new console thread with the stack replaying. It must end as
// the run that was never interrupted: the same console RAM, the same v0,
// the stack pointer back where it was.
#pragma once

#include "boot_test_console.hpp"
#include "frozen_wait.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace resume_test {

// A wait to freeze in and the depth of the call-site stack there (0: not
// checked).
struct FreezePoint {
    size_t wait;
    uint32_t depth = 0;
};

// Every file read waits once, where it raises its thread before the
// transfer.
void wait_in_file_reads();

// Runs `function` with `arguments` from the caller frame at `caller_sp`,
// uninterrupted and frozen in each of `points`; `restore` puts the test's
// own fakes back to where they were at the start before each run.
void expect_resumes(boot_test::BootConsole& console, uint32_t caller_sp, dideve_func_t* function,
                    const std::vector<uint32_t>& arguments, const std::vector<FreezePoint>& points,
                    const std::function<void()>& restore = {});

// For game code that does not end on crafted RAM (a screen that waits for
// processes the test does not run): `function` is frozen in wait `wait` (a
// blocking call's, which the resumed thread makes again), with `depth` calls
// on its stack, and resumed; it must reach the wait after it as a run never
// interrupted does: with the same console RAM, registers and call-site
// stack. The code's sleeps return at once and count as waits.
void expect_resume_to_next_wait(boot_test::BootConsole& console, uint32_t caller_sp, dideve_func_t* function,
                                const std::vector<uint32_t>& arguments, size_t wait, uint32_t depth,
                                const std::function<void()>& restore = {});

} // namespace resume_test
