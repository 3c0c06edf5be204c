// Whether game code stops its thread for good. The call runs on a console
// thread of its own below a watcher thread; right before the call it posts
// an outside message for the watcher, which only the idle wait of a stopped
// thread delivers (the code under test sends and receives nothing). The
// watcher then wakes, ends the stopped thread and reports; a call that
// returns delivers the message itself.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <vector>

namespace motion_test {

// The test functions a console must list for halts().
std::vector<dideve_func_t*> halt_watch_functions();

// Calls `function` with a0-a3 = `arguments`; true when it stopped its
// thread for good. Console RAM stays as the call left it.
bool halts(main_test::MainConsole& console, dideve_func_t* function, std::vector<uint32_t> arguments);

} // namespace motion_test
