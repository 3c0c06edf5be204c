// What every translated function of the main segment uses: the console-RAM
// accessors, the segment's names, its neighbours and the register-file
// helpers.
#pragma once

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <boot/register_file.hpp>

#include <dideve/contract.hpp>
#include <divederirid/context.hpp>

#include <bit>
#include <cstdint>

namespace main_segment {

using boot::close_frame;
using boot::frame_word;
using boot::low;
using boot::open_frame;
using boot::set_arguments;
using boot::set_result;
using dideve::sign_extend;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

// Words compare as the console's signed instructions do; the arithmetic
// itself stays on unsigned words, which wrap as the console's do.
inline int32_t as_signed(uint32_t value) { return static_cast<int32_t>(value); }
inline int32_t signed_half(uint8_t* rdram, uint32_t address) { return static_cast<int16_t>(half(rdram, address)); }

inline uint32_t float_bits(float value) { return std::bit_cast<uint32_t>(value); }

// Truncation to a word as the console's conversion does it: a value out of
// range (or not a number) gives 0x7FFFFFFF.
inline int32_t truncate_to_word(float value) {
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return 0x7FFFFFFF;
    return static_cast<int32_t>(value);
}
inline float bits_float(uint32_t bits) { return std::bit_cast<float>(bits); }

// Masked owner selection: (value AND mask) = id.
inline bool selected(uint32_t value, uint32_t id, uint32_t mask) { return (value & mask) == id; }

// A word the caller left at sp + offset (stack arguments from sp+0x10), read
// before this function lowers sp.
inline uint32_t stack_argument(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, low(ctx->r29) + offset);
}

// Callee-saved registers kept in the frame across the calls a function makes.
inline void keep_register(uint8_t* rdram, dideve_context* ctx, uint32_t offset, uint64_t value) {
    frame_word(rdram, ctx, offset) = low(value);
}
inline uint64_t kept_register(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return sign_extend(frame_word(rdram, ctx, offset));
}

inline uint32_t s0(dideve_context* ctx) { return low(ctx->r16); }
inline uint32_t s1(dideve_context* ctx) { return low(ctx->r17); }
inline uint32_t s2(dideve_context* ctx) { return low(ctx->r18); }
inline uint32_t s3(dideve_context* ctx) { return low(ctx->r19); }

// Copies `count` bytes of console memory, byte by byte as the console lays
// them out.
inline void copy_bytes(uint8_t* rdram, uint32_t destination, uint32_t source, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        byte(rdram, destination + i) = byte(rdram, source + i);
}

inline void clear_bytes(uint8_t* rdram, uint32_t destination, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        byte(rdram, destination + i) = 0;
}

// Where the console code stops its thread for good: the runtime keeps it
// parked, delivering events and letting others run.
inline void halt_for_good(uint8_t* rdram, dideve_context*) { pause_self(rdram); }

inline float single_at(uint8_t* rdram, uint32_t address) { return bits_float(word(rdram, address)); }
inline void set_single(uint8_t* rdram, uint32_t address, float value) { word(rdram, address) = float_bits(value); }
inline double double_at(uint8_t* rdram, uint32_t address) {
    return std::bit_cast<double>(dideve::memory::read_double_word(rdram, address));
}

// The debug print of a format from the game's data with up to three
// arguments.
inline void print_debug(uint8_t* rdram, dideve_context* ctx, uint32_t format, uint32_t a1 = 0, uint32_t a2 = 0,
                        uint32_t a3 = 0) {
    set_arguments(ctx, format, a1, a2, a3);
    quarn_debug_printf(rdram, ctx);
}

} // namespace main_segment
