// The call-site macros every game function that calls other game code or
// blocks is written with. docs/resumable-game-code.md shows them at work.
//
// A resumable function opens its body with QUARN_RESUMABLE and then makes
// each recorded call in one line:
//
//   extern "C" void func_80001500(uint8_t* rdram, dideve_context* ctx) {
//       QUARN_RESUMABLE(func_80001500, 0x80001500) {
//           ...
//           QUARN_CALL(load_segment, func_80004970);
//           ...
//       }
//   }
//
// The body is one switch: a normal entry starts at its top, a resumed entry
// jumps to the case label of its recorded site. A site's label sits right at
// its call, so the compiler refuses any host local with an initialiser that is
// still in scope at a later call ("jump to case label crosses
// initialization"): such a value would be lost across a resume and belongs in
// the function's frame on the console stack.
//
// Site labels are names local to the function; their numbers come from the
// site registry through the site tables the program links
// (<resumable/site_keys.hpp>).
#pragma once

#include <resumable/site_keys.hpp>
#include <resumable/site_stack.hpp>

// Opens the function's resumable body; `function` is its symbol, `vram` its
// console address. Expects the usual parameter names `rdram` and `ctx`.
#define QUARN_RESUMABLE(function, vram)                                            \
    SiteStack* const quarn_site_stack = ::resumable::current_site_stack();         \
    constexpr uint32_t quarn_function_key = ::resumable::site_name_key(#function); \
    switch (::resumable::site_entry(quarn_site_stack, ctx, (vram), &function))     \
    case 0:

// The number of the site `label` of the function opened above, and its case.
#define QUARN_SITE_NUMBER(label) ::resumable::site_number<::resumable::site_key(quarn_function_key, #label)>()
#define QUARN_SITE_CASE(label) case ::resumable::site_name_key(#label)

// A call of another game function. Resuming, the callee is called again and
// replays its own part of the chain.
#define QUARN_CALL(label, callee)                                          \
    ::resumable::site_push(quarn_site_stack, QUARN_SITE_NUMBER(label), 0); \
    if (false) {                                                           \
        QUARN_SITE_CASE(label) :;                                          \
    }                                                                      \
    callee(rdram, ctx);                                                    \
    ::resumable::site_pop(quarn_site_stack)

// A call through a console address (a function pointer read from console
// RAM); the target is recorded so that a resume finds the same function.
#define QUARN_CALL_INDIRECT(label, target)                                                                             \
    ::resumable::call_indirect(quarn_site_stack, QUARN_SITE_NUMBER(label), static_cast<uint32_t>(target), rdram, ctx); \
    if (false) {                                                                                                       \
        QUARN_SITE_CASE(label) : ::resumable::call_indirect_again(quarn_site_stack, rdram, ctx);                       \
    }                                                                                                                  \
    ::resumable::site_pop(quarn_site_stack)

// A runtime call that can block or hand the processor on (a message receive
// or send, a thread start). Resuming, the replay ends here and the call is
// made again with the registers of the restored context as arguments, so the
// thread waits again on the restored queue; a call that had taken effect
// before the thread was parked (its entry says so) is not made again.
#define QUARN_BLOCK(label, runtime_function)                               \
    ::resumable::site_push(quarn_site_stack, QUARN_SITE_NUMBER(label), 0); \
    if (false) {                                                           \
        QUARN_SITE_CASE(label) : quarn_site_stack->resuming = 0;           \
    }                                                                      \
    if (!::resumable::site_call_was_done(quarn_site_stack, ctx))           \
        runtime_function(rdram, ctx);                                      \
    ::resumable::site_pop(quarn_site_stack)

// The call that parks a game process. Resuming, the replay ends here and the
// process goes on as if it had just been woken: the call is not made again.
#define QUARN_PARK(label, runtime_function)                                \
    ::resumable::site_push(quarn_site_stack, QUARN_SITE_NUMBER(label), 0); \
    runtime_function(rdram, ctx);                                          \
    if (false) {                                                           \
        QUARN_SITE_CASE(label) : quarn_site_stack->resuming = 0;           \
    }                                                                      \
    ::resumable::site_pop(quarn_site_stack)

// Declares, for the site registry, a call that native code (a product hook)
// makes on behalf of game function `function`; the hook finds its row at run
// time with quarn_ss_site. Expands to nothing.
#define QUARN_NATIVE_SITE(function, vram, label) static_assert(true)
