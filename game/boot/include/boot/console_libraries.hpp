// The console libraries that the game carries in its boot segment, one
// translated routine per console function: matrices and trigonometry,
// double-precision math, the C library and the compiler's 64-bit helpers,
// formatted output and the Controller Pak file system. Every segment of the
// game calls them with the console calling convention.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define LIBRARY_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Matrices and trigonometry.
LIBRARY_FUNCTION(guMtxIdentF);    // 0x8001CB80
LIBRARY_FUNCTION(guMtxIdent);     // 0x8001CBD0
LIBRARY_FUNCTION(guMtxF2L);       // 0x8001CA40
LIBRARY_FUNCTION(guMtxL2F);       // 0x8001CAD8
LIBRARY_FUNCTION(guMtxCatF);      // 0x8001C7B0
LIBRARY_FUNCTION(guMtxCatL);      // 0x8001C940
LIBRARY_FUNCTION(guMtxXFMF);      // 0x8001C88C
LIBRARY_FUNCTION(guMtxXFML);      // 0x8001C9B4
LIBRARY_FUNCTION(guLookAtF);      // 0x8001C0A0
LIBRARY_FUNCTION(guLookAt);       // 0x8001C420
LIBRARY_FUNCTION(guPerspectiveF); // 0x8001CCC0
LIBRARY_FUNCTION(guPerspective);  // 0x8001CE70
LIBRARY_FUNCTION(guPositionF);    // 0x8001D040
LIBRARY_FUNCTION(guPosition);     // 0x8001D218
LIBRARY_FUNCTION(guRotateF);      // 0x8001D430
LIBRARY_FUNCTION(guRotate);       // 0x8001D58C
LIBRARY_FUNCTION(guScaleF);       // 0x8001D710
LIBRARY_FUNCTION(guScale);        // 0x8001D770
LIBRARY_FUNCTION(guTranslateF);   // 0x8001D990
LIBRARY_FUNCTION(guTranslate);    // 0x8001D9E4
LIBRARY_FUNCTION(guNormalize);    // 0x800239F0
LIBRARY_FUNCTION(_nsqrtf);        // 0x800239E0
LIBRARY_FUNCTION(guRandom);       // 0x8001D400
LIBRARY_FUNCTION(__sinf_dideve);  // 0x8001D7F0
LIBRARY_FUNCTION(__cosf_dideve);  // 0x8001BF50

// Double-precision math.
LIBRARY_FUNCTION(func_80026050); // arc sine
LIBRARY_FUNCTION(func_80026128); // arc cosine
LIBRARY_FUNCTION(func_800264A0); // two-argument arc tangent
LIBRARY_FUNCTION(func_80026388); // arc tangent
LIBRARY_FUNCTION(func_800261D0); // CORDIC kernel
LIBRARY_FUNCTION(func_80026B50); // square root
LIBRARY_FUNCTION(func_800266D0); // truncation
LIBRARY_FUNCTION(func_80026830); // floor
LIBRARY_FUNCTION(func_800267B4); // ceiling
LIBRARY_FUNCTION(func_80026758); // floating remainder
LIBRARY_FUNCTION(func_80027910); // double to 64-bit integer
LIBRARY_FUNCTION(func_80027A30); // 64-bit integer to double
LIBRARY_FUNCTION(func_800274D0); // error report
LIBRARY_FUNCTION(func_80027B30); // error hook

// Memory blocks.
LIBRARY_FUNCTION(_bzero);        // 0x8001DA60
LIBRARY_FUNCTION(memcpy_dideve); // 0x8001DB5C
LIBRARY_FUNCTION(_bcopy);        // 0x80023BB0
LIBRARY_FUNCTION(_bcmp);         // 0x80023AA0
LIBRARY_FUNCTION(func_800268B0); // memset
LIBRARY_FUNCTION(func_80026950); // memset, count before value
LIBRARY_FUNCTION(func_80026980); // exchange two blocks

// Strings and characters.
LIBRARY_FUNCTION(strlen_dideve); // 0x8001DB38
LIBRARY_FUNCTION(strchr_dideve); // 0x8001DB00
LIBRARY_FUNCTION(func_80026F30); // strcpy
LIBRARY_FUNCTION(func_80026D70); // strcat
LIBRARY_FUNCTION(func_80027250); // bounded copy
LIBRARY_FUNCTION(func_80026E20); // strcmp
LIBRARY_FUNCTION(func_800270F0); // strncmp
LIBRARY_FUNCTION(func_80027000); // case-insensitive compare
LIBRARY_FUNCTION(func_80027360); // bounded case-insensitive compare
LIBRARY_FUNCTION(func_80027410); // strstr
LIBRARY_FUNCTION(func_800274A0); // upper-case a character
LIBRARY_FUNCTION(func_80027470); // lower-case a character
LIBRARY_FUNCTION(func_80027090); // upper-case a string in place
LIBRARY_FUNCTION(func_8002662C); // decimal text to integer
LIBRARY_FUNCTION(func_80026610); // the same, called through

