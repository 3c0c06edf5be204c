/*
 * Keeps one shared record of calls to two faked match routines: each call appends the routine's
 * address and its argument registers. The reset replaces the whole record, so calls logged before
 * it no longer count.
 */
#include "contact_fakes.hpp"

#include <ovl_a/functions.hpp>

namespace contact_test {

ContactFakes& contact_fakes() {
    static ContactFakes instance;
    return instance;
}

void reset_contact_fakes() { contact_fakes() = ContactFakes{}; }

} // namespace contact_test

using contact_test::contact_fakes;

namespace {

void set_loose(uint32_t routine, dideve_context* ctx) {
    contact_fakes().loose.push_back({routine, static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5),
                                     static_cast<uint32_t>(ctx->r6), static_cast<uint32_t>(ctx->r7)});
}

} // namespace

extern "C" {
void ovl_a_func_802FD494(uint8_t*, dideve_context* ctx) { set_loose(0x802FD494, ctx); }
// The knock-out takes no a3.
void ovl_a_func_802FD6C0(uint8_t*, dideve_context* ctx) {
    // Cleared before recording, because the caller may have left any value in r7 and an exact
    // comparison would then depend on it.
    ctx->r7 = 0;
    set_loose(0x802FD6C0, ctx);
}
}
