/*
 * Supplies the test game's park and receive calls, each handing over to a hook when a test has
 * installed one.
 */
#include "fake_runtime.hpp"

namespace fake_runtime {

void reset() {
    on_stop = nullptr;
    on_receive = nullptr;
}

} // namespace fake_runtime

extern "C" void test_stop(uint8_t* rdram, dideve_context* ctx) {
    if (fake_runtime::on_stop)
        fake_runtime::on_stop(rdram, ctx);
}

extern "C" void test_recv(uint8_t* rdram, dideve_context* ctx) {
    // A hook replaces the default delivery entirely, so it has to store the message itself.
    if (fake_runtime::on_receive) {
        fake_runtime::on_receive(rdram, ctx);
        return;
    }
    dideve::memory::word(rdram, ctx->r5) = 7;
    ctx->r2 = 0;
}
