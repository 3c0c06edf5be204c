// Whether game code stops its thread for good. The call runs on a console
// thread of its own below a watcher thread; right before the call it posts
// an outside message for the watcher, which only the idle wait of a stopped
// thread delivers (the code under test sends and receives nothing). The
// watcher then wakes, ends the stopped thread and reports; a call that
// returns delivers the message itself.
#pragma once

#include "main_console.hpp"

#include <resumable/threads.hpp>

#include <cstdint>
#include <vector>

namespace motion_test {

// The test functions a console must list for halts() and resume_halted().
std::vector<dideve_func_t*> halt_watch_functions();

// Calls `function` with a0-a3 = `arguments`; true when it stopped its
// thread for good. Console RAM stays as the call left it.
bool halts(main_test::MainConsole& console, dideve_func_t* function, std::vector<uint32_t> arguments);

// A save state of a thread stopped for good, and its resume. The call runs
// on a thread of its own; the watcher, woken by the host again and again,
// starts it again each time it has stopped itself to sleep (as the
// dispatcher would) until it stands in the recorded call `halt_site`.
// Then its register file and call-site stack are kept with console RAM,
// the thread is destroyed, RAM goes back and a thread created anew resumes
// through the recorded calls.
struct HaltedResume {
    bool halted = false;          // the call stopped its thread for good
    resumable::ThreadImage image; // where it stopped
    bool halted_again = false;    // the resumed thread stopped for good too
    resumable::ThreadImage again; // where that one stopped
    bool same_ram = false;        // console RAM as when the first one stopped
};
HaltedResume resume_halted(main_test::MainConsole& console, dideve_func_t* function, std::vector<uint32_t> arguments,
                           uint32_t halt_site);

} // namespace motion_test
