/*
 * Drives the game's sound threads in step with a test and reports what they did with each retrace.
 * The constructor plants the data and hooks the fakes, start creates the threads, and retrace
 * posts messages, runs a waiting task and compares counters from before and after. The fakes and
 * the audio interface's report are shared by the whole process, so constructing a second console
 * resets those of the first.
 */
#include "audio_console.hpp"

#include "../fakes.hpp"
#include "audio_data.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>
#include <boot/functions.hpp>
#include <boot/names.hpp>

#include <dideve/rsp.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <resumable/threads.hpp>

#include <stdexcept>

namespace game_audio_test {

namespace {

using dideve::memory::word;

constexpr uint32_t interrupt_queue = boot::scheduler + 0x40;
constexpr uint32_t scheduler_thread = boot::scheduler + 0xF0;
constexpr uint32_t message_retrace = 666;
constexpr uint32_t message_rsp_done = 667;

struct Reports {
    std::function<AudioInterface()> report;
    uint32_t full = 0; // status reports with the output full
};

Reports& reports() {
    static Reports instance;
    return instance;
}

// With no report set, status and length read as zero, so the output does not look full.
AudioInterface report() { return reports().report ? reports().report() : AudioInterface{}; }

// Console thread: the scheduler as the system thread creates it, then the
// sound start-up.
void start_sound(uint8_t* rdram, dideve_context* ctx) {
    ctx->r29 -= 0x20;
    // The fifth argument goes on the stack, above the 16 bytes the calling convention reserves for
    // the four register arguments.
    word(rdram, static_cast<uint32_t>(ctx->r29) + 16) = 1;
    ctx->r4 = dideve::sign_extend(boot::scheduler);
    ctx->r5 = dideve::sign_extend(boot::sched_client);
    ctx->r6 = 100;
    ctx->r7 = 0;
    osCreateScheduler(rdram, ctx);
    ctx->r29 += 0x20;
    sound_init(rdram, ctx);
}

void post_retrace(uint8_t* rdram, dideve_context*) {
    osSendMesg(rdram, static_cast<int32_t>(interrupt_queue), message_retrace, OS_MESG_NOBLOCK);
}

void post_rsp_done(uint8_t* rdram, dideve_context*) {
    osSendMesg(rdram, static_cast<int32_t>(interrupt_queue), message_rsp_done, OS_MESG_NOBLOCK);
}

void stop_threads(uint8_t* rdram, dideve_context*) {
    osDestroyThread(rdram, static_cast<int32_t>(boot::audio_thread_record));
    osDestroyThread(rdram, static_cast<int32_t>(scheduler_thread));
}

uint32_t count(int counter) { return boot_test::fakes().counts[static_cast<size_t>(counter)].load(); }

} // namespace

AudioConsole::AudioConsole(std::vector<dideve_func_t*> test_functions)
    : console_([&] {
          // The helpers go behind the caller's functions, whose positions stay unchanged. The
          // console takes the whole list when it is constructed, hence the lambda in the
          // initializer.
          test_functions.insert(test_functions.end(), {start_sound, post_retrace, post_rsp_done, stop_threads});
          return test_functions;
      }()) {
    // The reset comes before the hooks below are installed. Clearing the report drops any function
    // left by an earlier console, which may refer to locals that are gone.
    boot_test::reset_fakes();
    reports() = {};
    plant_audio_data(rdram());
    console_.set_thread_start(quarn_thread_created);
    dideve::rsp::set_callbacks({[](const OSTask*) { return &n_aspMain; }});
    boot_test::fakes().ai_status = [] {
        const uint32_t status = report().status;
        // The top status bit marks a full output. Every status read asks the report again, and
        // retrace detects a full output by this count moving.
        if ((status & 0x80000000u) != 0)
            reports().full += 1;
        return status;
    };
    boot_test::fakes().ai_length = [] { return report().length; };
}

// The members outlive this body, so the console can still run the call that destroys the threads.
AudioConsole::~AudioConsole() { stop(); }

void AudioConsole::set_interface(std::function<AudioInterface()> report) { reports().report = std::move(report); }

void AudioConsole::start() {
    console_.call_on_console_thread(start_sound);
    started_ = true;
}

void AudioConsole::stop() {
    if (!started_)
        return;
    // Cleared first, so the threads are destroyed at most once per start.
    started_ = false;
    console_.call_on_console_thread(stop_threads);
}

RetraceOutcome AudioConsole::retrace(const std::function<void()>& before_task) {
    // Counter 5 moves on a halt, 6 on a run with commands and 7 on one without.
    const uint32_t halts = count(5);
    const uint32_t runs = count(6);
    const uint32_t empties = count(7);
    const uint32_t fulls = reports().full;
    const size_t run_before = tasks_.size();
    console_.call_on_console_thread(post_retrace);
    // More tasks started than run means one is waiting. With 3 run and 4 started, it is the one at
    // index 3. At most one task runs per retrace.
    if (boot_test::fakes().started_count > run_before) {
        const uint32_t task = boot_test::started_tasks().at(run_before);
        tasks_.push_back(task);
        if (before_task)
            before_task();
        if (!dideve::rsp::run_task(rdram(),
                                   reinterpret_cast<const OSTask*>(rdram() + dideve::memory::host_offset(task))))
            throw std::runtime_error("the audio task failed");
        // Completion is posted only after the task has run, so the game finds its output finished.
        console_.call_on_console_thread(post_rsp_done);
    }
    // The order decides when several counters moved: a halt wins over a full output, and both win
    // over the command counts.
    if (count(5) != halts)
        return RetraceOutcome::halted;
    if (reports().full != fulls)
        return RetraceOutcome::output_full;
    if (count(7) != empties)
        return RetraceOutcome::no_commands;
    if (count(6) != runs)
        return RetraceOutcome::commands;
    throw std::logic_error("the audio thread did not take the retrace");
}

} // namespace game_audio_test
