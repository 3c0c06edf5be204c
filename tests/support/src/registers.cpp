/*
 * Prepares register contexts for tests that call functions directly: every call context starts
 * from make_context, then takes up to four arguments in list order from r4 on and a stack pointer
 * in r29.
 */
#include <velmor_test/registers.hpp>

#include <stdexcept>

dideve_context velmor_test::make_context() {
    dideve_context ctx{};
    dideve::set_fr_clear_position(ctx);
    return ctx;
}

dideve_context velmor_test::make_call_context(std::initializer_list<uint32_t> arguments, uint32_t stack_pointer) {
    if (arguments.size() > 4) {
        throw std::invalid_argument("only a0-a3 carry arguments in registers");
    }
    dideve_context ctx = make_context();
    uint64_t* argument_registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
    size_t i = 0;
    for (uint32_t argument : arguments) {
        *argument_registers[i++] = dideve::sign_extend(argument);
    }
    ctx.r29 = dideve::sign_extend(stack_pointer);
    return ctx;
}
