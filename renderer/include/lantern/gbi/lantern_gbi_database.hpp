// The microcodes the renderer recognises: each known variant with its
// family and switches, and the code (text) and data segments that identify
// it by size and XXH3 digest.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"

#include <cstdint>
#include <vector>

namespace Lantern {

// An aggregate without constructors, so its records are filled by member order. Members left off
// the end of an initialiser list become zero: no switches set and pointLighting false. GBISegment
// refers to these records by address, so each must outlive the lists that point to it.
struct GBIInfo {
    // Not owned: the characters must last as long as the record, as a string literal does.
    const char* name;
    GBIUCode ucode;
    GBIFlags flags;
    bool pointLighting;
};

// One known segment and the variants that use it. Segments are ordered by
// size alone, so that detection hashes each byte of a segment once.
struct GBISegment {
    uint32_t size;
    uint64_t hash; // 0xFFFFFFFFFFFFFFFF: not yet measured
    // Several variants can share a segment, and then a match on it narrows the choice without
    // settling it. The pointers are borrowed, so moving segments about during a sort leaves the
    // records where they are.
    std::vector<const GBIInfo*> gbis;

    // Two segments of equal size count as equivalent even when their hashes differ: with sizes
    // 4096 and 4096, neither is less. A search by size must therefore go through the whole run of
    // equal sizes and compare hash separately.
    bool operator<(const GBISegment& other) const { return size < other.size; }
};

// Test hash against this before using it as a digest; an entry that holds it has only its size to
// go by.
inline constexpr uint64_t GBISegmentHashUnmeasured = 0xFFFFFFFFFFFFFFFFull;

// Not const, unlike the variant records, because sorting reorders the elements. Indices, iterators
// and element pointers taken before a sort may name another segment afterwards.
extern std::vector<GBISegment> textSegments;
extern std::vector<GBISegment> dataSegments;
// One flag speaks for both lists, so it holds only while both are in size order; adding to either
// one means clearing it. It is a plain bool with no lock beside it, so checking and sorting must
// not run on two threads at once.
extern bool textAndDataSegmentsSorted;

// A const object at namespace scope has internal linkage unless declared extern. The defining
// source must see these declarations first, or its records stay private to it and references from
// elsewhere fail to link.
extern const GBIInfo F3DEX2_FIFO_2_03;
extern const GBIInfo F3DLX2_FIFO_2_03_REJ;
extern const GBIInfo F3DFLX2_FIFO_2_03F_REJ;
extern const GBIInfo F3DEX2_FIFO_2_04;
extern const GBIInfo F3DEX2_FIFO_2_04H;
extern const GBIInfo F3DEX2_FIFO_2_05;
extern const GBIInfo F3DEX2_FIFO_2_05_REJ;
extern const GBIInfo F3DEX2_FIFO_2_06_REJ;
extern const GBIInfo F3DLX2_FIFO_2_05_REJ;
extern const GBIInfo F3DLX2_FIFO_2_06_REJ;
extern const GBIInfo F3DAM2_FIFO_2_05;
extern const GBIInfo F3DEX2_FIFO_2_06;
extern const GBIInfo F3DEX2_FIFO_2_07;
extern const GBIInfo F3DEX2_FIFO_2_08;
extern const GBIInfo F3DEX2_FIFO_2_08_REJ;
extern const GBIInfo F3DLX2_FIFO_2_08_REJ;
extern const GBIInfo F3DEX2_FIFO_2_08_CRUISN;
extern const GBIInfo F3DEX2_FIFO_2_08_PL;
extern const GBIInfo F3DEX2_XBUS_2_05;
extern const GBIInfo F3DEX2_XBUS_2_07;
extern const GBIInfo F3DLX2_XBUS_2_07_REJ;
extern const GBIInfo F3DEX2_XBUS_2_08;
extern const GBIInfo F3DLX2_XBUS_2_08_REJ;
extern const GBIInfo F3DEX2_NON_FIFO_2_03;
extern const GBIInfo F3DEX2_NON_FIFO_2_04;
extern const GBIInfo F3DEX2_NON_FIFO_2_05;
extern const GBIInfo F3DEX2_NON_FIFO_ACCLAIM;
extern const GBIInfo F3DEX2_NON_FIFO_2_06;
extern const GBIInfo F3DEX2_NON_FIFO_2_07;
extern const GBIInfo F3DEX2_NON_FIFO_2_08;
extern const GBIInfo F3DEX2_NON_FIFO_2_08H;
extern const GBIInfo F3DEX2_NON_XBUS_2_06;
extern const GBIInfo F3DEX2_NON_XBUS_2_08;
extern const GBIInfo F3DZEX2_NON_FIFO_2_06H;
extern const GBIInfo F3DZEX2_NON_FIFO_2_08I;
extern const GBIInfo F3DZEX2_NON_FIFO_2_08J;
extern const GBIInfo L3DEX2_FIFO_2_05;
extern const GBIInfo L3DEX2_FIFO_ACCLAIM;
extern const GBIInfo L3DEX2_FIFO_2_08;
extern const GBIInfo F3D_SDK_E;
extern const GBIInfo F3D_SDK_F;
extern const GBIInfo F3D_SDK_UNKNOWN_G;
extern const GBIInfo F3D_SDK_UNKNOWN_H;
extern const GBIInfo F3D_FIFO_SDK_E;
extern const GBIInfo F3D_NON_SDK_E;
extern const GBIInfo F3D_NON_SDK_UNKNOWN_G;
extern const GBIInfo F3D_NON_FIFO_SDK_E;
extern const GBIInfo F3D_BC;
extern const GBIInfo F3D_SM64;
extern const GBIInfo F3D_SM64_FINAL;
extern const GBIInfo F3D_FIFO_SDK_F;
extern const GBIInfo F3D_FB;
extern const GBIInfo F3D_WAYNE;
// GBIUCode has enumerators resembling this name and the next two, but none for F3D_SM64 or
// F3D_WAYNE. The family is whatever the record's ucode says, not what its identifier suggests.
extern const GBIInfo F3D_GOLDEN;
extern const GBIInfo F3D_PD;
extern const GBIInfo F3D_WAVE;
extern const GBIInfo F3DEX_0_95;
extern const GBIInfo F3DLX_0_95;
extern const GBIInfo F3DEX_0_96;
extern const GBIInfo F3DEX_1_00;
extern const GBIInfo F3DLP_0_96_REJ;
extern const GBIInfo F3DEX_1_21;
extern const GBIInfo F3DEX_1_23_A;
extern const GBIInfo F3DEX_1_21_A;
extern const GBIInfo F3DLX_1_21;
extern const GBIInfo F3DLX_1_23_A;
extern const GBIInfo F3DLX_1_21_REJ;
extern const GBIInfo F3DLP_1_21_REJ;
extern const GBIInfo F3DLX_1_22;
extern const GBIInfo F3DEX_1_23;
extern const GBIInfo F3DLX_1_23;
extern const GBIInfo F3DLX_1_23_REJ;
extern const GBIInfo F3DLX_1_23_REJ_A;
extern const GBIInfo F3DLP_1_23_REJ;
extern const GBIInfo F3DEX_NON_0_96;
extern const GBIInfo F3DEX_NON_1_00;
extern const GBIInfo F3DLX_NON_1_00;
extern const GBIInfo F3DEX_NON_1_21;
extern const GBIInfo F3DEX_NON_1_22;
extern const GBIInfo F3DEX_NON_1_23_A;
extern const GBIInfo F3DEX_NON_1_21_A;
extern const GBIInfo F3DLX_NON_1_21;
extern const GBIInfo F3DLX_NON_1_23_A;
extern const GBIInfo F3DEX_NON_1_22_A;
extern const GBIInfo F3DEX_NON_1_23;
extern const GBIInfo F3DLX_NON_1_23;
extern const GBIInfo S2DEX_1_03;
extern const GBIInfo S2DEX_1_05;
extern const GBIInfo S2DEX_1_06;
extern const GBIInfo S2DEX_1_07;
extern const GBIInfo S2DEX2_FIFO_2_04;
extern const GBIInfo S2DEX2_FIFO_2_05;
extern const GBIInfo S2DEX2_FIFO_2_06;
extern const GBIInfo S2DEX2_FIFO_2_07;
extern const GBIInfo S2DEX2_FIFO_2_05_SAFE;
extern const GBIInfo S2DEX2_FIFO_2_08;
extern const GBIInfo S2DEX2_XBUS_2_06;
extern const GBIInfo S2DEX2_XBUS_2_08;
extern const GBIInfo F3D_NON_SDK_UNKNOWN_D;
extern const GBIInfo F3DTEXA_1_23;
// GBIUCode has no S2D, L3D or L3DEX enumerator, so for these records too ucode alone names the
// command family.
extern const GBIInfo S2D;
extern const GBIInfo S2D_A;
extern const GBIInfo S2D_FIFO;
extern const GBIInfo S2D_FIFO_A;
extern const GBIInfo L3D_BC;
extern const GBIInfo L3DEX_1_00;
extern const GBIInfo L3DEX_1_21;
extern const GBIInfo L3DEX_1_23_A;
extern const GBIInfo L3DEX_1_23;
extern const GBIInfo ZSORTP_0_33;

} // namespace Lantern
