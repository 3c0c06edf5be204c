/*
 * Writes each call as a line of text in the shared call list, the routine's name and its arguments
 * in decimal, so that a test can look for the exact string. Where the caller reads a result, the
 * fake answers with what the test set in control_fakes(). Those answers live in one static object,
 * so they carry over to the next test until reset_control_fakes() puts the defaults back.
 */
#include "control_fakes.hpp"

#include "match_fakes.hpp"

#include <ovl_a/control_names.hpp>
#include <ovl_a/functions.hpp>

#include <string>

namespace match_test {

ControlFakes& control_fakes() {
    static ControlFakes instance;
    return instance;
}

void reset_control_fakes() { control_fakes() = ControlFakes{}; }

} // namespace match_test

using dideve::memory::word;

namespace {

uint32_t argument(uint64_t value) { return static_cast<uint32_t>(value); }
void note(const std::string& name, dideve_context* ctx) {
    match_test::fakes().calls.push_back(name + " " + std::to_string(argument(ctx->r4)));
}

} // namespace

extern "C" {
void ovl_a_func_802FE8D8(uint8_t*, dideve_context* ctx) { note("switch buttons", ctx); }
// "search <record> <a1>"; v0 the team-mate the test chose.
void ovl_a_func_802FB0E0(uint8_t*, dideve_context* ctx) {
    note("search", ctx);
    match_test::fakes().calls.back() += " " + std::to_string(argument(ctx->r5));
    // The register is 64 bits wide, so the default 0xFFFFFFFF has to be sign-extended to read as
    // -1.
    ctx->r2 = dideve::sign_extend(match_test::control_fakes().better_teammate);
}
void ovl_a_func_802F7D18(uint8_t*, dideve_context* ctx) { note("steered", ctx); }
void ovl_a_func_802F827C(uint8_t*, dideve_context* ctx) { note("hot team", ctx); }
void ovl_a_func_802FDC44(uint8_t*, dideve_context* ctx) { note("streak", ctx); }
void ovl_a_func_802FB41C(uint8_t*, dideve_context* ctx) {
    note("switch to nearest", ctx);
    ctx->r2 = match_test::control_fakes().switched;
}
// "pass target <record> <pick>"; the test's answer or the pick.
int32_t quarn_pass_target(uint8_t*, uint32_t passer, int32_t picked) {
    match_test::fakes().calls.push_back("pass target " + std::to_string(passer) + " " + std::to_string(picked));
    const int32_t answer = match_test::control_fakes().pass_target;
    // -2 means that the test set no answer, which leaves -1 free to be an answer of its own.
    return answer == -2 ? picked : answer;
}
// The fork opens the second channel, so that its scripts run.
void ovl_a_func_802F81E8(uint8_t* rdram, dideve_context* ctx) {
    note("fork", ctx);
    word(rdram, argument(ctx->r4) + ovl_a::player::pose_flags) |= 0x4;
}
}
