// Save states of the blocking functions: a console thread runs one of them
// until it waits; then its register file and call-site stack are kept with
// console RAM, the thread is destroyed, RAM goes back, the thread is created
// anew and resumes through its recorded sites into the same wait. What it
// waited for is then given, and console RAM must end as in a run that was
// never interrupted.
#include "audio_fakes.hpp"
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "image_files.hpp"
#include "library_data.hpp"
#include "sound_files.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <divederirid/events.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <resumable/site_stack.hpp>
#include <resumable/threads.hpp>
#include <velmor_test/registers.hpp>
#include <velmor_test/thread_images.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::word;

// The thread under test when the test creates it, and the queues of the
// supervisor and of the scenes' hooks.
constexpr uint32_t subject = 0x80690000;
constexpr uint32_t subject_stack = 0x80650000;
constexpr int32_t subject_priority = 40;
constexpr uint32_t supervisor_queue = 0x80320000;
constexpr uint32_t supervisor_ring = 0x80320020;
constexpr uint32_t supervisor_message = 0x80320030;
constexpr uint32_t hook_queue = 0x80320040;
constexpr uint32_t hook_ring = 0x80320060;
constexpr uint32_t hook_record = 0x80320100;
constexpr uint32_t full_ring = 0x80320200;
constexpr uint32_t command_queue = boot::scheduler + 0x98;
constexpr uint32_t descriptor = 0x80330000;
constexpr uint32_t out = 0x80330100;
constexpr uint32_t buffer = 0x80340000;
constexpr uint32_t song_name = 0x80330200;
constexpr uint32_t bank_name = 0x80330220;
constexpr size_t snapshot_bytes = dideve::memory::console_memory_size;

struct Subject {
    uint32_t record;
    int32_t id;
    uint32_t entry;
    uint32_t stack;
};

struct Scenario {
    const char* name;
    uint32_t depth; // recorded calls on the subject's stack in its wait
    // Host side, before the run: RAM and fakes.
    std::function<void(BootConsole&)> prepare;
    // On the supervisor before the subject starts; returns the subject, which
    // it may have created itself.
    std::function<Subject(uint8_t*, dideve_context*, BootConsole&)> start;
    // Host side: the subject is in its wait.
    std::function<bool(uint8_t*)> waiting;
    // On the supervisor: gives what the subject waits for.
    std::function<void(uint8_t*, dideve_context*)> release;
    // Host side: the run is over (the subject's thread ended when this is
    // null).
    std::function<bool(uint8_t*)> finished;
};

struct Run {
    const Scenario* scenario = nullptr;
    BootConsole* console = nullptr;
    bool snapshot = false;
    Subject subject{};
    resumable::ThreadImage image{};
    std::atomic<uint32_t> yields{0};
    // Set by the supervisor: its queue takes the host's messages, the
    // subject is in its wait, the run is over.
    std::atomic<bool> listening{false};
    std::atomic<bool> subject_waits{false};
    std::atomic<bool> run_over{false};
    std::function<void(uint8_t*, dideve_context*)> body; // what a test-made subject runs
};

Run& run() {
    static Run instance;
    return instance;
}

int32_t as_int(uint32_t value) { return static_cast<int32_t>(value); }

OSThread_t* record(uint8_t* rdram, uint32_t thread) { return divederirid::thread_record(rdram, as_int(thread)); }

bool waits_on(uint8_t* rdram, uint32_t thread, uint32_t queue) { return record(rdram, thread)->queue == as_int(queue); }

bool ended(uint8_t* rdram, uint32_t thread) {
    for (uint8_t part : record(rdram, thread)->context) {
        if (part != 0)
            return false;
    }
    return true;
}

// Console RAM is read on the supervisor, a console thread, so that no host
// thread reads it while the console's threads write it. The host wakes the
// supervisor with a message to look again, or to give up waiting.
constexpr uint32_t look_again = 1;
constexpr uint32_t give_up = 2;

