// The one way the runtime ends the process on a fatal error or a trap: at
// once, with status, but only after the application had the chance to get
// the last line out (its log may still hold it in a pipe).
#pragma once

namespace divederirid {

// Runs right before the process ends; must not return control elsewhere.
void set_fatal_exit_hook(void (*hook)());
// Flushes the standard streams, runs the hook and ends the process without
// exit handlers or destructors: other threads may still hold runtime state.
[[noreturn]] void fatal_exit(int status);

} // namespace divederirid
