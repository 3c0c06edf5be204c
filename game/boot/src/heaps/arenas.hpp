// Creating one of the game's arenas: a heap of granule 16 and remainder 16
// whose record address goes to a boot word.
#pragma once

#include "../boot_code.hpp"

namespace boot {

inline void create_arena(uint8_t* rdram, dideve_context* ctx, uint32_t memory, uint32_t size, uint32_t heap_word) {
    constexpr uint32_t arena_granule = 16;
    constexpr uint32_t arena_remainder = 16;
    set_arguments(ctx, memory, size, arena_granule, arena_remainder);
    func_80002390(rdram, ctx);
    word(rdram, heap_word) = low(ctx->r2);
}

} // namespace boot
