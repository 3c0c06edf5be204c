// The inner loops of the audio signal commands, in two interchangeable
// sets: a portable one in plain C++ and, where the CPU has them, one in its
// vector instructions. Both produce the same bytes; the set is chosen once,
// when the program starts. The commands prepare a job (their fields and
// constants, read from data memory) and hand it to the chosen set.
#pragma once

#include "audio_microcode.hpp"
#include "vector_unit.hpp"

#include <cstdint>

namespace dideve::rsp::audio {

// Blocks of the mix whose input and output both start on a 16-byte line
// and stay inside data memory.
struct MixJob {
    uint32_t input;
    uint32_t output;
    uint32_t blocks;
    int16_t gain;
    int16_t keep;
};

// The envelope mixer's 23 blocks. The volumes start in, and end in, the
// state area (left high, left low, right high, right low at 0xFA0, 0xFB0,
// 0xFC0, 0xFD0); channel 0 is the left one.
struct EnvelopeJob {
    int16_t target[2];
    int16_t rate_high[2];
    uint16_t rate_low[2];
    int16_t dry_gain;
    int16_t wet_gain;
    int16_t keep;
    // Set when the first block advances the volumes too (a continued
    // voice); a voice that starts uses its first volumes as they are.
    bool advance_first;
};

// ADPCM frames: frame f reads nine bytes at input + 9f and writes 32 bytes
// at output + 32(f + 1); `history` is the register the decoder keeps.
struct AdpcmJob {
    uint16_t masks[4];
    int16_t multipliers[4];
    int16_t nibble_weight;
    int16_t output_scale;
    uint32_t input;
    uint32_t output;
    uint32_t frames;
    Vector* history;
};

// The resampler's 23 blocks from a starting fraction; the kernel also
// returns where the next call starts: the input address and fraction of
// the output after the last.
struct ResampleJob {
    Vector step;
    Vector one;
    Vector first_step;
    Vector c50;
    Vector masks[4];
    // The masks pick each output into its own lane, as the game's do.
    bool masks_in_place;
    uint16_t origin;
    uint16_t pitch;
    uint32_t output;
    uint16_t fraction;
    uint16_t next_address;
    uint16_t next_fraction;
};

struct Kernels {
    void (*mix)(const MixJob& job);
    void (*envelope)(const EnvelopeJob& job);
    void (*adpcm)(const AdpcmJob& job);
    void (*resample)(ResampleJob& job);
};

enum class KernelSet { portable, native };

const Kernels& kernels();
// Switches the set (tests and benchmarks compare them); false when this
// CPU has no native set.
bool use_kernel_set(KernelSet set);
KernelSet kernel_set_in_use();

// The portable set, and the CPU's vector set when the CPU has one.
extern const Kernels portable_kernels;
const Kernels* native_kernels();

// Shared by both sets for masks other than the in-place ones: each lane
// sums the four registers (output r in lanes 0-3, output r + 4 in lanes
// 4-7 of register r) weighted by its masks.
Vector gather_outputs(const Vector& outputs, const Vector (&masks)[4]);

// The positions the resampler's blocks start from (lane 7 of the block
// before; the first from the job's fraction), and the one after the last.
void block_starts(const ResampleJob& job, int64_t (&starts)[blocks + 1]);
// Whether no accumulator of the command leaves 32 bits: each is linear in
// the position its block starts from, so the lowest and highest starts of
// the blocks that use each step bound them. The positions may then be
// taken in 32-bit lanes, where the clamps change nothing.
bool positions_fit_32_bits(const ResampleJob& job, const int64_t (&starts)[blocks + 1]);

} // namespace dideve::rsp::audio
