// strcmp and strncmp as the console's library does them: bytes until
// string A is word-aligned, then whole big-endian words. Callers use only the
// sign; a word difference is the difference of the words, not of the bytes.
#include "clib.hpp"

namespace {

using namespace boot;

struct Comparison {
    bool decided;
    int32_t result;
};

Comparison compare_bytes(uint8_t* rdram, uint32_t a, uint32_t b) {
    const int32_t byte_a = byte(rdram, a);
    const int32_t byte_b = byte(rdram, b);
    if (byte_a != byte_b || byte_a == 0)
        return {true, byte_a - byte_b};
    return {false, 0};
}

bool has_zero_byte(uint32_t value) {
    return (value & 0xFF000000u) == 0 || (value & 0x00FF0000u) == 0 || (value & 0x0000FF00u) == 0 ||
           (value & 0x000000FFu) == 0;
}

Comparison compare_words(uint8_t* rdram, uint32_t a, uint32_t b) {
    const uint32_t word_a = word(rdram, a);
    const uint32_t word_b = word(rdram, b);
    if (word_a == word_b)
        return {has_zero_byte(word_a), 0};
    // Past string A's terminator only the bytes up to it count.
    uint32_t mask = 0xFFFFFFFFu;
    if ((word_a & 0xFF000000u) == 0)
        mask = 0xFF000000u;
    else if ((word_a & 0x00FF0000u) == 0)
        mask = 0xFFFF0000u;
    else if ((word_a & 0x0000FF00u) == 0)
        mask = 0xFFFFFF00u;
    return {true, static_cast<int32_t>((word_a & mask) - (word_b & mask))};
}

// Compares at most `limit` bytes (no limit when `limited` is false).
int32_t compare_strings(uint8_t* rdram, uint32_t a, uint32_t b, bool limited, uint32_t limit) {
    auto exhausted = [&] { return limited && limit == 0; };
    if (((a ^ b) & 3) != 0) {
        for (; !exhausted(); ++a, ++b, --limit) {
            const Comparison step = compare_bytes(rdram, a, b);
            if (step.decided)
                return step.result;
        }
        return 0;
    }
    for (; (a & 3) != 0; ++a, ++b, --limit) {
        if (exhausted())
            return 0;
        const Comparison step = compare_bytes(rdram, a, b);
        if (step.decided)
            return step.result;
    }
    for (; !limited || limit >= 4; a += 4, b += 4, limit -= 4) {
        const Comparison step = compare_words(rdram, a, b);
        if (step.decided)
            return step.result;
    }
    for (; !exhausted(); ++a, ++b, --limit) {
        const Comparison step = compare_bytes(rdram, a, b);
        if (step.decided)
            return step.result;
    }
    return 0;
}

} // namespace

// a0 string A, a1 string B; v0 < 0, 0 or > 0.
extern "C" void func_80026E20(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(compare_strings(rdram, low(ctx->r4), low(ctx->r5), false, 0)));
}

// a0 string A, a1 string B, a2 limit; v0 < 0, 0 or > 0.
extern "C" void func_800270F0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(compare_strings(rdram, low(ctx->r4), low(ctx->r5), true, low(ctx->r6))));
}
