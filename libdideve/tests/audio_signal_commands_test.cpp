// Command lists built here run through the native audio microcode and, in
// parallel, through the plain reference rendering; data memory and the
// console RAM they touch must agree byte for byte.
#include "audio_kernel_sets.hpp"
#include "audio_reference.hpp"
#include <velmor_test/audio_task.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

using namespace audio_test;

namespace {

inline constexpr uint32_t samples_address = 0x80300000;
inline constexpr uint32_t compressed_address = 0x80301000;
inline constexpr uint32_t codebook_address = 0x80302000;
// The state blocks lie 0x40 apart, enough for the 32 bytes of either ADPCM state and the 16 of the
// resampler. The envelope's 80 bytes come last because they would not fit in such a gap.
inline constexpr uint32_t adpcm_state = 0x80310000;
inline constexpr uint32_t loop_state = 0x80310040;
inline constexpr uint32_t resample_state = 0x80310080;
inline constexpr uint32_t envelope_state = 0x803100C0;
inline constexpr uint32_t output_address = 0x80320000;

// Offsets in these builders count from 0x4F0 in data memory. Offset and length have 12 bits each
// and are not masked here, so a larger offset would run into the length.
Command load(uint32_t offset, uint32_t length, uint32_t address) {
    return command(op_load_buffer, (length << 12) | offset, address);
}
Command save(uint32_t offset, uint32_t length, uint32_t address) {
    return command(op_save_buffer, (length << 12) | offset, address);
}
Command codebook() { return command(op_load_codebook, 16 * 32, codebook_address); }
// Shifted left by 28, these become the bits 28 and 29 that Reference::adpcm() tests.
enum AdpcmFlags : uint32_t { continue_from_state = 0, init = 1, loop = 2 };
// The input offset has room for just 0 to 15; a larger one would spill into the length. The output
// offset names the place of the 32 history bytes, so the first frame lands 32 bytes later.
Command adpcm(uint32_t flags, uint32_t length, uint32_t input_offset, uint32_t output_offset,
              uint32_t state = adpcm_state) {
    return command(op_adpcm, state & 0xFFFFFF, (flags << 28) | (length << 16) | (input_offset << 12) | output_offset);
}
// A zero output_select writes from 0x4F0 on, while 1, 2 and 3 write from 0x660 on. The input
// offset sits above these two bits and must stay below 0x1000, or it changes the pitch.
Command resample(bool start, uint32_t pitch, uint32_t input_offset, uint32_t output_select) {
    return command(op_resample, resample_state & 0xFFFFFF,
                   (start ? 1u << 30 : 0) | (pitch << 14) | (input_offset << 2) | output_select);
}
// Flags 0 set the left target and rate, 4 the right ones, and 6 the left start along with the two
// output gains in w1.
Command set_volume(uint32_t flags, uint16_t value, uint32_t w1) {
    return command(op_set_volume, (flags << 16) | value, w1);
}
// The right start travels in the command itself, whereas the left one must be set beforehand with
// flags 6. Both matter just when start is true.
Command envelope(bool start, uint16_t right_start) {
    return command(op_envelope_mixer, (start ? 0x10000u : 0) | right_start, envelope_state);
}
Command mix(uint16_t gain, uint32_t input_offset, uint32_t output_offset) {
    return command(op_mix, gain, (input_offset << 16) | output_offset);
}

// Lanes are given as int so that patterns such as 0xF000 can be written directly; the cast turns
// that one into -4096. A list must not exceed eight values, and a shorter one leaves the later
// lanes alone.
void copy_lanes(int16_t (&to)[8], std::initializer_list<int> lanes) {
    int i = 0;
    for (int value : lanes) {
        to[i++] = static_cast<int16_t>(value);
    }
}

// The values differ from lane to lane, so a kernel that assumes fixed constants or takes the wrong
// lane produces other bytes. The gather masks keep their defaults.
Constants unusual_constants() {
    Constants c;
    copy_lanes(c.c20, {0xF000, 0x0F00, 0x00F0, 0x000F, 0, 0, 0, 0});
    copy_lanes(c.c28, {3, -16, 255, 4096, 0, 0, 0, 0});
    copy_lanes(c.c30, {2, 3, 5, 4, 7, 6, 9, 8});
    copy_lanes(c.c40, {1, 2, 1, 1, 3, 1, 1, 2});
    // In lane order the renderer uses these as fraction offset, ADPCM output scale, bytes per
    // input position, nibble weight, bytes per filter row and the factor for old mix output.
    copy_lanes(c.c50, {0x123, 0x40, 4, 0x7FF, 8, 0x6000, 0, 0});
    copy_lanes(c.ca0, {2, 1, 4, 3, 6, 5, 8, 7});
    return c;
}

// Rows fill the masks from the first on, one per output register; the other constants keep their
// defaults.
Constants with_masks(std::initializer_list<std::initializer_list<int>> masks) {
    Constants c;
    int r = 0;
    for (const auto& mask : masks) {
        copy_lanes(c.masks[r++], mask);
    }
    return c;
}

// Lane masks that still select one output per lane, but not each output
// into its own lane.
const Constants swapped_masks = with_masks({
    {0, 0, 0, 1, 0, 0, 1, 0},
    {0, 0, 1, 0, 0, 0, 0, 1},
    {0, 1, 0, 0, 1, 0, 0, 0},
    {1, 0, 0, 0, 0, 1, 0, 0},
});

// Weights rather than selectors: lanes add several outputs, scale them,
// wrap at 16 bits and reach the clamped ends of the gather.
const Constants weighted_masks = with_masks({
    {2, 0, 1, 0, 0xFFFF, 0, 0, 3},
    {0x8000, 1, 0, 0, 1, 0xFFFF, 0, 0},
    {0, 0x7FFF, 1, 0x4000, 0, 0xFFFF, 1, 0},
    {1, 1, 1, 1, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
});

// Constants that push the resampler's input and filter addresses past 16
// bits: they keep their low 16 bits (and wrap in data memory).
Constants far_addresses() {
    Constants c;
    copy_lanes(c.c30, {-32768, -30000, 5, 400, -7, 6, 32767, 8});
    // A lane of -1 enters the address product as 0xFFFF, which negates the origin modulo 65536:
    // 0x7C8 becomes 0xF838, and data memory is then read at 0x838.
    copy_lanes(c.c40, {-1, -1, 0x7FFF, -2, 0x4000, -1, 3, -1});
    copy_lanes(c.c50, {0x7FFF, 0x20, 0x7FFF, 0x800, 0x7FFF, 0x7FFF, 0x4000, 0});
    return c;
}

// Keeps old mix output at -32768 times -32768, the one product pair that
// overflows 32 bits.
Constants lowest_keep() {
    Constants c;
    // Both mix() and envelope_mixer() take their factor for old output from this lane, so the
    // change affects the two commands alike.
    c.c50[5] = -32768;
    return c;
}

using Lists = std::vector<std::vector<Command>>;

// One input pattern with its constants and command lists. The build function runs after the random
// fill and before the reference takes its copy, so whatever it plants is seen by both renderings.
struct Case {
    std::string name;
    Constants constants;
    // Plants what the lists need beyond the random inputs and returns them,
    // one list per task, run one after the other.
    std::function<Lists(AudioTask&)> build;
};

// ADPCM headers with the scale forced into a range and the predictor kept.
void force_scales(AudioTask& task, uint32_t frames, uint8_t low_scale) {
    for (uint32_t f = 0; f < frames; ++f) {
        // The extra 3 matches the input offset the command must use, and the frames follow every 9
        // bytes.
        uint8_t& header = task.byte(compressed_address + 3 + 9 * f);
        // Scales cycle upward from low_scale: 12 gives 12, 13, 14, 15 and then 12 again. The value
        // must stay below 16, as the modulus would otherwise be zero.
        header = static_cast<uint8_t>(((low_scale + f % (16 - low_scale)) << 4) | (header & 0xF));
    }
}

std::vector<Case> cases() {
    const Constants standard;
    return {
        {"MixAddsScaledInput", standard,
         [](AudioTask&) {
             // A mix covers 23 blocks of 16 bytes, which is the 0x170 used for the buffers here.
             // Gain 0x4000 adds half of the input.
             return Lists{{load(0x000, 0x170, samples_address), load(0x170, 0x170, samples_address + 0x400),
                           mix(0x4000, 0x000, 0x170), save(0x170, 0x170, output_address)}};
         }},
        {"MixFullNegativeGainSaturates", unusual_constants(),
         [](AudioTask&) {
             // The second mix takes the first one's output as its input, so clamped values feed
             // back at nearly full positive gain.
             return Lists{{load(0x000, 0x170, samples_address), load(0x200, 0x170, samples_address + 0x800),
                           mix(0x8000, 0x000, 0x200), mix(0x7FFF, 0x200, 0x000)}};
         }},
        {"MixWithGainZeroStillRescalesOutput", unusual_constants(),
         [](AudioTask&) {
             // With c50[5] at 0x6000 the old output shrinks to three quarters, even though nothing
             // is added to it.
             return Lists{{load(0x170, 0x170, samples_address), mix(0, 0x000, 0x170)}};
         }},
        {"AdpcmStartsFreshOverManyFrames", standard,
         [](AudioTask&) {
             // A length of 0x170 is 11.5 frames and decodes 12. They use 108 bytes from offset 3,
             // within the 0x80 loaded.
             return Lists{{load(0x000, 0x80, compressed_address), codebook(), adpcm(init, 0x170, 3, 0x180)}};
         }},
        {"AdpcmContinuesFromItsState", unusual_constants(),
         [](AudioTask&) {
             return Lists{
                 {load(0x000, 0x80, compressed_address), codebook(), adpcm(continue_from_state, 0x120, 0, 0x200)}};
         }},
        {"AdpcmLoopReadsTheLoopState", standard,
         [](AudioTask&) {
             // The top byte of the loop address is set on purpose: the command stores 24 bits, so
             // both renderings must drop it.
             return Lists{{load(0x000, 0x80, compressed_address), codebook(),
                           command(op_set_loop, 0, loop_state | 0xFF000000u), adpcm(loop, 0x40, 5, 0x180)}};
         }},
        {"AdpcmStartIgnoresTheLoopState", standard,
         [](AudioTask&) {
             // With both flags set, init wins and the history starts at zero.
             return Lists{{load(0x000, 0x80, compressed_address), codebook(), command(op_set_loop, 0, loop_state),
                           adpcm(init | loop, 0x40, 5, 0x180)}};
         }},
        {"AdpcmLengthZeroOnlyMovesHistory", standard,
         [](AudioTask&) {
             // No frame is decoded: 32 bytes go from the loop state to offset 0x300 and on to the
             // ADPCM state.
             return Lists{{command(op_set_loop, 0, loop_state), adpcm(loop, 0, 0, 0x300)}};
         }},
        {"AdpcmLength33DecodesTwoFrames", standard,
         [](AudioTask&) {
             // The 33rd byte forces a second full frame, so the state saved afterwards is that of
             // frame two.
             return Lists{
                 {load(0x000, 0x80, compressed_address), codebook(), adpcm(continue_from_state, 33, 1, 0x100)}};
         }},
        {"AdpcmScales12To15StayUnscaled", standard,
         [](AudioTask& task) {
             // Length 0x100 gives eight frames, so each scale from 12 to 15 is met twice. The
             // command's input offset of 3 must agree with force_scales().
             force_scales(task, 8, 12);
             return Lists{
                 {load(0x000, 0x80, compressed_address), codebook(), adpcm(continue_from_state, 0x100, 3, 0x100)}};
         }},
        {"AdpcmZeroPredictorUsesOnlyTheNibble", unusual_constants(),
         [](AudioTask& task) {
             // Zeroing the 16 halfwords of entry 0, and below the predictor nibble of the headers,
             // leaves just the residual times c50[3] in the sum.
             for (uint32_t k = 0; k < 16; ++k) {
                 task.write_half(codebook_address + 2 * k, 0);
             }
             for (uint32_t f = 0; f < 8; ++f) {
                 task.byte(compressed_address + 9 * f) &= 0xF0;
             }
             return Lists{{load(0x000, 0x80, compressed_address), codebook(), adpcm(init, 0x100, 0, 0x100)}};
         }},
        {"ResampleStartsAtPitchOne", standard,
         [](AudioTask&) {
             return Lists{{load(0x2E0, 0x200, samples_address), resample(true, 0x8000, 0x2E0, 0)}};
         }},
        {"ResampleContinuesIntoSecondBuffer", standard,
         [](AudioTask&) {
             // The second buffer covers 0x660 to 0x7CF. Its last block therefore overwrites the
             // history placed at 0x7C8, after the earlier blocks have been computed.
             return Lists{{load(0x2E0, 0x300, samples_address), resample(false, 0xB123, 0x2E0, 2)}};
         }},
        {"ResampleWithUnusualConstants", unusual_constants(),
         [](AudioTask&) {
             // The second command resumes from the state the first one saved, here at the highest
             // pitch the field can hold.
             return Lists{{load(0x2E8, 0x300, samples_address), resample(false, 0x4321, 0x2E8, 0),
                           resample(false, 0xFFFF, 0x2E8, 1)}};
         }},
        {"EnvelopeStartsRisingToTarget", standard,
         [](AudioTask&) {
             // The volumes have to be set before the envelope starts. Left goes from 0x1000
             // towards 0x6000 at 0x0020.1234 per block, right from 0x0800 towards 0x3000 at
             // 0x0010.8000.
             return Lists{{load(0x000, 0x170, samples_address), set_volume(0, 0x6000, 0x00201234),
                           set_volume(4, 0x3000, 0x00108000), set_volume(6, 0x1000, 0x7FFF4000),
                           envelope(true, 0x0800)}};
         }},
        {"EnvelopeStartsFallingToTarget", unusual_constants(),
         [](AudioTask&) {
             // The high halves 0xFFC0 and 0xFF80 are -64 and -128, so the targets 0x0100 and 0 act
             // as lower bounds here.
             return Lists{{load(0x000, 0x170, samples_address), set_volume(0, 0x0100, 0xFFC08000),
                           set_volume(4, 0x0000, 0xFF800001), set_volume(6, 0x7000, 0x40002000),
                           envelope(true, 0x7F00)}};
         }},
        {"EnvelopeContinuesFromStateIgnoringSetVolume", standard,
         [](AudioTask&) {
             // Loading the saved state overwrites the gains set just before, and the start
             // argument goes unused. The second envelope goes on from what the first one saved.
             return Lists{{load(0x000, 0x170, samples_address), set_volume(6, 0x1234, 0x11112222),
                           envelope(false, 0x5555), envelope(false, 0)}};
         }},
        {"VoiceChainToInterleavedOutput", standard,
         [](AudioTask&) {
             // Two voices share the states and the mix buffers. The clear covers 0x9D0 to 0xF8F,
             // the four envelope outputs. ADPCM output begins 0x20 early so that decoded samples,
             // after the history, start at 0x2E0, where the resampler reads. Its result lands at
             // offset 0, the envelope's input. The move keeps the first voice's samples before the
             // second voice reuses that space, and the interleave finally joins the left and right
             // buffers.
             return Lists{{command(op_clear, 0x4E0, 0x5C0), load(0x000, 0x80, compressed_address), codebook(),
                           adpcm(init, 0x170, 0, 0x2E0 - 0x20 - 8 + 8), resample(true, 0x9000, 0x2E0, 0),
                           set_volume(0, 0x5000, 0x00100000), set_volume(4, 0x4000, 0x00080000),
                           set_volume(6, 0x0400, 0x7FFF2000), envelope(true, 0x0400),
                           command(op_move, 0x000, (0x170u << 16) | 0x170),
                           load(0x000, 0x80, compressed_address + 0x80),
                           adpcm(continue_from_state, 0x170, 0, 0x2E0 - 0x20), resample(false, 0x9000, 0x2E0, 0),
                           envelope(false, 0), command(op_interleave, 0, 0), save(0x000, 0x2E0, output_address)}};
         }},
        {"DataMovesAtTheirEdges", standard,
         [](AudioTask&) {
             // Clear and move with size 0 still handle 16 bytes, while load and save with length 0
             // transfer nothing. The move from 0x100 to 0x108 overlaps itself, which exposes a
             // copy made in other than 16-byte steps.
             return Lists{{load(0x000, 0x400, samples_address), command(op_clear, 0x010, 0),
                           command(op_move, 0x020, (0x0A0u << 16) | 0), command(op_move, 0x100, (0x108u << 16) | 0x40),
                           load(0x300, 0, samples_address + 0x400), save(0x000, 0x400, output_address),
                           save(0x000, 0, output_address + 0x1000)}};
         }},
        {"ResampleGathersThroughSwappedMasks", swapped_masks,
         [](AudioTask&) {
             return Lists{{load(0x2E0, 0x300, samples_address), resample(false, 0x9876, 0x2E0, 0)}};
         }},
        {"ResampleGathersThroughWeightedMasks", weighted_masks,
         [](AudioTask&) {
             // Lane 5 weighs three outputs by 0xFFFF: at 20000 each the sum is 3932100000, above
             // the signed 32-bit range, so the lane becomes 0xFFFF.
             return Lists{{load(0x2E0, 0x300, samples_address), resample(false, 0x7654, 0x2E0, 1),
                           resample(true, 0xC000, 0x2E0, 0)}};
         }},
        {"ResampleAddressesKeepTheirLow16Bits", far_addresses(),
         [](AudioTask&) {
             // The second origin is 0xED8, just 24 bytes before the end of the loaded data, so
             // nearby reads can also reach the mix buffers' tail and the scratch area.
             return Lists{{load(0x000, 0xA00, samples_address), resample(false, 0xFFFF, 0x2E0, 0),
                           resample(true, 0x0123, 0x9F0, 1)}};
         }},
        {"MixOffTheLine", unusual_constants(),
         [](AudioTask&) {
             // Input off the line, output on it; then both off, at odd bytes.
             return Lists{{load(0x000, 0x400, samples_address), mix(0x5A5A, 0x006, 0x200), mix(0xC001, 0x20B, 0x003),
                           mix(0x7FFF, 0x00F, 0x0F1)}};
         }},
        {"MixKeepsItsRegistersBetweenCommands", standard,
         [](AudioTask&) {
             // The first mix leaves its last blocks in the registers; the next
             // ones load only up to the line end and reuse the rest.
             return Lists{{load(0x000, 0x400, samples_address), mix(0x4000, 0x000, 0x200), mix(0x3000, 0x10A, 0x300),
                           mix(0x2000, 0x001, 0x00E)}};
         }},
        {"MixOverlappingItsOwnOutput", standard,
         [](AudioTask&) {
             // In the first mix each block's output is the next block's input, so blocks cannot be
             // computed independently. In the second the input runs 0x20 ahead and is read before
             // it is overwritten.
             return Lists{{load(0x000, 0x400, samples_address), mix(0x4000, 0x000, 0x010), mix(0x6000, 0x028, 0x008)}};
         }},
        {"AdpcmOutputOffTheLine", standard,
         [](AudioTask&) {
             // At 0x105 a load stops after 11 bytes and at 0x20C after 4. Neither reaches lanes 6
             // and 7, so the predictor history comes from the register rather than from the state.
             return Lists{{load(0x000, 0x80, compressed_address), codebook(),
                           adpcm(continue_from_state, 0x100, 2, 0x105), adpcm(continue_from_state, 0x60, 7, 0x20C)}};
         }},
        {"AdpcmHistoryKeptFromThePreviousCommand", unusual_constants(),
         [](AudioTask&) {
             // The second decode loads its history only to the line end: the
             // rest of the register is the first decode's last output.
             return Lists{{load(0x000, 0x80, compressed_address), codebook(), adpcm(init, 0x60, 0, 0x100),
                           adpcm(continue_from_state, 0x40, 4, 0x208), adpcm(continue_from_state, 0, 0, 0x31D)}};
         }},
        {"ExtremeValuesSaturate", lowest_keep(),
         [](AudioTask& task) {
             // Samples, taps, gains and volumes at -32768: products of two
             // -32768s clamp, and so do sums of two such products. The
             // volumes ramp at the steepest rates, with carries.
             for (uint32_t k = 0; k < 0x800; ++k) {
                 task.write_half(samples_address + 2 * k, 0x8000);
             }
             for (uint32_t k = 0; k < 256; ++k) {
                 // The 256 halfwords from 0xB0 on are the 64 filter rows of four taps. They are
                 // planted in console RAM because the start of the task copies the data segment
                 // into data memory.
                 task.write_half(data_segment_address + 0xB0 + 2 * k, 0x8000);
             }
             return Lists{{load(0x000, 0xA00, samples_address), mix(0x8000, 0x000, 0x200),
                           set_volume(0, 0x8000, 0x8000FFFF), set_volume(4, 0x7FFF, 0x7FFFFFFF),
                           set_volume(6, 0x8000, 0x80007FFF), envelope(true, 0x8000),
                           resample(true, 0x8000, 0x2E0, 1)}};
         }},
        {"RegistersStartAtZeroInEveryTask", standard,
         [](AudioTask&) {
             // This task leaves nonzero values in the mix and history registers.
             const std::vector<Command> fill = {load(0x000, 0x400, samples_address), codebook(),
                                                mix(0x4000, 0x000, 0x200), adpcm(init, 0x40, 0, 0x300)};
             // Input offset 0x106 loads 10 bytes and output offset 0x30C loads 4, so the remaining
             // lanes show whether the registers were cleared between the tasks.
             const std::vector<Command> reuse = {load(0x000, 0x400, samples_address), codebook(),
                                                 mix(0x4000, 0x106, 0x200), adpcm(continue_from_state, 0x40, 0, 0x30C)};
             return Lists{fill, reuse};
         }},
    };
}

// GoogleTest finds this overload by argument type and prints the name in place of the object's raw
// bytes.
void PrintTo(const Case& test_case, std::ostream* out) { *out << test_case.name; }

class AudioSignalCommands : public testing::TestWithParam<std::tuple<Case, KernelSet>> {};

TEST_P(AudioSignalCommands, MatchTheReferenceRendering) {
    const Case& test_case = std::get<0>(GetParam());
    const UsingKernelSet kernel_set(std::get<1>(GetParam()));
    if (!kernel_set.available()) {
        GTEST_SKIP() << "this CPU has no vector kernel set";
    }
    AudioTask task;
    // The seed depends on the length of the name alone, so a case sees the same data on each run
    // and with each kernel set. Renaming a case can change its data.
    std::mt19937 random(0x5EED + static_cast<uint32_t>(test_case.name.size()));
    task.write_data_segment(test_case.constants, random);
    std::uniform_int_distribution<int> any_byte(0, 255);
    for (uint32_t a = window_start; a < window_start + 0x20000; ++a) {
        task.byte(a) = static_cast<uint8_t>(any_byte(random));
    }
    std::uniform_int_distribution<int> coefficient(-0x1000, 0x1000);
    // Sixteen entries of 16 coefficients are filled. They stay within 0x1000 either way, as
    // full-range values would push many more samples into the clamp.
    for (uint32_t k = 0; k < 16 * 16; ++k) {
        task.write_half(codebook_address + 2 * k, static_cast<uint16_t>(coefficient(random)));
    }
    // Building comes after both random fills, otherwise they could overwrite what a case has
    // planted.
    const Lists lists = test_case.build(task);

    // Data memory still holds what earlier tests left, and a task does not reload the whole of it.
    // Without this copy, taken before the first run, untouched bytes would differ at the end.
    std::vector<uint8_t> dmem_before(4096);
    for (uint32_t a = 0; a < 4096; ++a) {
        dmem_before[a] = dmem_byte(a);
    }
    Reference reference(task.rdram(), dmem_before);
    for (const std::vector<Command>& commands : lists) {
        task.write_list(commands);
        // Just the new list and the task record are copied between tasks. Copying more could
        // replace the reference's own results with native ones and hide a difference from an
        // earlier task.
        reference.copy_console(task.rdram(), list_address, static_cast<uint32_t>(commands.size() * 8));
        reference.copy_console(task.rdram(), task_address, sizeof(OSTask));
        // The reference runs on its own copy of the memory, so it neither sees nor disturbs what
        // the native run writes.
        reference.run_task();
        ASSERT_TRUE(task.run());
    }

    // Memory is compared once, after the last list. A wrong intermediate value shows up if it
    // survives there or feeds a later result.
    for (uint32_t a = 0; a < 0x1000; ++a) {
        ASSERT_EQ(dmem_byte(a), reference.dmem(a)) << "data memory 0x" << std::hex << a;
    }
    for (uint32_t a = window_start; a < window_start + window_size; ++a) {
        ASSERT_EQ(task.byte(a), reference.console_byte(a)) << "console RAM 0x" << std::hex << a;
    }
}

// Each case is combined with each kernel set. The joined names must be unique and made of letters,
// digits or underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSignalCommands, testing::Combine(testing::ValuesIn(cases()), all_kernel_sets),
                         [](const testing::TestParamInfo<AudioSignalCommands::ParamType>& info) {
                             return std::get<0>(info.param).name + kernel_set_name(std::get<1>(info.param));
                         });

} // namespace
