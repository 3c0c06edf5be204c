/*
 * Builds console memory in which game and test functions can be looked up by address, and runs
 * them for tests. The constructor registers every section but loads only the boot section and the
 * test code; the others are loaded later. A plain call runs on the test's own thread with a fresh
 * context. A call on a console thread goes through one shared ConsoleCall: the test's thread fills
 * it in, a runner thread executes it and signals, and the test's thread waits for both call
 * threads to end before it returns the registers. Only one such call can be under way at a time.
 */
#include "boot_test_console.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>

#include <velmor_test/event_log.hpp>
#include <velmor_test/registers.hpp>
#include <velmor_test/test_game.hpp>
#include <velmor_test/waits.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace boot_test {

namespace {

constexpr uint32_t test_code_rom = 0x00F00000;
// Function i of the list sits at test_code_ram + i * 0x20, so the third one answers at 0x80700040.
// The constructor and address_of both rely on this.
constexpr uint32_t spacing = 0x20;
constexpr uint32_t idle_stack = 0x80670000;

// Carries a call to the runner thread, whose entry is handed nothing that identifies the call.
// `mutex` guards `done`; the function and context are written before the runner starts and read
// back after it has ended.
struct ConsoleCall {
    dideve_func_t* function = nullptr;
    dideve_context ctx{};
    std::mutex mutex;
    std::condition_variable done_changed;
    bool done = false;
};

ConsoleCall& console_call() {
    static ConsoleCall call;
    return call;
}

void run_console_call(uint8_t* rdram, dideve_context*) {
    ConsoleCall& call = console_call();
    // Runs on the stored context, not the thread's own, so the resulting registers outlive the
    // runner.
    call.function(rdram, &call.ctx);
    osDestroyThread(rdram, static_cast<int32_t>(idle_record));
    auto* self = divederirid::thread_record(rdram, static_cast<int32_t>(runner_record));
    std::fill(std::begin(self->context), std::end(self->context), 0);
    {
        // Setting `done` under the lock keeps the waiter from missing the notification between its
        // check and its sleep.
        std::lock_guard lock(call.mutex);
        call.done = true;
        call.done_changed.notify_all();
    }
    // Leaves the thread's entry by unwinding, not by returning.
    throw divederirid::thread_terminated();
}

// Runs at priority 0 beside the runner's 50, so it gets its turn only while the runner is blocked.
void idle_loop(uint8_t* rdram, dideve_context*) { pause_self(rdram); }

} // namespace

BootConsole::BootConsole(std::vector<dideve_func_t*> test_functions, dideve_func_t* on_thread_start,
                         std::vector<game_code::Section> overlays)
    : test_functions_(std::move(test_functions)), on_thread_start_(on_thread_start) {
    // Appended behind the test's functions, so those keep their indices, and before the sections
    // are built, so that both entries get an address osCreateThread can be given.
    test_functions_.push_back(run_console_call);
    test_functions_.push_back(idle_loop);
    std::vector<velmor_test::SyntheticFunction> boot_entries;
    // Sections take offsets from their start, so the console address of each function is reduced
    // by the section's base.
    for (const game_code::SectionFunction& function : boot::section().functions)
        boot_entries.push_back({function.vram - boot::section_ram, function.func});
    resources_->sections.add_section(boot::section_rom, boot::section_ram, boot::section_size, std::move(boot_entries));
    std::vector<velmor_test::SyntheticFunction> main_entries;
    for (const game_code::SectionFunction& function : main_segment::section().functions)
        main_entries.push_back({function.vram - boot::main_segment_code, function.func});
    resources_->sections.add_section(boot::main_segment_rom, boot::main_segment_code, boot::main_segment_image_size,
                                     std::move(main_entries));
    for (const game_code::Section& overlay : overlays) {
        std::vector<velmor_test::SyntheticFunction> entries;
        for (const game_code::SectionFunction& function : overlay.functions)
            entries.push_back({function.vram - overlay.ram, function.func});
        resources_->sections.add_section(overlay.rom, overlay.ram, overlay.size, std::move(entries));
    }
    std::vector<velmor_test::SyntheticFunction> test_entries;
    for (size_t i = 0; i < test_functions_.size(); ++i)
        test_entries.push_back({static_cast<uint32_t>(i) * spacing, test_functions_[i]});
    const auto test_size = static_cast<uint32_t>(test_functions_.size()) * spacing;
    resources_->sections.add_section(test_code_rom, test_code_ram, test_size, std::move(test_entries));
    resources_->sections.install();
    resources_->sections.load(boot::section_rom, boot::section_ram, boot::section_size);
    resources_->sections.load(test_code_rom, test_code_ram, test_size);
}