// On the supervisor: waits until `reached` holds and tells the host through
// `told`; false when the host gave up first.
bool await_on_console(uint8_t* rdram, const std::function<bool()>& reached, std::atomic<bool>& told) {
    for (;;) {
        if (reached()) {
            told = true;
            return true;
        }
        osRecvMesg(rdram, as_int(supervisor_queue), as_int(supervisor_message), OS_MESG_BLOCK);
        if (word(rdram, supervisor_message) == give_up)
            return false;
    }
}

// The subject the test creates: it runs the scenario's body and ends.
void subject_entry(uint8_t* rdram, dideve_context* ctx) { run().body(rdram, ctx); }

// Hooks of the frame scenarios: each waits for a message, then does its
// part. Called again on a resume, a hook ends the replay, as a recorded
// blocking call does, and waits again.
void wait_for_hook_message(uint8_t* rdram) {
    ss_current_stack()->resuming = 0;
    osRecvMesg(rdram, as_int(hook_queue), 0, OS_MESG_BLOCK);
}

void scene_hook(uint8_t* rdram, dideve_context*) {
    wait_for_hook_message(rdram);
    const uint32_t head = word(rdram, boot::scene_list_head);
    word(rdram, head) = 0xAA000000;
    word(rdram, head + 4) = 1;
    word(rdram, boot::scene_list_head) = head + 8;
}

