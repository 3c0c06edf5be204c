/* What source text written by the source-text generator needs to compile as
   C: the names it uses, with the console's rules, as the live generator's
   code follows them (console memory in big-endian words, 32-bit results
   sign-extended, the console's results of division by zero, conversions in
   the current rounding mode, halfway cases of round to the even integer).
   The module's sections run at the addresses they were linked for. */
#ifndef GENERATED_CODE_H
#define GENERATED_CODE_H

#include "source_text_module.h"

#include <fenv.h>
#include <math.h>
#include <stddef.h>
#include <stdint.h>

typedef uint64_t gpr;

#define DIDEVE_FUNC

/* Console memory: a console address (sign-extended in a register) is an
   offset from 0x80000000; words in host order, halves and bytes at the
   address exclusive-or 2 and 3. */
static inline uint32_t console_offset(gpr a, gpr b) { return (uint32_t)(a + b) - 0x80000000u; }
#define MEM_W(a, b) (*(int32_t*)(rdram + console_offset((a), (b))))
#define MEM_WU(a, b) (*(uint32_t*)(rdram + console_offset((a), (b))))
#define MEM_H(a, b) (*(int16_t*)(rdram + (console_offset((a), (b)) ^ 2)))
#define MEM_HU(a, b) (*(uint16_t*)(rdram + (console_offset((a), (b)) ^ 2)))
#define MEM_B(a, b) (*(int8_t*)(rdram + (console_offset((a), (b)) ^ 3)))
#define MEM_BU(a, b) (*(uint8_t*)(rdram + (console_offset((a), (b)) ^ 3)))

static inline uint64_t load_doubleword(uint8_t* rdram, gpr a, gpr b) {
    return (uint64_t)MEM_WU(a, b) << 32 | MEM_WU(a, b + 4);
}
static inline void store_doubleword(uint8_t* rdram, uint64_t value, gpr a, gpr b) {
    MEM_WU(a, b) = (uint32_t)(value >> 32);
    MEM_WU(a, b + 4) = (uint32_t)value;
}
#define LD(a, b) load_doubleword(rdram, (a), (b))
#define SD(value, a, b) store_doubleword(rdram, (value), (a), (b))

static inline gpr sign_extend_word(uint64_t value) { return (gpr)(int64_t)(int32_t)(uint32_t)value; }

/* Unaligned accesses: the aligned unit holding the address, merged with the
   register through a mask. Left forms shift by 8k, right forms by
   8 (N - 1 - k), k being the address within the unit of N bytes. */
static inline gpr do_lwl(uint8_t* rdram, gpr initial, gpr a, gpr b) {
    const gpr address = a + b;
    const uint32_t shift = 8 * (address & 3);
    const gpr word = sign_extend_word(MEM_WU(address & ~(gpr)3, 0));
    const gpr mask = sign_extend_word(0xFFFFFFFFu << shift);
    return (initial & ~mask) | (sign_extend_word(word << shift) & mask);
}
static inline gpr do_lwr(uint8_t* rdram, gpr initial, gpr a, gpr b) {
    const gpr address = a + b;
    const uint32_t shift = 8 * (3 - (address & 3));
    const gpr word = sign_extend_word(MEM_WU(address & ~(gpr)3, 0));
    const gpr mask = sign_extend_word(0xFFFFFFFFu >> shift);
    return (initial & ~mask) | ((word >> shift) & mask);
}
static inline gpr do_ldl(uint8_t* rdram, gpr initial, gpr a, gpr b) {
    const gpr address = a + b;
    const uint32_t shift = 8 * (address & 7);
    const gpr mask = ~(gpr)0 << shift;
    return (initial & ~mask) | ((LD(address & ~(gpr)7, 0) << shift) & mask);
}
static inline gpr do_ldr(uint8_t* rdram, gpr initial, gpr a, gpr b) {
    const gpr address = a + b;
    const uint32_t shift = 8 * (7 - (address & 7));
    const gpr mask = ~(gpr)0 >> shift;
    return (initial & ~mask) | ((LD(address & ~(gpr)7, 0) >> shift) & mask);
}
static inline void do_swl(uint8_t* rdram, gpr a, gpr b, gpr value) {
    const gpr address = (a + b) & ~(gpr)3;
    const uint32_t shift = 8 * ((a + b) & 3);
    const uint32_t mask = 0xFFFFFFFFu >> shift;
    MEM_WU(address, 0) = (MEM_WU(address, 0) & ~mask) | ((uint32_t)(value >> shift) & mask);
}
static inline void do_swr(uint8_t* rdram, gpr a, gpr b, gpr value) {
    const gpr address = (a + b) & ~(gpr)3;
    const uint32_t shift = 8 * (3 - ((a + b) & 3));
    const uint32_t mask = 0xFFFFFFFFu << shift;
    MEM_WU(address, 0) = (MEM_WU(address, 0) & ~mask) | ((uint32_t)(value << shift) & mask);
}
static inline void do_sdl(uint8_t* rdram, gpr a, gpr b, gpr value) {
    const gpr address = (a + b) & ~(gpr)7;
    const uint32_t shift = 8 * ((a + b) & 7);
    const gpr mask = ~(gpr)0 >> shift;
    SD((LD(address, 0) & ~mask) | ((value >> shift) & mask), address, 0);
}
static inline void do_sdr(uint8_t* rdram, gpr a, gpr b, gpr value) {
    const gpr address = (a + b) & ~(gpr)7;
    const uint32_t shift = 8 * (7 - ((a + b) & 7));
    const gpr mask = ~(gpr)0 << shift;
    SD((LD(address, 0) & ~mask) | ((value << shift) & mask), address, 0);
}

