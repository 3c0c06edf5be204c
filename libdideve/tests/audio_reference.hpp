// A plain rendering of the audio microcode, written lane by lane from the
// formulas of its commands rather than from the microcode's vector
// sequences: the yardstick the native microcode is compared with. Data
// memory is a flat big-endian array here, console RAM a copy of its own.
#pragma once

#include <velmor_test/audio_task.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace audio_test {

class Reference {
public:
    // Console RAM as it is before the first task, and data memory as the
    // previous tasks left it (its scratch area survives into a task).
    Reference(const uint8_t* rdram, const std::vector<uint8_t>& dmem_before) { start_over(rdram, dmem_before); }
    void start_over(const uint8_t* rdram, const std::vector<uint8_t>& dmem_before);

    // Takes console RAM bytes the test wrote between tasks (a new list).
    void copy_console(const uint8_t* rdram, uint32_t address, uint32_t size);

    // Runs the task whose record sits at `task_address` in the copy.
    void run_task();

    uint8_t dmem(uint32_t address) const { return d_[address & 0xFFF]; }
    uint8_t console_byte(uint32_t address) const { return ram_[(address - 0x80000000u) ^ 3u]; }

private:
    // A vector register as sixteen bytes in data-memory order; lane i is
    // the big-endian halfword at bytes 2i and 2i + 1.
    using Register = std::array<uint8_t, 16>;

    std::array<uint8_t, 4096> d_{};
    std::vector<uint8_t> ram_;
    // The registers whose contents outlive a command: block loads that end
    // at a 16-byte line leave the rest of the register as it was.
    Register history_{};
    Register mix_input_{};
    Register mix_output_{};

    uint8_t& at(uint32_t a) { return d_[a & 0xFFF]; }
    int64_t h(uint32_t a);
    void set_h(uint32_t a, int64_t v);
    uint32_t word(uint32_t a);
    void set_word(uint32_t a, uint32_t v);
    int64_t constant(uint32_t vector, int lane) { return h(vector + 2 * static_cast<uint32_t>(lane)); }
    uint8_t& ram(uint32_t physical) { return ram_[physical ^ 3u]; }
    void read(uint32_t dm, uint32_t address, uint32_t n);
    void write(uint32_t dm, uint32_t address, uint32_t n);

    static int64_t lane(const Register& r, int i);
    static void set_lane(Register& r, int i, int64_t v);
    void load_quad(Register& r, uint32_t a);
    void store_quad(const Register& r, uint32_t a);

    void execute(uint32_t w0, uint32_t w1);
    void data_command(uint32_t handler, uint32_t w0, uint32_t w1);

    void mix(uint32_t w0, uint32_t w1);
    void adpcm(uint32_t w0, uint32_t w1);
    void decode_frame(uint32_t in, uint32_t out, const int64_t masks[4], const int64_t multipliers[4],
                      int64_t nibble_weight, int64_t output_scale);
    void resample(uint32_t w0, uint32_t w1);
    void envelope_mixer(uint32_t w0, uint32_t w1);
};

} // namespace audio_test
