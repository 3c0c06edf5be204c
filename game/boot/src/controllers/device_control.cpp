// The device-control entry through which game code asks for the input
// words: a device number picks the handler, which answers the command by
// writing the word at the argument.
#include "../boot_code.hpp"

using namespace boot;

namespace {

constexpr uint32_t device_system = 3;
constexpr uint32_t device_input = 4;
constexpr uint32_t device_spare = 5;

constexpr uint32_t store_value = 0x6300;
constexpr uint32_t clear_word = 0x6301;

constexpr uint32_t input_first = 0x6900;
constexpr uint32_t input_last = 0x6911;
constexpr uint32_t input_summary = 0x6901;
constexpr uint32_t input_players_01 = 0x6902;
constexpr uint32_t input_players_23 = 0x6903;

constexpr uint32_t spare_first = 0x7400;
constexpr uint32_t spare_last = 0x740B;

// Commands of device 4 whose jump-table entry writes nothing.
bool leaves_word(uint32_t command) {
    return command == 0x6906 || command == 0x6908 || command == 0x690B || command == 0x690F || command == 0x6911;
}

} // namespace

// a0 device, a1 command, a2 argument → 0.
extern "C" void func_80001770(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t device = low(ctx->r4);
    set_arguments(ctx, low(ctx->r5), low(ctx->r6));
    if (device == device_system)
        func_800017E8(rdram, ctx);
    else if (device == device_input)
        func_8000181C(rdram, ctx);
    else if (device == device_spare)
        func_800018A8(rdram, ctx);
    set_result(ctx, 0);
}

// a0 command, a1 argument.
extern "C" void func_800017E8(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r4) == store_value)
        word(rdram, device_value) = low(ctx->r5);
    else if (low(ctx->r4) == clear_word)
        word(rdram, low(ctx->r5)) = 0;
}

// a0 command, a1 address of the word that receives the answer.
extern "C" void func_8000181C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t command = low(ctx->r4);
    const uint32_t out = low(ctx->r5);
    if (command < input_first || command > input_last || leaves_word(command))
        return;
    if (command == input_summary)
        func_80000EA8(rdram, ctx);
    else if (command == input_players_01)
        func_80000D6C(rdram, ctx);
    else if (command == input_players_23)
        func_80000E08(rdram, ctx);
    else
        set_result(ctx, 0);
    word(rdram, out) = low(ctx->r2);
}

// a0 command, a1 argument: the commands with bits 2-3 = 01 clear the word.
extern "C" void func_800018A8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t command = low(ctx->r4);
    if (command < spare_first || command > spare_last || ((command >> 2) & 3) != 1)
        return;
    word(rdram, low(ctx->r5)) = 0;
}
