// The audio heap: a bump allocator that never frees, the music library's
// allocation from the audio heap, its byte fill and the library's copy.
#include "audio_code.hpp"
#include "records.hpp"

using namespace boot;
using namespace boot::audio;

uint32_t boot::audio::heap_allocate(uint8_t* rdram, uint32_t heap_record, uint32_t count, uint32_t size) {
    const uint32_t bytes = (count * size + 15) & ~15u;
    const uint32_t current = word(rdram, heap_record + heap_record::current);
    const uint32_t end = word(rdram, heap_record + heap_record::base) + word(rdram, heap_record + heap_record::length);
    if (current + bytes > end)
        return 0;
    word(rdram, heap_record + heap_record::current) = current + bytes;
    return current;
}

uint32_t boot::audio::music_allocate(uint8_t* rdram, uint32_t size) {
    return heap_allocate(rdram, audio_heap, 1, size);
}

// a0 heap, a1 base, a2 length. A base off a 16-byte boundary is raised to
// the next one; the length stays as given.
extern "C" void alHeapInit(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t heap = low(ctx->r4);
    uint32_t base = low(ctx->r5);
    if ((base & 15) != 0)
        base = base + 16 - (base & 15);
    word(rdram, heap + heap_record::base) = base;
    word(rdram, heap + heap_record::current) = base;
    word(rdram, heap + heap_record::length) = low(ctx->r6);
    word(rdram, heap + heap_record::count) = 0;
}

// a2 heap, a3 count, sp+16 element size (a0 and a1 are not read).
extern "C" void alHeapDBAlloc(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, heap_allocate(rdram, low(ctx->r6), low(ctx->r7), incoming_argument(rdram, ctx, fifth_argument)));
}

// a0 byte count.
extern "C" void __MusIntMemMalloc(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, music_allocate(rdram, low(ctx->r4)));
}

// a0 address, a1 byte value, a2 count; v0 = -1.
extern "C" void func_8000B440(uint8_t* rdram, dideve_context* ctx) {
    fill_bytes(rdram, low(ctx->r4), static_cast<uint8_t>(ctx->r5), low(ctx->r6));
    set_result(ctx, 0xFFFFFFFF);
}

// a0 source, a1 destination, a2 count; a count of 0 or less copies nothing.
extern "C" void alCopy(uint8_t* rdram, dideve_context* ctx) {
    const int32_t count = as_signed(low(ctx->r6));
    copy_bytes(rdram, low(ctx->r5), low(ctx->r4), count > 0 ? static_cast<uint32_t>(count) : 0);
}
