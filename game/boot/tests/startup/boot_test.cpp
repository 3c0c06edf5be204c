// A headless boot on a synthetic ROM: the game's entry runs on the real
// console threads and queues, sound, controllers, rumble and video come up,
// the main segment's real process dispatcher runs the frames and builds the
// first display list, and a test process stands in for the game's first
// process. The test posts the interrupts that the VI, graphics and task
// threads would.
#include "audio/audio_data.hpp"
#include "audio_fakes.hpp"
#include "boot_test_console.hpp"
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "library_data.hpp"
#include "rom_image.hpp"
#include "thread_resume.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <dideve/rom.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <resumable/threads.hpp>
#include <velmor_test/thread_images.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t audio_task = 0x80700800;
constexpr uint32_t first_frame = 0x8004D6B0; // the first frame record
constexpr uint32_t first_frame_task = first_frame + 0x10;
constexpr uint32_t audio_reply_queue = 0x80700A20;
constexpr uint32_t audio_reply_ring = 0x80700A40;
constexpr uint32_t interrupt_queue = boot::scheduler + 0x40;
constexpr uint32_t audio_thread_stack_size = 0x2000;

struct Run {
    std::atomic<uint32_t> passes{0}; // dispatcher passes begun
    std::atomic<uint32_t> first_process_turns{0};
    uint32_t restored_at = 0; // the pass at which the system thread was resumed
    resumable::ThreadImage system_thread{};
    std::atomic<bool> frame_completed{false}; // the processors finished the first frame
    std::atomic<bool> done{false};
};

Run& run() {
    static Run instance;
    return instance;
}

void submit(uint8_t* rdram, uint32_t task) {
    osSendMesg(rdram, static_cast<int32_t>(word(rdram, boot::scheduler_command_queue_word)), task, OS_MESG_NOBLOCK);
}

void resume_system_thread(uint8_t* rdram) {
    run().system_thread = boot_test::resume_console_thread(
        rdram, {static_cast<int32_t>(boot::sched_thread_record), 6, 0x800014D0, boot::sched_thread_stack, 80});
}

// The game's first process, in place of the front end that is not built:
// it turns the display on for one logic frame, so that exactly one frame is
// built, and submits an audio task in its second turn.
void first_process(uint8_t* rdram, dideve_context* ctx) {
    for (;;) {
        run().first_process_turns += 1;
        if (run().first_process_turns == 1)
            word(rdram, main_segment::display_enabled) = 1;
        if (run().first_process_turns == 2) {
            word(rdram, main_segment::display_enabled) = 0;
            submit(rdram, audio_task);
        }
        ctx->r4 = 1;
        process_sleep(rdram, ctx);
    }
}

