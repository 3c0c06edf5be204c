// Save states of processes run by the real dispatcher, taken and put back
// at the top of a pass (where the product's save-state tick runs): console
// RAM, the dispatcher's register file and every parked process's register
// file and call-site stack.
#pragma once

#include <saves/snapshot.hpp>
#include <resumable/threads.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace main_test {

// A pass's console RAM as a digest: a run notes hundreds of passes, and
// 8 MiB of RAM for each would make the runs of a test hold gigabytes.
struct Frame {
    uint32_t number;
    uint64_t ram_digest;
};

struct GameRun {
    std::optional<uint32_t> snapshot_at;
    std::optional<uint32_t> restore_at;
    std::vector<Frame> frames;
    // The comparable RAM of the last pass noted.
    std::vector<uint8_t> last_ram;

    // Taken and put back by the product's save states (readiness, taking,
    // matching and restoring) rather than by the copies below.
    bool product_states = false;
    std::optional<quarn::Refusal> refusal;
    quarn::Snapshot state;
    std::string mismatch;

    bool restored = false;
    std::vector<uint8_t> saved_ram;
    dideve_context saved_dispatcher{};
    std::vector<resumable::ThreadImage> saved_processes;
};

// Console RAM without the threads' host pointers, which differ between
// runs, into `ram`.
void comparable_ram(uint8_t* rdram, std::vector<uint8_t>& ram);

// Every process must be parked in process_sleep, or not have run yet.
void take_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// Destroys the process threads, puts RAM back and re-creates the saved
// processes' threads, which resume through their sites when started.
void restore_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// The product's own save state at the top of a pass: the readiness test
// first, then the snapshot when it passes.
void take_product_state(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// The product's restore, after the match of the threads that stay.
void restore_product_state(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// The pass hook of a run: notes each pass's RAM, and snapshots and
// restores at the run's passes.
void snapshot_pass(GameRun& run, uint8_t* rdram, dideve_context* ctx);

// The save-state tick of a run: `each` (the test's input, with the pass
// number) and snapshot_pass once a retrace. A frame-done message starts a
// pass of its own within the same retrace; only each retrace's first pass
// counts, and the restored RAM counts the snapshot's retrace again. No
// pictures are built: their records would carry the host's clock, which
// differs between two runs.
std::function<void(uint8_t*, dideve_context*)> pass_hook(GameRun& run,
                                                         std::function<void(uint8_t* rdram, uint32_t pass)> each);

// A run resumed from a snapshot saw passes 0 to the restore, then again
// from the snapshot's next pass to `last_pass`, each with the RAM the
// uninterrupted `reference` saw at that pass.
void expect_resumed_passes(const GameRun& reference, const GameRun& resumed, uint32_t last_pass);

} // namespace main_test
