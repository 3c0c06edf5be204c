#include "halt_watch.hpp"

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>
#include <velmor_test/thread_images.hpp>
#include <velmor_test/waits.hpp>

#include <divederirid/console_records.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace motion_test {

namespace {

constexpr int32_t watch_queue = 0x806E8000;
constexpr int32_t watch_messages = 0x806E8020;
constexpr int32_t runner_thread = 0x806E8100;
constexpr int32_t runner_id = 99;
constexpr uint32_t runner_stack_top = 0x806D0000;
constexpr int32_t runner_priority = 40;
constexpr uint32_t watch_message = 1;
constexpr uint32_t give_up = 2;
constexpr size_t snapshot_bytes = velmor_test::ConsoleRam::default_size;

struct Watch {
    dideve_func_t* function = nullptr;
    std::vector<uint32_t> arguments;
    uint32_t runner_entry = 0;
    bool returned = false;
    uint32_t halt_site = 0;
    HaltedResume result;
};

Watch& watch() {
    static Watch instance;
    return instance;
}

// The runner: posts the watcher's message, makes the call, and delivers the
// message itself if the call returns.
void watched_call(uint8_t* rdram, dideve_context*) {
    divederirid::enqueue_external_message(watch_queue, watch_message, false, false);
    dideve_context ctx = velmor_test::make_call_context({}, runner_stack_top - 0x40);
    uint64_t* registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
    for (size_t i = 0; i < watch().arguments.size(); ++i)
        *registers[i] = dideve::sign_extend(watch().arguments[i]);
    watch().function(rdram, &ctx);
    watch().returned = true;
    yield_self(rdram);
}

void create_runner(uint8_t* rdram) {
    osCreateThread(rdram, runner_thread, runner_id, static_cast<int32_t>(watch().runner_entry), 0,
                   static_cast<int32_t>(runner_stack_top), runner_priority);
}

// The watcher, on the console call's thread (above the runner): starts the
// runner, waits for the message and ends the runner wherever it is.
void watcher(uint8_t* rdram, dideve_context*) {
    osCreateMesgQueue(rdram, watch_queue, watch_messages, 1);
    create_runner(rdram);
    osStartThread(rdram, runner_thread);
    osRecvMesg(rdram, watch_queue, 0, OS_MESG_BLOCK);
    osDestroyThread(rdram, runner_thread);
}

OSThread_t* runner_record(uint8_t* rdram) { return divederirid::thread_record(rdram, runner_thread); }

bool runner_ended(uint8_t* rdram) {
    const OSThread_t* record = runner_record(rdram);
    return std::all_of(std::begin(record->context), std::end(record->context), [](uint8_t part) { return part == 0; });
}

// The runner's register file and call-site stack, once it has started.
std::optional<resumable::ThreadImage> runner_image() {
    std::lock_guard lock(resumable::threads_mutex());
    const auto live = resumable::thread_book().live.find(runner_thread);
    if (live == resumable::thread_book().live.end())
        return std::nullopt;
    const SiteStack& stack = *live->second.stack;
    return velmor_test::thread_image(runner_thread, live->second.ctx, stack.depth, stack.overflow, stack.entries);
}

bool stands_in_halt(const resumable::ThreadImage& image) {
    return image.depth >= 1 && image.depth <= site_stack_capacity &&
           image.entries[image.depth - 1].site == watch().halt_site;
}

// On the watcher, woken by the host: until the runner stands in the halt,
// starting it again whenever it has stopped itself to sleep; false when its
// call returned or the host gave up.
std::optional<resumable::ThreadImage> await_halt(uint8_t* rdram) {
    for (;;) {
        if (watch().returned || runner_ended(rdram))
            return std::nullopt;
        if (runner_record(rdram)->state == 0) {
            osStartThread(rdram, runner_thread);
        } else if (const std::optional<resumable::ThreadImage> image = runner_image();
                   image && stands_in_halt(*image)) {
            return image;
        }
        osRecvMesg(rdram, watch_queue, watch_messages + 4, OS_MESG_BLOCK);
        if (dideve::memory::word(rdram, static_cast<uint32_t>(watch_messages + 4)) == give_up)
            return std::nullopt;
    }
}

// Console RAM without what the watch itself changes: the host pointers of
// the threads, the runner's queue link and the watcher's queue.
std::vector<uint8_t> comparable_ram(uint8_t* rdram) {
    std::vector<uint8_t> ram(rdram, rdram + snapshot_bytes);
    const auto clear = [&](uint32_t address, uint32_t bytes) {
        std::fill_n(ram.begin() + dideve::memory::host_offset(address), bytes, 0);
    };
    for (uint32_t thread : {static_cast<uint32_t>(runner_thread), boot_test::runner_record, boot_test::idle_record})
        clear(thread + offsetof(OSThread_t, context), 8);
    clear(static_cast<uint32_t>(runner_thread), 4);
    clear(static_cast<uint32_t>(watch_queue), static_cast<uint32_t>(watch_messages + 8 - watch_queue));
    return ram;
}

// What a save state does to the stopped runner: keeps its image and RAM,
// destroys it, puts RAM back and creates it anew to resume when started.
void save_and_restore(uint8_t* rdram, const resumable::ThreadImage& image) {
    const std::vector<uint8_t> ram(rdram, rdram + snapshot_bytes);
    quarn_ss_note_destroy(runner_thread);
    osDestroyThread(rdram, runner_thread);
    std::copy(ram.begin(), ram.end(), rdram);
    const int32_t queue = runner_record(rdram)->queue;
    if (queue != 0)
        divederirid::thread_queue_remove(rdram, queue, runner_thread);
    create_runner(rdram);
    velmor_test::resume_when_started(image);
}

void resuming_watcher(uint8_t* rdram, dideve_context*) {
    osCreateMesgQueue(rdram, watch_queue, watch_messages, 1);
    create_runner(rdram);
    osStartThread(rdram, runner_thread);
    HaltedResume& result = watch().result;
    if (const std::optional<resumable::ThreadImage> image = await_halt(rdram)) {
        result.halted = true;
        result.image = *image;
        const std::vector<uint8_t> stopped = comparable_ram(rdram);
        save_and_restore(rdram, result.image);
        osStartThread(rdram, runner_thread);
        if (const std::optional<resumable::ThreadImage> again = await_halt(rdram)) {
            result.halted_again = true;
            result.again = *again;
        }
        result.same_ram = comparable_ram(rdram) == stopped;
    }
    if (!runner_ended(rdram))
        osDestroyThread(rdram, runner_thread);
}

} // namespace

