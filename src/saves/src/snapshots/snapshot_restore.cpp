#include "console_bounds.hpp"
#include "game_lists.hpp"
#include "game_words.hpp"

#include <saves/pak_view.hpp>
#include <saves/services.hpp>
#include <saves/snapshot.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace quarn {

using dideve::memory::word;

bool fixed_match(uint8_t* rdram, int32_t self, const Snapshot& snapshot, std::string& why, int32_t* elsewhere) {
    const std::vector<int32_t> processes = process_list(rdram);
    const std::vector<int32_t> threads = resumable::fixed_threads(rdram, processes, self);
    const bool same_threads =
        std::equal(threads.begin(), threads.end(), snapshot.threads.begin(), snapshot.threads.end(),
                   [](int32_t id, const resumable::ThreadImage& image) { return id == image.id; });
    // The run queue goes back as the snapshot lists it and the runtime runs
    // what it names, so each must be a thread of this run: one that stays in
    // place, or one waiting to run now (started, not yet run).
    const std::vector<int32_t> queued = run_queue(rdram);
    const bool queue_of_this_run = std::all_of(snapshot.run_queue.begin(), snapshot.run_queue.end(), [&](int32_t id) {
        return std::find(threads.begin(), threads.end(), id) != threads.end() ||
               std::find(queued.begin(), queued.end(), id) != queued.end();
    });
    if (!same_threads || !queue_of_this_run) {
        why = "different threads";
        return false;
    }
    const resumable::ThreadBook& book = resumable::thread_book();
    for (size_t i = 0; i < threads.size(); ++i) {
        const SiteStack& stack = *book.live.at(threads[i]).stack;
        const resumable::ThreadImage& image = snapshot.threads[i];
        const uint32_t kept = std::min(stack.depth, site_stack_capacity);
        const bool same_place =
            stack.depth == image.depth &&
            std::equal(stack.entries, stack.entries + kept, image.entries,
                       [](const SiteEntry& a, const SiteEntry& b) { return a.site == b.site && a.target == b.target; });
        if (same_place)
            continue;
        char text[64];
        std::snprintf(
            text, sizeof(text), "thread %d elsewhere",
            static_cast<int32_t>(word(rdram, static_cast<uint32_t>(threads[i]) + resumable::thread_record::game_id)));
        why = text;
        if (elsewhere != nullptr)
            *elsewhere = threads[i];
        return false;
    }
    return true;
}

namespace {

// The re-created process threads start from their images: a sleeper that
// points at the pending image's context makes a snapshot taken before they
// run hold the same state again.
void recreate_process(uint8_t* rdram, const ProcessImage& image) {
    const int32_t thread = image.thread.id;
    const uint32_t process = static_cast<uint32_t>(image.process);
    OSThread_t* record = divederirid::thread_record(rdram, thread);
    const int32_t game_id = record->id;
    const int32_t priority = record->priority;
    const int32_t kept_stack = record->sp;
    const int32_t link = record->next;
    resumable::ThreadBook& book = resumable::thread_book();
    if (!image.fresh) {
        resumable::ThreadImage& pending = book.pending_resume[thread] = image.thread;
        resumable::Sleeper& sleeper = book.sleepers[thread] = resumable::Sleeper{};
        sleeper.stopped = 1;
        sleeper.depth = pending.depth;
        sleeper.overflow = pending.overflow;
        std::copy_n(pending.entries, site_stack_capacity, sleeper.entries);
        sleeper.ctx = &pending.ctx;
    }
    osCreateThread(rdram, thread, game_id, static_cast<int32_t>(word(rdram, process + game::process::entry)),
                   static_cast<int32_t>(word(rdram, process + game::process::argument)), kept_stack + 16, priority);
    // Creating the thread clears its queue link. A parked thread stands in
    // no queue, so nothing reads the link it kept from its last one; putting
    // it back keeps console RAM as it was saved, byte for byte.
    record->next = link;
}

// Moves an image's own pointer into its context to the image's copy.
void relocate_in_place(resumable::ThreadImage& image) {
    const resumable::ThreadImage copy = image;
    resumable::copy_context(&image.ctx, copy);
    image.ctx_addr = reinterpret_cast<uintptr_t>(&image.ctx);
}

// Steps one restore gives threads that wait to run elsewhere than in its
// state, in one pass: a polling loop needs one.
constexpr int32_t elsewhere_steps = 8;

// Gives the book back for as long as another thread runs: it may start or
// stop threads meanwhile.
struct BookLent {
    BookLent() { resumable::threads_mutex().unlock(); }
    ~BookLent() { resumable::threads_mutex().lock(); }
    BookLent(const BookLent&) = delete;
    BookLent& operator=(const BookLent&) = delete;
};

// Runs `thread`, which waits to run, on to its next waiting point; false
// when it does not wait to run.
bool give_a_step(uint8_t* rdram, int32_t thread) {
    const BookLent lent;
    return divederirid::give_way_to(rdram, thread);
}

} // namespace

