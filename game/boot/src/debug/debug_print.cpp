// The game's debug print wrapper, called from every segment with the format
// in a1 and its arguments after it.
#include "../boot_code.hpp"

using namespace boot;

namespace {

// The print reads its arguments the console's way: slot 1 in a1, slots 2
// and 3 in a2 and a3, slot n from the word at sp + 4n. One word up the
// caller's argument area, slot n is the caller's slot n + 1.
constexpr uint32_t argument_area_shift = stack_slot(second_argument);

} // namespace

// a0 ignored, a1 format, a2 onwards the format's arguments. The console
// wrapper handed the print its first argument twice and then words of its own
// frame; here the print gets every argument in order.
extern "C" void func_800011F8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t caller_sp = low(ctx->r29);
    incoming_argument(rdram, ctx, second_argument) = low(ctx->r5);
    incoming_argument(rdram, ctx, third_argument) = low(ctx->r6);
    incoming_argument(rdram, ctx, fourth_argument) = low(ctx->r7);
    set_arguments(ctx, low(ctx->r5), low(ctx->r6), low(ctx->r7), incoming_argument(rdram, ctx, fifth_argument));
    ctx->r29 = sign_extend(caller_sp + argument_area_shift);
    quarn_debug_printf(rdram, ctx);
    ctx->r29 = sign_extend(caller_sp);
}
