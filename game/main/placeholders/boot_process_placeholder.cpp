// Until the game flow lands, the game's first process stands in for it: the
// process manager starts it at its first turn, it says in the log how far
// the game came, and it ends, as the game's own does once it has handed the
// front end its process. The dispatcher reaps it and goes on pacing frames.
#include <main_segment/neighbours.hpp>

#include <cstdio>

extern "C" void func_8024939C(uint8_t*, dideve_context*) {
    std::printf("[main] the game's first process runs; the game flow and the front end are not built yet, so the "
                "game goes no further\n");
}
