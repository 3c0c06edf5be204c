// The audio microcode's executor: fetches the task's command list into data
// memory in chunks and dispatches each command through the table at the
// start of the task's data segment, by the console microcode's handler
// addresses.
#include "audio_microcode.hpp"

#include <array>
#include <atomic>
#include <cstdio>

namespace dideve::rsp::audio {

namespace {

// Handler addresses of the console microcode, as the dispatch table holds them.
enum Handler : uint32_t {
    clear_buffer_handler = 0x119C,
    load_buffer_handler = 0x11C8,
    save_buffer_handler = 0x1208,
    load_codebook_handler = 0x1248,
    set_volume_handler = 0x127C,
    interleave_handler = 0x12D4,
    move_handler = 0x1348,
    set_loop_handler = 0x1384,
    adpcm_handler = 0x139C,
    command_end_handler = 0x17D4,
    resample_handler = 0x17EC,
    envelope_mixer_handler = 0x1A64,
    mix_handler = 0x1C84,
};

using CommandHandler = void (*)(Run&);

void no_effect(Run&) {}

CommandHandler find_handler(uint32_t target) {
    switch (target) {
    case clear_buffer_handler:
        return clear_buffer;
    case load_buffer_handler:
        return load_buffer;
    case save_buffer_handler:
        return save_buffer;
    case load_codebook_handler:
        return load_codebook;
    case set_volume_handler:
        return set_volume;
    case interleave_handler:
        return interleave;
    case move_handler:
        return move_buffer;
    case set_loop_handler:
        return set_loop;
    case adpcm_handler:
        return adpcm_decode;
    case command_end_handler:
        return no_effect;
    case resample_handler:
        return resample;
    case envelope_mixer_handler:
        return envelope_mixer;
    case mix_handler:
        return mix;
    default:
        return nullptr;
    }
}

// The game's library emits the pole filter (14), which this microcode has no
// computation for, and never uses 0, 7 or 8 (the table entries of 7 and 8
// are overwritten by the loop-state address). They pass as commands without
// effect; each is reported once so a list that depends on one is noticed.
bool is_command_without_effect(uint32_t opcode) { return opcode == 0 || opcode == 7 || opcode == 8 || opcode == 14; }

std::atomic<uint32_t> reported_opcodes{0};

void report_command_without_effect(uint32_t opcode) {
    const uint32_t bit = 1u << opcode;
    if ((reported_opcodes.fetch_or(bit) & bit) != 0) {
        return;
    }
    std::printf("Audio command %u has no effect in the native audio microcode; it is skipped\n", opcode);
    std::fflush(stdout);
}

struct Executor {
    Run run;
    uint32_t list_address = 0;
    int32_t remaining = 0;
    int32_t chunk_remaining = 0;
    uint32_t command_pointer = 0;
    std::array<uint32_t, 32> scalar{};

    void fetch_chunk() {
        const int32_t length = remaining - static_cast<int32_t>(command_buffer_size) < 1
                                   ? remaining
                                   : static_cast<int32_t>(command_buffer_size);
        dma_read(run.rdram, command_buffer, list_address, length - 1);
        chunk_remaining = length;
        command_pointer = command_buffer;
    }

    void report_unhandled(uint32_t target, int line) {
        std::printf("Unhandled jump target 0x%04X in microcode n_aspMain, coming from [%s:%d]\n", target,
                    "build/rsp/n_aspMain", line);
        std::printf("Register dump:");
        for (int r = 0; r < 32; ++r) {
            std::printf(" r%-2d = %08X", r, scalar[r]);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    int32_t execute() {
        list_address = read_dmem_word(task_command_data);
        remaining = static_cast<int32_t>(read_dmem_word(task_command_data_size));
        // An empty list has no command to run; the console would run one
        // left over in the command buffer.
        if (remaining < 1) {
            return 1;
        }
        for (;;) {
            fetch_chunk();
            do {
                run.w0 = read_dmem_word(command_pointer);
                run.w1 = read_dmem_word(command_pointer + 4);
                list_address += 8;
                remaining -= 8;
                scalar[24] = run.w0;
                scalar[25] = run.w1;
                scalar[26] = command_pointer;
                scalar[27] = list_address;
                scalar[28] = static_cast<uint32_t>(remaining);

                const uint32_t opcode = (run.w0 >> 24) & 0x7F;
                if (is_command_without_effect(opcode)) {
                    report_command_without_effect(opcode);
                } else {
                    const uint32_t target = 0x1000u | (read_dmem_half(2 * opcode) & 0xFFFu);
                    const CommandHandler handler = find_handler(target);
                    if (handler == nullptr) {
                        report_unhandled(target, __LINE__);
                        return 3;
                    }
                    handler(run);
                }
                chunk_remaining -= 8;
                command_pointer += 8;
            } while (chunk_remaining >= 1);
            if (remaining < 1) {
                return 1;
            }
        }
    }
};

} // namespace

} // namespace dideve::rsp::audio

extern "C" int32_t n_aspMain(uint8_t* rdram, uint32_t) {
    dideve::rsp::audio::Executor executor;
    executor.run.rdram = rdram;
    return executor.execute();
}
