// Rings of per-frame matrices: each ring hands out its slots in turn and
// starts again after the last. The ring number is not checked; callers pass
// only rings that lie inside their pool.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

void next_slot(uint8_t* rdram, dideve_context* ctx, uint32_t pool, uint32_t counters, uint32_t slots) {
    const uint32_t ring = low(ctx->r4);
    uint32_t& counter = word(rdram, counters + 4 * ring);
    const uint32_t slot = counter;
    counter = slot + 1 == slots ? 0 : slot + 1;
    set_result(ctx, pool + slots * fixed_matrix_size * ring + fixed_matrix_size * slot);
}

} // namespace

// a0 ring: v0 its next 64-byte slot in pool A (84 slots a ring).
extern "C" void func_80273754(uint8_t* rdram, dideve_context* ctx) {
    next_slot(rdram, ctx, ring_pool_a, ring_counters_a, ring_slots_a);
}

// a0 ring: v0 its next slot in pool B (48 slots a ring).
extern "C" void func_8027382C(uint8_t* rdram, dideve_context* ctx) {
    next_slot(rdram, ctx, ring_pool_b, ring_counters_b, ring_slots_b);
}
