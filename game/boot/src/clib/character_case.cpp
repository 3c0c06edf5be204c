// Case conversion of characters and strings.
#include "character_classes.hpp"

using namespace boot;

// a0 character; v0 (and a0) = it upper-cased.
extern "C" void func_800274A0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t result = clib::to_upper(rdram, low(ctx->r4));
    ctx->r4 = sign_extend(result);
    set_result(ctx, result);
}

// a0 character; v0 (and a0) = it lower-cased.
extern "C" void func_80027470(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t result = clib::to_lower(rdram, low(ctx->r4));
    ctx->r4 = sign_extend(result);
    set_result(ctx, result);
}

// a0 string: upper-cases it in place, each byte read as a signed value;
// v0 = the string. The file system's name search relies on it: the ROM's
// file table holds its names in upper case.
extern "C" void func_80027090(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t string = low(ctx->r4);
    for (uint32_t at = string; byte(rdram, at) != 0; ++at) {
        const auto character = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte(rdram, at))));
        byte(rdram, at) = static_cast<uint8_t>(clib::to_upper(rdram, character));
    }
    set_result(ctx, string);
}
