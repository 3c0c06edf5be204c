/*
 * Runs fixture functions under qemu and returns the machine state each one leaves.
 * ReferenceCpu::run packs every case into one big-endian request stream, run_program feeds it to a
 * single qemu process through temporary files, and the answers are cut into fixed-size messages,
 * one per case in the same order. The float mode picks the program and the emulator, and later
 * decides whether registers are read back as 64-bit or 32-bit values. The layouts written and read
 * here must match the harness inside the program.
 */
#include "reference_cpu.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// POSIX leaves this declaration to the program; it hands our environment to the child.
extern char** environ;

namespace d64_test {

namespace {

// 256 bytes of general registers, 256 of float registers, 8 that hold fcr31 and 256 of memory.
// scratch_size has to agree with the last part.
constexpr std::size_t message_size = 776;

// Most significant byte first, as the big-endian MIPS program reads it: 0x12345678 goes out as 12
// 34 56 78.
void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void put_u64(std::vector<uint8_t>& out, uint64_t value) {
    put_u32(out, static_cast<uint32_t>(value >> 32));
    put_u32(out, static_cast<uint32_t>(value));
}

uint64_t get_u64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; i++) {
        value = value << 8 | bytes[i];
    }
    return value;
}

uint64_t sign_extend_word(uint64_t value) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)));
}

// Runs the program with `input` on standard input; its standard output.
std::vector<uint8_t> run_program(const std::vector<std::string>& arguments, const std::vector<uint8_t>& input) {
    // Arrays and not pointers to literals, because mkstemp writes the chosen name over the X's.
    char input_path[] = "/tmp/velmor_reference_inXXXXXX";
    char output_path[] = "/tmp/velmor_reference_outXXXXXX";
    const int input_fd = mkstemp(input_path);
    const int output_fd = mkstemp(output_path);
    if (input_fd < 0 || output_fd < 0) {
        throw std::runtime_error("no temporary files for the reference CPU");
    }
    std::size_t written = 0;
    // write may take fewer bytes than asked, so go on from where it stopped.
    while (written < input.size()) {
        const ssize_t n = write(input_fd, input.data() + written, input.size() - written);
        if (n <= 0) {
            throw std::runtime_error("could not write the reference CPU's input");
        }
        written += static_cast<std::size_t>(n);
    }
    // The child's standard input shares this descriptor's offset; without the rewind it would
    // start at the end and read nothing.
    lseek(input_fd, 0, SEEK_SET);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_fd, 0);
    posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from `arguments`, which outlives the spawn.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0) {
        // The output is complete only once the child has ended. With files in place of pipes,
        // neither side can block on a full buffer.
        waitpid(pid, &status, 0);
    }
    close(input_fd);
    close(output_fd);
    std::ifstream file(output_path, std::ios::binary);
    std::vector<uint8_t> output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    unlink(input_path);
    unlink(output_path);
    // A failed spawn leaves status at 0, which looks like a clean exit, so it is tested on its
    // own.
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the reference CPU failed: " + arguments[0]);
    }
    return output;
}

} // namespace

// Each member is built from the one before it, so their declaration order in the class matters.
ReferenceCpu::ReferenceCpu(FloatMode mode)
    : mode_(mode),
      program_(std::filesystem::path(MIPS_FIXTURES) / (mode == FloatMode::Fr1 ? "reference_n32" : "reference_o32")),
      elf_(program_), scratch_(elf_.symbol("scratch").value().value) {}

std::vector<MachineState> ReferenceCpu::run(std::span<const Case> cases) const {
    std::vector<uint8_t> input;
    for (const Case& c : cases) {
        MachineState state;
        for (const auto& [reg, value] : c.gprs) {
            state.gpr[reg] = value;
        }
        // Applied after the plain values, so a pointer wins when a case sets both for one
        // register.
        for (const auto& [reg, offset] : c.pointers) {
            state.gpr[reg] = sign_extend_word(scratch_ + offset);
        }
        for (const auto& [reg, value] : c.fprs) {
            state.fpr[reg] = value;
        }
        put_u32(input, elf_.symbol(c.function).value().value);
        put_u32(input, c.fcr31);
        for (const uint64_t value : state.gpr) {
            put_u64(input, value);
        }
        for (const uint64_t value : state.fpr) {
            put_u64(input, value);
        }
        std::vector<uint8_t> memory = c.memory;
        // Pads with zeros or cuts, so that every request has the same length.
        memory.resize(scratch_size);
        input.insert(input.end(), memory.begin(), memory.end());
    }

    const std::vector<std::string> arguments =
        mode_ == FloatMode::Fr1 ? std::vector<std::string>{QEMU_MIPSN32, "-cpu", "R4000", program_.string()}
                                : std::vector<std::string>{QEMU_MIPS, program_.string()};
    const std::vector<uint8_t> output = run_program(arguments, input);
    // Must come before the loop, which reads whole messages without checking bounds.
    if (output.size() != cases.size() * message_size) {
        throw std::runtime_error("the reference CPU answered " + std::to_string(output.size()) + " bytes");
    }
    std::vector<MachineState> states;
    for (std::size_t i = 0; i < cases.size(); i++) {
        const uint8_t* message = output.data() + i * message_size;
        MachineState state;
        for (std::size_t r = 0; r < 32; r++) {
            const uint64_t value = get_u64(message + 8 * r);
            // A 32-bit CPU's registers hold sign-extended words, as the
            // console's 64-bit registers hold 32-bit values.
            state.gpr[r] = mode_ == FloatMode::Fr1 ? value : sign_extend_word(value);
            const uint64_t fpr = get_u64(message + 256 + 8 * r);
            state.fpr[r] = mode_ == FloatMode::Fr1 ? fpr : static_cast<uint32_t>(fpr);
        }
        // The word comes first in its 8 bytes, so big-endian reading puts it in the upper half.
        state.fcr31 = static_cast<uint32_t>(get_u64(message + 512) >> 32);
        std::copy(message + 520, message + 520 + scratch_size, state.memory.begin());
        states.push_back(state);
    }
    return states;
}

} // namespace d64_test
