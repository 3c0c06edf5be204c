/*
 * Supplies the stop, receive and function lookup calls that the test game needs, with callbacks a
 * test may set and reset() clears between tests.
 */
#include "fake_runtime.hpp"

#include <test_game.hpp>

#include <cstdio>
#include <cstdlib>

namespace fake_runtime {

void reset() {
    on_stop = nullptr;
    on_receive = nullptr;
    get_function_calls = 0;
}

} // namespace fake_runtime

extern "C" void test_stop(uint8_t* rdram, dideve_context* ctx) {
    if (fake_runtime::on_stop)
        fake_runtime::on_stop(rdram, ctx);
}

extern "C" void test_recv(uint8_t* rdram, dideve_context* ctx) {
    if (fake_runtime::on_receive) {
        fake_runtime::on_receive(rdram, ctx);
        return;
    }
    // With no callback set, a receive succeeds at once with message 7.
    dideve::memory::word(rdram, ctx->r5) = 7;
    ctx->r2 = 0;
}

dideve_func_t* get_function(int32_t vram) {
    ++fake_runtime::get_function_calls;
    switch (static_cast<uint32_t>(vram)) {
    case 0x80100100u:
        return func_80100100;
    case 0x80100500u:
        return func_80100500;
    }
    std::fprintf(stderr, "Failed to find function at 0x%08X\n", static_cast<uint32_t>(vram));
    // There is no function to hand back, so the run ends here.
    std::exit(1);
}
