#include <resumable/threads.hpp>

#include <divederirid/threads.hpp>

void resumable::site_mark_call_done(SiteStack* stack) {
    if (stack->depth == 0 || stack->depth > site_stack_capacity)
        return;
    SiteEntry& top = stack->entries[stack->depth - 1];
    const bool runtime_call = top.site >= 1 && top.site <= ss_site_count && ss_site_vrams[top.site][2] == 0;
    if (runtime_call && top.target == 0)
        top.target = site_call_done;
}

namespace {

void mark_call_done() { resumable::site_mark_call_done(resumable::current_site_stack()); }

} // namespace

// Every console thread of the game passes here first; from then on each
// runtime call it records notes when it has taken effect.
extern "C" void quarn_thread_created(uint8_t* rdram, dideve_context* ctx) {
    divederirid::set_call_effect_hook(mark_call_done);
    dideve_func_t* outermost = resumable::register_thread(rdram, ctx, divederirid::this_thread());
    if (outermost == nullptr)
        return;
    outermost(rdram, ctx);
    // The resumed chain has returned from its outermost function; the entry
    // function must not run after it.
    throw divederirid::thread_terminated();
}
