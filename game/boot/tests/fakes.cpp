#include "fakes.hpp"

#include <boot/neighbours.hpp>
#include <boot/runtime_calls.hpp>

namespace boot_test {

Fakes& fakes() {
    static Fakes instance;
    return instance;
}

void reset_fakes() { fakes() = Fakes{}; }

} // namespace boot_test

using boot_test::fakes;

extern "C" void quarn_debug_printf(uint8_t*, dideve_context* ctx) {
    fakes().prints.push_back({static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5)});
}

extern "C" void process_sleep(uint8_t* rdram, dideve_context* ctx) {
    fakes().sleeps.push_back(static_cast<uint32_t>(ctx->r4));
    if (fakes().on_sleep)
        fakes().on_sleep(rdram);
}
