// The retrace hook: the scheduler thread calls it on every retrace before it
// forwards the retrace to the dispatcher.
#include "main_code.hpp"

using namespace main_segment;

namespace {

// Signed remainder as the console divides; -1 divides everything (and
// would overflow the host's division).
int32_t signed_remainder(int32_t value, int32_t divisor) { return divisor == -1 ? 0 : value % divisor; }

} // namespace

extern "C" void func_80273C00(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, retrace_count) += 1;
    word(rdram, retraces_pending) += 1;
    const int32_t rate = as_signed(word(rdram, boot::tick_rate));
    if (rate == 0)
        do_break(0x80273C00);
    if (signed_remainder(as_signed(word(rdram, retrace_count)), rate) == 0)
        word(rdram, seconds_count) += 1;
    // The switches are polled on every second retrace.
    if (word(rdram, retrace_toggle) != 0) {
        func_80276CE0(rdram, ctx);
        word(rdram, retrace_toggle) = 0;
    } else {
        word(rdram, retrace_toggle) = 1;
    }
    set_result(ctx, 1);
}
