// Save states of processes run by the real dispatcher, taken and put back
// at the top of a pass (where the product's save-state tick runs): console
// RAM, the dispatcher's register file and every parked process's register
// file and call-site stack.
#pragma once

#include <saves/threads.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace main_test {

struct Frame {
    uint32_t number;
    std::vector<uint8_t> ram;
};

struct GameRun {
    std::optional<uint32_t> snapshot_at;
    std::optional<uint32_t> restore_at;
    std::vector<Frame> frames;

    bool restored = false;
    std::vector<uint8_t> saved_ram;
    dideve_context saved_dispatcher{};
    std::vector<quarn::ThreadImage> saved_processes;
};

// Console RAM without the threads' host pointers, which differ between runs.
std::vector<uint8_t> comparable_ram(uint8_t* rdram);

// Every process must be parked in process_sleep.
void take_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// Destroys the process threads, puts RAM back and re-creates the saved
// processes' threads, which resume through their sites when started.
void restore_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// The pass hook of a run: notes each pass's RAM, and snapshots and
// restores at the run's passes.
void snapshot_pass(GameRun& run, uint8_t* rdram, dideve_context* ctx);

} // namespace main_test
