// The two image arenas between the boot data and the main segment: which
// layout splits the region, and applying it.
#include "arenas.hpp"

using namespace boot;

namespace {

struct ArenaLayout {
    uint32_t a_memory;
    uint32_t a_size;
    uint32_t b_memory;
    uint32_t b_size;
};

// Layout 1 serves the boot and the front end, 3 the match; 2 is asked for
// by no caller. Each covers the 0x10A400 bytes up to the main segment.
constexpr ArenaLayout layouts[] = {
    {arena_a_memory, arena_a_size, arena_b_memory, arena_b_size},
    {arena_a_memory, 0xC800, 0x8014B300, 0xFDC00},
    {arena_a_memory, 0xCBC00, 0x8020A700, 0x3E800},
};

} // namespace

// Applies the requested layout. The same layout again only empties arena A;
// a new one creates both arenas (B first, except for the match's layout).
extern "C" void func_8001410C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t requested = word(rdram, requested_arena_layout);
    if (requested < 1 || requested > 3)
        return;
    const ArenaLayout& layout = layouts[requested - 1];
    if (requested == word(rdram, applied_arena_layout)) {
        create_arena(rdram, ctx, layout.a_memory, layout.a_size, arena_a_heap);
        return;
    }
    if (requested == 3) {
        create_arena(rdram, ctx, layout.a_memory, layout.a_size, arena_a_heap);
        create_arena(rdram, ctx, layout.b_memory, layout.b_size, arena_b_heap);
    } else {
        create_arena(rdram, ctx, layout.b_memory, layout.b_size, arena_b_heap);
        create_arena(rdram, ctx, layout.a_memory, layout.a_size, arena_a_heap);
    }
    word(rdram, applied_arena_layout) = requested;
}

extern "C" void func_80014714(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, arena_reset_word) = 0;
    func_8001410C(rdram, ctx);
}

extern "C" void func_800146E8(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }

extern "C" void func_80014734(uint8_t*, dideve_context*) {}
