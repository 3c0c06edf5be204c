// A headless boot on a synthetic ROM: the game's entry runs on the real
// console threads and queues; the test posts the interrupts that the VI,
// graphics and task threads would, and a test thread stands in for the
// process dispatcher.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "rom_image.hpp"

#include <boot/names.hpp>
#include <boot/neighbours.hpp>

#include <dideve/rom.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <saves/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t audio_task = 0x80700800;
constexpr uint32_t graphics_task = 0x80700900;
constexpr uint32_t task_done_message = 0x80700A00;
constexpr uint32_t audio_reply_queue = 0x80700A20;
constexpr uint32_t audio_reply_ring = 0x80700A40;
constexpr uint32_t interrupt_queue = boot::scheduler + 0x40;

struct Dispatcher {
    std::vector<uint16_t> ticks = std::vector<uint16_t>(256); // message types, in order
    std::atomic<size_t> tick_count{0};
    std::atomic<bool> running{false};
    size_t restored_at = 0;
    quarn::ThreadImage system_thread{};
    std::atomic<bool> done{false};
};

Dispatcher& dispatcher() {
    static Dispatcher instance;
    return instance;
}

void submit(uint8_t* rdram, uint32_t task) {
    osSendMesg(rdram, static_cast<int32_t>(word(rdram, boot::scheduler_command_queue_word)), task, OS_MESG_NOBLOCK);
}

// What a save state does to the system thread while it waits for its next
// scheduler message: its register file and call-site stack are kept, the
// thread is destroyed and created anew, and it resumes through its sites.
void resume_system_thread(uint8_t* rdram) {
    const auto thread = static_cast<int32_t>(boot::sched_thread_record);
    quarn::ThreadImage& image = dispatcher().system_thread;
    {
        std::lock_guard lock(quarn::threads_mutex());
        const quarn::LiveThread& live = quarn::thread_book().live.at(thread);
        image.id = thread;
        std::memcpy(&image.ctx, live.ctx, sizeof(dideve_context));
        image.ctx_addr = reinterpret_cast<uintptr_t>(live.ctx);
        image.depth = live.stack->depth;
        image.overflow = live.stack->overflow;
        std::copy_n(live.stack->entries, std::min(image.depth, site_stack_capacity), image.entries);
    }
    quarn_ss_note_destroy(thread);
    osDestroyThread(rdram, thread);
    osCreateThread(rdram, thread, 6, 0x800014D0, 0, static_cast<int32_t>(boot::sched_thread_stack), 80);
    {
        std::lock_guard lock(quarn::threads_mutex());
        quarn::thread_book().pending_resume[thread] = image;
    }
    // It outranks this thread: it resumes and waits again before this goes on.
    osStartThread(rdram, thread);
}

// Thread 7: waits for frame ticks; after the second retrace it submits a
// graphics task and an audio task; once the graphics task's completion has
// come back as a task-done tick it resumes the system thread from a snapshot
// and ends after two more ticks.
void test_dispatcher(uint8_t* rdram, dideve_context*) {
    Dispatcher& state = dispatcher();
    state.running = true;
    const int32_t slot = 0x80700B00;
    for (;;) {
        osRecvMesg(rdram, static_cast<int32_t>(boot::frame_tick_queue), slot, OS_MESG_BLOCK);
        const uint16_t type = half(rdram, word(rdram, slot));
        state.ticks.at(state.tick_count) = type;
        state.tick_count += 1;
        if (type == 1 && state.tick_count == 2) {
            submit(rdram, graphics_task);
            submit(rdram, audio_task);
        }
        if (type == 2 && state.restored_at == 0) {
            resume_system_thread(rdram);
            state.restored_at = state.tick_count;
        }
        if (state.restored_at != 0 && state.tick_count >= state.restored_at + 2)
            break;
    }
    for (uint32_t thread : {boot::idle_thread_record, boot::sched_thread_record, boot::scheduler + 0xF0})
        osDestroyThread(rdram, static_cast<int32_t>(thread));
    auto* self = divederirid::thread_record(rdram, static_cast<int32_t>(boot::dispatcher_thread_record));
    std::fill(std::begin(self->context), std::end(self->context), 0);
    state.done = true;
    throw divederirid::thread_terminated();
}

