// Random command lists over random data-segment constants, with buffers on
// and off the 16-byte line, run through the native audio microcode and the
// reference rendering: both must leave the same bytes behind.
#include "audio_kernel_sets.hpp"
#include "audio_reference.hpp"
#include <velmor_test/audio_task.hpp>

#include <gtest/gtest.h>

namespace {

using namespace audio_test;

inline constexpr uint32_t state_records = 0x80310000;
inline constexpr uint32_t codebook_address = 0x8031F000;

// Builds constants and commands from one seed, so a failing seed can be run again. The order in
// which function arguments draw their numbers is up to the compiler, so another compiler may build
// another list from the same seed.
class RandomList {
public:
    explicit RandomList(uint32_t seed) : random_(seed) {}

    Constants constants() {
        Constants c;
        // Half of the seeds keep the default constants.
        if (pick(2) == 0) {
            return c;
        }
        for (int i = 0; i < 8; ++i) {
            c.c20[i] = any();
            c.c28[i] = static_cast<int16_t>(range(-0x1000, 0x1000));
            c.c30[i] = any();
            c.c40[i] = pick(2) == 0 ? 1 : any();
            c.c50[i] = any();
            c.ca0[i] = any();
            for (int r = 0; r < 4; ++r) {
                // Two masks in three are 0 or 1, the rest any value.
                c.masks[r][i] = pick(3) == 0 ? any() : static_cast<int16_t>(pick(2));
            }
        }
        return c;
    }

    std::vector<Command> commands() {
        std::vector<Command> list;
        // Between 8 and 23 rounds. The envelope mixer's round adds four commands, so a list can
        // reach 92 and need more than one 40-command chunk.
        const uint32_t count = 8 + pick(16);
        for (uint32_t k = 0; k < count; ++k) {
            add_command(list);
        }
        return list;
    }

private:
    std::mt19937 random_;

    // Gives 0 to n - 1. n must not be 0, as the upper bound would wrap to the largest value.
    uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }
    int32_t range(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
    int16_t any() { return static_cast<int16_t>(pick(0x10000)); }
    // A buffer offset that keeps `extent` bytes inside the work area, half
    // of the time off the 16-byte line.
    uint32_t offset(uint32_t extent) {
        // For an extent of 0x400 the place is at most 0x70F, which ends at 0xB0F; rounding down to
        // a line only moves it further inside.
        const uint32_t place = pick(0xB10 - extent);
        return pick(2) == 0 ? place & ~15u : place;
    }
    // Only eight records, so that commands of one list often meet state that an earlier one left.
    uint32_t state() { return (state_records + 0x100 * pick(8)) & 0xFFFFFF; }
    // Any byte address will do, as the microcode rounds it down to 8.
    uint32_t console() { return window_start + pick(0x1F000); }

    void add_command(std::vector<Command>& list) {
        switch (pick(11)) {
        case 0: {
            const uint32_t length = 1 + pick(0x400);
            list.push_back(command(op_load_buffer, (length << 12) | offset(length), console()));
            break;
        }
        case 1:
            list.push_back(command(op_load_codebook, 16 * 32, codebook_address));
            break;
        case 2:
            list.push_back(command(op_set_loop, 0, state()));
            break;
        case 3: {
            const uint32_t length = pick(0x171);
            const uint32_t flags = pick(4);
            // The extent of 0x1C0 leaves 0x50 bytes beyond the longest length, 0x170.
            list.push_back(
                command(op_adpcm, state(), (flags << 28) | (length << 16) | (pick(16) << 12) | offset(0x1C0)));
            break;
        }
        case 4:
            // The four fields fill the word: 2 bits, 16 bits, a 12-bit offset and 2 bits. The
            // offset stays below 0xB10 and so fits.
            list.push_back(command(op_resample, state(),
                                   (pick(4) << 30) | (pick(0x10000) << 14) | (offset(0x300) << 2) | pick(4)));
            break;
        case 5:
            // The volume commands come first so that each envelope mixer run works with newly
            // drawn values.
            list.push_back(command(op_set_volume, static_cast<uint16_t>(any()), pick(0x10000) << 16 | pick(0x10000)));
            list.push_back(command(op_set_volume, (4u << 16) | static_cast<uint16_t>(any()), pick(0x10000) << 16));
            list.push_back(
                command(op_set_volume, (6u << 16) | static_cast<uint16_t>(any()), pick(0x10000) << 16 | pick(0x10000)));
            list.push_back(command(op_envelope_mixer, (pick(2) << 16) | pick(0x10000), state()));
            break;
        case 6:
            list.push_back(command(op_mix, pick(0x10000), (offset(0x180) << 16) | offset(0x180)));
            break;
        case 7:
            // Source and destination are drawn separately and may overlap. The length stays below
            // the extent of 0x200.
            list.push_back(command(op_move, offset(0x200), (offset(0x200) << 16) | pick(0x1F0)));
            break;
        case 8:
            list.push_back(command(op_clear, offset(0x200), pick(0x1F0)));
            break;
        case 9:
            list.push_back(command(op_interleave, 0, 0));
            break;
        default: {
            const uint32_t length = 1 + pick(0x400);
            list.push_back(command(op_save_buffer, (length << 12) | offset(length), console()));
            break;
        }
        }
    }
};

class AudioRandomLists : public testing::TestWithParam<KernelSet> {};

TEST_P(AudioRandomLists, MatchTheReferenceRendering) {
    // Lives to the end of the test, so the former set comes back even after a skip or a failed
    // assertion.
    const UsingKernelSet kernel_set(GetParam());
    if (!kernel_set.available()) {
        GTEST_SKIP() << "this CPU has no vector kernel set";
    }
    AudioTask task;
    std::vector<uint8_t> dmem_before(4096);
    Reference reference(task.rdram(), dmem_before);
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        RandomList generator(seed);
        std::mt19937 random(seed);
        task.write_data_segment(generator.constants(), random);
        std::uniform_int_distribution<int> any_byte(0, 255);
        // Filled again for each seed, so nothing saved under an earlier seed remains. Console
        // addresses reach at most 0x1F3FF bytes into this range, so loads and saves stay within
        // it.
        for (uint32_t a = window_start; a < window_start + 0x20000; ++a) {
            task.byte(a) = static_cast<uint8_t>(any_byte(random));
        }
        const std::vector<Command> commands = generator.commands();
        task.write_list(commands);

        // Data memory is not cleared between seeds, so the reference has to begin with the same
        // leftovers.
        for (uint32_t a = 0; a < 4096; ++a) {
            dmem_before[a] = dmem_byte(a);
        }
        // Must come before task.run(), which changes the two memories the reference starts from.
        reference.start_over(task.rdram(), dmem_before);
        reference.run_task();
        ASSERT_TRUE(task.run()) << "seed " << seed;
        // Compares all of data memory, so a stray write outside the work area fails too.
        for (uint32_t a = 0; a < 0x1000; ++a) {
            ASSERT_EQ(dmem_byte(a), reference.dmem(a)) << "seed " << seed << ", data memory 0x" << std::hex << a;
        }
        for (uint32_t a = window_start; a < window_start + window_size; ++a) {
            ASSERT_EQ(task.byte(a), reference.console_byte(a))
                << "seed " << seed << ", console RAM 0x" << std::hex << a;
        }
    }
}

// One instance for each kernel set, with the set's name in the test name.
INSTANTIATE_TEST_SUITE_P(KernelSets, AudioRandomLists, all_kernel_sets,
                         [](const testing::TestParamInfo<KernelSet>& info) { return kernel_set_name(info.param); });

} // namespace
