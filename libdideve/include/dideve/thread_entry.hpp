// Starting a console thread's code: the runtime's side of thread creation.
#pragma once

#include <cstdint>

// Runs the game function at console address `entry` on the calling console
// thread with a fresh register file (stack pointer `sp`, argument in a0).
// Does nothing while no game is current.
void run_thread_function(uint8_t* rdram, int32_t entry, int32_t sp, int32_t arg);

namespace dideve {

// Lets the console OS layer start thread code through run_thread_function.
void install_thread_entry();

} // namespace dideve