// Random numbers and sorting.
LIBRARY_FUNCTION(rand_dideve);   // 0x80026B10
LIBRARY_FUNCTION(srand_dideve);  // 0x80026B44
LIBRARY_FUNCTION(func_800269B0); // Shell sort

// 64-bit integer arithmetic.
LIBRARY_FUNCTION(__udivdi3_dideve); // 0x800278B0
LIBRARY_FUNCTION(__umoddi3_dideve); // 0x800278D0
LIBRARY_FUNCTION(__divdi3_dideve);  // 0x80027740
LIBRARY_FUNCTION(func_800277F0);    // signed remainder
LIBRARY_FUNCTION(func_80027578);    // unsigned division, divisor of 2^32 and up
LIBRARY_FUNCTION(func_80027674);    // unsigned division, divisor below 2^32
LIBRARY_FUNCTION(func_80027544);    // 64-bit product

// Console call.
LIBRARY_FUNCTION(func_80022860); // RSP program counter reset

// Formatted output.
LIBRARY_FUNCTION(sprintf_dideve); // 0x8001DB90
LIBRARY_FUNCTION(proutSprintf);   // 0x8001DBE8
LIBRARY_FUNCTION(_Printf);        // 0x80023ED0
LIBRARY_FUNCTION(_Putfld);        // 0x80024440
LIBRARY_FUNCTION(_Litob);         // 0x800251A0
LIBRARY_FUNCTION(_Ldtob);         // 0x800253F0
LIBRARY_FUNCTION(_Ldunscale);     // 0x80025830
LIBRARY_FUNCTION(_Genld);         // 0x800258C8
LIBRARY_FUNCTION(ldiv_dideve);    // 0x80025E90
LIBRARY_FUNCTION(lldiv_dideve);   // 0x80025F14

// The Controller Pak file system: the public routines.
LIBRARY_FUNCTION(pfs_osPfsInitPak);       // 0x800213C0
LIBRARY_FUNCTION(pfs_osPfsChecker);       // 0x8001FCA0
LIBRARY_FUNCTION(pfs_osPfsRepairId);      // 0x80021690
LIBRARY_FUNCTION(pfs_osPfsFindFile);      // 0x80020FF0
LIBRARY_FUNCTION(pfs_osPfsAllocateFile);  // 0x800203C0
LIBRARY_FUNCTION(pfs_osPfsDeleteFile);    // 0x800207F0
LIBRARY_FUNCTION(pfs_osPfsReadWriteFile); // 0x80020A10
LIBRARY_FUNCTION(pfs_osPfsFileState);     // 0x80020E50
LIBRARY_FUNCTION(pfs_osPfsFreeBlocks);    // 0x800211B0
LIBRARY_FUNCTION(pfs_osPfsNumFiles);      // 0x800212C0

// The Controller Pak file system: internal routines.
LIBRARY_FUNCTION(pfs__osCheckId);             // 0x80022004
LIBRARY_FUNCTION(pfs__osGetId);               // 0x80021E38
LIBRARY_FUNCTION(pfs__osCheckPackId);         // 0x80021CD4
LIBRARY_FUNCTION(pfs__osRepairPackId);        // 0x800219E8
LIBRARY_FUNCTION(pfs__osPfsCheckRamArea);     // 0x800215B8
LIBRARY_FUNCTION(pfs__osPfsSelectBank);       // 0x80021900
LIBRARY_FUNCTION(pfs__osPfsRWInode);          // 0x800220BC
LIBRARY_FUNCTION(__osPfsDeclearPage);         // 0x800206CC
LIBRARY_FUNCTION(__osPfsReleasePages);        // 0x8002099C
LIBRARY_FUNCTION(pfs_corrupted_init);         // 0x80020100
LIBRARY_FUNCTION(pfs_corrupted);              // 0x80020258
LIBRARY_FUNCTION(__osIdCheckSum);             // 0x800219A4
LIBRARY_FUNCTION(__osSumcalc);                // 0x80021970
LIBRARY_FUNCTION(pfs__osSiCreateAccessQueue); // 0x8001E4D0
LIBRARY_FUNCTION(pfs__osSiGetAccess);         // 0x8001E524
LIBRARY_FUNCTION(pfs__osSiRelAccess);         // 0x8001E590
}

#undef LIBRARY_FUNCTION