// A thread of the game's own that waits to run stands at whichever of its
// waiting points the thread that outranks it woke at, and a retrace always
// comes at one of them. Such a thread is given a step: it runs on to its
// next waiting point, where this thread takes the processor back. A step may
// bring a retrace or a task's end, so the game is checked anew after each.
Refusal step_into_place(uint8_t* rdram, int32_t self, const Snapshot& snapshot, std::string& why) {
    for (int32_t step = 0;; ++step) {
        int32_t elsewhere = 0;
        if (fixed_match(rdram, self, snapshot, why, &elsewhere))
            return Refusal::ok;
        if (elsewhere == 0 || step == elsewhere_steps)
            return Refusal::thread_outside_receive;
        if (!give_a_step(rdram, elsewhere))
            return Refusal::thread_outside_receive;
        const Refusal refusal = snapshot_refusal(rdram, self, false);
        if (refusal != Refusal::ok) {
            why = refusal_text(refusal);
            return refusal;
        }
    }
}

// A thread of the game's own that waits to run right after one of its calls
// took effect stands there only because the thread that outranks it woke at
// that moment: a later run seldom meets it there again, and a load of a
// snapshot that held it there would wait for that moment. Such a thread is
// given its step first, on to where it waits of its own accord (a receive,
// its yield), where any run's threads come by again.
Refusal settle_for_snapshot(uint8_t* rdram, int32_t self) {
    for (int32_t step = 0; step < elsewhere_steps; ++step) {
        const std::vector<int32_t> queued = run_queue(rdram);
        const resumable::ThreadBook& book = resumable::thread_book();
        const std::vector<int32_t> threads = resumable::fixed_threads(rdram, process_list(rdram), self);
        const auto just_called = std::find_if(threads.begin(), threads.end(), [&](int32_t thread) {
            const SiteStack& stack = *book.live.at(thread).stack;
            return stack.depth >= 1 && stack.depth <= site_stack_capacity &&
                   stack.entries[stack.depth - 1].target == site_call_done &&
                   std::find(queued.begin(), queued.end(), thread) != queued.end();
        });
        if (just_called == threads.end() || !give_a_step(rdram, *just_called))
            return Refusal::ok;
        const Refusal refusal = snapshot_refusal(rdram, self, false);
        if (refusal != Refusal::ok)
            return refusal;
    }
    return Refusal::ok;
}

void restore_snapshot(uint8_t* rdram, dideve_context* ctx, int32_t self, const Snapshot& snapshot) {
    resumable::ThreadBook& book = resumable::thread_book();
    book.pending_resume.clear();

    for (int32_t process : process_list(rdram)) {
        const int32_t thread = process + static_cast<int32_t>(resumable::process_thread_offset);
        book.sleepers.erase(thread);
        book.live.erase(thread);
        if (resumable::thread_host_context(rdram, thread) != 0)
            osDestroyThread(rdram, thread);
    }

    std::vector<int32_t> kept_threads = run_queue(rdram);
    kept_threads.push_back(self);
    for (const resumable::ThreadImage& image : snapshot.threads)
        kept_threads.push_back(image.id);
    while (!divederirid::thread_queue_empty(rdram, divederirid::running_queue))
        divederirid::thread_queue_pop(rdram, divederirid::running_queue);
    divederirid::discard_external_messages();

    // Host pointers mean nothing in another run: every thread that keeps its
    // host thread gets this run's back, including threads waiting to run
    // that have not run yet and so never registered.
    std::map<int32_t, uint64_t> kept_hosts;
    for (int32_t thread : kept_threads) {
        if (thread_in_ram(thread))
            kept_hosts[thread] = resumable::thread_host_context(rdram, thread);
    }
    std::memcpy(rdram, snapshot.ram.data(), snapshot_ram_size);
    for (const auto& [thread, host] : kept_hosts)
        resumable::set_thread_host_context(rdram, thread, host);

    for (auto id = snapshot.run_queue.rbegin(); id != snapshot.run_queue.rend(); ++id)
        divederirid::thread_queue_insert(rdram, divederirid::running_queue, *id);

    for (const resumable::ThreadImage& image : snapshot.threads)
        resumable::copy_context(book.live.at(image.id).ctx, image);

    const SaveStateServices& services = savestate_services();
    int32_t overlay = -1;
    int32_t stadium = -1;
    services.overlay_current(&overlay, &stadium);
    if (overlay != snapshot.overlay || stadium != snapshot.stadium)
        services.overlay_load(snapshot.overlay, snapshot.stadium);

    {
        divederirid::ThreadCreationBatch batch;
        for (const ProcessImage& image : snapshot.procs)
            recreate_process(rdram, image);
    }
    for (auto& [thread, image] : book.pending_resume)
        relocate_in_place(image);

    load_module_blocks(snapshot.modules);
    services.fs_sync_ram_toc(rdram);
    pak_state_restored(rdram);

    resumable::copy_context(ctx, snapshot.self);
    std::fprintf(stderr, "[savestate] restored: %zu processes\n", snapshot.procs.size());
}

} // namespace quarn
