#include "process_snapshot.hpp"

#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/thread_images.hpp>

#include <divederirid/threads.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace main_test {

namespace {

using dideve::memory::word;
namespace process = main_segment::process;

constexpr size_t snapshot_bytes = dideve::memory::console_memory_size;

int32_t thread_of(uint32_t record) { return static_cast<int32_t>(record + process::thread); }

// The product's restore drops the game's view of the Controller Pak (the
// cached index page's channel and bank, the pak-ready flags) so that the
// game opens the pak afresh; a run never interrupted keeps its view.
void leave_out_pak_view(std::vector<uint8_t>& ram) {
    for (uint32_t address : {boot::inode_cache_channel, boot::inode_cache_bank, boot::pak_usable})
        std::fill_n(ram.begin() + dideve::memory::host_offset(address), 4, 0);
}

} // namespace

void comparable_ram(uint8_t* rdram, std::vector<uint8_t>& ram) {
    ram.assign(rdram, rdram + snapshot_bytes);
    std::vector<uint32_t> threads{boot::dispatcher_thread_record, boot::controller_thread_record,
                                  boot_test::runner_record, boot_test::idle_record};
    for (uint32_t record : process_records(rdram))
        threads.push_back(record + process::thread);
    for (uint32_t thread : threads)
        std::fill_n(ram.begin() + dideve::memory::host_offset(thread + 0x20), 8, 0);
}

// A process parked in process_sleep has its register file and call-site
// stack in its sleeper.
void take_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    std::lock_guard lock(resumable::threads_mutex());
    run.saved_ram.assign(rdram, rdram + snapshot_bytes);
    run.saved_dispatcher = *ctx;
    for (uint32_t record : process_records(rdram)) {
        // A process started during the last pass that has not run yet (a
        // screen starts its no-op process again every tick) has no frame to
        // resume through: it is made anew and starts at its entry. Its
        // record may still hold what the thread before it left, or nothing
        // once the book has forgotten that thread.
        const auto parked = resumable::thread_book().sleepers.find(thread_of(record));
        const resumable::Sleeper sleeper =
            parked != resumable::thread_book().sleepers.end() ? parked->second : resumable::Sleeper{};
        if (sleeper.stopped == 0 && sleeper.ctx == nullptr && sleeper.depth == 0) {
            resumable::ThreadImage fresh{};
            fresh.id = thread_of(record);
            run.saved_processes.push_back(fresh);
            continue;
        }
        ASSERT_EQ(sleeper.stopped, 1);
        ASSERT_NE(sleeper.ctx, nullptr);
        run.saved_processes.push_back(velmor_test::thread_image(thread_of(record), sleeper.ctx, sleeper.depth,
                                                                sleeper.overflow, sleeper.entries));
    }
}

void restore_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t record : process_records(rdram)) {
        quarn_ss_note_destroy(thread_of(record));
        osDestroyThread(rdram, thread_of(record));
    }
    std::copy(run.saved_ram.begin(), run.saved_ram.end(), rdram);
    *ctx = run.saved_dispatcher;
    for (const resumable::ThreadImage& image : run.saved_processes) {
        OSThread_t* record = divederirid::thread_record(rdram, image.id);
        const uint32_t process_record = static_cast<uint32_t>(image.id) - process::thread;
        // Creating a thread clears its queue link; the save states put back
        // the one a parked thread kept from the last queue it stood in,
        // which stays in its record until it stands in a queue again, or
        // for good once its process is killed.
        const int32_t link = record->next;
        osCreateThread(rdram, image.id, record->id, static_cast<int32_t>(word(rdram, process_record + process::entry)),
                       static_cast<int32_t>(word(rdram, process_record + process::stack)), record->sp + 16,
                       record->priority);
        record->next = link;
        if (image.depth != 0)
            velmor_test::resume_when_started(image);
    }
}

void take_product_state(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    std::lock_guard lock(resumable::threads_mutex());
    const int32_t self = divederirid::this_thread();
    run.refusal = quarn::snapshot_refusal(rdram, self, false);
    if (*run.refusal == quarn::Refusal::ok)
        run.state = quarn::make_snapshot(rdram, ctx, self);
}

void restore_product_state(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    std::lock_guard lock(resumable::threads_mutex());
    const int32_t self = divederirid::this_thread();
    if (run.state.valid && quarn::fixed_match(rdram, self, run.state, run.mismatch))
        quarn::restore_snapshot(rdram, ctx, self, run.state);
}

void snapshot_pass(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    const uint32_t number = word(rdram, main_segment::retrace_count);
    comparable_ram(rdram, run.last_ram);
    if (run.product_states)
        leave_out_pak_view(run.last_ram);
    run.frames.push_back({number, XXH3_64bits(run.last_ram.data(), run.last_ram.size())});
    if (run.restored)
        return;
    if (number == run.snapshot_at) {
        if (run.product_states)
            take_product_state(run, rdram, ctx);
        else
            take_snapshot(run, rdram, ctx);
    }
    if (number == run.restore_at) {
        if (run.product_states)
            restore_product_state(run, rdram, ctx);
        else
            restore_snapshot(run, rdram, ctx);
        run.restored = true;
    }
}

std::function<void(uint8_t*, dideve_context*)> pass_hook(GameRun& run,
                                                         std::function<void(uint8_t* rdram, uint32_t pass)> each) {
    return [&run, each = std::move(each), last_pass = std::optional<uint32_t>()](uint8_t* rdram,
                                                                                 dideve_context* ctx) mutable {
        const uint32_t pass = word(rdram, main_segment::retrace_count);
        if (pass == last_pass)
            return;
        last_pass = pass;
        word(rdram, main_segment::display_enabled) = 0;
        each(rdram, pass);
        const bool restored = run.restored;
        snapshot_pass(run, rdram, ctx);
        if (run.restored != restored)
            last_pass = run.snapshot_at;
    };
}

void expect_resumed_passes(const GameRun& reference, const GameRun& resumed, uint32_t last_pass) {
    ASSERT_TRUE(resumed.snapshot_at.has_value() && resumed.restore_at.has_value());
    std::vector<uint32_t> order;
    for (const Frame& frame : resumed.frames)
        order.push_back(frame.number);
    std::vector<uint32_t> expected_order;
    for (uint32_t pass = 0; pass <= *resumed.restore_at; ++pass)
        expected_order.push_back(pass);
    for (uint32_t pass = *resumed.snapshot_at + 1; pass <= last_pass; ++pass)
        expected_order.push_back(pass);
    ASSERT_EQ(order, expected_order);
    for (const Frame& frame : resumed.frames)
        EXPECT_TRUE(frame.ram_digest == reference.frames[frame.number].ram_digest) << "pass " << frame.number;
}

} // namespace main_test
