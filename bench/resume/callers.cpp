/*
 * Two callers of func_80110000, one through a resumable call site and one directly.
 */
#include "bench_game.hpp"

#include <resumable/resumable.hpp>

extern "C" void func_80110100(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80110100, 0x80110100) { QUARN_CALL(add, func_80110000); }
}

extern "C" void func_80110200(uint8_t* rdram, dideve_context* ctx) { func_80110000(rdram, ctx); }
