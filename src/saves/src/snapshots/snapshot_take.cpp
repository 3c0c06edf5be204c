/*
 * Builds a Snapshot from the running game: console RAM, the calling thread's context, an image of
 * each process thread and each fixed thread, the run queue, the overlay and the module blocks.
 * make_snapshot tests no readiness itself; that is snapshot_refusal's work. The lists are kept in
 * the order the game gives them, because the restore and the file checks compare them element by
 * element.
 */
#include "console_bounds.hpp"
#include "game_lists.hpp"

#include <saves/services.hpp>
#include <saves/snapshot.hpp>

#include <algorithm>
#include <cstring>

namespace quarn {
namespace {

// The depth is stored as it is while the copy stops at the capacity, so a stack that went too deep
// can still be recognised from its image.
void copy_stack(resumable::ThreadImage& image, uint32_t depth, uint32_t overflow, const SiteEntry* entries) {
    image.depth = depth;
    image.overflow = overflow;
    std::copy_n(entries, std::min(depth, site_stack_capacity), image.entries);
}

// A null context leaves the image's context as it was. The source address is kept because a
// context can hold a pointer into itself, which has to be moved when the image is copied
// elsewhere.
void copy_context_from(resumable::ThreadImage& image, const dideve_context* ctx) {
    if (ctx == nullptr)
        return;
    std::memcpy(&image.ctx, ctx, sizeof(dideve_context));
    image.ctx_addr = reinterpret_cast<uintptr_t>(ctx);
}

// Host pointers mean nothing in another run; the restore writes this run's
// back where threads stay.
void clear_host_pointer(std::vector<uint8_t>& ram, int32_t thread) {
    // The offset is worked out from the thread's console address; one whose eight bytes would not
    // fit in the image is skipped.
    const uint32_t offset =
        dideve::memory::host_offset(static_cast<uint32_t>(thread) + resumable::thread_record::host_context);
    if (offset <= ram.size() - sizeof(uint64_t))
        std::fill_n(ram.begin() + offset, sizeof(uint64_t), 0);
}

} // namespace

Snapshot make_snapshot(uint8_t* rdram, dideve_context* ctx, int32_t self) {
    Snapshot snapshot;
    snapshot.taken = std::time(nullptr);
    snapshot.ram.assign(rdram, rdram + snapshot_ram_size);

    snapshot.self.id = self;
    copy_context_from(snapshot.self, ctx);

    const std::vector<int32_t> processes = process_list(rdram);
    const std::vector<int32_t> threads = process_threads(rdram, processes);
    const resumable::ThreadBook& book = resumable::thread_book();
    for (size_t i = 0; i < processes.size(); ++i) {
        ProcessImage image{};
        image.process = processes[i];
        image.thread.id = threads[i];
        const auto sleeper = book.sleepers.find(image.thread.id);
        if (sleeper == book.sleepers.end()) {
            // Without a sleeper there is no context or chain to copy. The flag tells the restore
            // to create the thread and let it start at the process's entry function.
            image.fresh = 1;
        } else {
            copy_context_from(image.thread, sleeper->second.ctx);
            copy_stack(image.thread, sleeper->second.depth, sleeper->second.overflow, sleeper->second.entries);
        }
        snapshot.procs.push_back(image);
    }

    // These threads keep their host threads across a restore, so fixed_match later demands the
    // same ids in the same order.
    for (int32_t thread : resumable::fixed_threads(rdram, processes, self)) {
        const resumable::LiveThread& live = book.live.at(thread);
        resumable::ThreadImage image{};
        image.id = thread;
        copy_context_from(image, live.ctx);
        copy_stack(image, live.stack->depth, live.stack->overflow, live.stack->entries);
        snapshot.threads.push_back(image);
    }

    snapshot.run_queue = run_queue(rdram);
    savestate_services().overlay_current(&snapshot.overlay, &snapshot.stadium);
    snapshot.modules = save_module_blocks();

    // Only the copy is changed: the threads in rdram go on running and still need their host
    // pointers.
    clear_host_pointer(snapshot.ram, self);
    for (const ProcessImage& image : snapshot.procs)
        clear_host_pointer(snapshot.ram, image.thread.id);
    for (const resumable::ThreadImage& image : snapshot.threads)
        clear_host_pointer(snapshot.ram, image.id);
    snapshot.valid = true;
    return snapshot;
}

} // namespace quarn