void plant_task(BootConsole& console, uint32_t task, uint32_t type, uint32_t flags, uint32_t reply_queue,
                uint32_t reply) {
    std::vector<uint32_t> zeros(0x68 / 4, 0);
    console.ram().write_words(task, zeros);
    word(console.rdram(), task + 0x08) = flags;
    word(console.rdram(), task + 0x0C) = boot::frame_buffer_0;
    word(console.rdram(), task + 0x10) = type;
    word(console.rdram(), task + 0x50) = reply_queue;
    word(console.rdram(), task + 0x54) = reply;
}

TEST(Boot, HeadlessBootBringsUpThreadsQueuesArenasAndRelaysFrames) {
    boot_test::reset_fakes();
    dispatcher().tick_count = 0;
    dispatcher().running = false;
    dispatcher().restored_at = 0;
    dispatcher().done = false;

    std::vector<uint8_t> main_image(boot::main_segment_image_size);
    for (size_t i = 0; i < main_image.size(); ++i)
        main_image[i] = static_cast<uint8_t>(i * 13 + 1);
    boot_test::load_file_system_rom({{"TITLE.BIN", 5, {1, 2, 3, 4}, 4}});
    {
        std::vector<uint8_t> rom(dideve::get_rom().begin(), dideve::get_rom().end());
        std::ranges::copy(main_image, rom.begin() + boot::main_segment_rom);
        dideve::set_rom_contents(std::move(rom));
    }

    BootConsole console({}, {{boot::process_dispatcher_entry, test_dispatcher}});
    uint8_t* rdram = console.rdram();
    // Left over in memory the game clears.
    word(rdram, boot::boot_bss_start) = 0xDEAD;
    word(rdram, boot::boot_bss_end - 4) = 0xDEAD;
    word(rdram, boot::main_segment_bss) = 0xDEAD;
    word(rdram, boot::main_segment_bss + boot::main_segment_bss_size - 4) = 0xDEAD;
    // Boot data from the game image.
    word(rdram, boot::swaps_enabled) = 1;
    word(rdram, boot::screen_still_black) = 1;
    // The frame's tasks: a graphics task (kind 3, last of its frame, swap)
    // whose reply is the task-done message to the system thread, and an
    // audio task replying to a queue of its own.
    half(rdram, task_done_message) = 2;
    osCreateMesgQueue(rdram, static_cast<int32_t>(audio_reply_queue), static_cast<int32_t>(audio_reply_ring), 4);
    plant_task(console, graphics_task, 1, 0x63, boot::sched_client_queue, task_done_message);
    plant_task(console, audio_task, 2, 0x02, audio_reply_queue, 7);

    console.start_game(quarn_thread_created);

    // The VI thread's retraces, one at a time so that the dispatcher's two
    // submissions meet the same retrace, then the processors' completions
    // once tasks have started, until the dispatcher has its task-done tick.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    size_t completions_posted = 0;
    size_t ticks_seen = 0;
    auto retrace_posted = std::chrono::steady_clock::now();
    bool retrace_out = false;
    while (!dispatcher().done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::vector<uint32_t> started = boot_test::started_tasks();
        if (started.size() > completions_posted) {
            const uint32_t task = started[completions_posted++];
            divederirid::enqueue_external_message(static_cast<int32_t>(interrupt_queue), 667, false, true);
            if (task == graphics_task + 0x10)
                divederirid::enqueue_external_message(static_cast<int32_t>(interrupt_queue), 668, false, true);
            continue;
        }
        if (dispatcher().tick_count > ticks_seen) {
            ticks_seen = dispatcher().tick_count;
            retrace_out = false;
        }
        // Retraces before the system thread is a client are not broadcast.
        const auto now = std::chrono::steady_clock::now();
        if (!dispatcher().running || (retrace_out && now - retrace_posted < std::chrono::milliseconds(500)))
            continue;
        retrace_posted = now;
        divederirid::enqueue_external_message(static_cast<int32_t>(interrupt_queue), 666, false, true);
        retrace_out = true;
    }
    ASSERT_TRUE(dispatcher().done) << "the dispatcher never got its task-done tick";

    // Memory laid out and cleared.
    EXPECT_EQ(word(rdram, boot::boot_bss_start), 0u);
    EXPECT_EQ(word(rdram, boot::boot_bss_end - 4), 0u);
    EXPECT_EQ(word(rdram, boot::main_heap), boot::main_heap_memory);
    EXPECT_EQ(word(rdram, boot::arena_a_heap), boot::arena_a_memory);
    EXPECT_EQ(word(rdram, boot::arena_b_heap), boot::arena_b_memory);
    EXPECT_EQ(word(rdram, boot::arena_a_memory), boot::arena_a_size - 64);
    EXPECT_EQ(word(rdram, boot::requested_arena_layout), 1u);
    EXPECT_EQ(word(rdram, boot::scheduler_command_queue_word), boot::scheduler + 0x98);
    EXPECT_EQ(divederirid::queue_record(rdram, static_cast<int32_t>(boot::frame_tick_queue))->capacity, 16);

    // The main segment arrived by DMA, its data cleared, its tables read.
    EXPECT_EQ(console.ram().read_bytes(boot::main_segment_code, 64),
              std::vector<uint8_t>(main_image.begin(), main_image.begin() + 64));
    EXPECT_EQ(word(rdram, boot::main_segment_bss), 0u);
    EXPECT_EQ(word(rdram, boot::main_segment_bss + boot::main_segment_bss_size - 4), 0u);
    ASSERT_FALSE(fakes().code_dmas.empty());
    EXPECT_EQ(fakes().code_dmas[0].rom, boot::main_segment_rom);
    EXPECT_EQ(fakes().code_dmas[0].size, boot::main_segment_image_size);
    EXPECT_EQ(word(rdram, word(rdram, boot::fs_header) + 0xC), 1u);

    // Start-up order and the first process.
    const std::vector<std::string>& calls = fakes().calls;
    auto position = [&](const std::string& name) { return std::ranges::find(calls, name) - calls.begin(); };
    EXPECT_LT(position("video mode 0"), position("sound_init"));
    EXPECT_LT(position("sound_init"), position("cont_init"));
    EXPECT_LT(position("cont_init"), position("main tables 1"));
    EXPECT_NE(std::ranges::find(calls, "create process " + std::to_string(boot::first_process_argument) + " 101 " +
                                           std::to_string(boot::first_process_entry) + " 0"),
              calls.end());

    // Retraces reached the dispatcher, and the audio task ran first.
    const size_t ticks = dispatcher().tick_count;
    ASSERT_GE(ticks, 3u);
    EXPECT_EQ(dispatcher().ticks[0], 1);
    EXPECT_EQ(dispatcher().ticks[dispatcher().restored_at - 1], 2);
    EXPECT_EQ(boot_test::started_tasks(), (std::vector<uint32_t>{audio_task + 0x10, graphics_task + 0x10}));
    EXPECT_EQ(word(rdram, boot::frames_completed), 1u);
    EXPECT_EQ(word(rdram, boot::screen_still_black), 0u) << "the first swapped frame unblanks the screen";

    // The system thread was frozen in its receive and resumed straight into
    // it: ticks kept coming and the start-up did not run again.
    const quarn::ThreadImage& image = dispatcher().system_thread;
    ASSERT_EQ(image.depth, 1u);
    EXPECT_EQ(image.entries[0].site, 17u);
    EXPECT_GE(ticks, dispatcher().restored_at + 2);
    EXPECT_EQ(std::ranges::count(calls, "sound_init"), 1);
}

} // namespace
