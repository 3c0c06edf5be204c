// Recording stand-ins of the match's short routines and processes, for the
// tests that watch who starts them: the line-up's body routine, the
// pre-snap cue, the play change, the button windows, the blink, the delayed
// cues, the air-time text and the knock-off check.
#include "contact_fakes.hpp"
#include "control_fakes.hpp"
#include "match_fakes.hpp"

#include <ovl_a/functions.hpp>

#include <string>

using dideve::memory::word;

namespace {

uint32_t argument(uint64_t value) { return static_cast<uint32_t>(value); }
void note(const std::string& call) { match_test::fakes().calls.push_back(call); }

} // namespace

extern "C" {
void ovl_a_func_802F0B10(uint8_t*, dideve_context*) { note("presnap cue process"); }
// A player record bound to a roster entry: "bind <record> <entry>".
void ovl_a_func_802F0B9C(uint8_t*, dideve_context* ctx) {
    note("bind " + std::to_string(argument(ctx->r4)) + " " + std::to_string(argument(ctx->r5)));
}
// "play change <record> <side>"; v0 the test's answer.
void ovl_a_func_802FEA94(uint8_t*, dideve_context* ctx) {
    note("play change " + std::to_string(argument(ctx->r4)) + " " + std::to_string(argument(ctx->r5)));
    ctx->r2 = match_test::control_fakes().play_change;
}
void ovl_a_func_802FD8FC(uint8_t*, dideve_context*) { note("snap button"); }
void ovl_a_func_802FD148(uint8_t*, dideve_context*) { note("tip text"); }
void ovl_a_func_802FC680(uint8_t*, dideve_context*) { note("air time"); }
// The processes note their argument words.
void ovl_a_func_802FCF3C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t block = argument(ctx->r4);
    note("blink " + std::to_string(word(rdram, block)) + " " + std::to_string(word(rdram, block + 4)) + " " +
         std::to_string(word(rdram, block + 8)));
}
void ovl_a_func_802FDA50(uint8_t* rdram, dideve_context* ctx) {
    note("pass window " + std::to_string(word(rdram, argument(ctx->r4))));
}
void ovl_a_func_802FC83C(uint8_t*, dideve_context*) { contact_test::contact_fakes().called.push_back(0x802FC83C); }
}
