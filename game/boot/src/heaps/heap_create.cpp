// Heap creation and the heap record's settings.
#include "../boot_code.hpp"
#include "heap_layout.hpp"

using namespace boot;

namespace {

// One free block over the whole heap: the record takes the first 32 bytes and
// the block header the next 32, so the user space is the size less 64.
void create_heap(uint8_t* rdram, uint32_t memory, uint32_t size, uint32_t granule, uint32_t remainder) {
    // With size 0x1000 the header lies at memory + 0x20, user data starts at memory + 0x40 and
    // 0xFC0 bytes remain. The subtraction is unsigned, so size must be at least 64: 32 would wrap
    // to 0xFFFFFFE0.
    const uint32_t block = memory + heap::record_size;
    word(rdram, block + heap::guard_front) = heap::front_guard_value;
    // Zero links on both sides make this block the first and last of its list.
    word(rdram, block + heap::previous) = 0;
    word(rdram, block + heap::next) = 0;
    word(rdram, block + heap::guard_middle) = heap::middle_guard_value;
    word(rdram, block + heap::size) = size - 64;
    word(rdram, block + heap::zero_0) = 0;
    word(rdram, block + heap::zero_1) = 0;
    word(rdram, block + heap::guard_back) = heap::back_guard_value;
    // The heap check and the free routine add this to the record's address for their upper bound.
    word(rdram, memory + heap::capacity) = size - 64;
    word(rdram, memory + heap::free_head) = block;
    word(rdram, memory + heap::allocated_head) = 0;
    word(rdram, memory + heap::error_routine) = heap::default_error_routine;
    word(rdram, memory + heap::granule) = granule;
    word(rdram, memory + heap::minimum_remainder) = remainder;
    word(rdram, memory + 0x18) = 0;
    word(rdram, memory + 0x1C) = 0;
}

void create_main_heap(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t memory = low(ctx->r4);
    create_heap(rdram, memory, low(ctx->r5), 16, 16);
    // Entry points that take no heap argument read the record's address from this word, so it must
    // be set before they run.
    word(rdram, main_heap) = memory;
    set_result(ctx, memory);
}

} // namespace

// Takes granule and minimum remainder from a2 and a3, and leaves the main heap's word alone.
extern "C" void func_80002390(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t memory = low(ctx->r4);
    create_heap(rdram, memory, low(ctx->r5), low(ctx->r6), low(ctx->r7));
    set_result(ctx, memory);
}

extern "C" void func_80002424(uint8_t* rdram, dideve_context* ctx) { create_main_heap(rdram, ctx); }

extern "C" void heap_init(uint8_t* rdram, dideve_context* ctx) { create_main_heap(rdram, ctx); }

// a0 is the new error routine, a1 the heap; a null heap is ignored.
extern "C" void func_80002560(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t heap_record = low(ctx->r5);
    if (heap_record == 0)
        return;
    word(rdram, heap_record + heap::error_routine) = low(ctx->r4);
}

extern "C" void func_80002570(uint8_t*, dideve_context*) {}

extern "C" void func_80002578(uint8_t*, dideve_context*) {}
