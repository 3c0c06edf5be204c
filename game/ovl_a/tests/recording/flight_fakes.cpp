// Recording stand-ins for the ball's flights: each notes its name, the
// player and the receiver or flag, so a release is seen by what it starts.
#include "match_fakes.hpp"

#include <ovl_a/functions.hpp>

#include <string>

namespace {

void note_flight(const std::string& name, const dideve_context* ctx) {
    match_test::fakes().calls.push_back(name + " " + std::to_string(static_cast<uint32_t>(ctx->r4)) + " " +
                                        std::to_string(static_cast<uint32_t>(ctx->r5)));
}

} // namespace

extern "C" {
void ovl_a_func_803282A8(uint8_t*, dideve_context* ctx) { note_flight("pass flight", ctx); }
void ovl_a_func_8032931C(uint8_t*, dideve_context* ctx) { note_flight("snap flight", ctx); }
void ovl_a_func_80328DA8(uint8_t*, dideve_context* ctx) { note_flight("pitch flight", ctx); }
void ovl_a_func_8032A3B8(uint8_t*, dideve_context* ctx) { note_flight("toss flight", ctx); }
void ovl_a_func_80326084(uint8_t*, dideve_context* ctx) {
    match_test::fakes().calls.push_back("sent off " + std::to_string(static_cast<uint32_t>(ctx->r4)));
}
}
