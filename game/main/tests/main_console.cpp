/*
 * Prepares console RAM for tests of the main section and runs the game's process dispatcher
 * headless, a pass for each message sent. The constructor resets the host-side state, plants the
 * data and calls the game's set-up functions; run() then hands a script through a static to
 * drive_run on a console thread. The script acts through Scheduler, whose messages wake the
 * dispatcher, and the run's threads are destroyed when it returns. The journal numbers its events
 * by the retraces sent so far.
 */
#include "main_console.hpp"

#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "library_data.hpp"

#include <boot/names.hpp>
#include <boot/music_player.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_c/functions.hpp>

#include <resumable/threads.hpp>
#include <velmor_test/registers.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

namespace main_test {

namespace {

using dideve::memory::half;
using dideve::memory::word;

// The larger number runs first, so a message that wakes the dispatcher takes the processor from
// the driver until the dispatcher blocks again.
constexpr int32_t dispatcher_priority = 10;
constexpr int32_t driver_priority = 5;
// retrace() and call() each start a new context at this same stack pointer.
constexpr uint32_t scheduler_stack = 0x806E0000;

// drive_run gets only RAM and a context, so the script reaches it through here; run() sets it
// before the thread starts.
std::function<void(Scheduler&)>& current_script() {
    static std::function<void(Scheduler&)> script;
    return script;
}

void destroy(uint8_t* rdram, uint32_t thread) {
    quarn_ss_note_destroy(static_cast<int32_t>(thread));
    osDestroyThread(rdram, static_cast<int32_t>(thread));
}

// The run's driver: starts the dispatcher below itself, steps down below
// it so that each message it sends runs one pass at once, plays the
// script, then ends every thread of the run.
void drive_run(uint8_t* rdram, dideve_context*) {
    const auto dispatcher = static_cast<int32_t>(boot::dispatcher_thread_record);
    // The argument before the priority is the initial stack pointer: the dispatcher's stack grows
    // down from pi_command_messages.
    osCreateThread(rdram, dispatcher, 7, static_cast<int32_t>(boot::process_dispatcher_entry), 0,
                   static_cast<int32_t>(boot::pi_command_messages), dispatcher_priority);
    osStartThread(rdram, dispatcher);
    // Thread 0 is the caller itself. The step down lets the dispatcher run up to its first wait
    // before the script sends anything.
    osSetThreadPri(rdram, 0, driver_priority);
    Scheduler scheduler(rdram);
    current_script()(scheduler);
    // Read after the script, so processes it brought about are ended too.
    for (uint32_t record : process_records(rdram))
        destroy(rdram, record + main_segment::process::thread);
    destroy(rdram, boot::dispatcher_thread_record);
}

} // namespace

// At most four `arguments`, one for each register, and twelve `stack_words`, which fill the frame
// from 0x10 to 0x40; the first 0x10 bytes are the callee's home for a0-a3. From sp 0x806E0000 the
// function sees 0x806DFFC0 and finds its first stack word at 0x806DFFD0.
uint32_t call_game(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, std::vector<uint32_t> arguments,
                   std::vector<uint32_t> stack_words) {
    constexpr uint32_t frame = 0x40;
    const uint64_t sp = ctx->r29;
    // The registers are 64 bits wide and hold 32-bit addresses sign-extended.
    ctx->r29 = dideve::sign_extend(static_cast<uint32_t>(sp) - frame);
    uint64_t* registers[] = {&ctx->r4, &ctx->r5, &ctx->r6, &ctx->r7};
    for (size_t i = 0; i < arguments.size(); ++i)
        *registers[i] = dideve::sign_extend(arguments[i]);
    for (size_t i = 0; i < stack_words.size(); ++i)
        word(rdram, static_cast<uint32_t>(ctx->r29) + 0x10 + 4 * static_cast<uint32_t>(i)) = stack_words[i];
    function(rdram, ctx);
    ctx->r29 = sp;
    return static_cast<uint32_t>(ctx->r2);
}

Journal& journal() {
    static Journal instance;
    return instance;
}

// An event "open" noted after three retraces is kept as "3 open".
void note(const std::string& event) { journal().events.push_back(std::to_string(journal().frame) + " " + event); }

// Threads of the driver's own priority (the controller thread) get their
// turn before each retrace, as they do on the console while the scheduler
// thread waits for the next one.
void Scheduler::retrace() {
    boot_test::give_way(rdram_);
    dideve_context ctx = velmor_test::make_call_context({}, scheduler_stack);
    func_80273C00(rdram_, &ctx);
    // Counted before the message goes out, so what the first pass notes carries frame 1.
    journal().frame += 1;
    send(retrace_message);
}

uint32_t Scheduler::call(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<uint32_t> stack_words) {
    dideve_context ctx = velmor_test::make_call_context({}, scheduler_stack);
    return call_game(rdram_, &ctx, function, std::move(arguments), std::move(stack_words));
}

void Scheduler::retraces(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        retrace();
}

void Scheduler::frame_done() {
    // Comes before the message, so that the pass it sets off finds the picture already counted
    // off.
    call(func_8000F704, {});
    send(frame_done_message);
}

void Scheduler::send(uint32_t message) {
    // Never puts the driver to sleep; with 16 messages pending a further one is not queued.
    osSendMesg(rdram_, static_cast<int32_t>(boot::frame_tick_queue), message, OS_MESG_NOBLOCK);
}

MainConsole::MainConsole(std::vector<dideve_func_t*> test_functions, std::vector<game_code::Section> overlays)
    : console_(
          [&] {
              // console_ takes the list of functions when it is built, so the driver has to join
              // the test's own here.
              test_functions.push_back(drive_run);
              return test_functions;
          }(),
          quarn_thread_created,
          [&] {
              overlays.insert(overlays.begin(), {ovl_b::section(), ovl_c::section()});
              return overlays;
          }()) {
    // Journal and engine state are static and outlive a console; they are reset before any game
    // code runs.
    journal() = Journal{};
    engine_test::reset_engine();
    console_.load_main_section();
    uint8_t* memory = rdram();
    // The heap ends at 0x80500000, below the scheduler's stack and the message records.
    console_.call(func_80002424, {heap_memory, heap_size});
    boot_test::plant_character_classes(memory);
    boot_test::plant_printf_tables(memory);
    osCreateMesgQueue(memory, static_cast<int32_t>(boot::frame_tick_queue),
                      static_cast<int32_t>(boot::frame_tick_messages), 16);
    // Built frames go to the scheduler's command queue; the tests read them
    // there. The frame builder loads the camera with the math constants.
    osCreateMesgQueue(memory, static_cast<int32_t>(submitted_frames_queue), static_cast<int32_t>(submitted_frames_ring),
                      16);
    boot_test::plant_trigonometry_constants(memory);
    console_.call(func_8000F138);
    half(memory, retrace_message) = retrace_type;
    half(memory, frame_done_message) = frame_done_type;
    word(memory, boot::ticks_per_frame) = 1;
    word(memory, boot::tick_rate) = 60;
    word(memory, main_segment::retraces_per_frame) = 1;
    console_.call(func_80276AC8);
    console_.call(func_80278B7C);
}

void MainConsole::run(std::function<void(Scheduler&)> script) {
    current_script() = std::move(script);
    console_.call_on_console_thread(drive_run);
    // Lets go of whatever the script captured from the test.
    current_script() = nullptr;
}

// Follows the links in the RAM it is given, live or a copy that starts at the same place, up to a
// zero link; an empty list gives an empty vector.
std::vector<uint32_t> process_records(uint8_t* rdram) {
    std::vector<uint32_t> records;
    for (uint32_t at = word(rdram, main_segment::process_list); at != 0;
         at = word(rdram, at + main_segment::process::next))
        records.push_back(at);
    return records;
}

void MainConsole::load_overlay(Overlay overlay) {
    console_.load_section(overlay == Overlay::front_end ? ovl_b::section() : ovl_c::section());
}

} // namespace main_test
