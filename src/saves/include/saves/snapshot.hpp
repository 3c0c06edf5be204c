// Snapshots of the running game: the first 8 MiB of console RAM, the frozen
// state of every game process thread and of every other registered console
// thread, the run queue, the loaded overlays and the state modules' blocks.
// A snapshot is taken and put back only on the game's dispatcher thread at
// the top of a dispatcher pass, with threads_mutex held.
#pragma once

#include <saves/state_modules.hpp>
#include <resumable/threads.hpp>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace quarn {

// One game process; also its layout in save-state files.
struct ProcessImage {
    int32_t process; // console address of the process record
    uint8_t fresh;   // 1: its thread never ran and starts from its entry function
    uint8_t padding[3];
    resumable::ThreadImage thread; // only `id` is set when fresh
};
static_assert(sizeof(ProcessImage) == 1088);
static_assert(offsetof(ProcessImage, thread) == 8);

inline constexpr uint32_t snapshot_ram_size = 0x800000;

struct Snapshot {
    bool valid = false;
    std::vector<uint8_t> ram;                    // exactly snapshot_ram_size bytes
    resumable::ThreadImage self{};               // the dispatcher; its call-site stack is empty
    std::vector<ProcessImage> procs;             // in the game's process-list order
    std::vector<resumable::ThreadImage> threads; // the other registered threads, ascending by id
    std::vector<int32_t> run_queue;              // at most 64 thread ids, in queue order
    int32_t overlay = -1;
    int32_t stadium = -1;
    std::vector<ModuleBlock> modules; // one per registered module, in registration order
    int32_t slot = 0;                 // last saved to or loaded from
    std::time_t taken = 0;
};

// Why a snapshot cannot be taken on this pass.
enum class Refusal : uint32_t {
    ok,
    process_not_stopped,
    process_stopped_by_another_thread,
    process_not_asleep,
    broken_chain,
    stack_overflow,
    process_waiting_to_run,
    dispatcher_inside_a_call,
    thread_outside_receive,
    rsp_task_in_flight,
    completion_not_delivered,
    season_screen,
};
inline constexpr size_t refusal_count = 12;

// The texts of the refusal codes, for logs and the player's messages.
extern const char* const refusal_names[refusal_count];
// The text shown to the player: empty for ok.
std::string refusal_text(Refusal refusal);

// Counts of the readiness test for the validation statistics.
struct ReadinessStats {
    uint64_t passes = 0;
    uint64_t possible = 0;
    uint64_t never_started = 0;
    uint64_t refusals[refusal_count] = {};
};
ReadinessStats& readiness_stats();

// The readiness test. `validating` counts never-started processes into the
// statistics.
Refusal snapshot_refusal(uint8_t* rdram, int32_t self, bool validating);

// Whether a parked process's recorded chain leads from its entry function
// through each callee down to the process sleep's park.
Refusal parked_chain_refusal(uint32_t depth, uint32_t overflow, const SiteEntry* entries, uint32_t entry_function);

Snapshot make_snapshot(uint8_t* rdram, dideve_context* ctx, int32_t self);

// Whether the running game's other threads stand where the snapshot's do;
// `why` says which does not, and `elsewhere`, when given, gets that thread.
bool fixed_match(uint8_t* rdram, int32_t self, const Snapshot& snapshot, std::string& why,
                 int32_t* elsewhere = nullptr);
// The same once each of them that waits to run elsewhere has had a step into
// place (a polling loop is caught at its poll or at its yield, as it
// happens): ok, or why not, `why` naming it. Called with the thread book
// locked, which it lends while another thread runs.
Refusal step_into_place(uint8_t* rdram, int32_t self, const Snapshot& snapshot, std::string& why);

// Before a snapshot: the game's other threads that wait to run just after a
// call took effect are stepped on to where they wait of their own accord.
// Ok, or why the game cannot be saved after their steps. Called with the
// thread book locked, which it lends while another thread runs.
Refusal settle_for_snapshot(uint8_t* rdram, int32_t self);

// On return the calling thread's context is the snapshot's.
void restore_snapshot(uint8_t* rdram, dideve_context* ctx, int32_t self, const Snapshot& snapshot);

} // namespace quarn
