/* The register file as C sees it, for generated source text compiled as C:
   the layout of the program's dideve_context, checked field by field. */
#ifndef REGISTER_FILE_H
#define REGISTER_FILE_H

#include <stddef.h>
#include <stdint.h>

/* All members share the same eight bytes. On a little-endian host u32l and fl are the low word of
   u64 and u32h is the high word, so writing one half leaves the other as it was. */
typedef union dideve_fpr {
    double d;
    uint64_t u64;
    struct {
        union {
            float fl;
            uint32_t u32l;
        };
        uint32_t u32h;
    };
} dideve_fpr;

typedef struct dideve_context {
    uint64_t r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22,
        r23, r24, r25, r26, r27, r28, r29, r30, r31;
    dideve_fpr f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22,
        f23, f24, f25, f26, f27, f28, f29, f30, f31;
    uint64_t hi, lo;
    /* The generated text reaches an odd register n as f_odd[(n - 1) * 2]. For f3 that is element
       4, 16 bytes or two whole registers past the pointer. */
    uint32_t* f_odd;
    uint32_t status_reg;
    uint8_t fr_mode_flag;
} dideve_context;

/* The members end at byte 541 and eight-byte alignment pads that to 544, which holds for a host
   with 64-bit pointers. */
_Static_assert(sizeof(dideve_context) == 544, "the register file's layout");
_Static_assert(offsetof(dideve_context, f0) == 256, "the register file's layout");
_Static_assert(offsetof(dideve_context, hi) == 512, "the register file's layout");
_Static_assert(offsetof(dideve_context, f_odd) == 528, "the register file's layout");
_Static_assert(offsetof(dideve_context, status_reg) == 536, "the register file's layout");
_Static_assert(offsetof(dideve_context, fr_mode_flag) == 540, "the register file's layout");

#endif
