// Memory block routines: clear, copy, move, compare, fill and exchange.
#include "clib.hpp"

void boot::clib::move_bytes(uint8_t* rdram, uint32_t source, uint32_t destination, uint32_t count) {
    if (count == 0 || source == destination)
        return;
    if (destination < source || destination >= source + count) {
        copy_bytes(rdram, destination, source, count);
        return;
    }
    for (uint32_t i = count; i > 0; --i)
        byte(rdram, destination + i - 1) = byte(rdram, source + i - 1);
}

bool boot::clib::blocks_differ(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (byte(rdram, a + i) != byte(rdram, b + i))
            return true;
    }
    return false;
}

namespace {

using namespace boot;

void fill(uint8_t* rdram, uint32_t destination, uint32_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        byte(rdram, destination + i) = static_cast<uint8_t>(value);
}

} // namespace

// a0 address, a1 count.
extern "C" void _bzero(uint8_t* rdram, dideve_context* ctx) { clear_bytes(rdram, low(ctx->r4), low(ctx->r5)); }

// a0 destination, a1 source, a2 count; v0 = destination. With the
// destination one byte above the source the first byte repeats.
extern "C" void memcpy_dideve(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
    set_result(ctx, low(ctx->r4));
}

// a0 source, a1 destination, a2 count; v0 = destination.
extern "C" void _bcopy(uint8_t* rdram, dideve_context* ctx) {
    clib::move_bytes(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
    set_result(ctx, low(ctx->r5));
}

// a0 block A, a1 block B, a2 count; v0 = 0 when equal, else 1.
extern "C" void _bcmp(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, clib::blocks_differ(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6)) ? 1 : 0);
}

// a0 destination, a1 value, a2 count; v0 = destination.
extern "C" void func_800268B0(uint8_t* rdram, dideve_context* ctx) {
    fill(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
    set_result(ctx, low(ctx->r4));
}

// a0 destination, a1 count, a2 value; v0 = destination.
extern "C" void func_80026950(uint8_t* rdram, dideve_context* ctx) {
    fill(rdram, low(ctx->r4), low(ctx->r6), low(ctx->r5));
    set_result(ctx, low(ctx->r4));
}

// a0 count, a1 block P, a2 block Q: exchanges them byte by byte.
extern "C" void func_80026980(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t p = low(ctx->r5);
    const uint32_t q = low(ctx->r6);
    for (uint32_t i = 0; i < low(ctx->r4); ++i) {
        const uint8_t kept = byte(rdram, p + i);
        byte(rdram, p + i) = byte(rdram, q + i);
        byte(rdram, q + i) = kept;
    }
}
