// The ball's release, the catch and the hits watched without the routines
// they hand on to: the kicks' flights and the commentary note their call
// ("<name> <a0>", or the routine's address among the contact calls) and do
// nothing, ahead of the overlay's own (the first definition is the one
// linked).
#include "contact_fakes.hpp"
#include "match_fakes.hpp"

#include <ovl_a/functions.hpp>

#include <string>

namespace {

void note(const std::string& name, dideve_context* ctx) {
    match_test::fakes().calls.push_back(name + " " + std::to_string(static_cast<uint32_t>(ctx->r4)));
}

} // namespace

extern "C" {
void ovl_a_func_803297B4(uint8_t*, dideve_context* ctx) { note("punt flight", ctx); }
void ovl_a_func_80329C38(uint8_t*, dideve_context* ctx) { note("place kick flight", ctx); }
void ovl_a_func_80305150(uint8_t*, dideve_context*) { match_test::fakes().calls.emplace_back("throw cues"); }
void ovl_a_func_80304CCC(uint8_t*, dideve_context* ctx) { note("catch call", ctx); }
void ovl_a_func_80304BE4(uint8_t*, dideve_context*) { contact_test::contact_fakes().called.push_back(0x80304BE4); }
void ovl_a_func_80304614(uint8_t*, dideve_context*) { contact_test::contact_fakes().called.push_back(0x80304614); }
}