// The save-state tick at the top of each dispatcher pass: once the system
// thread has counted the first frame off it resumes the system thread from
// a snapshot, and two passes later it ends the run.
void top_of_pass(uint8_t* rdram, dideve_context*) {
    Run& state = run();
    state.passes += 1;
    if (state.frame_completed && word(rdram, boot::frames_in_flight) == 0 && state.restored_at == 0) {
        resume_system_thread(rdram);
        state.restored_at = state.passes;
    }
    if (state.restored_at == 0 || state.passes < state.restored_at + 2)
        return;
    for (uint32_t thread : {boot::idle_thread_record, boot::sched_thread_record, boot::scheduler + 0xF0,
                            boot::controller_thread_record, boot::rumble_thread_record, boot::audio_thread_record})
        osDestroyThread(rdram, static_cast<int32_t>(thread));
    for (uint32_t record = word(rdram, main_segment::process_list); record != 0;
         record = word(rdram, record + main_segment::process::next))
        osDestroyThread(rdram, static_cast<int32_t>(record + main_segment::process::thread));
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

// The main segment's words that the game's image gives the process
// manager: nothing is listed, one retrace per logic frame, display off.
void plant_main_data(std::vector<uint8_t>& image) {
    auto put = [&](uint32_t address, uint32_t value) {
        const uint32_t offset = address - boot::main_segment_code;
        for (uint32_t i = 0; i < 4; ++i)
            image[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put(main_segment::retraces_per_frame, 1);
}

TEST(Boot, HeadlessBootBringsUpThreadsQueuesArenasAndRunsTheDispatcher) {
    boot_test::reset_fakes();
    engine_test::reset_engine();
    run().passes = 0;
    run().first_process_turns = 0;
    run().restored_at = 0;
    run().frame_completed = false;
    run().done = false;
    boot_test::reset_audio();
    fakes().yield_waits = true;
    engine_test::engine().on_pass = top_of_pass;

    // The main segment's code is a pattern the copy must bring; its data are
    // zero but for the words above.
    std::vector<uint8_t> main_image(boot::main_segment_image_size);
    for (size_t i = 0; i < 64; ++i)
        main_image[i] = static_cast<uint8_t>(i * 13 + 1);
    plant_main_data(main_image);
    boot_test::load_file_system_rom({{"TITLE.BIN", 5, {1, 2, 3, 4}, 4}});
    {
        std::vector<uint8_t> rom(dideve::get_rom().begin(), dideve::get_rom().end());
        std::ranges::copy(main_image, rom.begin() + boot::main_segment_rom);
        dideve::set_rom_contents(std::move(rom));
    }

    engine_test::engine().boot_process = first_process;
    BootConsole console({}, quarn_thread_created);
    uint8_t* rdram = console.rdram();
    // Left over in memory the game clears.
    word(rdram, boot::pad_read_request) = 0xDEAD;
    word(rdram, boot::bank_area_start - 4) = 0xDEAD;
    word(rdram, boot::best_marks) = 0xDEAD;
    word(rdram, boot::best_marks + boot::main_segment_bss_size - 4) = 0xDEAD;
    // Boot data from the game image.
    word(rdram, boot::swaps_enabled) = 1;
    word(rdram, boot::screen_still_black) = 1;
    word(rdram, boot::ticks_per_frame) = 1;
    word(rdram, boot::tick_rate) = 60;
    console.ram().write_string(boot::first_process_argument, "first");
    boot_test::plant_trigonometry_constants(rdram);
    game_audio_test::plant_audio_data(rdram);
    dideve::memory::single(rdram, boot::field_of_view) = 45.0f;
    // An audio task replying to a queue of its own.
    osCreateMesgQueue(rdram, static_cast<int32_t>(audio_reply_queue), static_cast<int32_t>(audio_reply_ring), 4);
    plant_task(console, audio_task, 2, 0x02, audio_reply_queue, 7);

    console.start_game();

    // The VI thread's retraces, one per dispatcher pass, then the processors'
    // completions once tasks have started, until the run has ended or
    // stopped moving.
    velmor_test::Watchdog watchdog(
        {{"dispatcher passes", [] { return static_cast<uint64_t>(run().passes.load()); }},
         {"tasks started", [] { return static_cast<uint64_t>(boot_test::started_tasks().size()); }}});
    size_t completions_posted = 0;
    uint32_t passes_seen = 0;
    auto retrace_posted = std::chrono::steady_clock::now();
    bool retrace_out = false;
    while (!run().done && watchdog.moving()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::vector<uint32_t> started = boot_test::started_tasks();
        if (started.size() > completions_posted) {
            const uint32_t task = started[completions_posted++];
            divederirid::enqueue_external_message(static_cast<int32_t>(interrupt_queue), 667, false, true);
            if (task == first_frame_task) {
                divederirid::enqueue_external_message(static_cast<int32_t>(interrupt_queue), 668, false, true);
                run().frame_completed = true;
            }
            continue;
        }
        if (run().passes > passes_seen) {
            passes_seen = run().passes;
            retrace_out = false;
        }
        // Retraces before the system thread is a client are not broadcast.
        const auto now = std::chrono::steady_clock::now();
        if (run().passes == 0 || (retrace_out && now - retrace_posted < std::chrono::milliseconds(500)))
            continue;
        retrace_posted = now;
        divederirid::enqueue_external_message(static_cast<int32_t>(interrupt_queue), 666, false, true);
        retrace_out = true;
    }
    ASSERT_TRUE(run().done) << "the dispatcher never saw the graphics task done: " << watchdog.report();

    // Memory laid out and cleared.
    EXPECT_EQ(word(rdram, boot::pad_read_request), 0u);
    EXPECT_EQ(word(rdram, boot::bank_area_start - 4), 0u);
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
    EXPECT_EQ(word(rdram, boot::best_marks), 0u);
    EXPECT_EQ(word(rdram, boot::best_marks + boot::main_segment_bss_size - 4), 0u);
    ASSERT_FALSE(fakes().code_dmas.empty());
    EXPECT_EQ(fakes().code_dmas[0].rom, boot::main_segment_rom);
    EXPECT_EQ(fakes().code_dmas[0].size, boot::main_segment_image_size);
    EXPECT_EQ(word(rdram, word(rdram, boot::fs_header) + 0xC), 1u);

    // Video mode 0 for the game's buffers; the music player started in the
    // memory the sound layer took from its arena, with its audio thread; the
    // controller thread (no controller answers here) and the rumble thread
    // run; the main segment's tables were set up and the first process
    // created with its name, id, entry and arguments.
    EXPECT_EQ(dideve::memory::byte(rdram, boot::video_mode_index), 0u);
    EXPECT_EQ(word(rdram, boot::video_mode + 0x08), 512u);
    EXPECT_EQ(word(rdram, boot::sound_arena_heap), boot::sound_arena_memory);
    EXPECT_EQ(word(rdram, boot::audio_heap), word(rdram, boot::player_memory));
    const std::vector<std::string>& calls = fakes().calls;
    auto position = [&](uint32_t thread) {
        return std::ranges::find(calls, "start " + std::to_string(thread)) - calls.begin();
    };
    EXPECT_LT(position(boot::audio_thread_record), position(boot::controller_thread_record));
    EXPECT_LT(position(boot::controller_thread_record), position(boot::rumble_thread_record));
    EXPECT_LT(position(boot::rumble_thread_record), position(boot::dispatcher_thread_record));
    EXPECT_LT(position(boot::dispatcher_thread_record), static_cast<ptrdiff_t>(calls.size()));
    for (uint32_t port = 0; port < 4; ++port)
        EXPECT_EQ(dideve::memory::byte(rdram, boot::port_flags + port), 0u);
    EXPECT_EQ(word(rdram, main_segment::player_handlers), main_segment::empty_handler);
    EXPECT_EQ(dideve::memory::single(rdram, main_segment::sprite_matrices), 1.0f);
    const uint32_t first = word(rdram, main_segment::process_list);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(word(rdram, first + main_segment::process::next), 0u);
    EXPECT_EQ(word(rdram, first + main_segment::process::id), boot::first_process_kind);
    EXPECT_EQ(word(rdram, first + main_segment::process::entry), boot::first_process_entry);
    EXPECT_EQ(console.ram().read_string(first + main_segment::process::name), "first");
    EXPECT_EQ(word(rdram, word(rdram, first + main_segment::process::stack)), 0u);

    // Retraces paced the dispatcher's logic frames, the first process ran in
    // them, its audio task and the one frame built ran, the frame was counted
    // off. Which retrace starts which of the two depends on how the host
    // schedules the threads, so their order is not checked here. The audio
    // thread ran tasks of its own, built on its stack.
    EXPECT_GE(word(rdram, main_segment::retrace_count), 3u);
    EXPECT_GE(run().first_process_turns, 2u);
    const uint32_t audio_stack = word(rdram, boot::audio_thread_stack);
    std::vector<uint32_t> game_tasks;
    size_t audio_thread_tasks = 0;
    for (uint32_t task : boot_test::started_tasks()) {
        if (task >= audio_stack && task < audio_stack + audio_thread_stack_size)
            ++audio_thread_tasks;
        else
            game_tasks.push_back(task);
    }
    std::ranges::sort(game_tasks);
    EXPECT_EQ(game_tasks, (std::vector<uint32_t>{first_frame_task, audio_task + 0x10}));
    EXPECT_GT(audio_thread_tasks, 0u);
    EXPECT_EQ(word(rdram, boot::frame_record_index), 1u);

    // The frame handed to the scheduler: its task carries the display list
    // built in the record, which starts with the frame prologue and ends
    // with the closing commands.
    EXPECT_EQ(word(rdram, first_frame + 0x08), 0x63u);
    EXPECT_EQ(word(rdram, first_frame + 0x0C), boot::frame_buffer_0);
    EXPECT_EQ(word(rdram, first_frame + 0x10), 1u);
    EXPECT_EQ(word(rdram, first_frame + 0x40), first_frame + 0x128);
    EXPECT_EQ(word(rdram, first_frame + 0x50), boot::sched_client_queue);
    EXPECT_EQ(console.ram().read_words(first_frame + 0x128, 6),
              (std::vector<uint32_t>{0xDB060000, 0, 0xDE000000, 0x8002B818, 0xDE000000, 0x8002B7D8}));
    const uint32_t list_end = first_frame + 0x128 + word(rdram, first_frame + 0x44);
    EXPECT_EQ(console.ram().read_words(list_end - 16, 4), (std::vector<uint32_t>{0xE9000000, 0, 0xDF000000, 0}));
    EXPECT_EQ(word(rdram, boot::frames_completed), 0u) << "the dispatcher takes each finished frame";
    EXPECT_EQ(word(rdram, boot::screen_still_black), 0u) << "the first swapped frame unblanks the screen";

    // The system thread was frozen in its receive and resumed straight into
    // it: passes kept coming and the start-up did not run again.
    const resumable::ThreadImage& image = run().system_thread;
    ASSERT_EQ(image.depth, 1u);
    EXPECT_EQ(image.entries[0].site, 17u);
    EXPECT_GE(run().passes, run().restored_at + 2);
    EXPECT_EQ(std::ranges::count(calls, "start " + std::to_string(boot::audio_thread_record)), 1);
}

} // namespace