/* Integers. */
#define S32(x) ((int32_t)(x))
#define U32(x) ((uint32_t)(x))
#define S64(x) ((int64_t)(x))
#define U64(x) ((uint64_t)(x))
#define SIGNED(x) ((int64_t)(x))
#define ADD32(a, b) (sign_extend_word((uint32_t)(a) + (uint32_t)(b)))
#define SUB32(a, b) (sign_extend_word((uint32_t)(a) - (uint32_t)(b)))

/* Division by zero leaves the dividend in hi and -1 in lo (1 for a negative
   signed dividend); the most negative value divided by -1 is itself. */
static inline void DIV(int32_t a, int32_t b, uint64_t* lo, uint64_t* hi) {
    if (b == 0) {
        *lo = a < 0 ? 1 : ~(uint64_t)0;
        *hi = sign_extend_word((uint32_t)a);
        return;
    }
    *lo = sign_extend_word((uint32_t)((int64_t)a / b));
    *hi = sign_extend_word((uint32_t)((int64_t)a % b));
}
static inline void DIVU(uint32_t a, uint32_t b, uint64_t* lo, uint64_t* hi) {
    *lo = b == 0 ? ~(uint64_t)0 : sign_extend_word(a / b);
    *hi = sign_extend_word(b == 0 ? a : a % b);
}
static inline void DDIV(int64_t a, int64_t b, uint64_t* lo, uint64_t* hi) {
    if (b == 0) {
        *lo = a < 0 ? 1 : ~(uint64_t)0;
        *hi = (uint64_t)a;
    } else if (a == INT64_MIN && b == -1) {
        *lo = (uint64_t)a;
        *hi = 0;
    } else {
        *lo = (uint64_t)(a / b);
        *hi = (uint64_t)(a % b);
    }
}
static inline void DDIVU(uint64_t a, uint64_t b, uint64_t* lo, uint64_t* hi) {
    *lo = b == 0 ? ~(uint64_t)0 : a / b;
    *hi = b == 0 ? a : a % b;
}
__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;
static inline void DMULT(int64_t a, int64_t b, uint64_t* lo, uint64_t* hi) {
    const int128 product = (int128)a * b;
    *lo = (uint64_t)product;
    *hi = (uint64_t)((uint128)product >> 64);
}
static inline void DMULTU(uint64_t a, uint64_t b, uint64_t* lo, uint64_t* hi) {
    const uint128 product = (uint128)a * b;
    *lo = (uint64_t)product;
    *hi = (uint64_t)(product >> 64);
}

/* Floats: arithmetic and conversions in the current rounding mode. */
#define MUL_S(a, b) ((a) * (b))
#define MUL_D(a, b) ((a) * (b))
#define DIV_S(a, b) ((a) / (b))
#define DIV_D(a, b) ((a) / (b))
#define CVT_S_W(x) ((float)(int32_t)(x))
#define CVT_D_W(x) ((double)(int32_t)(x))
#define CVT_S_L(x) ((float)(int64_t)(x))
#define CVT_D_L(x) ((double)(int64_t)(x))
#define CVT_D_S(x) ((double)(x))
#define CVT_S_D(x) ((float)(x))
#define CVT_W_S(x) ((int32_t)llrintf(x))
#define CVT_W_D(x) ((int32_t)llrint(x))
#define CVT_L_S(x) (llrintf(x))
#define CVT_L_D(x) (llrint(x))
#define TRUNC_W_S(x) ((int32_t)llrintf(truncf(x)))
#define TRUNC_W_D(x) ((int32_t)llrint(trunc(x)))
#define TRUNC_L_S(x) (llrintf(truncf(x)))
#define TRUNC_L_D(x) (llrint(trunc(x)))
#define ROUND_W_S(x) ((int32_t)llrintf((x)-remainderf((x), 1.0f)))
#define ROUND_W_D(x) ((int32_t)llrint((x)-remainder((x), 1.0)))
#define ROUND_L_S(x) (llrintf((x)-remainderf((x), 1.0f)))
#define ROUND_L_D(x) (llrint((x)-remainder((x), 1.0)))
#define CHECK_FR(ctx, reg)
#define NAN_CHECK(value)

/* The float control register holds only the rounding mode. */
static inline uint32_t get_cop1_cs(void) {
    switch (fegetround()) {
    case FE_TOWARDZERO:
        return 1;
    case FE_UPWARD:
        return 2;
    case FE_DOWNWARD:
        return 3;
    default:
        return 0;
    }
}
static inline void set_cop1_cs(gpr value) {
    static const int modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
    fesetround(modes[value & 3]);
}
#define cop0_status_read(ctx) source_cop0_status_read(ctx)
#define cop0_status_write(ctx, value) source_cop0_status_write((ctx), (value))

/* Relocated immediates: the module's sections where they were linked. */
extern const int32_t source_section_addresses[];
static inline uint32_t relocated(uint32_t section, uint32_t offset) {
    return (uint32_t)source_section_addresses[section] + offset;
}
#define RELOC_HI16(section, offset) (((relocated((section), (offset)) + 0x8000) >> 16) & 0xFFFF)
#define RELOC_LO16(section, offset) (relocated((section), (offset)) & 0xFFFF)

/* The runtime's traps. */
_Noreturn void switch_error(const char* function_name, uint32_t jump_vram, uint32_t table_vram);
_Noreturn void do_break(uint32_t vram);

/* Calls by address. */
#define LOOKUP_FUNC(address) source_lookup((uint32_t)(address))

#endif
