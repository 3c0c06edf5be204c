// The calling convention shared by translated game code, console-OS shims,
// product hooks and mod code: one register file and one view of console RAM.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

// One floating-point register. The low half holds a single or a 32-bit
// integer; the high half is what an odd single register aliases while the
// status register's FR bit is clear.
union dideve_fpr {
    double d;
    uint64_t u64;
    struct {
        union {
            float fl;
            uint32_t u32l;
        };
        uint32_t u32h;
    };
};

// The MIPS register file. Native mod libraries and the live translator
// address these fields directly, so the layout is fixed: no gaps, 544 bytes.
struct dideve_context {
    uint64_t r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22,
        r23, r24, r25, r26, r27, r28, r29, r30, r31;
    dideve_fpr f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
        f23, f24, f25, f26, f27, f28, f29, f30, f31;
    uint64_t hi, lo;
    uint32_t* f_odd;
    uint32_t status_reg;
    uint8_t fr_mode_flag;
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

static_assert(sizeof(dideve_context) == 544, "the register file layout is part of the mod interface");
static_assert(offsetof(dideve_context, f0) == 256);
static_assert(offsetof(dideve_context, hi) == 512);
static_assert(offsetof(dideve_context, f_odd) == 528);
static_assert(offsetof(dideve_context, status_reg) == 536);
static_assert(offsetof(dideve_context, fr_mode_flag) == 540);

// Every translated function, console-OS shim (`*_dideve`), product hook
// (`quarn_*`) and plain runtime export has this shape.
using dideve_func_t = void(uint8_t* rdram, dideve_context* ctx);

namespace dideve::memory {

// Console RAM starts at the cached segment's base.
inline constexpr uint32_t console_base = 0x80000000u;
// What the game sees as installed memory, and the first address past it.
inline constexpr uint32_t console_memory_size = 0x800000u;
inline constexpr uint32_t console_end = console_base + console_memory_size;
// What is readable and writable of the 4 GiB reservation.
inline constexpr uint64_t writable_size = 0x20000000u;
inline constexpr uint64_t reserved_size = 0x100000000ull;

// Host offset of console address `address` (a 32-bit console address, or a
// sign-extended register value: only the low 32 bits count).
constexpr uint32_t host_offset(uint64_t address) { return static_cast<uint32_t>(address) - console_base; }

// Console memory is big-endian, held as 32-bit words in host order: words
// sit at their offset, halfwords at offset ^ 2, bytes at offset ^ 3.
inline uint32_t& word(uint8_t* rdram, uint64_t address) {
    return *reinterpret_cast<uint32_t*>(rdram + host_offset(address));
}
inline uint16_t& half(uint8_t* rdram, uint64_t address) {
    return *reinterpret_cast<uint16_t*>(rdram + (host_offset(address) ^ 2u));
}
inline uint8_t& byte(uint8_t* rdram, uint64_t address) { return rdram[host_offset(address) ^ 3u]; }
inline float& single(uint8_t* rdram, uint64_t address) {
    return *reinterpret_cast<float*>(rdram + host_offset(address));
}
// A doubleword is two words: the high one at `address`, the low one after it.
inline uint64_t read_double_word(uint8_t* rdram, uint64_t address) {
    return (static_cast<uint64_t>(word(rdram, address)) << 32) | word(rdram, address + 4);
}
inline void write_double_word(uint8_t* rdram, uint64_t address, uint64_t value) {
    word(rdram, address) = static_cast<uint32_t>(value >> 32);
    word(rdram, address + 4) = static_cast<uint32_t>(value);
}

} // namespace dideve::memory

namespace dideve {

// Registers hold 32-bit values sign-extended to 64 bits.
constexpr uint64_t sign_extend(uint32_t value) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)));
}

// Points `f_odd` where odd single registers live while FR is clear: the
// upper half of f0, so odd register 2k+1 is the upper half of register 2k.
inline void set_fr_clear_position(dideve_context& ctx) { ctx.f_odd = &ctx.f0.u32h; }

} // namespace dideve