void camera_hook(uint8_t* rdram, dideve_context* ctx) {
    const auto camera = static_cast<uint32_t>(ctx->r4);
    wait_for_hook_message(rdram);
    const float values[] = {0.0f, 10.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (uint32_t i = 0; i < 9; ++i)
        boot_test::write_float(rdram, camera + 4 * i, values[i]);
    word(rdram, camera + 0x24) = 5;
    word(rdram, camera + 0x28) = 500;
}

Subject create_subject(uint8_t* rdram, BootConsole& console, std::function<void(uint8_t*, dideve_context*)> body) {
    run().body = std::move(body);
    const Subject made{subject, 9, console.address_of(subject_entry), subject_stack};
    osCreateThread(rdram, as_int(made.record), made.id, as_int(made.entry), 0, as_int(made.stack), subject_priority);
    return made;
}

Subject build_frame_subject(uint8_t* rdram, dideve_context*, BootConsole& console) {
    osCreateMesgQueue(rdram, as_int(hook_queue), as_int(hook_ring), 1);
    return create_subject(rdram, console, [](uint8_t* memory, dideve_context* ctx) { gfx_build_frame(memory, ctx); });
}

void release_hook(uint8_t* rdram, dideve_context*) { osSendMesg(rdram, as_int(hook_queue), 5, OS_MESG_BLOCK); }

// Image loaders held inside the polling read of their file: the priority
// raise that starts the transfer waits for the hook message.
constexpr uint32_t polling_read_priority = 90;

Scenario loader_scenario(const char* name, uint32_t depth, dideve_func_t* loader, std::vector<uint32_t> arguments) {
    return {name,
            depth,
            [](BootConsole& console) {
                boot_test::start_image_files(console, {boot_test::rom_file({"A_CI4.IMG", 16, 33, 10}),
                                                       boot_test::rom_file({"B.IMG", 8, 64, 40})});
                fakes().on_priority = [](uint8_t* rdram, dideve_context* ctx) {
                    if (static_cast<uint32_t>(ctx->r5) == polling_read_priority)
                        wait_for_hook_message(rdram);
                };
            },
            [loader, arguments](uint8_t* rdram, dideve_context*, BootConsole& console) {
                osCreateMesgQueue(rdram, as_int(hook_queue), as_int(hook_ring), 1);
                return create_subject(rdram, console, [loader, arguments](uint8_t* memory, dideve_context* ctx) {
                    uint64_t* registers[] = {&ctx->r4, &ctx->r5, &ctx->r6};
                    for (size_t i = 0; i < arguments.size(); ++i)
                        *registers[i] = dideve::sign_extend(arguments[i]);
                    loader(memory, ctx);
                });
            },
            [](uint8_t* rdram) { return waits_on(rdram, subject, hook_queue); },
            release_hook,
            nullptr};
}

// What a save state does with the subject while it waits: keep its image and
// RAM, destroy it, put RAM back and create it anew to resume when started.
void save_and_restore(uint8_t* rdram) {
    const int32_t thread = as_int(run().subject.record);
    std::vector<uint8_t> ram(rdram, rdram + snapshot_bytes);
    int32_t priority = 0;
    {
        std::lock_guard lock(resumable::threads_mutex());
        const resumable::LiveThread& live = resumable::thread_book().live.at(thread);
        run().image =
            velmor_test::thread_image(thread, live.ctx, live.stack->depth, live.stack->overflow, live.stack->entries);
        priority = record(rdram, run().subject.record)->priority;
    }
    quarn_ss_note_destroy(thread);
    osDestroyThread(rdram, thread);
    std::fill_n(rdram + dideve::memory::host_offset(buffer), 0x1000, 0xDD);
    std::copy(ram.begin(), ram.end(), rdram);
    // The thread created anew stands in no queue until it waits again.
    const int32_t queue = record(rdram, run().subject.record)->queue;
    if (queue != 0)
        divederirid::thread_queue_remove(rdram, queue, thread);
    osCreateThread(rdram, thread, run().subject.id, as_int(run().subject.entry), 0, as_int(run().subject.stack),
                   priority);
    velmor_test::resume_when_started(run().image);
}

void supervise(uint8_t* rdram, dideve_context* ctx) {
    osCreateMesgQueue(rdram, as_int(supervisor_queue), as_int(supervisor_ring), 4);
    run().listening = true;
    run().subject = run().scenario->start(rdram, ctx, *run().console);
    if (record(rdram, run().subject.record)->state == 0)
        osStartThread(rdram, as_int(run().subject.record));
    const Scenario& scenario = *run().scenario;
    await_on_console(
        rdram, [&] { return scenario.waiting(rdram); }, run().subject_waits);
    if (run().snapshot) {
        save_and_restore(rdram);
        osStartThread(rdram, as_int(run().subject.record));
    }
    scenario.release(rdram, ctx);
    await_on_console(
        rdram, [&] { return scenario.finished ? scenario.finished(rdram) : ended(rdram, run().subject.record); },
        run().run_over);
    for (uint32_t thread :
         {subject, boot::controller_thread_record, boot::rumble_thread_record, boot::audio_thread_record}) {
        if (!ended(rdram, thread))
            osDestroyThread(rdram, as_int(thread));
    }
}

// Console RAM without the host's pointers in the thread records, the
// controller thread's polling words, which change with every poll, the
// console time at which a frame was submitted, the supervisor's queue,
// which holds as many of the host's wake-ups as it happened to send, and the
// subject's queue link, which names whichever thread stood behind it when it
// last left the run queue (the supervisor too, when a wake-up had just come).
std::vector<uint8_t> comparable_ram(uint8_t* rdram) {
    std::vector<uint8_t> ram(rdram, rdram + snapshot_bytes);
    for (uint32_t thread : {subject, boot::controller_thread_record, boot::rumble_thread_record,
                            boot::audio_thread_record, boot_test::runner_record, boot_test::idle_record})
        std::fill_n(ram.begin() + dideve::memory::host_offset(thread + 0x20), 8, 0);
    for (uint32_t polling_word : {boot::controller_result, boot::polled_port})
        std::fill_n(ram.begin() + dideve::memory::host_offset(polling_word), 4, 0);
    std::fill_n(ram.begin() + dideve::memory::host_offset(boot::frame_records + 0x58), 8, 0);
    std::fill_n(ram.begin() + dideve::memory::host_offset(subject), 4, 0);
    std::fill(ram.begin() + dideve::memory::host_offset(supervisor_queue),
              ram.begin() + dideve::memory::host_offset(supervisor_message + 4), 0);
    return ram;
}

// On the host: has the supervisor look again until it tells that `told`
// holds; after the patient bound, which only a hang reaches, it gives up.
bool await_from_host(const std::atomic<bool>& told) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (!told) {
        if (std::chrono::steady_clock::now() > deadline) {
            divederirid::enqueue_external_message(as_int(supervisor_queue), give_up, false, true);
            return false;
        }
        if (run().listening)
            divederirid::enqueue_external_message(as_int(supervisor_queue), look_again, false, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Outcome {
    std::vector<uint8_t> ram;
    resumable::ThreadImage image;
    bool completed = false;
};

Outcome play(const Scenario& scenario, bool snapshot) {
    boot_test::reset_fakes();
    boot_test::reset_audio();
    BootConsole console({subject_entry, supervise, scene_hook, camera_hook}, quarn_thread_created);
    run().scenario = &scenario;
    run().console = &console;
    run().snapshot = snapshot;
    run().yields = 0;
    run().listening = false;
    run().subject_waits = false;
    run().run_over = false;
    run().image = {};
    fakes().yield_waits = true;
    fakes().on_yield = [](uint8_t*) { run().yields += 1; };
    uint8_t* rdram = console.rdram();
    console.load_main_section();
    console.call(heap_init, {0x80400000, 0x80000});
    scenario.prepare(console);
    std::thread supervisor([&] { console.call_on_console_thread(supervise); });
    Outcome outcome;
    const bool waited = await_from_host(run().subject_waits);
    outcome.completed = await_from_host(run().run_over) && waited;
    supervisor.join();
    fakes().on_yield = nullptr;
    outcome.ram = comparable_ram(rdram);
    outcome.image = run().image;
    run().subject = {};
    return outcome;
}

// Pak requests: the request waits for the controller thread, which the
// release brings up.
void make_request_queues(uint8_t* rdram) {
    for (uint32_t port = 0; port < 4; ++port)
        osCreateMesgQueue(rdram, as_int(boot::port_request_queues + 24 * port),
                          as_int(boot::port_request_messages + 16 * port), 4);
    dideve_context ctx = velmor_test::make_call_context({}, 0);
    func_800031B0(rdram, &ctx);
}

void start_controller_thread(uint8_t* rdram, dideve_context*) {
    osCreateMesgQueue(rdram, as_int(boot::serial_queue), as_int(boot::serial_messages), 1);
    osSetEventMesg(rdram, 5, as_int(boot::serial_queue), 1);
    osCreateMesgQueue(rdram, as_int(boot::poll_queue), as_int(boot::poll_messages), 1);
    osCreateThread(rdram, as_int(boot::controller_thread_record), 8, as_int(0x80000490), 0, as_int(boot::pad_records),
                   5);
    osStartThread(rdram, as_int(boot::controller_thread_record));
}

Scenario request_scenario(const char* name, dideve_func_t* function, std::vector<uint32_t> arguments) {
    return {name,
            1,
            [](BootConsole& console) {
                uint8_t* rdram = console.rdram();
                word(rdram, main_segment::process_current) = subject - main_segment::process::thread;
                word(rdram, subject - main_segment::process::thread + main_segment::process::priority) = 20;
                word(rdram, descriptor) = 300;
                word(rdram, out) = 7;
            },
            [function, arguments](uint8_t* rdram, dideve_context*, BootConsole& console) {
                make_request_queues(rdram);
                return create_subject(rdram, console, [function, arguments](uint8_t* memory, dideve_context* ctx) {
                    uint64_t* registers[] = {&ctx->r4, &ctx->r5, &ctx->r6};
                    for (size_t i = 0; i < arguments.size(); ++i)
                        *registers[i] = dideve::sign_extend(arguments[i]);
                    function(memory, ctx);
                });
            },
            [](uint8_t* rdram) { return waits_on(rdram, subject, boot::port_reply_queues); },
            start_controller_thread,
            nullptr};
}

std::vector<Scenario> scenarios() {
    std::vector<Scenario> list{
        request_scenario("request_scan", func_80003AB4, {0, out}),
        request_scenario("request_read", func_800039A0, {descriptor, 0, buffer}),
        request_scenario("request_write", func_80003894, {descriptor, 0, buffer}),
        request_scenario("request_delete", func_80003794, {0, 3}),
        request_scenario("request_create", func_80003688, {descriptor, 0, buffer}),
        request_scenario("request_initialise", func_80003394, {0}),
        request_scenario("request_repair", func_8000358C, {0}),
        request_scenario("request_probe", func_80003490, {0}),
        request_scenario("request_find", func_80003BE0, {descriptor, 0, out}),
        request_scenario("request_rumble_probe", func_80003234, {0}),
    };

    // The rumble-pattern thread in its receive; the release starts a pattern
    // and a tick, which sends a motor request to port 1.
    list.push_back({"rumble_thread_receive", 1,
                    [](BootConsole& console) {
                        uint8_t* rdram = console.rdram();
                        console.ram().write_bytes(0x80330300, std::vector<uint8_t>{3, 1, 0xFF, 0});
                        word(rdram, boot::rumble_patterns) = 0x80330300;
                    },
                    [](uint8_t* rdram, dideve_context* ctx, BootConsole&) {
                        make_request_queues(rdram);
                        func_80002C90(rdram, ctx);
                        return Subject{boot::rumble_thread_record, 8, 0x80002DE0, boot::rumble_start_records};
                    },
                    [](uint8_t* rdram) { return waits_on(rdram, boot::rumble_thread_record, boot::rumble_queue); },
                    [](uint8_t* rdram, dideve_context* ctx) {
                        func_80002F98(rdram, ctx);
                        ctx->r4 = 1;
                        ctx->r5 = 0;
                        func_80002D68(rdram, ctx);
                        func_80002D00(rdram, ctx);
                    },
                    [](uint8_t* rdram) {
                        return boot_test::queued_messages(rdram, boot::port_request_queues + 24).size() == 1 &&
                               waits_on(rdram, boot::rumble_thread_record, boot::rumble_queue);
                    }});

    // The controller thread in its yield; the release asks for a pad read.
    list.push_back({"controller_thread_yield", 1, [](BootConsole&) {},
                    [](uint8_t* rdram, dideve_context* ctx, BootConsole&) {
                        make_request_queues(rdram);
                        start_controller_thread(rdram, ctx);
                        return Subject{boot::controller_thread_record, 8, 0x80000490, boot::pad_records};
                    },
                    [](uint8_t*) { return run().yields > 2; },
                    [](uint8_t* rdram, dideve_context* ctx) {
                        word(rdram, boot::controller_polling) = 1;
                        func_80000450(rdram, ctx);
                    },
                    [](uint8_t* rdram) {
                        return word(rdram, boot::pad_reads) == 1 &&
                               boot_test::queued_messages(rdram, boot::poll_queue).empty() &&
                               boot_test::queued_messages(rdram, boot::serial_queue).empty() &&
                               !waits_on(rdram, boot::controller_thread_record, boot::serial_queue);
                    }});

    // A song loads while the player still sounds: the loader gives way in the
    // waiting stop three calls deep until the player is silent.
    list.push_back({"song_load_waiting_for_silence", 4,
                    [](BootConsole& console) {
                        std::vector<boot_test::RomFile> files = boot_test::bank_files("BANK", 4);
                        files.push_back({"SONG.SNG", 5, std::vector<uint8_t>(0x40, 0x66), 0x40});
                        boot_test::start_sound(console, files);
                        console.ram().write_string(song_name, "SONG");
                        console.ram().write_string(bank_name, "BANK");
                        boot_test::audio().busy_polls = 0xFFFFFFFF;
                    },
                    [](uint8_t* rdram, dideve_context*, BootConsole& console) {
                        return create_subject(rdram, console, [](uint8_t* memory, dideve_context* ctx) {
                            ctx->r4 = song_name;
                            ctx->r5 = bank_name;
                            ctx->r6 = 200;
                            func_800057E0(memory, ctx);
                        });
                    },
                    [](uint8_t*) { return run().yields > 2; },
                    [](uint8_t*, dideve_context*) { boot_test::audio().busy_polls = 0; }, nullptr});

    // A frame whose scene waits for a message inside its draw hook, and one
    // whose camera function does.
    list.push_back({"frame_scene_waiting", 2,
                    [](BootConsole& console) {
                        uint8_t* rdram = console.rdram();
                        boot_test::plant_trigonometry_constants(rdram);
                        console.ram().write_words(hook_record, std::vector<uint32_t>(9, 0));
                        word(rdram, hook_record + main_segment::draw_hook::function) = console.address_of(scene_hook);
                        word(rdram, main_segment::draw_hooks) = hook_record;
                    },
                    build_frame_subject, [](uint8_t* rdram) { return waits_on(rdram, subject, hook_queue); },
                    release_hook, nullptr});
    list.push_back({"frame_camera_waiting", 2,
                    [](BootConsole& console) {
                        boot_test::plant_trigonometry_constants(console.rdram());
                        word(console.rdram(), boot::camera_function) = console.address_of(camera_hook);
                    },
                    build_frame_subject, [](uint8_t* rdram) { return waits_on(rdram, subject, hook_queue); },
                    release_hook, nullptr});

    // The loaders in a file read: a whole-file load by index, a body copy
    // and a pixel copy by identifier.
    list.push_back(loader_scenario("whole_file_load_in_its_read", 4, func_800144A4, {1, out}));
    list.push_back(loader_scenario("body_copy_in_its_read", 3, func_80014AB4, {0x0A000002, buffer}));
    list.push_back(loader_scenario("pixel_copy_in_its_read", 4, func_80014B54, {0x0A000001, buffer, buffer + 0x800}));

    // A frame submitted while the scheduler's command queue is full.
    list.push_back(
        {"frame_submission_waiting", 1, [](BootConsole&) {},
         [](uint8_t* rdram, dideve_context*, BootConsole& console) {
             osCreateMesgQueue(rdram, as_int(command_queue), as_int(full_ring), 1);
             osSendMesg(rdram, as_int(command_queue), 0x1234, OS_MESG_NOBLOCK);
             return create_subject(rdram, console, [](uint8_t* memory, dideve_context* ctx) {
                 ctx->r4 = boot::frame_records;
                 func_8000F66C(memory, ctx);
             });
         },
         [](uint8_t* rdram) { return waits_on(rdram, subject, command_queue + 4); },
         [](uint8_t* rdram, dideve_context*) { osRecvMesg(rdram, as_int(command_queue), 0, OS_MESG_NOBLOCK); },
         nullptr});
    return list;
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class Resume : public testing::TestWithParam<Scenario> {};

TEST_P(Resume, ASubjectSavedInItsWaitEndsWithTheRamOfAnUninterruptedRun) {
    const Scenario& scenario = GetParam();
    const Outcome reference = play(scenario, false);
    ASSERT_TRUE(reference.completed) << "the uninterrupted run did not end";
    const Outcome resumed = play(scenario, true);
    ASSERT_TRUE(resumed.completed) << "the resumed run did not end";
    EXPECT_EQ(resumed.image.depth, scenario.depth) << "calls recorded down to the wait";
    ASSERT_EQ(resumed.ram.size(), reference.ram.size());
    const auto differs = std::ranges::mismatch(resumed.ram, reference.ram);
    EXPECT_TRUE(differs.in1 == resumed.ram.end())
        << "first difference at console address " << std::hex
        << dideve::memory::console_base + static_cast<uint32_t>(differs.in1 - resumed.ram.begin());
}

INSTANTIATE_TEST_SUITE_P(Cases, Resume, testing::ValuesIn(scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
