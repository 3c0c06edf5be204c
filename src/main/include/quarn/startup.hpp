// The program's start: every subsystem brought up in its order, the runtime
// run until quit, then the quit-time steps.
#pragma once

namespace quarn {

// The exit status: 1 for a bad version, the import's result with
// "--exit-after-import", else 0 after the user quit.
int run_program(int argc, char** argv);
// Ends the process with everything logged, without exit handlers.
[[noreturn]] void end_process(int status);

} // namespace quarn
