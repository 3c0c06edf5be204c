// The per-thread call-site stack that lets a save state bring a console
// thread back into the middle of its call chain. Host stacks cannot be
// copied, so every game function records the calls it makes here; a resumed
// thread re-enters its outermost function and each function skips straight to
// its recorded call until the innermost one carries on where the thread was
// parked.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

// One recorded call. Read as a little-endian 64-bit word an entry is
// target << 32 | site, which is how snapshots store it.
struct SiteEntry {
    uint32_t site;   // row of ss_site_vrams
    uint32_t target; // callee's console address when the row names none, else 0
};

inline constexpr uint32_t site_stack_capacity = 64;

// The target of a runtime call's entry once the call has taken effect (a
// message sent or received, a thread started, a priority changed): the
// thread may be parked before the call returns, and a resume must not make
// the call again. No game function lies at this address.
inline constexpr uint32_t site_call_done = 1;

struct SiteStack {
    uint32_t depth;    // calls recorded, including those beyond the kept entries
    uint32_t cursor;   // next entry to replay while resuming
    uint32_t resuming; // non-zero while the thread replays its recorded chain
    uint32_t overflow; // pushes that found every entry in use; never lowered by a pop
    SiteEntry entries[site_stack_capacity];
};

static_assert(sizeof(SiteEntry) == 8);
static_assert(sizeof(SiteStack) == 16 + 64 * 8);

// The game's code is linked into the executable, never loaded later, so the
// cheapest thread-local model holds; it keeps the push at a few instructions.
// Local-exec, not initial-exec: GCC tests an initial-exec address for null
// (as the sanitizers' checks do) with the flags of its `add` of the GOT slot,
// and the linker relaxes that add into a `lea` that sets no flags, so the test
// would read stale flags. A local-exec address is final when compiled.
#if defined(__GNUC__)
extern thread_local constinit SiteStack ss_tls_stack __attribute__((tls_model("local-exec")));
#else
extern thread_local constinit SiteStack ss_tls_stack;
#endif

extern "C" {

SiteStack* ss_current_stack();

// Ends the process: a resume that cannot continue has no way back.
[[noreturn]] void ss_resume_fail(dideve_context* ctx, uint32_t function_vram, uint32_t site);

// The row whose function and call-instruction columns equal the arguments,
// or 0. Native hooks that call game code back record their call with it.
uint32_t quarn_ss_site(uint32_t function_vram, uint32_t call_vram);

// Generated from the game sources (tools/sitegen): row 0 is empty, rows 1 to
// ss_site_count are the call sites.
extern const uint32_t ss_site_vrams[][3];
extern dideve_func_t* const ss_site_func[];
// Each site's label key (<resumable/site_keys.hpp>), the case its function
// resumes at; 0 for the rows native code records.
extern const uint32_t ss_site_labels[];
extern const uint32_t ss_site_count;
// Changes whenever the tables change, so a save state made by a build with
// other site numbers is refused.
extern const uint64_t ss_build_tag;
}

namespace resumable {

// What ss_current_stack returns, without the call.
inline SiteStack* current_site_stack() { return &ss_tls_stack; }

inline void site_push(SiteStack* stack, uint32_t site, uint32_t target) {
    if (stack->depth < site_stack_capacity)
        stack->entries[stack->depth] = {site, target};
    else
        ++stack->overflow;
    ++stack->depth;
}

inline void site_pop(SiteStack* stack) { --stack->depth; }

// Marks the runtime call of the entry on top, when its row names no callee,
// as having taken effect; the runtime calls it through its hook.
void site_mark_call_done(SiteStack* stack);

// Whether the runtime call of the entry on top took effect before its thread
// was parked; a resumed thread then goes on after it with the call's result
// of success in v0. Always false on a normal entry, whose fresh entry is
// unmarked.
inline bool site_call_was_done(SiteStack* stack, dideve_context* ctx) {
    if (stack->depth == 0 || stack->depth > site_stack_capacity ||
        stack->entries[stack->depth - 1].target != site_call_done)
        return false;
    ctx->r2 = 0;
    return true;
}

// Entry of a resumable function while its thread replays: takes the next
// recorded entry, whose site must be one of `function`'s, and returns the
// site's label key.
uint32_t site_resume_take(SiteStack* stack, dideve_context* ctx, uint32_t function_vram, dideve_func_t* function);

// Where a resumable function continues: 0 (its first line) on a normal
// entry, the recorded site's label key while resuming.
inline uint32_t site_entry(SiteStack* stack, dideve_context* ctx, uint32_t function_vram, dideve_func_t* function) {
    if (stack->resuming == 0) [[likely]]
        return 0;
    return site_resume_take(stack, ctx, function_vram, function);
}

// The number of `function`'s site `label` in the linked tables, or 0: what
// a test compares a recorded entry with.
uint32_t site_number_of(dideve_func_t* function, const char* label);

// Normal path of an indirect call: records the target, then calls the game
// function at that console address.
void call_indirect(SiteStack* stack, uint32_t site, uint32_t target, uint8_t* rdram, dideve_context* ctx);

// Replays an indirect call whose entry was just taken: the next entry's
// function when there is one, else the function at the recorded target.
void call_indirect_again(SiteStack* stack, uint8_t* rdram, dideve_context* ctx);

} // namespace resumable