BootConsole::~BootConsole() {
    // `services_` is empty if no console thread was ever prepared. The wait belongs in the
    // destructor's body because the console memory, which the threads may still use, is freed
    // right after it.
    if (services_)
        services_->wait_for_console_threads_to_end();
}

std::vector<uint32_t> queued_messages(uint8_t* rdram, uint32_t queue) {
    const OSMesgQueue* record = divederirid::queue_record(rdram, static_cast<int32_t>(queue));
    std::vector<uint32_t> messages;
    for (int32_t i = 0; i < record->count; ++i) {
        // The queue is a ring: with capacity 4, first 3 and count 2 the slots read are 3 and then
        // 0. An empty queue gives an empty list.
        const int32_t slot = (record->first + i) % record->capacity;
        messages.push_back(
            dideve::memory::word(rdram, static_cast<uint32_t>(record->msgs) + 4 * static_cast<uint32_t>(slot)));
    }
    return messages;
}

// Throws for a function that was not given to the constructor; one listed twice yields its first
// address.
uint32_t BootConsole::address_of(dideve_func_t* test_function) const {
    const auto found = std::ranges::find(test_functions_, test_function);
    if (found == test_functions_.end())
        throw std::invalid_argument("not a test function of this console");
    return test_code_ram + static_cast<uint32_t>(found - test_functions_.begin()) * spacing;
}

uint32_t BootConsole::call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
    dideve_context ctx = velmor_test::make_call_context(arguments, test_stack_top);
    function(rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

void BootConsole::load_main_section() {
    resources_->sections.load(boot::main_segment_rom, boot::main_segment_code, boot::main_segment_image_size);
}

void BootConsole::load_section(const game_code::Section& section) {
    resources_->sections.load(section.rom, section.ram, section.size);
}

void BootConsole::prepare_console_threads() {
    // Does its work once per console. The start hook is handed over here, so changing
    // on_thread_start_ afterwards has no effect.
    if (!game_) {
        services_.emplace();
        game_ = std::make_shared<velmor_test::TestGame>(on_thread_start_);
    }
}

void BootConsole::start_game() {
    prepare_console_threads();
    dideve_context ctx = velmor_test::make_context();
    dideve_entrypoint(rdram(), &ctx);
}

uint32_t BootConsole::call_on_console_thread(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
    return static_cast<uint32_t>(
        run_on_console_thread(function, velmor_test::make_call_context(arguments, test_stack_top)).r2);
}

dideve_context BootConsole::run_on_console_thread(dideve_func_t* function, const dideve_context& ctx) {
    prepare_console_threads();
    ConsoleCall& call = console_call();
    call.function = function;
    call.ctx = ctx;
    // Has to follow the assignment above, which overwrites the whole context.
    dideve::set_fr_clear_position(call.ctx);
    // The call object is static and still says true from the previous call; without this the wait
    // below would end at once. No lock is needed, as the runner does not exist yet.
    call.done = false;
    osCreateThread(rdram(), static_cast<int32_t>(idle_record), 0, static_cast<int32_t>(address_of(idle_loop)), 0,
                   static_cast<int32_t>(idle_stack), 0);
    // The runner's own stack starts at 0x805F0000, 64 KiB below test_stack_top, where
    // call_on_console_thread puts the called function's stack, so the two do not start on top of
    // each other.
    osCreateThread(rdram(), static_cast<int32_t>(runner_record), 2, static_cast<int32_t>(address_of(run_console_call)),
                   0, static_cast<int32_t>(test_stack_top - 0x10000), 50);
    // Taken before either thread starts. The records are reused by every call, so the serials, not
    // the addresses, tell these two threads from others.
    const std::vector<uint64_t> call_threads{
        divederirid::console_thread_serial(rdram(), static_cast<int32_t>(idle_record)),
        divederirid::console_thread_serial(rdram(), static_cast<int32_t>(runner_record))};
    divederirid::schedule_running_thread(rdram(), static_cast<int32_t>(idle_record));
    osStartThread(rdram(), static_cast<int32_t>(runner_record));
    {
        velmor_test::Watchdog watchdog({velmor_test::console_hand_overs()});
        // The condition is checked under the lock before sleeping, so a call that has already
        // finished is noticed at once.
        std::unique_lock lock(call.mutex);
        // The call may still run code that refers to the caller's frame.
        if (!velmor_test::wait_watched(
                call.done_changed, lock, [&] { return call.done; }, watchdog))
            services_->stop_naming_threads_still_running("the console call did not end: " + watchdog.report());
    }
    // The runner still reads its record while it unwinds; the next call
    // creates its threads in the same records. Threads the call started go on.
    services_->wait_for_console_threads_to_end(call_threads);
    return call.ctx;
}

} // namespace boot_test
