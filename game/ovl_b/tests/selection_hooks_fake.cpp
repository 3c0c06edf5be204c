/*
 * Each fake hook answers from one shared SelectionHooks object, and most also append a line of
 * text to its call log. A test fills in the answers, runs code that reaches the hooks, then reads
 * the log back by prefix. The wake, input and v32 fakes log nothing, so their calls can't be
 * checked that way.
 */
#include "selection_hooks_fake.hpp"

#include <ovl_b/selection_hooks.hpp>
#include <ovl_b/selection_names.hpp>

#include <new>

namespace selection_test {

SelectionHooks& hooks() {
    static SelectionHooks instance;
    return instance;
}

// Rebuilds the object in place, so references from hooks() keep their address while the log
// empties and each answer returns to its default.
void reset_hooks() {
    SelectionHooks& instance = hooks();
    instance.~SelectionHooks();
    new (&instance) SelectionHooks();
}

std::vector<std::string> calls_starting(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : hooks().calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

} // namespace selection_test

using selection_test::hooks;

namespace {

void note(const std::string& call) { hooks().calls.push_back(call); }
// Keeps the low 32 bits: a register of all ones becomes 4294967295.
uint32_t register_word(uint64_t value) { return static_cast<uint32_t>(value); }

} // namespace

extern "C" {
void quarn_opp_reset(uint8_t* rdram) {
    note("opp reset");
    dideve::memory::word(rdram, main_segment::team_id) = 0xFFFFFFFF;
    dideve::memory::word(rdram, main_segment::team_b) = 0xFFFFFFFF;
}
int32_t quarn_opp_hold(uint8_t* rdram) {
    note("opp hold");
    // Calling an empty std::function throws, so an unset hold answers 0.
    return hooks().hold ? hooks().hold(rdram) : 0;
}
void quarn_opp_restore(uint8_t* rdram) {
    note("opp restore");
    if (hooks().restore)
        hooks().restore(rdram);
}
int32_t quarn_opp_panel_off(uint32_t port) {
    note("opp panel off " + std::to_string(port));
    return hooks().panel_off ? 1 : 0;
}
// The default -1 matches neither side 0 nor side 1.
int32_t quarn_opp_wake(uint8_t*, uint32_t side) { return hooks().wake_side == static_cast<int32_t>(side) ? 1 : 0; }
void quarn_opp_setup(uint8_t*, uint32_t side, uint64_t* port, uint64_t* team) {
    note("opp setup " + std::to_string(side) + " port " + std::to_string(register_word(*port)) + " team " +
         std::to_string(register_word(*team)));
}
void quarn_opp_input(dideve_context*) {}
void quarn_opp_uniform(uint8_t*, dideve_context* ctx) {
    note("opp uniform " + std::to_string(register_word(ctx->r21)));
}
void quarn_opp_label_off(uint8_t*, dideve_context* ctx) {
    note("opp label off " + std::to_string(register_word(ctx->r21)));
}
int32_t quarn_crew_wait(uint8_t* rdram) {
    note("crew wait");
    return hooks().crew_wait ? hooks().crew_wait(rdram) : 0;
}
void quarn_e32_team_select(uint8_t*, dideve_context*) { note("e32 team select"); }
uint32_t quarn_e32_clash(uint8_t*) {
    note("e32 clash");
    return hooks().clash;
}
void quarn_uniform_reset(uint32_t side) { note("uniform reset " + std::to_string(side)); }
void quarn_uniform_picker(uint8_t*, dideve_context* ctx) {
    note("uniform picker " + std::to_string(register_word(ctx->r21)) + " team " +
         std::to_string(static_cast<int32_t>(register_word(ctx->r22))) + " port " +
         std::to_string(register_word(ctx->r23)));
}
int32_t quarn_v32_moved(uint8_t*, uint32_t, int32_t team) { return team; }
int32_t quarn_v32_row(uint8_t*, int32_t team, int32_t step) { return team + step; }
int quarn_skip_rumble_screen() {
    note("skip rumble screen");
    return hooks().skip_rumble_screen ? 1 : 0;
}
}