std::vector<dideve_func_t*> halt_watch_functions() { return {watched_call, watcher, resuming_watcher}; }

bool halts(main_test::MainConsole& console, dideve_func_t* function, std::vector<uint32_t> arguments) {
    watch() = Watch{function, std::move(arguments), console.address_of(watched_call), false, 0, {}};
    console.call_on_console_thread(watcher);
    return !watch().returned;
}

HaltedResume resume_halted(main_test::MainConsole& console, dideve_func_t* function, std::vector<uint32_t> arguments,
                           uint32_t halt_site) {
    watch() = Watch{function, std::move(arguments), console.address_of(watched_call), false, halt_site, {}};
    // The watcher reads console RAM on its console thread; the host only
    // wakes it to look again, until it is done, and after the patient
    // bound, which only a hang reaches, tells it to give up, so that it ends
    // before this returns.
    std::atomic<bool> over{false};
    std::thread watching([&] {
        console.call_on_console_thread(resuming_watcher);
        over = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    bool gave_up = false;
    while (!over) {
        if (!gave_up && std::chrono::steady_clock::now() > deadline) {
            divederirid::enqueue_external_message(watch_queue, give_up, false, true);
            gave_up = true;
        } else if (!gave_up) {
            divederirid::enqueue_external_message(watch_queue, watch_message, false, false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    watching.join();
    return watch().result;
}

} // namespace motion_test
