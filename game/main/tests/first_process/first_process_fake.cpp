// The game's first process as the boot segment's tests see it: whatever the
// test sets in the engine fakes, or nothing.
#include "engine_fakes.hpp"

#include <main_segment/neighbours.hpp>

extern "C" void func_8024939C(uint8_t* rdram, dideve_context* ctx) {
    if (engine_test::engine().boot_process)
        engine_test::engine().boot_process(rdram, ctx);
}
