/*
 * Counts the passes through a wait and, at the chosen one, copies RAM, registers and call-site
 * stack into one static record before throwing. resume_frozen writes that record back and calls
 * the function again, so a test sets freeze_at first and catches Abandoned before resuming.
 */
#include "frozen_wait.hpp"

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <cstring>

namespace resume_test {

Frozen& frozen() {
    static Frozen state;
    return state;
}

void frozen_wait(uint8_t* rdram, dideve_context* ctx) {
    SiteStack* stack = ss_current_stack();
    if (stack->resuming != 0) {
        // Reaching the wait again ends the replay; this pass is not counted.
        stack->resuming = 0;
        return;
    }
    Frozen& state = frozen();
    if (++state.waits != state.freeze_at)
        return;
    state.ram.assign(rdram, rdram + velmor_test::ConsoleRam::default_size);
    state.ctx = *ctx;
    state.stack = *stack;
    throw Abandoned{};
}

dideve_context call_context(const std::vector<uint32_t>& arguments, uint32_t stack_pointer) {
    dideve_context ctx = velmor_test::make_call_context({}, stack_pointer);
    uint64_t* registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
    // Only four registers are listed, so a fifth argument would run past the array.
    for (size_t i = 0; i < arguments.size(); ++i)
        *registers[i] = dideve::sign_extend(arguments[i]);
    ctx.r16 = 0x1111;
    ctx.r17 = 0x2222;
    ctx.r18 = 0x3333;
    ctx.r19 = 0x4444;
    return ctx;
}

dideve_context resume_frozen(uint8_t* rdram, dideve_func_t* function) {
    std::memcpy(rdram, frozen().ram.data(), frozen().ram.size());
    dideve_context resumed = frozen().ctx;
    dideve::set_fr_clear_position(resumed);
    SiteStack& stack = *ss_current_stack();
    stack = frozen().stack;
    stack.cursor = 0;
    stack.resuming = 1;
    function(rdram, &resumed);
    return resumed;
}

} // namespace resume_test
