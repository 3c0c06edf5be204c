#include "screen_hooks.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>

#include <dideve/contract.hpp>

#include <new>

namespace screen_test {

ScreenHooks& hooks() {
    static ScreenHooks instance;
    return instance;
}

// Rebuilding the object in place keeps its address, so hooks() goes on returning the same storage
// while the old log and callbacks are dropped.
void reset_hooks() {
    ScreenHooks& instance = hooks();
    instance.~ScreenHooks();
    new (&instance) ScreenHooks();
}

} // namespace screen_test

using screen_test::hooks;

extern "C" {
int32_t quarn_adv = 0;

void quarn_league_bank(uint8_t* rdram) {
    hooks().calls.push_back("league bank");
    if (hooks().league_bank)
        hooks().league_bank(rdram);
}

void quarn_checkpoint_vs(uint8_t* rdram, dideve_context* ctx) {
    hooks().calls.push_back("checkpoint vs");
    if (hooks().checkpoint_vs)
        hooks().checkpoint_vs(rdram, ctx);
}

// The replay item as the product adds it: "REPLAY" written over the game's
// third label while it is printed, the fourth item below the others.
void quarn_replay_pause_setup(uint8_t* rdram, dideve_context*) {
    hooks().calls.push_back("replay setup");
    dideve::memory::single(rdram, 0x8028BFB4) = 115.0f;
    dideve::memory::single(rdram, 0x8028BFB8) = 79.0f;
    dideve::memory::single(rdram, 0x8028BFBC) = 80.0f;
}

// r22 is the item number, counted from 1, and items 3 and 4 share the label at 0x802AC4CC. Item 3
// shows REPLAY there; once quarn_replay_pause_label_done has put the text back, item 4 shows the
// game's own. A second swap before that restore would save REPLAY as the original.
void quarn_replay_pause_label(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t labels[] = {0x802AC4E0, 0x802AC4D8, 0x802AC4CC, 0x802AC4CC};
    const uint32_t item = static_cast<uint32_t>(ctx->r22);
    hooks().calls.push_back("replay label " + std::to_string(item));
    if (item == 3) {
        // Six letters and four zeros make ten bytes, which end short of the next label at
        // 0x802AC4D8.
        for (uint32_t i = 0; i < 10; ++i) {
            hooks().saved_label[i] = dideve::memory::byte(rdram, 0x802AC4CC + i);
            dideve::memory::byte(rdram, 0x802AC4CC + i) = static_cast<uint8_t>(i < 6 ? "REPLAY"[i] : 0);
        }
        hooks().label_swapped = true;
    }
    // Addresses from 0x80000000 up are negative as 32-bit values, so the register takes them
    // sign-extended.
    ctx->r7 = dideve::sign_extend(labels[(item - 1) & 3]);
}

void quarn_replay_pause_label_done(uint8_t* rdram, dideve_context*) {
    if (!hooks().label_swapped)
        return;
    for (uint32_t i = 0; i < 10; ++i)
        dideve::memory::byte(rdram, 0x802AC4CC + i) = hooks().saved_label[i];
    hooks().label_swapped = false;
}

// The call runs on a copy of the registers, so the caller's r4 and r5 survive it.
void quarn_replay_pause_grey(uint8_t* rdram, dideve_context* ctx) {
    hooks().calls.push_back("replay grey");
    dideve_context call = *ctx;
    call.r4 = dideve::memory::word(rdram, static_cast<uint32_t>(ctx->r29) + 0x2C);
    call.r5 = dideve::sign_extend(0xFFA3A300u);
    func_8027A808(rdram, &call);
}

void quarn_replay_pause_item(uint8_t*, dideve_context*) { hooks().calls.push_back("replay viewer"); }

void quarn_checkpoint_pause_quit(uint8_t* rdram, dideve_context* ctx) {
    hooks().calls.push_back("checkpoint quit");
    if (hooks().checkpoint_pause_quit)
        hooks().checkpoint_pause_quit(rdram, ctx);
}

// The match overlay's test program links the overlay's own clean-up and
// scoreboard display, which take the place of these weak stand-ins.
__attribute__((weak)) void ovl_a_func_8030B5D8(uint8_t*, dideve_context*) { hooks().calls.push_back("match clean-up"); }
// The argument in r4 becomes part of the log entry, so a value of 1 gives "score display 1".
__attribute__((weak)) void ovl_a_func_8030AD64(uint8_t*, dideve_context* ctx) {
    hooks().calls.push_back("score display " + std::to_string(static_cast<uint32_t>(ctx->r4)));
}

void quarn_house_rules(uint8_t* rdram) {
    hooks().calls.push_back("house rules");
    if (hooks().house_rules)
        hooks().house_rules(rdram);
}
}
